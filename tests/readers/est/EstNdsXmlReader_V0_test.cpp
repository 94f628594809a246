/*
 * Reads documents in the older layout, where NDSV carries the identity and NDSD with Daten carries
 * the fields, through the same static entry as the current layout. Each test builds or loads a
 * document, runs it through a Lauf and checks the code, the case, the findings or the log. The
 * tests also pin where this layout behaves differently, above all when the input ends inside a
 * form. They compare absolute counts and whole log lists, so they rely on the reset before each
 * test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "readers/est/EstNdsTestDokumente.h"
#include "support/TestPaths.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoXMLReader.h"

using estnds_test::dokument;
using estnds_test::Lauf;
using vuko::data::VUkOErklSteuerFall;
using vuko::data::VUkOSteuerFallBase;

namespace {

class EstNdsXmlReaderV0Test : public ::testing::Test {
protected:
    void SetUp() override {
        vuko::standin::resetAll();
        vuko::standin::resetLoggers();
    }
};

// Searches by the full key of usb, nr, mzi and lfdNr. The result points at the stored entry and
// copies nothing, so it must not be used after the case is gone; nullptr means the key is absent.
const vuko::data::SteuerFallFeldWert* finde(const VUkOSteuerFallBase& fall, int usb, const std::string& nr, int mzi,
                                            int lfdNr) {
    for (const auto& eintrag : vuko::standin::feldWerte(fall)) {
        if (eintrag.schluessel == FeldSchluessel(usb, nr, mzi, lfdNr)) return &eintrag;
    }
    return nullptr;
}

// The attribute text goes in as it stands, so an empty string gives an NDSV without Unterfallart.
// Date and time are valid here, which keeps the date error out of these tests.
std::string ndsv(const std::string& attribute) {
    return "<NDSV " + attribute +
           "><StNr>1</StNr><Zeitraum>2005</Zeitraum><Erstelldatum>20060102</Erstelldatum>"
           "<Erstellzeit>101112</Erstellzeit></NDSV>";
}

TEST_F(EstNdsXmlReaderV0Test, LiestDieAeltereGestaltInEinenErklaerungsfall) {
    Lauf lauf;
    // The fixture repeats the key (0,10,1,2): a finding, as in the current layout.
    ASSERT_EQ(610301107, lauf.lies(vuko_test::readFixture("readers/nds_v0_dokument.xml")));
    ASSERT_NE(nullptr, lauf.header);
    VUkOErklSteuerFall* fall = lauf.fall();
    ASSERT_NE(nullptr, fall);
    EXPECT_EQ("9198011310010", fall->steuerFallId.steuerId.steuernummer);
    EXPECT_EQ("12345678901", fall->steuerFallId.steuerId.id1);
    EXPECT_EQ(2005, fall->steuerFallId.veranlagungszeitraum.jahr);
    EXPECT_EQ("10", fall->steuerFallId.unterfallart.getText());
    EXPECT_EQ("S", fall->getOrdNrArt());
    EXPECT_EQ("01", fall->getVorgang());
    EXPECT_EQ("Tel", fall->getTeleNummer());
    EXPECT_EQ("Name", fall->getDatenLieferant().getName());
    EXPECT_EQ(9198, fall->getFinanzamtsnummer());

    struct Erwartet {
        int usb;
        const char* nr;
        int mzi;
        int lfdNr;
        const char* wert;
    };
    // Of two Daten with the key (0,10,1,2) the first stays and the second is a finding; an
    // empty NDSD keeps its number for itself; a Daten without Feldindex has index 0.
    const Erwartet felder[] = {
        {0, "10", 1, 2, "100"}, {3, "10", 1, 2, "5"},         {0, "11", 2, 2, "tief"},
        {0, "12", 1, 2, ""},    {0, "", 4, 2, "ohne Nummer"}, {0, "20", 1, 3, "drei"},
    };
    // A value without a field number and a field with an empty value are both stored, so both
    // belong to the six.
    ASSERT_EQ(sizeof(felder) / sizeof(felder[0]), vuko::standin::feldWerte(*fall).size());
    for (const Erwartet& e : felder) {
        const auto* wert = finde(*fall, e.usb, e.nr, e.mzi, e.lfdNr);
        ASSERT_NE(nullptr, wert) << e.nr << "/" << e.lfdNr;
        EXPECT_EQ(e.wert, wert->wert) << e.nr;
    }
    // The second value under the taken key causes the single finding 9980. That finding turns the
    // code into 610301107, yet the case is still handed over.
    ASSERT_EQ(1u, lauf.pe.befunde().size());
    EXPECT_EQ(9980, lauf.pe.befunde()[0].ergebnis.getNummer());
    EXPECT_EQ(1, lauf.pe.anzahlSetSteuerfall());
}

TEST_F(EstNdsXmlReaderV0Test, FallartWirdOhneRuecksichtAufGrossschreibungGefunden) {
    Lauf lauf;
    // The lower-case "kapesta" is matched and the case then carries the registered spelling
    // "KapEStA". The case is in the list in spite of the code 610301006.
    EXPECT_EQ(610301006,
              lauf.lies(dokument(ndsv("Unterfallart=\"kapesta\"") +
                                 "<NDSD lfdNr=\"1\"><Daten><Feldnummer>1</Feldnummer><Wert>x</Wert></Daten></NDSD>")));
    ASSERT_NE(nullptr, lauf.fall());
    EXPECT_EQ("KapEStA", lauf.fall()->steuerFallId.unterfallart.getText());
    EXPECT_EQ(1u, vuko::standin::feldWerte(*lauf.fall()).size());
}

TEST_F(EstNdsXmlReaderV0Test, NdsvOhneAttributeWirdAbgewiesen) {
    Lauf lauf;
    // Without Unterfallart no case comes about, so the collector is not given one either.
    EXPECT_EQ(610301001, lauf.lies(dokument(ndsv("") + "<NDSD lfdNr=\"1\"/>")));
    EXPECT_EQ(0u, lauf.liste.size());
    EXPECT_EQ(0, lauf.pe.anzahlSetSteuerfall());
}

TEST_F(EstNdsXmlReaderV0Test, EndeImNdsvNenntNdsvAlsErwartetesElement) {
    // Cutting in front of </Nutzdaten> leaves the outer elements open, so whatever is appended
    // lies inside the payload and the input ends there.
    const std::string voll = dokument("");
    Lauf lauf;
    EXPECT_EQ(610301001,
              lauf.lies(voll.substr(0, voll.find("</Nutzdaten>")) + "<NDSV Unterfallart=\"10\"><StNr>1</StNr>"));
    bool gefunden = false;
    // This error is looked up under the logger of the current layout, while the enter and leave
    // traces of the older one have a logger of their own.
    for (const auto& r : vuko::standin::logRecordsOf("vuko.xml.readers.est")) {
        if (r.text == "Element \"StNr\" geschlossen, habe noch auf NDSV gewartet. Unerwartetes Ende des Files.") {
            gefunden = true;
        }
    }
    EXPECT_TRUE(gefunden);
    EXPECT_EQ(0, vuko::standin::anzahlSteuerfaelleLebend());
}

TEST_F(EstNdsXmlReaderV0Test, AbgeschnittenesDatenelementWirdNochGespeichert) {
    // Unlike the newer layout, the older one ends quietly inside a form; the parser's error
    // then makes the reading faulty.
    const std::string voll = dokument("");
    Lauf lauf;
    // The Daten is complete in content but not closed. Its value is stored under index 0, since no
    // Feldindex is given, and under lfdNr 4 from the NDSD.
    EXPECT_EQ(610301006, lauf.lies(voll.substr(0, voll.find("</Nutzdaten>")) + ndsv("Unterfallart=\"10\"") +
                                   "<NDSD lfdNr=\"4\"><Daten><Feldnummer>9</Feldnummer><Wert>w</Wert>"));
    ASSERT_NE(nullptr, lauf.fall());
    ASSERT_NE(nullptr, finde(*lauf.fall(), 0, "9", 0, 4));
    EXPECT_EQ("w", finde(*lauf.fall(), 0, "9", 0, 4)->wert);
}

TEST_F(EstNdsXmlReaderV0Test, SpurenGehenAnDenLoggerDerAelterenGestalt) {
    // The traces are debug records, so the level has to be on before the reading starts.
    vuko::standin::setDebugEnabled(*vuko::logger::Logger::getInstance("vuko.xml.readers.est.v0"), true);
    Lauf lauf;
    EXPECT_EQ(0, lauf.lies(dokument(ndsv("Unterfallart=\"10\"") + "<NDSD lfdNr=\"1\"/>")));
    std::vector<std::string> spuren;
    for (const auto& r : vuko::standin::logRecordsOf("vuko.xml.readers.est.v0")) spuren.push_back(r.text);
    const std::string vordruck =
        "readEstJahressteuererklaerungVordruck ( const std::string& p_jahr, const std::string& p_stnr)";
    const std::vector<std::string> erwartet = {"enter readEstJahressteuererklaerung()",
                                               "enter readEstJahressteuererklaerungVorsatz()",
                                               "leave readEstJahressteuererklaerungVorsatz()",
                                               "enter " + vordruck,
                                               "leave " + vordruck,
                                               "leave readEstJahressteuererklaerung()"};
    // The whole list is compared: the Vorsatz step opens and closes before the form step, both
    // inside the outer step. An additional trace in this logger would fail the test.
    EXPECT_EQ(erwartet, spuren);
}

}  // namespace
