// What a document states twice that a case holds once is a finding: the first value stays,
// the reading ends with formal errors, never with a silent replacement.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "readers/DirektLesen.h"
#include "readers/anmst/AnmstTestDokument.h"
#include "readers/est/EstNdsTestDokumente.h"
#include "readers/est/EstXmlReaderTestSupport.h"
#include "support/TestPaths.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukoutil/standin/Logger.h"

namespace {

using reader_test::ANMST;
using reader_test::Leser;
using reader_test::MDS;
using reader_test::NDS;

// One row of the table that faelle() builds: xml goes to the reader named by leser, and the
// remaining fields say what must come out of it. The name is shown by SCOPED_TRACE when a row
// fails.
struct Fall {
    std::string name;
    Leser leser;
    std::string xml;
    // The finding of the repeated element and the identity the first values give.
    long befund;
    std::string steuernummer;
    int jahr;
    // Zero means that the row does not look at the period, as in the NDS and MDS rows, whose
    // documents are identified by the year.
    int zeitraum;
    // A field whose first value stays, with that value (empty name: none to look at).
    std::string feld;
    std::string wert;
};

// Replaces the first occurrence of alt and leaves later ones alone. If alt is not found, the test
// is marked as failed but goes on with the text unchanged, so a later mismatch in the same row may
// just follow from this one.
std::string ersetze(std::string text, const std::string& alt, const std::string& neu) {
    const std::string::size_type pos = text.find(alt);
    EXPECT_NE(std::string::npos, pos) << alt;
    if (pos != std::string::npos) text.replace(pos, alt.size(), neu);
    return text;
}

// Places the given elements behind Kz81 and so behind the Jahr, Zeitraum and Steuernummer that
// anmst_test::faelle writes first. A repeated identity element is therefore the second one the
// reader meets.
std::string anmstMit(const std::string& nachKennzahl) {
    return anmst_test::dokument(anmst_test::block(
        anmst_test::anmeldung(anmst_test::steuerfall(anmst_test::faelle("<Kz81>12500</Kz81>" + nachKennzahl)))));
}

std::vector<Fall> faelle() {
    const std::string nds = estnds_test::dokument(estnds_test::erklaerung(
        "<Vordruck lfdNr=\"1\" name=\"ESt1A\"><Feld nr=\"10\" index=\"1\" wert=\"a\"/></Vordruck>"));
    const std::string mds = mds_test::felderDokument(mds_test::FELD_STANDARD);
    const std::string v0 = vuko_test::readFixture("readers/nds_v0_dokument.xml");
    // Puts a second recipient, 9199, directly behind the first one, which is 9198. The 13 is the
    // length of the closing tag, so the insertion starts after it and not inside it.
    const auto zweiterEmpfaenger = [](const std::string& xml) {
        const std::string::size_type ende = xml.find("</Empfaenger>") + 13;
        std::string text = xml;
        text.insert(ende, "<Empfaenger id=\"F\">9199</Empfaenger>");
        return text;
    };
    // Each repetition that is added here differs from the first value, otherwise a silent
    // replacement would go unnoticed: 9198011310029 stands against 9198011310010, 2013 against
    // 2012. Repetitions in ANMST documents are reported as 10, those in NDS and MDS documents as
    // 9980. The replacement text ends with the closing Vorsatz tag again because ersetze takes
    // that tag out.
    return {
        {"Anmeldung Jahr", ANMST, anmstMit("<Jahr>2012</Jahr>"), 10, "9198011310010", 2011, 7, "SATZ_4_AZ_JAHR",
         "2011"},
        {"Anmeldung Steuernummer", ANMST, anmstMit("<Steuernummer>9198011310029</Steuernummer>"), 10, "9198011310010",
         2011, 7, "SATZ_4_STEUERNUMMER", "9198011310010"},
        {"Anmeldung Zeitraum", ANMST, anmstMit("<Zeitraum>08</Zeitraum>"), 10, "9198011310010", 2011, 7,
         "SATZ_4_AZ_ZEITRAUM", "07"},
        {"NDS StNr", NDS, ersetze(nds, "</Vorsatz>", "<StNr>9198011310029</StNr></Vorsatz>"), 9980, "9198011310010",
         2012, 0, "", ""},
        {"NDS Zeitraum", NDS, ersetze(nds, "</Vorsatz>", "<Zeitraum>2013</Zeitraum></Vorsatz>"), 9980, "9198011310010",
         2012, 0, "", ""},
        {"MDS StNr", MDS, ersetze(mds, "</Vorsatz>", "<StNr>9198011310029</StNr></Vorsatz>"), 9980, "9198011310010",
         2012, 0, "", ""},
        {"MDS Zeitraum", MDS, ersetze(mds, "</Vorsatz>", "<Zeitraum>2013</Zeitraum></Vorsatz>"), 9980, "9198011310010",
         2012, 0, "", ""},
        {"Anmeldung Empfaenger", ANMST, zweiterEmpfaenger(anmstMit("")), 10, "9198011310010", 2011, 7, "", ""},
        {"NDS Empfaenger", NDS, zweiterEmpfaenger(nds), 9980, "9198011310010", 2012, 0, "", ""},
        {"MDS Empfaenger", MDS, zweiterEmpfaenger(mds), 9980, "9198011310010", 2012, 0, "", ""},
        // The older layout's fixture repeats the key (0,10,1,2).
        {"aeltere Gestalt Daten", NDS, v0, 9980, "9198011310010", 2005, 0, "10", "100"},
    };
}

class WiederholteElementeTest : public ::testing::Test {
protected:
    // Loggers and factory settings outlive a single test, so they are put back before each one
    // starts.
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
    }
};

TEST_F(WiederholteElementeTest, ZweimalGenanntIstEinBefundUndDerErsteWertBleibt) {
    for (const Fall& f : faelle()) {
        SCOPED_TRACE(f.name);
        vuko::data::SteuerfallListe liste;
        AufzeichnendesPruefErgebnis pe;
        const long rc = reader_test::liesDirekt(f.leser, f.xml, liste, pe);
        // This is the number behind VUKO_IO_READER_FORMALE_FEHLER, the result for a document that
        // was read but has formal findings.
        EXPECT_EQ(610301107, rc) << VukoXMLReader::getLastErrors();
        // Must stop the test here, because the next statement dereferences the first entry of the
        // list.
        ASSERT_EQ(1u, liste.size());
        const vuko::data::VUkOSteuerFallBase& fall = **liste.begin();
        std::vector<long> befunde;
        for (const auto& b : pe.befunde()) befunde.push_back(b.ergebnis.getNummer());
        // Comparing whole vectors also catches a repetition that is reported twice or that draws a
        // further finding.
        EXPECT_EQ(std::vector<long>{f.befund}, befunde);
        EXPECT_EQ(f.steuernummer, fall.steuerFallId.steuerId.getSteuernummer());
        EXPECT_EQ(f.jahr, fall.steuerFallId.veranlagungszeitraum.getJahr());
        // The first recipient stays.
        EXPECT_EQ(9198, fall.getFinanzamtsnummer());
        if (f.zeitraum != 0) {
            EXPECT_EQ(f.zeitraum, fall.steuerFallId.veranlagungszeitraum.getZeitraum());
        }
        if (!f.feld.empty()) {
            int gefunden = 0;
            for (const auto& w : vuko::standin::feldWerte(fall)) {
                // The value is compared inside the loop and the hits are counted. The count of one
                // then rules out both a field that was not stored and a second value stored beside
                // the first.
                if (w.schluessel.getName() == f.feld && w.schluessel.index == 0) {
                    ++gefunden;
                    EXPECT_EQ(f.wert, w.wert);
                }
            }
            EXPECT_EQ(1, gefunden);
        }
        // The reference fall points into the list, so the list is emptied after the last look at
        // the case.
        liste.clear();
    }
}

}  // namespace

namespace {

// An element the Vorsatz does not hold is ignored, however often it stands there.
TEST_F(WiederholteElementeTest, EinIgnoriertesElementZweimalIstKeinBefund) {
    const std::string nds = estnds_test::dokument(estnds_test::erklaerung(
        "<Vordruck lfdNr=\"1\" name=\"ESt1A\"><Feld nr=\"10\" index=\"1\" wert=\"a\"/></Vordruck>"));
    const std::string mds = mds_test::felderDokument(mds_test::FELD_STANDARD);
    // Carries the closing tag itself, since ersetze swaps that tag for this whole text. Both Foo
    // elements thus end up as the last children of the Vorsatz.
    const std::string zweimal = "<Foo>x</Foo><Foo>y</Foo></Vorsatz>";
    for (const auto& f : {std::make_pair(NDS, nds), std::make_pair(MDS, mds)}) {
        SCOPED_TRACE(f.first);
        vuko::data::SteuerfallListe liste;
        AufzeichnendesPruefErgebnis pe;
        // Zero here, together with the empty findings below, separates an unknown repeated element
        // from a known one, which would end with formal errors.
        EXPECT_EQ(0, reader_test::liesDirekt(f.first, ersetze(f.second, "</Vorsatz>", zweimal), liste, pe))
            << VukoXMLReader::getLastErrors();
        EXPECT_EQ(1u, liste.size());
        EXPECT_TRUE(pe.befunde().empty());
        liste.clear();
    }
}

}  // namespace
