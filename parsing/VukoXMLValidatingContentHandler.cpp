/*
 * Passes each parser report to the base handler and then records it as a finding, with the same
 * rule, result id and text for all three severities.
 */
#include "parsing/VukoXMLValidatingContentHandler.h"

#include <string>

namespace vuko {
namespace xml {

namespace {

const RegelId& schemaRegel() {
    static const RegelId regel(std::string("XML_Schemapruefung"));
    return regel;
}

const PruefErgebnisId& schemaErgebnis() {
    static const PruefErgebnisId ergebnis(10180);
    return ergebnis;
}

}  // namespace

ValidatingContentHandler::ValidatingContentHandler(PruefErgebnis& pruefErgebnisArgument)
    : VukoContentHandler(), pruefErgebnis(&pruefErgebnisArgument) {}

ValidatingContentHandler::~ValidatingContentHandler() {}

void ValidatingContentHandler::warning(const xercesc::SAXParseException& exc) {
    // The base class runs first, here and in the other two callbacks; if it throws, no finding is
    // added.
    VukoContentHandler::warning(exc);
    reportSchemaError(exc);
}

void ValidatingContentHandler::error(const xercesc::SAXParseException& exc) {
    VukoContentHandler::error(exc);
    reportSchemaError(exc);
}

void ValidatingContentHandler::fatalError(const xercesc::SAXParseException& exc) {
    VukoContentHandler::fatalError(exc);
    reportSchemaError(exc);
}

void ValidatingContentHandler::reportSchemaError(const xercesc::SAXParseException&) {
    // The octal escape \374 is the single byte 252, ü in Latin-1; it ends after three digits, so
    // the f stays a letter.
    pruefErgebnis->addFehler(schemaRegel(), schemaErgebnis(), 0, getCurrentXpath(), 1, 1,
                             "Fehler bei der Schemapr\374fung!");  // Schemaprüfung
}

}  // namespace xml
}  // namespace vuko
