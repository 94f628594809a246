#ifndef VUKOXML_PARSING_VUKOENTITYRESOLVERSCHEMADATEI_H
#define VUKOXML_PARSING_VUKOENTITYRESOLVERSCHEMADATEI_H

#include <string>
#include <vector>

#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>

#include "parsing/SchemaLimits.h"
#include "parsing/VukoEntityResolver.h"

namespace vuko {
namespace xml {

// A schema file as a load asked for it: whether it was there and, if so, its whole content.
// Grammars built from it stay good while the file is as it was, byte for byte (a file that
// was missing is looked for again).
struct SchemaFileStamp {
    std::string path;
    bool exists = false;
    std::string content;
    // The targetNamespace its root element states (not part of the comparison).
    std::string targetNamespace;
    bool operator==(const SchemaFileStamp& other) const {
        return path == other.path && exists == other.exists && content == other.content;
    }
};

// The validator's resolver. The parsers run without default entity resolution, so the
// caller's schema file, and the files it includes or imports, are opened here, and only
// while a schema is being loaded (beginSchemaLoad/endSchemaLoad). A relative schema location
// is taken relative to the schema that holds it and nowhere else; a location that names no
// readable local file is reported as an error of that schema. Each file is read once, scanned
// against SchemaLimits before the platform compiles it, and served from the bytes read. An import without location
// is left to the platform. Outside a file load, and for schemas that themselves came from
// the embedded registry, it serves the embedded schemas like its base; a document can
// therefore never make it open a file.
class VukoEntityResolverSchemaDatei : public VukoEntityResolver, public xercesc::XMLEntityResolver {
public:
    VukoEntityResolverSchemaDatei();
    ~VukoEntityResolverSchemaDatei() override;

    using VukoEntityResolver::resolveEntity;
    xercesc::InputSource* resolveEntity(xercesc::XMLResourceIdentifier* resource) override;

    // From now on files may be served; a location that cannot be opened is reported to
    // errors (which may be null) at the place of the include or import.
    void beginSchemaLoad(xercesc::ErrorHandler* errors);
    void endSchemaLoad();
    bool isLoadingSchema() const { return loading; }
    // The files asked for since the last beginSchemaLoad, in asking order: those served and
    // those that were missing.
    const std::vector<SchemaFileStamp>& servedFiles() const { return served; }
    // Why a file of the current load was refused before compilation (SchemaLimits), or empty.
    const std::string& refusal() const { return refused; }

    // The local file a schema location names, relative to the schema that holds it (baseUri:
    // its path or file URI); empty for a network location. Lexical only: it does not test
    // whether the file exists.
    static std::string schemaFileFor(const std::string& location, const std::string& baseUri);
    // The stamp of a path, with the content of a readable regular file; false (and a stamp
    // of a missing file) when there is none.
    static bool stampOf(const std::string& path, SchemaFileStamp& stamp);

private:
    xercesc::InputSource* cannotOpen(const xercesc::XMLResourceIdentifier& resource, const std::string& what);

    bool loading;
    xercesc::ErrorHandler* errorHandler;
    std::vector<SchemaFileStamp> served;
    std::string refused;
    SchemaGroups groups;  // of the current load's files
};

// Marks a schema load for the lifetime of the object, also when the load throws.
class SchemaLoadScope {
public:
    SchemaLoadScope(VukoEntityResolverSchemaDatei* resolver, xercesc::ErrorHandler* errors);
    ~SchemaLoadScope();
    SchemaLoadScope(const SchemaLoadScope&) = delete;
    SchemaLoadScope& operator=(const SchemaLoadScope&) = delete;

private:
    VukoEntityResolverSchemaDatei* resolver;
};

}  // namespace xml
}  // namespace vuko

#endif
