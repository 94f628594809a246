/*
 * Runs a list of two tax cases through the XML writer and compares the complete text with a stored
 * fixture. The clock is fixed before the run, because a case without a creation time is written
 * with the current day. The produced text must also pass the parser, so a fixture that matches but
 * is malformed would still fail.
 */
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/TestPaths.h"
#include "tests/writers/AnmstTestHilfen.h"
#include "vukobasis/DatenLieferant.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukoutil/Logger.h"
#include "vukoutil/VukoDate.h"
#include "vukoutil/standin/Logger.h"
#include "vukoutil/standin/VukoDate.h"
#include "vukoxml/MorvexXMLWriter.h"

using anmst_test::neuerFall;
using anmst_test::setzeFeld;
using vuko::util::date::VukoDate;

namespace {

// Path for readFixture; the file name at its end is repeated where the text is written out below.
const char* const GOLDEN = "writers/anmst_liste_zwei_faelle.xml";

// A VAT pre-return of July 2011 with adviser, client and company, and a wage-tax return of
// September 2011 whose field 09 carries 11 characters (so it gets no person blocks).
void fuelleListe(vuko::data::SteuerfallListe& liste) {
    // Period 201107 is the first month in which kind 58 gets version 201102, so the fixture covers
    // that switch. The wage-tax case below stays at 201101.
    auto umsatzsteuer = neuerFall("58", "201107", "YYYYZZ", 58, "9198011310010");
    umsatzsteuer->setTestmerker("700000004");
    umsatzsteuer->setHerstellerId("74931");
    umsatzsteuer->setFinanzamtsnummer(9198);
    umsatzsteuer->setNutzdatenTicketNr(42);
    // Umlauts are Latin-1 bytes in octal. An octal escape ends after three digits, so "\337e" is
    // one byte and the letter e; a hexadecimal escape would swallow the e.
    umsatzsteuer->setDatenLieferant(
        DatenLieferant("Steuerb\374ro M\374ller", "Hauptstra\337e 5", "80331", "M\374nchen"));
    // This case brings its own day, 20110810, so the fixed clock does not show in its creation
    // date.
    umsatzsteuer->setErstellungsZeitpunkt(VukoDate(2011, 8, 10, 14, 30, 0));
    setzeFeld(*umsatzsteuer, "DATENLIEFERANT_TELEFON", "089 123456");
    // Five characters are within the limit of ten for field 09, so the BERATER_, MANDANT_ and
    // UNTERNEHMER_ fields are written as person blocks.
    setzeFeld(*umsatzsteuer, "09", "74931");
    setzeFeld(*umsatzsteuer, "BERATER_BEZEICHNUNG", "Steuerb\374ro M\374ller");
    setzeFeld(*umsatzsteuer, "BERATER_STRASSE", "Hauptstra\337e");
    setzeFeld(*umsatzsteuer, "BERATER_HAUSNUMMER", "5");
    setzeFeld(*umsatzsteuer, "BERATER_PLZ", "80331");
    setzeFeld(*umsatzsteuer, "BERATER_ORT", "M\374nchen");
    setzeFeld(*umsatzsteuer, "BERATER_TELEFON", "089 123456");
    setzeFeld(*umsatzsteuer, "MANDANT_NAME", "Schmidt");
    setzeFeld(*umsatzsteuer, "MANDANT_NUMMER", "4711");
    setzeFeld(*umsatzsteuer, "UNTERNEHMER_BEZEICHNUNG", "Schmidt & S\366hne GmbH");
    setzeFeld(*umsatzsteuer, "UNTERNEHMER_STRASSE", "Marktplatz");
    setzeFeld(*umsatzsteuer, "UNTERNEHMER_HAUSNUMMER", "1");
    setzeFeld(*umsatzsteuer, "UNTERNEHMER_PLZ", "86150");
    setzeFeld(*umsatzsteuer, "UNTERNEHMER_ORT", "Augsburg");
    setzeFeld(*umsatzsteuer, "81", "12500");
    // Amounts are texts in German notation and go into the XML as they stand, with thousands point
    // and decimal comma.
    setzeFeld(*umsatzsteuer, "66", "1.234,56");
    setzeFeld(*umsatzsteuer, "83", "-812,50");

    auto lohnsteuer = neuerFall("64", "201109", "YYYYZZ", 64, "9198022220020");
    lohnsteuer->setTestmerker("000000000");
    lohnsteuer->setHerstellerId("11111");
    lohnsteuer->setFinanzamtsnummer(9199);
    lohnsteuer->setNutzdatenTicketNr(43);
    // Differs from the supplier of the first case on purpose: a list writes the first case's
    // supplier into both blocks, so this name must not appear in the fixture.
    lohnsteuer->setDatenLieferant(DatenLieferant("Anderer Lieferant", "", "", ""));
    setzeFeld(*lohnsteuer, "09", "12345*Meier");
    setzeFeld(*lohnsteuer, "BERATER_BEZEICHNUNG", "Kanzlei Meier");
    setzeFeld(*lohnsteuer, "MANDANT_NAME", "Wagner");
    setzeFeld(*lohnsteuer, "86", "3");
    setzeFeld(*lohnsteuer, "42", "4.000,00");

    // release() gives up the unique_ptr's hold, so the cases are not deleted when this function
    // returns and the list can go on using them. The order matters too, since the first case
    // supplies the DatenLieferant.
    liste.add(umsatzsteuer.release());
    liste.add(lohnsteuer.release());
}

TEST(VukoXMLAnmstGolden, ListeMitZweiFaellen) {
    vuko::standin::resetLoggers();
    vuko::standin::resetAll();
    // The second case has no creation time, so its date comes from here, 20110812. Without a fixed
    // clock the text would change from day to day.
    vuko::standin::setFixedNow(VukoDate(2011, 8, 12, 9, 15, 0));

    vuko::data::SteuerfallListe liste("MorvexAnmeldung");
    fuelleListe(liste);
    std::unique_ptr<vuko::vukoxml::MorvexXMLWriter> writer(
        vuko::vukoxml::MorvexXMLWriter::erzeugeWriterFromSteuerfallListe(liste, "send-Auth"));
    ASSERT_NE(writer, nullptr);
    std::string xml;
    ASSERT_EQ(writer->erzeugeXML(xml), 0);
    vuko::standin::clearFixedNow();

    // VUKO_WRITE_GOLDEN=<dir> writes the produced text for review instead of comparing only.
    if (const char* ziel = std::getenv("VUKO_WRITE_GOLDEN")) {
        // Binary mode keeps line ends and Latin-1 bytes as produced, so the written file can be
        // compared byte for byte.
        std::ofstream(std::string(ziel) + "/anmst_liste_zwei_faelle.xml", std::ios::binary) << xml;
    }
    EXPECT_EQ(xml, vuko_test::readFixture(GOLDEN));
    EXPECT_EQ(anmst_test::parseFehler(xml), "");
}

}  // namespace
