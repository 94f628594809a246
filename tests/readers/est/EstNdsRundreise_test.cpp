/*
 * Writes an income-tax case as XML, reads that XML back and compares the two sides. The case is
 * built under a fixed clock, filled with header data and turned into a string by steuerfall2xml. A
 * Lauf then takes that string through the reader's static entry and hands over the case it found.
 * Identity, header values, creation time and fields are checked against literals or the source
 * case, so a change in the writer that the reader does not follow shows up here.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "readers/est/EstNdsTestDokumente.h"
#include "tests/writers/EstTestFall.h"
#include "vukobasis/standin/SecurityProvider.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukoutil/VukoDate.h"
#include "vukoutil/standin/VukoDate.h"
#include "vukoxml/VukoXMLReader.h"
#include "vukoxml/steuerfall2xml.h"

namespace {

using est_test::Meta;
using est_test::Wert;

// A case written by the income-tax writer reads back with the same identity, Vorsatz values,
// header data and field values (the writer trims values).
TEST(EstNdsRundreise, ZweitausendzwoelfKommtUnveraendertZurueck) {
    est_test::standardZustand();
    // The creation time in the document comes from this clock: 2 January 2013, 10:11:12 has to
    // come back as 20130102101112.
    vuko::standin::setFixedNow(vuko::util::date::VukoDate(2013, 1, 2, 10, 11, 12));
    // The numbers in Wert run lfdNr, mzi, usb, while the expected keys further down run usb, nr,
    // mzi, lfdNr. So Wert("0102", "Haupt 5", 1, 12) is looked up as usb 0, mzi 12, lfdNr 1.
    auto fall = est_test::neuerFall(
        "2012", "9198011310010", "12345678901", "98765432109",
        {Wert("0101", "  Erika ", 1, 1, 0, true), Wert("0102", "Haupt 5", 1, 12), Wert("0103", " drei", 1, 1, 3, true),
         Wert("0101", "Max", 2, 1, 0, true), Wert("0300", "100", 2, 1)});
    fall->setVorgang("01");
    fall->setTestmerker("700000004");
    fall->setTransferTicket("2012031234567890123");
    fall->setHerstellerId("74931");
    fall->setFinanzamtsnummer(9198);
    fall->setDatenLieferant(DatenLieferant("Name", "Strasse", "80331", "Ort"));
    fall->setCopyright("Copy");
    fall->setTeleNummer("T-1");
    vuko::standin::setHerstellerNummern(SecurityProvider::HERSTELLER_ART_5, {74931});
    // The four field numbers of the case stand in both lists; 0101 is entered once although the
    // case holds it for lfdNr 1 and 2.
    est_test::registriereDienst({{"0101", vuko::common::Formular("ESt1A", 1)},
                                 {"0102", vuko::common::Formular("ESt1A", 1)},
                                 {"0103", vuko::common::Formular("ESt1A", 1)},
                                 {"0300", vuko::common::Formular("ESt1A", 1)}},
                                {Meta("0101", 'X', 2012), Meta("0102", 'X', 2012), Meta("0103", 'X', 2012),
                                 Meta("0300", 'X', 2012, true, "100", "1")},
                                {vuko::common::Formular("ESt1A", 1)});
    std::string xml, fehler;
    ASSERT_EQ(0, steuerfall2xml(fall.get(), "send-Auth", xml, fehler)) << fehler;

    estnds_test::Lauf lauf;
    ASSERT_EQ(0, lauf.lies(xml)) << VukoXMLReader::getLastErrors() << "\n" << xml;
    vuko::data::VUkOErklSteuerFall* gelesen = lauf.fall();
    ASSERT_NE(nullptr, gelesen);
    EXPECT_EQ("9198011310010", gelesen->steuerFallId.steuerId.steuernummer);
    EXPECT_EQ("12345678901", gelesen->steuerFallId.steuerId.id1);
    EXPECT_EQ("98765432109", gelesen->steuerFallId.steuerId.id2);
    EXPECT_EQ(2012, gelesen->steuerFallId.veranlagungszeitraum.jahr);
    EXPECT_EQ("10", gelesen->steuerFallId.unterfallart.getText());
    // The test sets no OrdNrArt itself, so the source case supplies the expected value instead of
    // a literal.
    EXPECT_EQ(fall->getOrdNrArt(), gelesen->getOrdNrArt());
    EXPECT_EQ("01", gelesen->getVorgang());
    EXPECT_EQ("Copy", gelesen->getCopyright());
    EXPECT_EQ("T-1", gelesen->getTeleNummer());
    EXPECT_EQ("Name", gelesen->getDatenLieferant().getName());
    EXPECT_EQ("Ort", gelesen->getDatenLieferant().getOrt());
    vuko::util::date::VukoDate* erstellt = nullptr;
    ASSERT_TRUE(gelesen->getErstellungsZeitpunkt(&erstellt));
    EXPECT_EQ("20130102101112", erstellt->getFormatted("%Y%m%d%H%M%S"));
    // The getter hands the date over on the heap, and the caller has to delete it.
    delete erstellt;
    EXPECT_EQ("700000004", gelesen->getTestmerker());
    EXPECT_EQ("2012031234567890123", gelesen->getTransferTicket());
    EXPECT_EQ("74931", gelesen->getHerstellerID());
    EXPECT_EQ(9198, gelesen->getFinanzamtsnummer());

    struct Erwartet {
        int usb;
        const char* nr;
        int mzi;
        int lfdNr;
        const char* wert;
    };
    const Erwartet felder[] = {{0, "0101", 1, 1, "Erika"},
                               {0, "0102", 12, 1, "Haupt 5"},
                               {3, "0103", 1, 1, "drei"},
                               {0, "0101", 1, 2, "Max"},
                               {0, "0300", 1, 2, "100"}};
    // Equal counts plus a match for every expected key rule out extra fields, because the five
    // keys all differ.
    ASSERT_EQ(sizeof(felder) / sizeof(felder[0]), vuko::standin::feldWerte(*gelesen).size()) << xml;
    for (const Erwartet& e : felder) {
        bool gefunden = false;
        for (const auto& eintrag : vuko::standin::feldWerte(*gelesen)) {
            if (eintrag.schluessel == FeldSchluessel(e.usb, e.nr, e.mzi, e.lfdNr)) {
                gefunden = true;
                EXPECT_EQ(e.wert, eintrag.wert) << e.nr;
                // The period is 2012; the reader tests show fields without Kz being marked for
                // 2005 and 2006, not for this period.
                EXPECT_FALSE(eintrag.ohneKennzahl) << e.nr;
            }
        }
        EXPECT_TRUE(gefunden) << e.nr << "/" << e.lfdNr;
    }
    EXPECT_TRUE(lauf.pe.befunde().empty());
    vuko::standin::clearFixedNow();
}

}  // namespace
