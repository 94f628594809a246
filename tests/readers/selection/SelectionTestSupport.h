#ifndef VUKOXML_TESTS_READERS_SELECTION_SELECTIONTESTSUPPORT_H
#define VUKOXML_TESTS_READERS_SELECTION_SELECTIONTESTSUPPORT_H

#include <memory>
#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "support/TestPaths.h"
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

// Documents for readings one after another: sound ones of each reader, with comments and
// processing instructions, cut, broken and with a control character, attacks, an unknown
// procedure and no XML at all.
inline std::vector<std::string> vieleTexte() {
    const std::string anmst = vuko_test::readFixture("writers/anmst_liste_zwei_faelle.xml");
    const std::string nds = vuko_test::readFixture("writers/est_dokument.xml");
    const std::string mds = vuko_test::readFixture("readers/mds_dokument.xml");
    std::vector<std::string> alle = {anmst, nds, mds, vuko_test::readFixture("readers/nds_v0_dokument.xml")};
    for (const std::string& gut : {anmst, nds, mds}) {
        std::string mit = gut;
        mit.insert(mit.find("?>") + 2, "<!-- vorne --><?vorne a=\"1\"?>");
        mit.insert(mit.find("<Nutzdaten>") + 11, "<!-- mitten --><?mitten?>");
        alle.push_back(mit);
        alle.push_back(gut.substr(0, gut.size() / 2));
        std::string kaputt = gut;
        kaputt.insert(kaputt.find("</Nutzdaten>"), "<a></b>");
        alle.push_back(kaputt);
        std::string steuer = gut;
        steuer.insert(steuer.find("</Nutzdaten>"), "\x01");
        alle.push_back(steuer);
    }
    for (const char* angriff : {"billion-laughs.xml", "truncated-in-header.xml", "many-attributes.xml"}) {
        alle.push_back(vuko_test::readFixture(std::string("attacks/") + angriff));
    }
    alle.push_back(dokument("MorvexUnbekannt", "Unbekannt"));
    alle.push_back("kein XML");
    return alle;
}

}  // namespace selectiontest

#endif
