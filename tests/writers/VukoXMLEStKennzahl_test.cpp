#include "writers/VukoXMLEStKennzahl.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/writers/EstTestFall.h"
#include "vukoutil/standin/Logger.h"

namespace {

using vuko::xml::VukoXMLEStKennzahl;

// All four parameters are strings, so a swapped pair still compiles and shows up only in the
// written attributes: name becomes nr, the others keep their names.
VukoXMLEStKennzahl kennzahl(std::string name, std::string sb, std::string usb, std::string wert) {
    return VukoXMLEStKennzahl(name, sb, usb, wert);
}

struct KzFall {
    std::string name, sb, usb, wert;
    std::string erwartet;
};

class KennzahlElement : public ::testing::TestWithParam<KzFall> {};

TEST_P(KennzahlElement, WritesEachAttributeOnlyUnderItsCondition) {
    const KzFall& f = GetParam();
    est_test::Dokument doc;
    // Xerces nodes belong to the document they were created in, so the text is taken while doc is
    // in scope.
    const VukoXMLEStKennzahl kz = kennzahl(f.name, f.sb, f.usb, f.wert);
    EXPECT_EQ(est_test::text(kz.toDom(doc.get())), f.erwartet);
}

// Xerces writes attributes in name order, whatever order they were added in.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, KennzahlElement,
    ::testing::Values(
        KzFall{"100", "1", "3", "123456",
               "<Kz xmlns=\"urn:morvex:filing\" nr=\"100\" sb=\"1\" usb=\"3\" wert=\"123456\"/>"},
        KzFall{"", "", "", "", "<Kz xmlns=\"urn:morvex:filing\"/>"},
        KzFall{"", "", "0", "", "<Kz xmlns=\"urn:morvex:filing\"/>"},
        KzFall{"", "", "00", "", "<Kz xmlns=\"urn:morvex:filing\"/>"},
        // the text is written, not its number
        KzFall{"", "", "03", "", "<Kz xmlns=\"urn:morvex:filing\" usb=\"03\"/>"},
        // a text that is no number counts as 0
        KzFall{"", "", "x", "", "<Kz xmlns=\"urn:morvex:filing\"/>"},
        // only the Untersachbereich has the number test
        KzFall{"", "0", "", "0", "<Kz xmlns=\"urn:morvex:filing\" sb=\"0\" wert=\"0\"/>"},
        KzFall{"7", "", "", "", "<Kz xmlns=\"urn:morvex:filing\" nr=\"7\"/>"},
        KzFall{"", "", "", "a&b<\"c\"", "<Kz xmlns=\"urn:morvex:filing\" wert=\"a&amp;b&lt;&quot;c&quot;\"/>"},
        KzFall{"", "", "", "M\374ller \244", "<Kz xmlns=\"urn:morvex:filing\" wert=\"M\374ller \244\"/>"}));

TEST(KennzahlObjekt, KeepsItsTextsAndCopies) {
    VukoXMLEStKennzahl leer;
    EXPECT_EQ(leer.getName(), "");
    EXPECT_EQ(leer.getSachbereich(), "");
    EXPECT_EQ(leer.getUntersachbereich(), "");
    EXPECT_EQ(leer.getWert(), "");

    const VukoXMLEStKennzahl kz = kennzahl("100", "2", "3", "4");
    VukoXMLEStKennzahl kopie(kz);
    EXPECT_EQ(kopie.getName(), "100");
    EXPECT_EQ(kopie.getSachbereich(), "2");
    EXPECT_EQ(kopie.getUntersachbereich(), "3");
    EXPECT_EQ(kopie.getWert(), "4");
    // The copy gets a client ID of its own, so the ID tells objects apart even when their texts
    // are equal.
    EXPECT_NE(kopie.getClientID(), kz.getClientID());

    leer = kz;
    EXPECT_EQ(leer.getName(), "100");
    EXPECT_EQ(leer.getWert(), "4");
}

TEST(KennzahlObjekt, LoggerCategory) {
    vuko::standin::resetLoggers();
    const VukoXMLEStKennzahl kz;
    ASSERT_NE(kz.getLogger(), nullptr);
    EXPECT_EQ(kz.getLogger()->getCategory(), "vuko.xml.writers.est.feld.kennzahl");
    // The logger is looked up at each call: the object that has just returned one returns null
    // once the category is unavailable.
    vuko::standin::setLoggerUnavailable("vuko.xml.writers.est.feld.kennzahl", true);
    EXPECT_EQ(kz.getLogger(), nullptr);
    vuko::standin::resetLoggers();
}

}  // namespace
