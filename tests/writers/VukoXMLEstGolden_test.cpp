#include <gtest/gtest.h>

#include <string>

#include "support/TestPaths.h"
#include "tests/writers/EstTestFall.h"
#include "vukobasis/standin/SecurityProvider.h"
#include "vukoxml/steuerfall2xml.h"

namespace {

using est_test::Meta;
using est_test::Wert;

// A whole income-tax document compared byte for byte with the checked-in text: the Vorsatz
// omission rules (no ordNrArt for one blank, no ID, an empty Copyright), forms delivered out
// of the form order, "Kind" written as "Kinder", a USB-3 form after the USB-0 forms, an
// L-format amount with its Kennzahl, an index padded to two digits, umlauts and the euro
// sign, and a 19-digit ticket of a kind-5 manufacturer.
class GanzesDokument : public ::testing::Test {
protected:
    void SetUp() override { est_test::standardZustand(); }
};

TEST_F(GanzesDokument, MatchesTheCheckedInTextByteForByte) {
    auto fall = est_test::neuerFall(
        "2006", "9198011310010", "", "98765432109",
        {Wert("0200", "Anna", 1, 1, 0, true), Wert("0300", "-1.234,56", 1, 1, 0, true), Wert("0301", "12 \244", 1, 7),
         Wert("0101", "Erika M\374ller", 1, 1, 0, true), Wert("0102", "  Hauptstra\337e 5 \r\n"),
         Wert("0200", "Ben", 2, 1, 0, true), Wert("0103", "x", 1, 1, 3, true)});
    fall->setOrdNrArt(" ");
    fall->setVorgang("01");
    fall->setTestmerker("700000004");
    fall->setTransferTicket("2006031234567890123");
    fall->setHerstellerId("74931");
    fall->setFinanzamtsnummer(9198);
    fall->setDatenLieferant(DatenLieferant("Steuerb\374ro M\374ller", "Hauptstra\337e 1", "80331", "M\374nchen"));
    fall->setCopyright("");
    fall->setTeleNummer("T-2006-0001");
    vuko::standin::setHerstellerNummern(SecurityProvider::HERSTELLER_ART_5, {74931});
    est_test::registriereDienst(
        {{"0101", vuko::common::Formular("ESt1A", 1)},
         {"0102", vuko::common::Formular("ESt1A", 1)},
         {"0103", vuko::common::Formular("ESt1A", 1)},
         {"0200", vuko::common::Formular("Kind", 2)},
         {"0300", vuko::common::Formular("N", 3)},
         {"0301", vuko::common::Formular("N", 3)}},
        {Meta("0101"), Meta("0102"), Meta("0103"), Meta("0200"), Meta("0300", 'L', 2006, true, "100", "1"),
         Meta("0301")},
        {vuko::common::Formular("ESt1A", 1), vuko::common::Formular("Kind", 2), vuko::common::Formular("N", 3)});

    std::string xml, fehler;
    ASSERT_EQ(steuerfall2xml(fall.get(), "send-Auth", xml, fehler), 0) << fehler;

    EXPECT_EQ(xml, vuko_test::readFixture("writers/est_dokument.xml"));
    EXPECT_EQ(est_test::parseFehler(xml), 0);
    // the check does see a broken text
    EXPECT_GT(est_test::parseFehler(xml.substr(0, xml.size() - 3)), 0);
    // ISO-8859-15: the euro sign is the one byte 0xA4, "ü" is 0xFC
    EXPECT_NE(xml.find("12 \244"), std::string::npos);
    EXPECT_EQ(xml.find("\342\202\254"), std::string::npos);
    EXPECT_NE(xml.find("Erika M\374ller"), std::string::npos);
}

}  // namespace
