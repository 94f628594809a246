#ifndef VUKOXML_PARSING_VUKOXMLVALIDATINGCONTENTHANDLER_H
#define VUKOXML_PARSING_VUKOXMLVALIDATINGCONTENTHANDLER_H

#include <xercesc/sax/SAXParseException.hpp>

#include "parsing/VukoContentHandler.h"
#include "vukobasis/PruefErgebnis.h"

namespace vuko {
namespace xml {

// The content handler that also reports every parser warning, error and fatal error as
// one finding ("Fehler bei der Schemaprüfung!") to the caller's check-result collector.
class ValidatingContentHandler : public VukoContentHandler {
public:
    // The collector is not owned and must outlive the handler.
    explicit ValidatingContentHandler(PruefErgebnis& pruefErgebnis);
    ~ValidatingContentHandler() override;

    void warning(const xercesc::SAXParseException& exc) override;
    void error(const xercesc::SAXParseException& exc) override;
    void fatalError(const xercesc::SAXParseException& exc) override;

    // One finding under the current element path.
    virtual void reportSchemaError(const xercesc::SAXParseException& exc);

private:
    PruefErgebnis* pruefErgebnis;
};

}  // namespace xml
}  // namespace vuko

#endif
