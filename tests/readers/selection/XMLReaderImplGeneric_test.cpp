#include "readers/selection/XMLReaderImplGeneric.h"

#include <gtest/gtest.h>

#include <string>

#include "readers/selection/SelectionTestSupport.h"
#include "vukobasis/VUkOXPathMappingService.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkOXPathMappingService.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"

using Generisch = vuko::xml::XMLReaderImpl<vuko::xml::reader::VukoGenericXmlReader>;

namespace {

// Payload shared by all documents here, for quarter 2 of 2012. With no mapping set its reading
// ends in 610301104; with one set for ZMDO and "201242" it reads.
const std::string ZM_NUTZDATEN(
    "<Nutzdaten><zm><unternehmer><zm-zeilen><mzr><quart>2</quart><jahr>2012</jahr></mzr></zm-zeilen>"
    "</unternehmer></zm></Nutzdaten>");

class GenerischerKandidatTest : public ::testing::Test {
protected:
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
        vuko::standin::resetXPathMapping();
    }
    void TearDown() override {
        // Fixture members live on after TearDown, so without this the cases would still exist
        // while the mapping is reset.
        liste.clear();
        vuko::standin::resetXPathMapping();
    }

    // What a generic reader of its own reports for the same document and switch.
    std::string direkterFehlertext(const std::string& xml, bool schema) {
        // A separate list and check result keep this comparison run out of what the test itself
        // counts. Use it only for documents that fail, since a return code of 0 is reported as a
        // test failure.
        vuko::data::SteuerfallListe andere;
        AufzeichnendesPruefErgebnis anderesErgebnis;
        boost::shared_ptr<vuko::xml::reader::VukoGenericXmlReader> leser = vuko::xml::reader::getGenericReader(xml);
        leser->aktiviereSchemapruefung(schema);
        EXPECT_NE(0, leser->read(andere, anderesErgebnis));
        return leser->getErrortext();
    }

    vuko::data::SteuerfallListe liste;
    AufzeichnendesPruefErgebnis pruefergebnis;
};

TEST_F(GenerischerKandidatTest, ZustaendigFuerJedesVerfahrenUndLaesstDenHeaderStehen) {
    Generisch k;
    for (const std::string v : {"", "MorvexAnmeldung", "MorvexErklaerung", "x"}) EXPECT_TRUE(k.istZustaendig(v));
    EXPECT_EQ("", k.getFehlertext());
    const std::string xml = selectiontest::dokument("MorvexExtern", "ZMDO", "", ZM_NUTZDATEN);
    VukoXMLTransferheader* header = reinterpret_cast<VukoXMLTransferheader*>(0x20);
    EXPECT_EQ(610301104, k.leseSteuerfaelle(xml, liste, header, pruefergebnis, false));
    EXPECT_EQ(reinterpret_cast<VukoXMLTransferheader*>(0x20), header);
    EXPECT_EQ(direkterFehlertext(xml, false), k.getFehlertext());
}

TEST_F(GenerischerKandidatTest, DerSchalterErreichtDenLeserVorDemLesen) {
    const std::string xml = selectiontest::dokument("MorvexExtern", "ZMDO", "", ZM_NUTZDATEN);
    vuko::service::XPathMappingDaten leer;
    vuko::standin::setXPathMapping(Unterfallart("ZMDO"), "201242", leer);
    Generisch k;
    VukoXMLTransferheader* header = nullptr;
    // ZMDO has no embedded grammar: schema checking on refuses the document.
    k.aktiviereSchemapruefung(true);
    EXPECT_EQ(610301001, k.leseSteuerfaelle(xml, liste, header, pruefergebnis, false));
    const std::string fehler = k.getFehlertext();
    EXPECT_EQ(direkterFehlertext(xml, true), fehler);
    EXPECT_NE(std::string::npos, fehler.find("Fehler im Generischen Reader: ")) << fehler;
    EXPECT_EQ(0u, liste.size());
    // Switched off again, the same document reads, and the earlier failure text stays.
    k.aktiviereSchemapruefung(false);
    EXPECT_EQ(0, k.leseSteuerfaelle(xml, liste, header, pruefergebnis, false));
    EXPECT_EQ(1u, liste.size());
    EXPECT_EQ(fehler, k.getFehlertext());
}

TEST_F(GenerischerKandidatTest, FalscheKodierungErreichtDenAufruferAlsAusnahme) {
    const std::string xml =
        selectiontest::dokument("MorvexExtern", "ZMDO", "", ZM_NUTZDATEN, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    Generisch k;
    VukoXMLTransferheader* header = nullptr;
    try {
        k.leseSteuerfaelle(xml, liste, header, pruefergebnis, false);
        FAIL() << "keine Ausnahme";
    } catch (const vuko::exception::VukoException& e) {
        EXPECT_EQ(610301108, e.getErrorcode());
    }
}

}  // namespace
