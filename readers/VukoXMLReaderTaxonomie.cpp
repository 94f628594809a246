// Date of the taxonomy that a balance-sheet filing's XBRL instance names in its schemaRef.

#include <string>

#include <boost/xpressive/xpressive.hpp>

#include "vukoxml/VukoXMLReader.h"
#include "vukoxml/XmlModuleLogger.h"

namespace {

// Scheme and host of the taxonomy publisher's addresses.
const char* const TAXONOMIE_BASISADRESSE = "urn:morvex:taxonomie";

// The string is built on the first call, so it does not depend on the order in which globals are
// set up. The returned reference stays valid until the program ends; the three functions below
// work the same way.
const std::string& linkbaseNamespace() {
    static const std::string uri("http://www.xbrl.org/2003/linkbase");
    return uri;
}

const std::string& xlinkNamespace() {
    static const std::string uri("http://www.w3.org/1999/xlink");
    return uri;
}

const std::string& schemaRefName() {
    static const std::string name("schemaRef");
    return name;
}

const std::string& hrefName() {
    static const std::string name("href");
    return name;
}

// Compiled once and then reused. Group 1 is the date: a path part "de-gcd-2019-04-01/" after the
// base address gives "2019-04-01". Only the count of digits is tested, so "2019-99-99" would fit
// as well. Case is ignored.
const boost::xpressive::sregex& taxonomieMuster() {
    static const boost::xpressive::sregex muster = boost::xpressive::sregex::compile(
        std::string("^") + TAXONOMIE_BASISADRESSE + "/taxonomies/de-gcd-(\\d{4}-\\d{2}-\\d{2})/.*$",
        boost::xpressive::regex_constants::icase);
    return muster;
}

}  // namespace

bool VukoXMLReader::bestimmeEBilanzTaxonimieVersion(VukoXMLTransferheader& transferheader) {
    const std::string& linkbase = linkbaseNamespace();
    const std::string& xlink = xlinkNamespace();
    const std::string& schemaRef = schemaRefName();
    const std::string& href = hrefName();
    vuko::logger::Logger* modulLogger = getXmlModuleLogger();
    for (;;) {
        if (!parseToNamespaceElement(linkbase, schemaRef)) {
            if (modulLogger != nullptr && modulLogger->isErrorEnabled()) {
                modulLogger->error(
                    "VUkOXMLReader \t    Datum der EBilanz-Taxonomieversion konnte nicht aus der SchemaRef extrahiert "
                    "werden.");
            }
            return false;
        }
        const vuko::vukoxml::parser::XMLAttribute* attribut = parser->getLastElementData().getAttribute(xlink, href);
        boost::xpressive::smatch treffer;
        if (attribut != nullptr && boost::xpressive::regex_match(attribut->getValue(), treffer, taxonomieMuster())) {
            const std::string datum = treffer[1].str();
            transferheader.setTaxonomieVersion(datum);
            if (modulLogger != nullptr) {
                modulLogger->protocol("VUkOXMLReader", 99, "Ermitteltes Datum der EBilanz-Taxonomieversion: " + datum,
                                      99);
            }
            return true;
        }
        if (modulLogger != nullptr) {
            modulLogger->protocol("VUkOXMLReader", 99,
                                  "Datum der EBilanz-Taxonomieversion konnte nicht aus der SchemaRef extrahiert "
                                  "werden. Gehe zur N\344chsten!",  // Nächsten
                                  99);
        }
    }
}
