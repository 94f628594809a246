#ifndef VUKOXML_PARSING_VUKOENTITYRESOLVERSCHEMADATEI_H
#define VUKOXML_PARSING_VUKOENTITYRESOLVERSCHEMADATEI_H

#include <string>
#include <vector>

#include "parsing/VukoEntityResolver.h"

namespace vuko {
namespace xml {

// The validator's resolver. The parsers run without default entity resolution, so the
// caller's schema file, and the files it includes or imports relative to its directory,
// are opened here, but only while a schema is being loaded (beginSchemaLoad/endSchemaLoad).
// Outside a load, and for ids naming no file while loading, it serves the embedded schemas
// like its base; a document can therefore never make it open a file.
class VukoEntityResolverSchemaDatei : public VukoEntityResolver {
public:
    VukoEntityResolverSchemaDatei();
    ~VukoEntityResolverSchemaDatei() override;

    xercesc::InputSource* resolveEntity(const XMLCh* const publicId, const XMLCh* const systemId) override;

    // From now on files may be served: the absolute schema path itself and paths relative
    // to its directory.
    void beginSchemaLoad(const std::string& absoluteSchemaPath);
    void endSchemaLoad();
    bool isLoadingSchema() const { return loading; }

    // The file a system id names during a load of the current schema: "file:" stripped,
    // relative ids joined to the schema's directory (else to the directory of a file served
    // earlier in this load, newest first, as included files name theirs relative to
    // themselves); empty when it names no readable file.
    std::string schemaFileFor(const std::string& systemId) const;

private:
    bool loading;
    std::string schemaDirectory;
    // Directories of the files served during the current load, in serving order.
    std::vector<std::string> servedDirectories;
};

// Marks a schema load for the lifetime of the object, also when the load throws.
class SchemaLoadScope {
public:
    SchemaLoadScope(VukoEntityResolverSchemaDatei* resolver, const std::string& absoluteSchemaPath);
    ~SchemaLoadScope();
    SchemaLoadScope(const SchemaLoadScope&) = delete;
    SchemaLoadScope& operator=(const SchemaLoadScope&) = delete;

private:
    VukoEntityResolverSchemaDatei* resolver;
};

}  // namespace xml
}  // namespace vuko

#endif
