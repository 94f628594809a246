#ifndef VUKOXML_PARSING_VUKOENTITYRESOLVER_H
#define VUKOXML_PARSING_VUKOENTITYRESOLVER_H

#include <string>

#include <xercesc/sax/EntityResolver.hpp>
#include <xercesc/sax/InputSource.hpp>

#include "parsing/schemas/EmbeddedSchemas.h"

namespace vuko {
namespace xml {

// Serves the embedded schemas to the XML parser by system id; ids it does not know are
// refused (ids beginning with "&" are left to the parser).
class VukoEntityResolver : public xercesc::EntityResolver {
public:
    VukoEntityResolver();
    ~VukoEntityResolver() override;

    // A new memory input source over the embedded text of systemId (the parser owns it),
    // or null for an unknown id starting with "&"; throws VukoXMLException 610301201 otherwise.
    xercesc::InputSource* resolveEntity(const XMLCh* const publicId, const XMLCh* const systemId) override;

    VukoEntityResolver(const VukoEntityResolver&) = delete;
    VukoEntityResolver& operator=(const VukoEntityResolver&) = delete;
};

// The embedded text registered under the key, or null; fills the registry when it is empty.
const char* getEmbeddedSchema(const std::string& systemId);

}  // namespace xml
}  // namespace vuko

#endif
