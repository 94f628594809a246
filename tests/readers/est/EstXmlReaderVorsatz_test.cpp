// MDS reader, Vorsatz step: identity, Vorsatz values, creation time with its findings, the
// refused elements and the control-character test of every value.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "readers/est/EstXmlReaderTestSupport.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukoutil/Logger.h"
#include "vukoutil/VukoDate.h"
#include "vukoutil/standin/Logger.h"
#include "vukoutil/standin/VukoDate.h"
#include "vukoxml/EstXmlReader.h"
#include "vukoxml/VukoXMLReader.h"

using namespace mds_test;
using vuko::data::SteuerfallListe;
using vuko::data::VUkOErklSteuerFall;
using vuko::util::date::VukoDate;

namespace {

// Date in eight digits and time in six, a pair the reader accepts. Together they read back through
// erstellt() as 20130102101112. Tests about something else add it so that no creation-time finding
// disturbs their result.
const std::string ZEIT_OK = "<Erstelldatum>20130102</Erstelldatum><Erstellzeit>101112</Erstellzeit>";

// The attribute text is pasted directly behind the closing quote of unterfallart, so a non-empty
// one must begin with a space: " ordNrArt=\"O\"" gives <Vorsatz unterfallart="10" ordNrArt="O">.
// Nothing is escaped, so inhalt has to be finished XML.
std::string vorsatz(const std::string& attribute, const std::string& inhalt) {
    return "<Vorsatz unterfallart=\"10\"" + attribute + ">" + inhalt + "</Vorsatz>";
}

// Gives the creation time as 14 digits, or "keins" when the case has none, so a missing date fails
// a comparison instead of crashing the test. The case hands the date out through the pointer and
// the caller has to delete it, which the unique_ptr does.
std::string erstellt(const VUkOErklSteuerFall& fall) {
    VukoDate* datum = nullptr;
    if (!fall.getErstellungsZeitpunkt(&datum) || datum == nullptr) return "keins";
    std::unique_ptr<VukoDate> halter(datum);
    return datum->getFormatted("%Y%m%d%H%M%S");
}

class EstXmlReaderVorsatzTest : public ::testing::Test {
protected:
    // Logger and case state is shared by the whole test program and must be reset before each
    // test. The fixed clock makes the replacement creation time predictable, 20200607080910. The
    // text "alt" shows whether a call really rewrote the last-errors text.
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
        vuko::standin::setFixedNow(VukoDate(2020, 6, 7, 8, 9, 10));
        VukoXMLReader::setLastErrors("alt");
    }
    // The list is emptied by hand while pe still exists: members are destroyed in reverse order,
    // so pe would otherwise go before the list. The count is read afterwards so that it covers the
    // clearing too.
    void TearDown() override {
        vuko::standin::clearFixedNow();
        liste.clear();
        EXPECT_EQ(0, pe.anzahlToteFaelle());
    }

    Gelesen liesVorsatz(const std::string& v) { return lies(dokument(v, FELD_STANDARD), liste, pe); }

    // Keeps the order and any duplicates of the findings, so comparing with an expected vector
    // also checks the sequence in which they were reported.
    std::vector<long> befundIds() const {
        std::vector<long> ids;
        for (const auto& b : pe.befunde()) ids.push_back(b.ergebnis.nummer);
        return ids;
    }

    SteuerfallListe liste;
    AufzeichnendesPruefErgebnis pe;
};

TEST_F(EstXmlReaderVorsatzTest, OrdNrArtOUpperCaseDropsTheTaxNumber) {
    // The loop variable is a std::string and not a const char*, since the attribute text below is
    // joined with + and two plain literals cannot be added.
    for (const std::string art : {"O", "o", "S"}) {
        liste.clear();
        Gelesen g = liesVorsatz(vorsatz(" ordNrArt=\"" + art + "\"", "<StNr>9198011310010</StNr>" + ZEIT_OK));
        ASSERT_EQ(VUKO_OK, g.rc) << art << VukoXMLReader::getLastErrors();
        ASSERT_EQ(1u, liste.size());
        // Only the exact text "O" drops the number; "o" and "S" keep all 13 digits. The attribute
        // itself is stored as it was written in all three runs, so it is not converted to upper
        // case on the way.
        EXPECT_EQ(art == "O" ? "" : "9198011310010", erklaerung(liste, 0)->steuerFallId.steuerId.steuernummer) << art;
        EXPECT_EQ(art, erklaerung(liste, 0)->getOrdNrArt());
    }
}

TEST_F(EstXmlReaderVorsatzTest, AbsentAttributesAndRepeatedElements) {
    // The first of two Zeitraum counts; the second is a finding.
    Gelesen g = liesVorsatz(vorsatz("", "<Zeitraum>2011</Zeitraum><Zeitraum>2012</Zeitraum>" + ZEIT_OK));
    // A formal error does not cost the case: the code differs from VUKO_OK, yet the case is in the
    // list and holds the values of the other elements. The size check on the findings must be an
    // ASSERT because index 0 is read next.
    ASSERT_EQ(VUKO_IO_READER_FORMALE_FEHLER, g.rc) << VukoXMLReader::getLastErrors();
    ASSERT_EQ(1u, pe.befunde().size());
    EXPECT_EQ(9980, pe.befunde()[0].ergebnis.getNummer());
    VUkOErklSteuerFall* fall = erklaerung(liste, 0);
    EXPECT_EQ(2011, fall->steuerFallId.veranlagungszeitraum.getJahr());
    EXPECT_EQ("", fall->getOrdNrArt());
    EXPECT_EQ("", fall->getVorgang());
    EXPECT_EQ("20130102101112", erstellt(*fall));
    EXPECT_EQ("", fall->getDatenLieferant().getName());
}

TEST_F(EstXmlReaderVorsatzTest, PeriodThatDoesNotFitIsMarkedWithoutMessage) {
    Gelesen g = liesVorsatz(vorsatz("", "<Zeitraum>12</Zeitraum>" + ZEIT_OK));
    ASSERT_EQ(VUKO_OK, g.rc) << VukoXMLReader::getLastErrors();
    // The flag on the period is the only trace of the two-digit year. The code stays VUKO_OK and
    // no finding is made, so code that uses the period has to ask isUngueltig() itself.
    EXPECT_TRUE(erklaerung(liste, 0)->steuerFallId.veranlagungszeitraum.isUngueltig());
    EXPECT_TRUE(pe.befunde().empty());
}

// Creation times that are not read: the findings, the code, the error text and the date set.
struct ZeitFall {
    const char* name;
    std::string inhalt;
    vuko_fehlercode rc;
    // Expected finding numbers in the order in which they are reported.
    std::vector<long> befunde;
    // True means the call fails with a message and leaves no case. False means the last-errors
    // text is empty and exactly one case is in the list.
    bool fehlertext;
    // Expected result of erstellt(). Empty means the date is not compared, either because there is
    // no case or because the row leaves it open.
    std::string datum;
};

TEST_F(EstXmlReaderVorsatzTest, CreationTimeNotRead) {
    // An absent element gives two findings, a time of the wrong length only one. With both absent
    // the order is 10428, 10429, 10405, 10406, so the second pair follows the first for both
    // elements. When the date is absent the given time 101112 is not kept either: the whole moment
    // comes from the clock. 20131302 has the right length but month 13, and that ends in an error
    // code without any finding.
    const std::vector<ZeitFall> faelle = {
        {"DatumFehlt",
         "<Erstellzeit>101112</Erstellzeit>",
         VUKO_IO_READER_FORMALE_FEHLER,
         {10428, 10405},
         false,
         "20200607080910"},
        {"BeideFehlen", "", VUKO_IO_READER_FORMALE_FEHLER, {10428, 10429, 10405, 10406}, false, "20200607080910"},
        {"ZeitZuKurz",
         "<Erstelldatum>20130102</Erstelldatum><Erstellzeit>1011</Erstellzeit>",
         VUKO_IO_READER_FORMALE_FEHLER,
         {10406},
         false,
         "20200607080910"},
        {"NurLeerzeichen",
         "<Erstelldatum>        </Erstelldatum><Erstellzeit>101112</Erstellzeit>",
         VUKO_IO_READER_FORMALE_FEHLER,
         {10428},
         false,
         ""},
        {"KeinGueltigerZeitpunkt",
         "<Erstelldatum>20131302</Erstelldatum><Erstellzeit>101112</Erstellzeit>",
         VUKO_XML_FEHLERHAFTER_INHALT,
         {},
         true,
         ""},
    };
    for (const ZeitFall& f : faelle) {
        liste.clear();
        // Findings would add up over the rows without this reset, and the old text is put back so
        // that a run which leaves it untouched fails the comparison with the empty string.
        pe.reset();
        VukoXMLReader::setLastErrors("alt");
        Gelesen g = liesVorsatz(vorsatz("", f.inhalt));
        EXPECT_EQ(f.rc, g.rc) << f.name;
        EXPECT_EQ(f.befunde, befundIds()) << f.name;
        if (f.fehlertext) {
            // The message starts with a line feed and is searched for as a part, so further text
            // around it does not matter.
            EXPECT_NE(std::string::npos, VukoXMLReader::getLastErrors().find(
                                             "\nErstelldatum/Erstellzeit im falschen Format oder nicht gesetzt."))
                << f.name << VukoXMLReader::getLastErrors();
            EXPECT_EQ(0u, liste.size()) << f.name;
        } else {
            EXPECT_EQ("", VukoXMLReader::getLastErrors()) << f.name;
            ASSERT_EQ(1u, liste.size()) << f.name;
            if (!f.datum.empty()) {
                EXPECT_EQ(f.datum, erstellt(*erklaerung(liste, 0))) << f.name;
            }
        }
    }
}

TEST_F(EstXmlReaderVorsatzTest, ReturnTransmissionWithoutValuesSetsNothing) {
    Gelesen g = liesVorsatz(vorsatz("", ZEIT_OK + "<Rueckuebermittlung/>"));
    ASSERT_EQ(VUKO_OK, g.rc) << VukoXMLReader::getLastErrors();
    const std::vector<std::string>& aufrufe = vuko::standin::aufrufe(*erklaerung(liste, 0));
    for (const std::string& aufruf : aufrufe) {
        EXPECT_EQ(std::string::npos, aufruf.find("setRueckuebermittlung")) << aufruf;
    }
    EXPECT_EQ("", erklaerung(liste, 0)->getRueckuebermittlungBescheid());
}

TEST_F(EstXmlReaderVorsatzTest, ReturnTransmissionValuesAreSet) {
    Gelesen g = liesVorsatz(vorsatz("", ZEIT_OK + "<Rueckuebermittlung bescheid=\"1\"><ArtRueckuebermittlung>A"
                                                  "</ArtRueckuebermittlung><AdresseRueckuebermittlung>B"
                                                  "</AdresseRueckuebermittlung><SchluesselRueckuebermittlung>"
                                                  "0123456789ABCDEF</SchluesselRueckuebermittlung>"
                                                  "</Rueckuebermittlung>"));
    ASSERT_EQ(VUKO_OK, g.rc) << VukoXMLReader::getLastErrors();
    VUkOErklSteuerFall* fall = erklaerung(liste, 0);
    // The four values differ from each other, so two setters fed with each other's value would be
    // noticed.
    EXPECT_EQ("1", fall->getRueckuebermittlungBescheid());
    EXPECT_EQ("A", fall->getRueckuebermittlungArt());
    EXPECT_EQ("B", fall->getRueckuebermittlungAdresse());
    EXPECT_EQ("0123456789ABCDEF", fall->getRueckuebermittlungSchluessel());
}

// A control character, tab, line feed or carriage return in any child value ends the reading
// before a case is made.
TEST_F(EstXmlReaderVorsatzTest, ControlCharactersInValues) {
    // The name is the one the log message must carry. For the nested value that is the inner
    // element, not Rueckuebermittlung. An XML parser that follows the standard passes a lone
    // carriage return on as a line feed, and the StNr row has to be refused in either form.
    const std::vector<std::pair<std::string, std::string>> faelle = {
        {"AbsName", "<AbsName>Name\tmit Tab</AbsName>"},
        {"Sonstiges", "<Sonstiges>a\nb</Sonstiges>"},
        {"StNr", "<StNr>12\r34</StNr>"},
        {"SchluesselRueckuebermittlung",
         "<Rueckuebermittlung><SchluesselRueckuebermittlung>ab\tcd</SchluesselRueckuebermittlung>"
         "</Rueckuebermittlung>"},
    };
    for (const auto& f : faelle) {
        liste.clear();
        pe.reset();
        vuko::standin::clearLogRecords();
        // With ordNrArt "O" the tax number would be dropped anyway, but the StNr row still expects
        // the refusal: the character test also covers a value that would not be kept.
        Gelesen g = liesVorsatz(vorsatz(" ordNrArt=\"O\"", ZEIT_OK + f.second));
        EXPECT_EQ(VUKO_IO_READER_STEUERZEICHEN_EST, g.rc) << f.first;
        EXPECT_EQ(0u, liste.size());
        // Refused before any announcement, unlike input that breaks off inside the Vorsatz, where
        // the case is announced and then withdrawn. The count is per row because pe is reset
        // above.
        EXPECT_EQ(0, pe.anzahlSetSteuerfall()) << f.first;
        bool gefunden = false;
        for (const auto& r : vuko::standin::logRecordsOf("vuko.xml.VukoXMLReader")) {
            if (r.text == "EstXmlReader: Im Element oder der Feldkennung '" + f.first +
                              "' wurde ein illegales Steuerzeichen gefunden!") {
                gefunden = true;
            }
        }
        EXPECT_TRUE(gefunden) << f.first;
    }
}

TEST_F(EstXmlReaderVorsatzTest, InputEndingInsideVorsatzGivesNoCase) {
    // Written out by hand, as the text has to stop with Vorsatz and all elements around it still
    // open. Date, time and tax number are complete by then, so there are values from which a case
    // can be built.
    const std::string xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><Morvex xmlns=\"urn:morvex:filing\">" +
                            TH_ERKLAERUNG + "<DatenTeil><Nutzdatenblock>" + NDH_STANDARD +
                            "<Nutzdaten><Jahressteuererklaerung version=\"1\"><Vorsatz unterfallart=\"10\">" + ZEIT_OK +
                            "<StNr>1</StNr>";
    Gelesen g = lies(xml, liste, pe);
    EXPECT_EQ(VUKO_XML_FEHLERHAFTER_INHALT, g.rc);
    EXPECT_NE("", VukoXMLReader::getLastErrors());
    EXPECT_EQ(0u, liste.size());
    // The case built from what was read was announced, then withdrawn and deleted.
    EXPECT_EQ(1, pe.anzahlSetSteuerfall());
    EXPECT_EQ(1, pe.anzahlClearSteuerfall());
}

}  // namespace

namespace {

// The Vorsatz values reach the case in their order, the declaration version after them.
TEST_F(EstXmlReaderVorsatzTest, ValuesAreSetInOrder) {
    // Switched on before the reading because the setters are called during it.
    vuko::standin::setAufrufeAufzeichnen(true);
    Gelesen g = liesVorsatz(vorsatz(" ordNrArt=\"S\" vorgang=\"01\"",
                                    ZEIT_OK + "<Rueckuebermittlung bescheid=\"1\"><ArtRueckuebermittlung>A"
                                              "</ArtRueckuebermittlung><AdresseRueckuebermittlung>B"
                                              "</AdresseRueckuebermittlung><SchluesselRueckuebermittlung>K"
                                              "</SchluesselRueckuebermittlung></Rueckuebermittlung>"));
    ASSERT_EQ(VUKO_OK, g.rc) << VukoXMLReader::getLastErrors();
    std::vector<std::string> setzer;
    for (const std::string& aufruf : vuko::standin::aufrufe(*erklaerung(liste, 0))) {
        // Keeps the calls whose name begins with "set"; getters and other calls would disturb the
        // sequence.
        if (aufruf.compare(0, 3, "set") == 0) setzer.push_back(aufruf);
    }
    const std::vector<std::string> erwartet = {"setIntAttribut",
                                               "setOrdNrArt",
                                               "setErstellungsZeitpunkt",
                                               "setDatenLieferant",
                                               "setVorgang",
                                               "setCopyright",
                                               "setProgrammVersion",
                                               "setRueckuebermittlungBescheid",
                                               "setRueckuebermittlungArt",
                                               "setRueckuebermittlungAdresse",
                                               "setRueckuebermittlungSchluessel",
                                               "setVersion"};
    // Has to stop the test when there are fewer than 12 setter calls, since the range built below
    // would otherwise run past the end. Only the first 12 are compared, so setters called later do
    // not matter here.
    ASSERT_LE(erwartet.size(), setzer.size());
    EXPECT_EQ(erwartet, std::vector<std::string>(setzer.begin(), setzer.begin() + static_cast<long>(erwartet.size())));
}

}  // namespace
