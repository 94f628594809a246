#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "readers/est/EstNdsTestDokumente.h"
#include "support/TestPaths.h"
#include "vukobasis/VUkOSteuerFallFactory.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukobasis/standin/VUkOSteuerFallFactory.h"
#include "vukoutil/Logger.h"
#include "vukoutil/VukoDate.h"
#include "vukoutil/standin/Logger.h"
#include "vukoutil/standin/VukoDate.h"
#include "vukoxml/VukoXMLReader.h"

using estnds_test::dokument;
using estnds_test::erklaerung;
using estnds_test::Lauf;
using estnds_test::transferHeader;
using estnds_test::vorsatz;
using vuko::data::VUkOErklSteuerFall;
using vuko::data::VUkOSteuerFallBase;

namespace {

class EstNdsXmlReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        vuko::standin::resetAll();
        vuko::standin::resetLoggers();
        // The marker shows what a reading does to the text: "" means it was cleared, "vorher"
        // means it was not touched.
        VukoXMLReader::setLastErrors("vorher");
    }
};

// Compares the full key, so a field stored under a wrong usb, index or lfdNr counts as missing.
// The pointer refers to the entry inside the case and ends with it.
const vuko::data::SteuerFallFeldWert* finde(const VUkOSteuerFallBase& fall, int usb, const std::string& nr, int mzi,
                                            int lfdNr) {
    for (const auto& eintrag : vuko::standin::feldWerte(fall)) {
        if (eintrag.schluessel == FeldSchluessel(usb, nr, mzi, lfdNr)) return &eintrag;
    }
    return nullptr;
}

// Counts recorded calls by their exact name. This shows work that the stored values do not reveal,
// such as a marking call that leaves the flag as it was.
long anzahlAufrufe(const VUkOSteuerFallBase& fall, const std::string& name) {
    long n = 0;
    for (const auto& a : vuko::standin::aufrufe(fall)) {
        if (a == name) ++n;
    }
    return n;
}

// Keeps the order in which findings were reported, so comparing the list also checks the order of
// the limit checks.
std::vector<long> ergebnisIds(const AufzeichnendesPruefErgebnis& pe) {
    std::vector<long> ids;
    for (const auto& b : pe.befunde()) ids.push_back(b.ergebnis.getNummer());
    return ids;
}

// lfdNr is a string so that tests can pass texts such as " 2", "2y" or "100000". The name is free,
// because it plays no part in the key of a field.
std::string vordruck(const std::string& lfdNr, const std::string& felder, const std::string& name = "ESt1A") {
    return "<Vordruck name=\"" + name + "\" lfdNr=\"" + lfdNr + "\">" + felder + "</Vordruck>";
}

// Without inner text the element closes itself: feld("10", "1", "a") gives <Feld nr="10" index="1"
// format="X" wert="a"/>. Inner text, usually a Kz, becomes the content of an open and closed Feld.
std::string feld(const std::string& nr, const std::string& index, const std::string& wert,
                 const std::string& innen = "") {
    const std::string kopf = "<Feld nr=\"" + nr + "\" index=\"" + index + "\" format=\"X\" wert=\"" + wert + "\"";
    return innen.empty() ? kopf + "/>" : kopf + ">" + innen + "</Feld>";
}

// The income-tax document the writer produces reads back into the case it came from.
TEST_F(EstNdsXmlReaderTest, LiestDasDokumentDesSchreibersZurueck) {
    Lauf lauf;
    ASSERT_EQ(0, lauf.lies(vuko_test::readFixture("writers/est_dokument.xml")));
    EXPECT_EQ("MorvexErklaerung", lauf.verfahren);
    EXPECT_EQ("ESt", lauf.datenart);
    ASSERT_NE(nullptr, lauf.header);
    EXPECT_EQ("MorvexErklaerung", lauf.header->getVerfahren());
    // SetUp left "vorher" here, so the empty text proves that a good reading clears the errors of
    // an earlier one.
    EXPECT_EQ("", VukoXMLReader::getLastErrors());
    VUkOErklSteuerFall* fall = lauf.fall();
    ASSERT_NE(nullptr, fall);

    EXPECT_EQ("9198011310010", fall->steuerFallId.steuerId.steuernummer);
    // The first identification number is empty while the second is set, which shows that the two
    // are not shifted into each other.
    EXPECT_EQ("", fall->steuerFallId.steuerId.id1);
    EXPECT_EQ("98765432109", fall->steuerFallId.steuerId.id2);
    EXPECT_EQ("10", fall->steuerFallId.unterfallart.getText());
    EXPECT_EQ(10, fall->steuerFallId.unterfallart.getCode());
    EXPECT_EQ(2006, fall->steuerFallId.veranlagungszeitraum.jahr);
    EXPECT_EQ(0, fall->steuerFallId.veranlagungszeitraum.ungueltig);
    EXPECT_EQ("", fall->getOrdNrArt());
    EXPECT_EQ("01", fall->getVorgang());
    EXPECT_EQ("", fall->getCopyright());
    EXPECT_EQ("T-2006-0001", fall->getTeleNummer());
    EXPECT_EQ("", fall->getProgrammVersion());
    // The case holds single-byte text: \374 is one byte for ü, and \244 is the euro sign in
    // ISO-8859-15. Comparing with UTF-8 literals would fail.
    const DatenLieferant lieferant = fall->getDatenLieferant();
    EXPECT_EQ("Steuerb\374ro M\374ller", lieferant.getName());  // Steuerbüro, Müller
    EXPECT_EQ("Hauptstra\337e 1", lieferant.getStrasse());      // Hauptstraße
    EXPECT_EQ("80331", lieferant.getPlz());
    EXPECT_EQ("M\374nchen", lieferant.getOrt());  // München
    vuko::util::date::VukoDate* erstellt = nullptr;
    ASSERT_TRUE(fall->getErstellungsZeitpunkt(&erstellt));
    EXPECT_EQ("20070305090503", erstellt->getFormatted("%Y%m%d%H%M%S"));
    delete erstellt;
    EXPECT_EQ(9198, fall->getFinanzamtsnummer());
    EXPECT_EQ("74931", fall->getHerstellerID());
    EXPECT_EQ("700000004", fall->getTestmerker());
    EXPECT_EQ("2006031234567890123", fall->getTransferTicket());

    struct Erwartet {
        int usb;
        const char* nr;
        int mzi;
        int lfdNr;
        const char* wert;
        // Expected to be true for a field that came without a Kz, which is recorded for this
        // period.
        bool ohneKennzahl;
    };
    const Erwartet felder[] = {
        {0, "0101", 1, 1, "Erika M\374ller", true},
        {0, "0102", 1, 1, "Hauptstra\337e 5", true},  // Müller, Hauptstraße
        {0, "0200", 1, 1, "Anna", true},
        {0, "0200", 1, 2, "Ben", true},
        {0, "0300", 1, 1, "-1.234,56", false},
        {0, "0301", 7, 1, "12 \244", true},  // €
        {3, "0103", 1, 1, "x", false},
    };
    // The count is checked first, because the loop below would not notice a field that was stored
    // in addition to the expected ones.
    ASSERT_EQ(sizeof(felder) / sizeof(felder[0]), vuko::standin::feldWerte(*fall).size());
    for (const Erwartet& e : felder) {
        const auto* wert = finde(*fall, e.usb, e.nr, e.mzi, e.lfdNr);
        ASSERT_NE(nullptr, wert) << e.nr << "/" << e.lfdNr;
        EXPECT_EQ(e.wert, wert->wert) << e.nr;
        EXPECT_EQ(e.ohneKennzahl, wert->ohneKennzahl) << e.nr;
    }
    // Period 2006: only the five fields without Kz are marked.
    EXPECT_EQ(5, anzahlAufrufe(*fall, "setKennzahlIgnoriert"));
    EXPECT_TRUE(lauf.pe.befunde().empty());
    // The collector receives the case once and still points to the very object in the list, not to
    // a copy.
    EXPECT_EQ(1, lauf.pe.anzahlSetSteuerfall());
    EXPECT_EQ(fall, lauf.pe.aktuellerFall());
}

// With the default period 2012 a field without Kz is treated like one with Kz. The first field has
// none and the second has one; both end unmarked, and no log text speaks of an ignored Kennzahl.
TEST_F(EstNdsXmlReaderTest, AbNeunzehnhundertsiebenWirdJedesFeldMitFalschMarkiert) {
    // Debug must be on, otherwise the search for the missing log text would prove nothing.
    vuko::standin::setDebugEnabled(*vuko::logger::Logger::getInstance("vuko.xml.readers.est"), true);
    Lauf lauf;
    ASSERT_EQ(0, lauf.lies(dokument(erklaerung(
                     vordruck("1", feld("10", "1", "a") + feld("11", "1", "b", "<Kz nr=\"1\" wert=\"2\"/>"))))));
    VUkOErklSteuerFall* fall = lauf.fall();
    ASSERT_NE(nullptr, fall);
    // A value just stored is unmarked: one store call per field, no marking call.
    EXPECT_EQ(2, anzahlAufrufe(*fall, "setFeldWert"));
    EXPECT_EQ(0, anzahlAufrufe(*fall, "setKennzahlIgnoriert"));
    for (const auto& eintrag : vuko::standin::feldWerte(*fall)) EXPECT_FALSE(eintrag.ohneKennzahl);
    for (const auto& r : vuko::standin::logRecordsOf("vuko.xml.readers.est")) {
        EXPECT_EQ(std::string::npos, r.text.find("Kennzahl ignoriert"));
    }
}

// The period 2005 is the difference from the previous test: here the missing Kz sets the flag. The
// log names the key parts as field number 10, form number 2 and index 3.
TEST_F(EstNdsXmlReaderTest, VorZweitausendsiebenWirdEinFeldOhneKzAlsIgnoriertProtokolliert) {
    vuko::standin::setDebugEnabled(*vuko::logger::Logger::getInstance("vuko.xml.readers.est"), true);
    Lauf lauf;
    ASSERT_EQ(0, lauf.lies(dokument(erklaerung(vordruck("2", feld("10", "3", "a")), vorsatz("2005")))));
    bool gefunden = false;
    for (const auto& r : vuko::standin::logRecordsOf("vuko.xml.readers.est")) {
        if (r.text == "Kennzahl ignoriert zu Feldkennung: 10 VNr: 2 MZI: 3") gefunden = true;
    }
    EXPECT_TRUE(gefunden);
    ASSERT_NE(nullptr, lauf.fall());
    EXPECT_TRUE(finde(*lauf.fall(), 0, "10", 3, 2)->ohneKennzahl);
}

// Result codes of the entry with the state of list, header and last-errors text.
TEST_F(EstNdsXmlReaderTest, ErgebniscodesDerEinstiegsfunktion) {
    // One valid declaration serves most rows, so the surroundings decide the code and not the
    // content.
    const std::string rumpf = erklaerung(vordruck("1", feld("10", "1", "a")));
    const std::string nh = estnds_test::nutzdatenHeader();
    const std::string anfang = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\" ?><Morvex xmlns=\"urn:morvex:filing\">";
    // The code alone does not tell whether a case was handed over: 610301104 occurs both with and
    // without one. Therefore each row states the list and the header separately.
    struct Fall {
        const char* name;
        std::string xml;
        int rc;
        bool fallInListe;
        bool header;
    };
    const Fall faelle[] = {
        {"vollstaendig", dokument(rumpf), 0, true, true},
        {"ohne TransferHeader",
         anfang + "<DatenTeil><Nutzdatenblock>" + nh + "<Nutzdaten>" + rumpf +
             "</Nutzdaten></Nutzdatenblock></DatenTeil></Morvex>",
         610301104, false, false},
        {"NutzdatenHeader vor TransferHeader",
         anfang + nh + transferHeader() + "<Nutzdaten>" + rumpf + "</Nutzdaten></Morvex>", 610301104, false, false},
        {"anderes Verfahren", dokument(rumpf, transferHeader("MorvexAnmeldung")), 610301104, true, true},
        {"Erklaerung vor NutzdatenHeader", anfang + transferHeader() + "<DatenTeil>" + rumpf + "</DatenTeil></Morvex>",
         610301001, false, false},
        {"keine Erklaerung", dokument(""), 610301001, false, false},
        {"zweiter TransferHeader", anfang + transferHeader() + transferHeader() + "</Morvex>", 610301001, false, false},
        {"Ende im Vordruck",
         dokument("").substr(0, dokument("").find("</Nutzdaten>")) + "<Jahressteuererklaerung version=\"1\">" +
             vorsatz() + "<Vordruck lfdNr=\"1\">" + feld("10", "1", "a"),
         610301001, false, false},
        {"Datenart passt nicht", dokument(rumpf, transferHeader("MorvexErklaerung", "KSt")), 610301006, true, true},
        {"Feldindex 0", dokument(erklaerung(vordruck("1", feld("10", "0", "a")))), 610301107, true, true},
    };
    // Every row starts with fresh global state and a new Lauf, so neither living cases nor an
    // error text of the row before can influence the checks.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        vuko::standin::resetAll();
        VukoXMLReader::setLastErrors("vorher");
        Lauf lauf;
        EXPECT_EQ(f.rc, lauf.lies(f.xml));
        EXPECT_EQ(f.fallInListe ? 1u : 0u, lauf.liste.size());
        EXPECT_EQ(f.header, lauf.header != nullptr);
        // The order of the branches matters. The row that breaks off in the form also has code
        // 610301001 but carries the parser's message, so it has to be caught before the general
        // refusal branch. 610301104 is left unchecked, and the remaining codes 0 and 610301107
        // expect a cleared text. Column 1498 depends on the length of all pieces in front, since
        // the document has no line breaks; a longer header or Vorsatz shifts it.
        if (f.rc == 610301006) {
            EXPECT_FALSE(VukoXMLReader::getLastErrors().empty());
        } else if (std::string(f.name) == "Ende im Vordruck") {
            // The parser broke the reading off: its message, line and column reach the caller.
            EXPECT_NE(std::string::npos, VukoXMLReader::getLastErrors().find("in Zeile 1 in Spalte 1498: 'input ended"))
                << VukoXMLReader::getLastErrors();
        } else if (f.rc == 610301001) {
            // A refusal says why.
            EXPECT_EQ(0u, VukoXMLReader::getLastErrors().find("EstNdsXmlReader: ")) << VukoXMLReader::getLastErrors();
        } else if (f.rc != 610301104) {
            EXPECT_EQ("", VukoXMLReader::getLastErrors());
        }
        // A refusal must delete a case it had already begun, and must not leave the collector with
        // a deleted one.
        if (f.rc == 610301001) {
            EXPECT_EQ(0, vuko::standin::anzahlSteuerfaelleLebend());
            EXPECT_EQ(0, lauf.pe.anzahlToteFaelle());
        }
    }
}

// The list holds a case before the call, so its size of 0 afterwards shows that the entry empties
// it even when it refuses the arguments. The last-errors text keeps "vorher", so this refusal
// happens without touching it.
TEST_F(EstNdsXmlReaderTest, FehlenderHeaderZeigerLeertDieListe) {
    vuko::data::SteuerfallListe liste;
    liste.add(new VUkOErklSteuerFall());
    std::string verfahren, datenart;
    AufzeichnendesPruefErgebnis pe;
    EXPECT_EQ(610301300,
              vuko::xml::EstNdsXmlReader::readFromString(dokument(""), liste, nullptr, verfahren, datenart, pe));
    EXPECT_EQ(0u, liste.size());
    EXPECT_EQ("vorher", VukoXMLReader::getLastErrors());
}

// A form feed inside a value is enough for the refusal. The code 610301014 comes before any case
// exists: the older list entry is gone, there is no header, and the collector was not called. A
// tab, by contrast, is accepted, as the test of the Vorsatz values shows.
TEST_F(EstNdsXmlReaderTest, SteuerzeichenWerdenVorDemLesenAbgewiesen) {
    Lauf lauf;
    lauf.liste.add(new VUkOErklSteuerFall());
    EXPECT_EQ(610301014, lauf.lies(dokument(erklaerung(vordruck("1", feld("10", "1", "a\fb"))))));
    EXPECT_EQ(0u, lauf.liste.size());
    EXPECT_EQ(nullptr, lauf.header);
    EXPECT_EQ(0u, VukoXMLReader::getLastErrors().find("Im Xml sind Steuerzeichen enthalten: "));
    EXPECT_EQ(0, lauf.pe.anzahlSetSteuerfall());
}

// Each row places one element wrongly or leaves it out and expects its own error text. For a
// declaration in front of the NutzdatenHeader the text speaks of NDSV, although the element is
// called Jahressteuererklaerung.
TEST_F(EstNdsXmlReaderTest, UnerwarteteStellenWerdenMitIhremTextProtokolliert) {
    const std::string anfang = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\" ?><Morvex xmlns=\"urn:morvex:filing\">";
    struct Fall {
        std::string xml;
        const char* text;
    };
    const Fall faelle[] = {
        {anfang + transferHeader() + "<DatenTeil>" + erklaerung("") + "</DatenTeil></Morvex>",
         "EstNdsXmlReader: NDSV wurde an einer unerwarteten Stelle gefunden."},
        {anfang + transferHeader() + transferHeader() + "</Morvex>",
         "EstNdsXmlReader: TransferHeader wurde an einer unerwarteten Stelle gefunden."},
        {dokument(""), "EstNdsXmlReader: Konnte keinen Steuerfall auslesen."},
        {anfang + transferHeader() + "</Morvex>", "EstNdsXmlReader: NutzdatenHeader wurde nicht gefunden."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        // Without clearing, the records of earlier rows would still be searched.
        vuko::standin::clearLogRecords();
        Lauf lauf;
        EXPECT_EQ(610301001, lauf.lies(f.xml));
        bool gefunden = false;
        for (const auto& r : vuko::standin::logRecordsOf("vuko.xml.readers.est")) {
            // The level is part of the check, so the same text as a debug record does not count.
            if (r.level == vuko::logger::Level::Error && r.text == f.text) gefunden = true;
        }
        EXPECT_TRUE(gefunden);
    }
}

// Limit checks of the field step: rejected fields are reported and not stored.
TEST_F(EstNdsXmlReaderTest, GrenzpruefungenDerFelder) {
    struct Fall {
        const char* name;
        std::string vordruck;
        std::vector<long> befunde;
        bool gespeichert;
    };
    // The rows sit on both sides of each limit: index 1 to 99, lfdNr 1 to 99999, and usb up to
    // 999999 without negative numbers. Too large an index and too large an lfdNr share the finding
    // 9984, while zero has a number of its own for each, 9989 and 9981. The last row breaks all
    // three rules and expects three findings in the order index, lfdNr, usb, so the checks must
    // not stop at the first hit.
    const Fall faelle[] = {
        {"Index 0", vordruck("1", feld("10", "0", "a")), {9989}, false},
        {"Index 100", vordruck("1", feld("10", "100", "a")), {9984}, false},
        {"Index 1", vordruck("1", feld("10", "1", "a")), {}, true},
        {"Index 99", vordruck("1", feld("10", "99", "a")), {}, true},
        {"lfdNr 100000", vordruck("100000", feld("10", "1", "a")), {9984}, false},
        {"lfdNr 99999", vordruck("99999", feld("10", "1", "a")), {}, true},
        {"lfdNr 0", vordruck("0", feld("10", "1", "a")), {9981}, false},
        {"usb 1000000", vordruck("1", feld("10", "1", "a", "<Kz usb=\"1000000\"/>")), {10076}, false},
        {"usb -1", vordruck("1", feld("10", "1", "a", "<Kz usb=\"-1\"/>")), {10075}, false},
        {"usb 999999", vordruck("1", feld("10", "1", "a", "<Kz usb=\"999999\"/>")), {}, true},
        {"alles falsch", vordruck("0", feld("10", "0", "a", "<Kz usb=\"1000000\"/>")), {9989, 9981, 10076}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        vuko::standin::resetAll();
        Lauf lauf;
        // One finding is enough to change the code from 0 to 610301107. The case is handed over in
        // both situations, just without the rejected field.
        EXPECT_EQ(f.befunde.empty() ? 0 : 610301107, lauf.lies(dokument(erklaerung(f.vordruck))));
        EXPECT_EQ(f.befunde, ergebnisIds(lauf.pe));
        ASSERT_NE(nullptr, lauf.fall());
        EXPECT_EQ(f.gespeichert ? 1u : 0u, vuko::standin::feldWerte(*lauf.fall()).size());
        // A rejected field must not be marked either. This differs from a duplicate key, where the
        // marking call does take place.
        if (!f.gespeichert) {
            EXPECT_EQ(0, anzahlAufrufe(*lauf.fall(), "setKennzahlIgnoriert"));
        }
    }
}

// Number texts of index, lfdNr and usb read as the library's number conversion reads them:
// leading zeros, a sign, leading blanks, trailing text, runs longer than nine digits.
TEST_F(EstNdsXmlReaderTest, ZahlentexteDerFelderWieDieZahlumwandlung) {
    // The three texts go into the document as they stand; the three numbers are the key parts
    // under which the field must be found.
    struct Fall {
        const char* index;
        const char* lfdNr;
        const char* usb;
        int mzi;
        int vordruckIndex;
        int untersachbereich;
    };
    // The number is read from the front and the rest is dropped, so "7x" gives 7 without a
    // finding. Leading zeros do not count towards a limit: "000099999" is 99999 and passes, and
    // the ten characters of "0000000012" give 12.
    const Fall faelle[] = {
        {"01", "1", "", 1, 1, 0},
        {"+7", "007", "+3", 7, 7, 3},
        {" 7", " 2", " 5", 7, 2, 5},
        {"7x", "2y", "5z", 7, 2, 5},
        {"000000099", "000099999", "000999999", 99, 99999, 999999},
        {"0000000012", "0000000000003", "00000000004", 12, 3, 4},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.index) + "/" + f.lfdNr + "/" + f.usb);
        vuko::standin::resetAll();
        Lauf lauf;
        // usb is put into a Kz inside the field, because the Feld element has no such attribute.
        const std::string kz = std::string("<Kz usb=\"") + f.usb + "\"/>";
        EXPECT_EQ(0, lauf.lies(dokument(erklaerung(vordruck(f.lfdNr, feld("10", f.index, "a", kz))))));
        ASSERT_NE(nullptr, lauf.fall());
        ASSERT_EQ(1u, vuko::standin::feldWerte(*lauf.fall()).size());
        EXPECT_NE(nullptr, finde(*lauf.fall(), f.untersachbereich, "10", f.mzi, f.vordruckIndex));
    }
}

// The two forms have different names but the same lfdNr, so both fields get the key usb 0, nr 10,
// index 1, lfdNr 1. The name does not separate them: the first value "a" stays, and "b" is
// reported as 9980.
TEST_F(EstNdsXmlReaderTest, DoppelteFeldkennungWirdGemeldetUndTrotzdemMarkiert) {
    Lauf lauf;
    EXPECT_EQ(610301107, lauf.lies(dokument(erklaerung(vordruck("1", feld("10", "1", "a")) +
                                                       vordruck("1", feld("10", "1", "b"), "Anders")))));
    EXPECT_EQ(std::vector<long>{9980}, ergebnisIds(lauf.pe));
    ASSERT_NE(nullptr, lauf.fall());
    ASSERT_EQ(1u, vuko::standin::feldWerte(*lauf.fall()).size());
    EXPECT_EQ("a", vuko::standin::feldWerte(*lauf.fall())[0].wert);
    // The taken key is marked for the second field; the first was unmarked when stored.
    EXPECT_EQ(1, anzahlAufrufe(*lauf.fall(), "setKennzahlIgnoriert"));
    EXPECT_FALSE(vuko::standin::feldWerte(*lauf.fall())[0].ohneKennzahl);
}

// The counterpart to the duplicate: lfdNr belongs to the key, so the same number and index in
// forms 1 and 2 are two values without a finding.
TEST_F(EstNdsXmlReaderTest, GleicheKennungInVerschiedenenVordruckenSindZweiFelder) {
    Lauf lauf;
    EXPECT_EQ(
        0, lauf.lies(dokument(erklaerung(vordruck("1", feld("10", "1", "a")) + vordruck("2", feld("10", "1", "b"))))));
    ASSERT_NE(nullptr, lauf.fall());
    EXPECT_EQ("a", finde(*lauf.fall(), 0, "10", 1, 1)->wert);
    EXPECT_EQ("b", finde(*lauf.fall(), 0, "10", 1, 2)->wert);
}

// The Kz stands directly in the form, before the field. Its usb 5 must not carry over to the field
// that follows, which is therefore expected under usb 0.
TEST_F(EstNdsXmlReaderTest, KzAusserhalbEinesFeldesWirdUebergangen) {
    Lauf lauf;
    EXPECT_EQ(0, lauf.lies(dokument(erklaerung(vordruck("1", "<Kz usb=\"5\"/>" + feld("10", "1", "a"))))));
    ASSERT_NE(nullptr, lauf.fall());
    ASSERT_EQ(1u, vuko::standin::feldWerte(*lauf.fall()).size());
    EXPECT_NE(nullptr, finde(*lauf.fall(), 0, "10", 1, 1));
}

// Fields outside a form are the MDS layout: the document is not this reader's, no case is kept.
TEST_F(EstNdsXmlReaderTest, FeldAusserhalbEinesVordrucksIstKeinNdsDokument) {
    // Both spellings are tried, a bare Feld and one wrapped in Usb. The valid form that follows
    // does not rescue the document.
    for (const std::string& draussen :
         {feld("20", "1", "draussen"), std::string("<Usb nr=\"3\">") + feld("20", "1", "u") + "</Usb>"}) {
        Lauf lauf;
        EXPECT_EQ(VUKO_IO_READER_NICHT_ZUSTAENDIG,
                  lauf.lies(dokument(erklaerung(draussen + vordruck("1", feld("10", "1", "a"))))));
        EXPECT_EQ(0u, lauf.liste.size());
        // The list is empty and no case is alive, so a case begun before the stray field was met
        // has been deleted as well.
        EXPECT_EQ(0, vuko::standin::anzahlSteuerfaelleLebend());
        EXPECT_EQ(0, lauf.pe.anzahlToteFaelle());
    }
}

// The two Kz elements do not add up and cause no finding; the later usb 4 replaces the 3.
TEST_F(EstNdsXmlReaderTest, DerLetzteKzBestimmtDenUntersachbereich) {
    Lauf lauf;
    EXPECT_EQ(0,
              lauf.lies(dokument(erklaerung(vordruck("1", feld("10", "1", "a", "<Kz usb=\"3\"/><Kz usb=\"4\"/>"))))));
    ASSERT_NE(nullptr, lauf.fall());
    EXPECT_NE(nullptr, finde(*lauf.fall(), 4, "10", 1, 1));
}

// An empty form followed by white space does not swallow the fields of the next form.
TEST_F(EstNdsXmlReaderTest, LeererVordruckBehaeltSeineLaufendeNummerFuerSich) {
    // The first form closes itself and is followed by white space and a comment. If the reader
    // went on looking for its end, the field of the second form would be stored under lfdNr 1
    // instead of 2.
    Lauf lauf;
    EXPECT_EQ(0, lauf.lies(dokument(erklaerung("<Vordruck name=\"A\" lfdNr=\"1\"/>\n  <!-- x -->\n  " +
                                               vordruck("2", feld("10", "1", "a")) + "\n"))));
    ASSERT_NE(nullptr, lauf.fall());
    ASSERT_EQ(1u, vuko::standin::feldWerte(*lauf.fall()).size());
    EXPECT_NE(nullptr, finde(*lauf.fall(), 0, "10", 1, 2));
}

TEST_F(EstNdsXmlReaderTest, ZweiErklaerungenSindEinFehler) {
    // The first case is never dropped silently for the second: the reading fails.
    Lauf lauf;
    EXPECT_EQ(VUKO_IO_READER_MEHRERE_STEUERFAELLE,
              lauf.lies(dokument(erklaerung(vordruck("1", feld("10", "1", "erste"))) +
                                 erklaerung(vordruck("1", feld("10", "1", "zweite")), vorsatz("2011")))));
    // fall() gives nullptr for two cases as well, so this line alone would not show an empty
    // result. The count of living cases settles it: both declarations are gone.
    EXPECT_EQ(nullptr, lauf.fall());
    EXPECT_EQ(0, vuko::standin::anzahlSteuerfaelleLebend());
    EXPECT_EQ(0, lauf.pe.anzahlToteFaelle());
}

// Appends text to a payload that stays open, so the input ends right after it. Nothing is closed
// afterwards, and the caller decides in which element the end falls.
std::string abgeschnitten(const std::string& bis) {
    const std::string voll = dokument("");
    return voll.substr(0, voll.find("</Nutzdaten>")) + bis;
}

// A form cut off by the end of the input: the case is withdrawn from the collector and deleted.
TEST_F(EstNdsXmlReaderTest, AbgebrochenerVordruckHinterlaesstKeinenFall) {
    // The Vorsatz is complete here, so the case already exists and the collector knows it when the
    // input ends. The withdrawal has to come with the deletion, or the collector would keep a
    // pointer to a deleted case.
    Lauf lauf;
    EXPECT_EQ(610301001, lauf.lies(abgeschnitten("<Jahressteuererklaerung version=\"1\">" + vorsatz() +
                                                 "<Vordruck lfdNr=\"1\">" + feld("10", "1", "a"))));
    EXPECT_EQ(0u, lauf.liste.size());
    EXPECT_EQ(nullptr, lauf.header);
    EXPECT_EQ(0, vuko::standin::anzahlSteuerfaelleLebend());
    EXPECT_EQ(1, lauf.pe.anzahlClearSteuerfall());
    EXPECT_EQ(nullptr, lauf.pe.aktuellerFall());
    EXPECT_EQ(0, lauf.pe.anzahlToteFaelle());
    bool gefunden = false;
    for (const auto& r : vuko::standin::logRecordsOf("vuko.xml.readers.est")) {
        // The text names the element closed last, Feld, and the one whose end was still awaited,
        // Vordruck.
        if (r.level == vuko::logger::Level::Error &&
            r.text == "Element \"Feld\" geschlossen, habe noch auf Vordruck gewartet. Unerwartetes Ende des Files.") {
            gefunden = true;
        }
    }
    EXPECT_TRUE(gefunden);
}

// Here the input ends before the Vorsatz is finished. The case is created from its values, so the
// collector has not been given one, unlike in the test of the broken form.
TEST_F(EstNdsXmlReaderTest, EndeImVorsatzNenntDasGeschlosseneUndDasErwarteteElement) {
    Lauf lauf;
    EXPECT_EQ(610301001, lauf.lies(abgeschnitten("<Jahressteuererklaerung version=\"1\"><Vorsatz unterfallart=\"10\">"
                                                 "<StNr>1</StNr>")));
    EXPECT_EQ(0, lauf.pe.anzahlSetSteuerfall());
    bool gefunden = false;
    for (const auto& r : vuko::standin::logRecordsOf("vuko.xml.readers.est")) {
        if (r.text == "Element \"StNr\" geschlossen, habe noch auf Vorsatz gewartet. Unerwartetes Ende des Files.") {
            gefunden = true;
        }
    }
    EXPECT_TRUE(gefunden);
}

TEST_F(EstNdsXmlReaderTest, LeererVorsatzGibtLeereIdentitaetUndDenDatumsfehler) {
    const vuko::util::date::VukoDate jetzt(2020, 5, 6, 7, 8, 9);
    // The document has no creation date, so the reader falls back to the current time. The fixed
    // clock makes that value predictable: 20200506070809.
    vuko::standin::setFixedNow(jetzt);
    Lauf lauf;
    EXPECT_EQ(610301006,
              lauf.lies(dokument(erklaerung(vordruck("1", feld("10", "1", "a")), "<Vorsatz unterfallart=\"10\"/>"))));
    // Released right after the reading, before the first ASSERT that could leave the test early.
    vuko::standin::clearFixedNow();
    VUkOErklSteuerFall* fall = lauf.fall();
    ASSERT_NE(nullptr, fall);
    EXPECT_EQ("", fall->steuerFallId.steuerId.steuernummer);
    EXPECT_EQ("", fall->steuerFallId.steuerId.id1);
    // A missing period is flagged as invalid on the case instead of stopping the reading.
    EXPECT_EQ(1, fall->steuerFallId.veranlagungszeitraum.ungueltig);
    // The empty brackets stand for the missing date and time; the neighbouring test shows the same
    // text with values.
    EXPECT_NE(std::string::npos, VukoXMLReader::getLastErrors().find(
                                     "Erstelldatum()/Erstellzeit() im falschen Format oder nicht gesetzt."));
    vuko::util::date::VukoDate* erstellt = nullptr;
    ASSERT_TRUE(fall->getErstellungsZeitpunkt(&erstellt));
    EXPECT_EQ("20200506070809", erstellt->getFormatted("%Y%m%d%H%M%S"));
    delete erstellt;
}

TEST_F(EstNdsXmlReaderTest, UngueltigesErstelldatumWirdMitBeidenWertenGemeldet) {
    std::string kopf = vorsatz();
    // Month 13 makes the date invalid, while the length of eight characters stays the same. The
    // time 101112 is valid, yet the message quotes both, since they are read as a pair.
    kopf.replace(kopf.find("20130102"), 8, "20131302");
    Lauf lauf;
    EXPECT_EQ(610301006, lauf.lies(dokument(erklaerung("", kopf))));
    EXPECT_NE(std::string::npos,
              VukoXMLReader::getLastErrors().find(
                  "Erstelldatum(20131302)/Erstellzeit(101112) im falschen Format oder nicht gesetzt."));
    // The date error changes the code but does not cost the case.
    EXPECT_EQ(1u, lauf.liste.size());
}

TEST_F(EstNdsXmlReaderTest, VorsatzwerteKommenInDenFall) {
    Lauf lauf;
    // The position of <ID> lies behind the regular StNr, and a replace of length 0 inserts. The
    // order is then 9198011310010, the prefixed 111, the unknown element, and 222.
    std::string kopf = vorsatz();
    // A prefixed StNr is not recognised; of two StNr the first counts and the second is a
    // finding; other elements are ignored.
    kopf.replace(kopf.find("<ID>"), 0, "<p:StNr xmlns:p=\"urn:x\">111</p:StNr><Sonst>a\tb</Sonst><StNr>222</StNr>");
    EXPECT_EQ(610301107, lauf.lies(dokument(erklaerung("", kopf))));
    VUkOErklSteuerFall* fall = lauf.fall();
    ASSERT_NE(nullptr, fall);
    // One finding, so neither the prefixed element nor the unknown one was counted; 9980 belongs
    // to the second plain StNr.
    ASSERT_EQ(1u, lauf.pe.befunde().size());
    EXPECT_EQ(9980, lauf.pe.befunde()[0].ergebnis.getNummer());
    EXPECT_EQ("9198011310010", fall->steuerFallId.steuerId.steuernummer);
    EXPECT_EQ("12345678901", fall->steuerFallId.steuerId.id1);
    EXPECT_EQ("98765432109", fall->steuerFallId.steuerId.id2);
    EXPECT_EQ(2012, fall->steuerFallId.veranlagungszeitraum.jahr);
    EXPECT_EQ("S", fall->getOrdNrArt());
    EXPECT_EQ("01", fall->getVorgang());
    EXPECT_EQ("Copy", fall->getCopyright());
    EXPECT_EQ("Tel", fall->getTeleNummer());
    EXPECT_EQ("PV", fall->getProgrammVersion());
    const DatenLieferant lieferant = fall->getDatenLieferant();
    EXPECT_EQ("Name", lieferant.getName());
    EXPECT_EQ("Strasse", lieferant.getStrasse());
    EXPECT_EQ("80331", lieferant.getPlz());
    EXPECT_EQ("Ort", lieferant.getOrt());
    vuko::util::date::VukoDate* erstellt = nullptr;
    ASSERT_TRUE(fall->getErstellungsZeitpunkt(&erstellt));
    EXPECT_EQ("20130102101112", erstellt->getFormatted("%Y%m%d%H%M%S"));
    delete erstellt;
}

// The text "99x" starts with digits but is not cut down to 99 here, unlike the index and lfdNr
// texts. The declaration is refused before the collector receives a case.
TEST_F(EstNdsXmlReaderTest, UnbekannteFallartEndetMitDemFehlerDerRegistratur) {
    Lauf lauf;
    EXPECT_EQ(610301001, lauf.lies(dokument(erklaerung("", vorsatz("2012", "99x")))));
    EXPECT_EQ(0u, lauf.liste.size());
    EXPECT_EQ(0, lauf.pe.anzahlSetSteuerfall());
}

// A factory that hands out no case, or a case of the other type, ends the reading with a code.
TEST_F(EstNdsXmlReaderTest, FabrikOhneErklaerungsfallIstEinFehler) {
    // The first pass lets the factory return nothing, the second a case of another type. Both must
    // end alike, with the same code and the same log text.
    for (int art = 0; art < 2; ++art) {
        SCOPED_TRACE(art);
        vuko::standin::resetAll();
        if (art == 0) {
            vuko::standin::setFactoryNullFuer(vuko::data::STEUERFALL_ERKLAERUNG, true);
        } else {
            vuko::standin::setFactoryAndererTypFuer(vuko::data::STEUERFALL_ERKLAERUNG, true);
        }
        vuko::standin::clearLogRecords();
        Lauf lauf;
        EXPECT_EQ(610301001, lauf.lies(dokument(erklaerung(vordruck("1", feld("10", "1", "a"))))));
        EXPECT_EQ(0u, lauf.liste.size());
        EXPECT_EQ(nullptr, lauf.header);
        EXPECT_EQ(0, lauf.pe.anzahlSetSteuerfall());
        // In the second pass a case was created, so the 0 means that the reader deleted the object
        // it could not use.
        EXPECT_EQ(0, vuko::standin::anzahlSteuerfaelleLebend());
        bool gefunden = false;
        // The log text repeats StNr, both IDs and the period from the default Vorsatz, so a change
        // there has to be made here too.
        for (const auto& r : vuko::standin::logRecordsOf("vuko.xml.readers.est")) {
            if (r.text == "createSteuerFall ist fehlgeschlagen! Optionen: (StNr:9198011310010),(ID1:12345678901),"
                          "(ID2:98765432109),(VZ:2012)") {
                gefunden = true;
            }
        }
        EXPECT_TRUE(gefunden);
    }
}

// Uses a reader object directly instead of the static entry. The collector has to be set by hand
// before the reading, and the case comes back as a plain pointer without a list around it.
TEST_F(EstNdsXmlReaderTest, LeseEstFromStringOhneHeaderZeigerGibtDenFall) {
    AufzeichnendesPruefErgebnis pe;
    vuko::xml::EstNdsXmlReader reader;
    reader.setPruefergebnis(&pe);
    VUkOErklSteuerFall* fall = reader.readEstFromString(dokument(erklaerung(vordruck("1", feld("10", "1", "a")))));
    ASSERT_NE(nullptr, fall);
    EXPECT_EQ(1u, vuko::standin::feldWerte(*fall).size());
    EXPECT_FALSE(reader.hasFormaleFehler());
    // The flag can be raised but not lowered this way: passing false after true leaves it set. It
    // takes resetHasFormaleFehler to clear it, so an error in one step is not lost through a later
    // good one.
    reader.hasFormaleFehler(true);
    reader.hasFormaleFehler(false);
    EXPECT_TRUE(reader.hasFormaleFehler());
    reader.resetHasFormaleFehler();
    EXPECT_FALSE(reader.hasFormaleFehler());
    // The caller owns the case here. The collector lets go of it first, so that it does not point
    // to a deleted object.
    pe.clearSteuerfall();
    delete fall;
}

}  // namespace

namespace {

// A document may not pull a file into the case through an external entity.
TEST_F(EstNdsXmlReaderTest, ExterneEntitaetenWerdenNichtGelesen) {
    std::string xml = dokument(erklaerung(""));
    // The DOCTYPE has to stand between the XML declaration and the root element, and "<Morvex"
    // with the bracket matches that element first.
    xml.insert(xml.find("<Morvex"), "<!DOCTYPE Morvex [<!ENTITY geheim SYSTEM \"file:///etc/passwd\">]>");
    // Replaces exactly the 13 digits of the StNr in the Vorsatz; the shorter 9198 in the
    // NutzdatenHeader does not match.
    xml.replace(xml.find("9198011310010"), 13, "&geheim;");
    Lauf lauf;
    EXPECT_NE(0, lauf.lies(xml));
    // A refusal without a case is fine, and the loop then has nothing to do. If a case is
    // delivered, its StNr must not contain "root", a word that the named file holds on Unix
    // systems.
    for (auto* fall : lauf.liste) {
        const auto* erkl = dynamic_cast<VUkOErklSteuerFall*>(fall);
        ASSERT_NE(nullptr, erkl);
        EXPECT_EQ(std::string::npos, erkl->steuerFallId.steuerId.steuernummer.find("root"));
    }
}

}  // namespace
