#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/writers/EstTestFall.h"
#include "vukoutil/standin/Logger.h"
#include "vukoutil/standin/VukoDate.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLEst.h"

namespace {

using est_test::Wert;

// erwartet ends after the identity children; REST adds the remaining children and the end tag, so
// neither part is well-formed alone.
struct VorsatzFall {
    const char* name;
    std::string ordNrArt;
    std::string steuernummer, id1, id2;
    std::string erwartet;
};

std::ostream& operator<<(std::ostream& out, const VorsatzFall& f) { return out << f.name; }

// The children from Zeitraum on, for a case of 2006 without sender texts, made at the fixed clock.
const std::string REST =
    "<Zeitraum>2006</Zeitraum><Erstelldatum>20070305</Erstelldatum><Erstellzeit>090503</Erstellzeit>"
    "<AbsName/><AbsStr/><AbsPlz/><AbsOrt/><Copyright/><TeleNummer/></Vorsatz>";

class VorsatzRegeln : public ::testing::TestWithParam<VorsatzFall> {
protected:
    void SetUp() override { est_test::standardZustand(); }
};

// Compares the entire element, so an extra child or attribute fails the test as well. Vorgang is
// set to "02" because the case starts with "01", which shows that the attribute follows the
// setter.
TEST_P(VorsatzRegeln, AttributesAndIdentityChildren) {
    const VorsatzFall& f = GetParam();
    auto fall = est_test::neuerFall("2006", f.steuernummer, f.id1, f.id2, {});
    fall->setOrdNrArt(f.ordNrArt);
    fall->setVorgang("02");
    VukoXMLEst est(fall.get(), "send-Auth");
    EXPECT_EQ(est_test::text(est.createNutzdatenVorsatz()), f.erwartet + REST);
}

// Empty identity texts leave their element out, whereas empty sender texts in REST still give an
// empty element. For ordNrArt exactly one blank drops the attribute; an empty text and two blanks
// are written as they stand. So the test for the single blank must not be widened to a trim or an
// emptiness check.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, VorsatzRegeln,
    ::testing::Values(
        VorsatzFall{"OhneIdentitaet", "S", "", "", "",
                    "<Vorsatz xmlns=\"urn:morvex:filing\" ordNrArt=\"S\" unterfallart=\"10\" vorgang=\"02\">"},
        VorsatzFall{"NurSteuernummer", "S", "9198011310010", "", "",
                    "<Vorsatz xmlns=\"urn:morvex:filing\" ordNrArt=\"S\" unterfallart=\"10\" vorgang=\"02\">"
                    "<StNr>9198011310010</StNr>"},
        VorsatzFall{"AlleDrei", "S", "9198011310010", "12345678901", "98765432109",
                    "<Vorsatz xmlns=\"urn:morvex:filing\" ordNrArt=\"S\" unterfallart=\"10\" vorgang=\"02\">"
                    "<StNr>9198011310010</StNr><ID>12345678901</ID><IDEhefrau>98765432109</IDEhefrau>"},
        VorsatzFall{"NurEhefrau", "S", "", "", "98765432109",
                    "<Vorsatz xmlns=\"urn:morvex:filing\" ordNrArt=\"S\" unterfallart=\"10\" vorgang=\"02\">"
                    "<IDEhefrau>98765432109</IDEhefrau>"},
        VorsatzFall{"OrdNrArtEinLeerzeichen", " ", "", "", "",
                    "<Vorsatz xmlns=\"urn:morvex:filing\" unterfallart=\"10\" vorgang=\"02\">"},
        VorsatzFall{"OrdNrArtLeer", "", "", "", "",
                    "<Vorsatz xmlns=\"urn:morvex:filing\" ordNrArt=\"\" unterfallart=\"10\" vorgang=\"02\">"},
        VorsatzFall{"OrdNrArtZweiLeerzeichen", "  ", "", "", "",
                    "<Vorsatz xmlns=\"urn:morvex:filing\" ordNrArt=\"  \" unterfallart=\"10\" vorgang=\"02\">"},
        // blanks around texts are kept
        VorsatzFall{"LeerzeichenBleiben", "S", " 91 ", "", "",
                    "<Vorsatz xmlns=\"urn:morvex:filing\" ordNrArt=\"S\" unterfallart=\"10\" vorgang=\"02\">"
                    "<StNr> 91 </StNr>"}),
    [](const ::testing::TestParamInfo<VorsatzFall>& p) { return std::string(p.param.name); });

class Vorsatz : public ::testing::Test {
protected:
    void SetUp() override { est_test::standardZustand(); }
};

TEST_F(Vorsatz, SenderWithOnlyANameAndTheLastTwoTexts) {
    auto fall = est_test::neuerFall("2006", "", "", "", {});
    DatenLieferant lieferant("M\374ller & S\366hne", "", "", "");
    lieferant.setEmail("nicht@geschrieben");
    lieferant.setTelefon("0301234");
    fall->setDatenLieferant(lieferant);
    fall->setCopyright(" (c) 2007 \244 ");
    fall->setTeleNummer("T123");
    VukoXMLEst est(fall.get(), "send-Auth");
    EXPECT_EQ(est_test::text(est.createNutzdatenVorsatz()),
              "<Vorsatz xmlns=\"urn:morvex:filing\" ordNrArt=\"S\" unterfallart=\"10\" vorgang=\"01\">"
              "<Zeitraum>2006</Zeitraum><Erstelldatum>20070305</Erstelldatum><Erstellzeit>090503</Erstellzeit>"
              "<AbsName>M\374ller &amp; S\366hne</AbsName><AbsStr/><AbsPlz/><AbsOrt/>"
              "<Copyright> (c) 2007 \244 </Copyright><TeleNummer>T123</TeleNummer></Vorsatz>");
}

// Four different letters reveal a swapped constructor argument or element, which equal or empty
// texts would hide.
TEST_F(Vorsatz, FullSenderInItsOrder) {
    auto fall = est_test::neuerFall("2006", "", "", "", {});
    fall->setDatenLieferant(DatenLieferant("N", "S", "P", "O"));
    VukoXMLEst est(fall.get(), "send-Auth");
    const std::string text = est_test::text(est.createNutzdatenVorsatz());
    EXPECT_NE(text.find("<AbsName>N</AbsName><AbsStr>S</AbsStr><AbsPlz>P</AbsPlz><AbsOrt>O</AbsOrt>"),
              std::string::npos)
        << text;
}

// A time stored in the case wins over the fixed clock. Single digits are padded: 2 January 2006,
// 3:04:05 gives 20060102 and 030405 in the elements, while the log uses dashes and colons. The log
// comparison is exact, so one more line of any level fails it.
TEST_F(Vorsatz, StoredCreationTimeIsZeroPaddedAndLoggedAtDebugLevel) {
    auto fall = est_test::neuerFall("2006", "", "", "", {});
    fall->setErstellungsZeitpunkt(vuko::util::date::VukoDate(2006, 1, 2, 3, 4, 5));
    vuko::standin::setDebugEnabled(*vuko::logger::Logger::getInstance("vuko.xml.writers.est.v1"), true);
    VukoXMLEst est(fall.get(), "send-Auth");
    const std::string text = est_test::text(est.createNutzdatenVorsatz());
    EXPECT_NE(text.find("<Erstelldatum>20060102</Erstelldatum><Erstellzeit>030405</Erstellzeit>"), std::string::npos)
        << text;
    std::vector<std::string> zeilen;
    for (const auto& r : vuko::standin::logRecordsOf("vuko.xml.writers.est.v1")) zeilen.push_back(r.text);
    EXPECT_EQ(zeilen, (std::vector<std::string>{"enter VukoXMLEst::createNutzdatenVorsatz() const ",
                                                "Erstellungsdatum: 2006-01-02", "Erstellungszeit: 03:04:05",
                                                "leave VukoXMLEst::createNutzdatenVorsatz() const "}));
}

// The new clock value replaces the one from SetUp and must be set before the element is built. Its
// two-digit parts differ from one another, so a mixed-up field would show.
TEST_F(Vorsatz, WithoutCreationTimeTheClockIsRead) {
    auto fall = est_test::neuerFall("2006", "", "", "", {});
    vuko::standin::setFixedNow(vuko::util::date::VukoDate(2009, 12, 31, 23, 59, 58));
    VukoXMLEst est(fall.get(), "send-Auth");
    const std::string text = est_test::text(est.createNutzdatenVorsatz());
    EXPECT_NE(text.find("<Erstelldatum>20091231</Erstelldatum><Erstellzeit>235958</Erstellzeit>"), std::string::npos)
        << text;
}

// The send mode "export" must not reach the attribute. An empty Vorgang in the case still gives an
// attribute, with empty text. The rfind with position 0 tests for a prefix.
TEST_F(Vorsatz, VorgangAttributeIsTheCasesNotTheSendMode) {
    auto fall = est_test::neuerFall("2006", "", "", "", {});
    fall->setVorgang("");
    VukoXMLEst est(fall.get(), "export");
    const std::string text = est_test::text(est.createNutzdatenVorsatz());
    EXPECT_EQ(text.rfind("<Vorsatz xmlns=\"urn:morvex:filing\" ordNrArt=\"S\" unterfallart=\"10\" vorgang=\"\">", 0),
              0u)
        << text;
}

// Constructing the writer with a null case succeeds; the refusal comes with the first building
// step, as an exception with a fixed text.
TEST_F(Vorsatz, DocumentWithoutCaseBuildsNothing) {
    VukoXMLEst est(nullptr, "send-Auth");
    try {
        est.createNutzdatenVorsatz();
        FAIL() << "no exception";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
        EXPECT_EQ(e.toString(), "VukoXMLEst nicht initialisiert.");
    }
}

}  // namespace
