#ifndef VUKOXML_TESTS_READERS_SELECTION_SELECTIONTESTSUPPORT_H
#define VUKOXML_TESTS_READERS_SELECTION_SELECTIONTESTSUPPORT_H

#include <memory>
#include <string>

#include <boost/shared_ptr.hpp>

#include "vukobasis/VUkOXPathMappingService.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkODatensatzReaderService.h"
#include "vukobasis/standin/VUkOXPathMappingService.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VUkOXMLReaderAdapter.h"
#include "vukoxml/VukoXMLNutzdatenHeader.h"
#include "vukoxml/VukoXMLReader.h"
#include "vukoxml/VukoXMLTransferheader.h"

namespace selectiontest {

// A small filing document with a transfer header of the given procedure and data kind.
// zusatz goes at the end of the transfer header, nutzdaten after the payload header.
inline std::string dokument(const std::string& verfahren, const std::string& datenart,
                            const std::string& zusatz = "<VersionClient>1.0</VersionClient>",
                            const std::string& nutzdaten = "<Nutzdaten/>",
                            const std::string& deklaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>") {
    return deklaration + "<Morvex xmlns=\"urn:morvex:filing\"><TransferHeader version=\"8\"><Verfahren>" + verfahren +
           "</Verfahren><DatenArt>" + datenart +
           "</DatenArt><Vorgang>send-Auth</Vorgang><Testmerker>700000004</Testmerker>"
           "<HerstellerID>74931</HerstellerID><DatenLieferant>Test</DatenLieferant>" +
           zusatz +
           "</TransferHeader><DatenTeil><Nutzdatenblock><NutzdatenHeader version=\"10\">"
           "<NutzdatenTicket>1</NutzdatenTicket><Empfaenger id=\"F\">9198</Empfaenger>"
           "<Hersteller><ProduktName>P</ProduktName><ProduktVersion>1</ProduktVersion></Hersteller>"
           "</NutzdatenHeader>" +
           nutzdaten + "</Nutzdatenblock></DatenTeil></Morvex>";
}

// The transfer header of a document, read by the reader core.
inline boost::shared_ptr<VukoXMLTransferheader> leseHeader(const std::string& xml) {
    VukoXMLTransferheader* header = nullptr;
    VukoXMLNutzdatenHeader* nutzdaten = nullptr;
    VukoXMLReader::readFromString(xml, &header, &nutzdaten);
    delete nutzdaten;
    return boost::shared_ptr<VukoXMLTransferheader>(header);
}

// The log and the readers' stand-in services as a fresh process has them.
inline void frischeDienste() {
    vuko::standin::resetLoggers();
    vuko::standin::resetAll();
    vuko::standin::resetDatensatzReader();
}

// Only an empty field mapping for the sub-kind and version, so the readers take every field as it is.
inline void nurLeeresMapping(const char* unterfallart, const std::string& version) {
    vuko::standin::resetXPathMapping();
    vuko::standin::setXPathMapping(Unterfallart(unterfallart), version, vuko::service::XPathMappingDaten());
}

// The reading entry's adapter for a document, owned by the caller.
inline std::unique_ptr<vuko::xml::VUkOXMLReaderAdapter> adapter(const std::string& xml, vuko::xml::input_type_t typ) {
    return std::unique_ptr<vuko::xml::VUkOXMLReaderAdapter>(vuko::xml::VUkOXMLReaderAdapter::createAdapter(typ, xml));
}

// leseTransferHeader, with the handed-out copy owned by the caller.
inline vuko_fehlercode leseHeaderKopie(vuko::xml::VUkOXMLReaderAdapter& a,
                                       std::unique_ptr<VukoXMLTransferheader>& kopie) {
    VukoXMLTransferheader* h = nullptr;
    const vuko_fehlercode rc = a.leseTransferHeader(h);
    kopie.reset(h);
    return rc;
}

}  // namespace selectiontest

#endif
