/*
 * Checks the flat text that steuerfall2String writes into the caller's string: the creation time,
 * the two IDs, the tax number and then one group in parentheses per value, with no separators
 * between the parts. The fixture restores the standard state before each test, including the fixed
 * clock that makes the time predictable. Further tests cover the debug line and two failures,
 * which leave different contents in the string.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/writers/EstTestFall.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukoutil/standin/Logger.h"
#include "vukoutil/standin/VukoDate.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLEst.h"

namespace {

using est_test::Wert;

class TextForm : public ::testing::Test {
protected:
    void SetUp() override { est_test::standardZustand(); }
};

// The default date text of the fixed clock.
const std::string JETZT = "05.03.2007 09:05:03";

TEST_F(TextForm, DateIdsInTheirOrderThenOneGroupPerValue) {
    // The last number in a group is the index, padded to at least two digits: 0 becomes 00 and 7
    // becomes 07, while 12, 123 and -1 stay as they are.
    auto fall = est_test::neuerFall("2006", "STNR", "ID1", "ID2",
                                    {Wert("0100", "a", 1, 0), Wert("0101", "b", 2, 7), Wert("0102", "c", 3, 12),
                                     Wert("0103", "d", 4, 123), Wert("0104", "e", 5, -1)});
    VukoXMLEst est(fall.get(), "send-Auth");
    // The old content has to disappear: the method replaces the string and does not append to it.
    std::string text = "alter Inhalt";
    est.steuerfall2String(text);
    EXPECT_EQ(text, JETZT + "ID1ID2STNR(0100,a,1,00)(0101,b,2,07)(0102,c,3,12)(0103,d,4,123)(0104,e,5,-1)");
}

TEST_F(TextForm, WithoutValuesNoParenthesis) {
    // The empty first ID leaves no gap or placeholder behind.
    auto fall = est_test::neuerFall("2006", "STNR", "", "ID2", {});
    VukoXMLEst est(fall.get(), "send-Auth");
    std::string text;
    est.steuerfall2String(text);
    EXPECT_EQ(text, JETZT + "ID2STNR");
}

TEST_F(TextForm, ValuesAreCopiedUnescapedAndUntrimmed) {
    // Blanks survive here, although createFeld trims them from the same kind of value. An empty
    // value keeps its place between the commas.
    auto fall = est_test::neuerFall("2006", "", "", "", {Wert("0100", "  a,b (c) \244"), Wert("0200", "")});
    VukoXMLEst est(fall.get(), "send-Auth");
    std::string text;
    est.steuerfall2String(text);
    EXPECT_EQ(text, JETZT + "(0100,  a,b (c) \244,1,01)(0200,,1,01)");
}

TEST_F(TextForm, StoredCreationTimeGivesTheSameTextTwice) {
    auto fall = est_test::neuerFall("2006", "", "", "", {Wert("0100", "1")});
    fall->setErstellungsZeitpunkt(vuko::util::date::VukoDate(2006, 7, 8, 10, 11, 12));
    VukoXMLEst est(fall.get(), "send-Auth");
    std::string erster, zweiter;
    est.steuerfall2String(erster);
    // Moving the clock between the calls shows that a stored creation time takes precedence over
    // the current time.
    vuko::standin::setFixedNow(vuko::util::date::VukoDate(2011, 1, 1, 0, 0, 0));
    est.steuerfall2String(zweiter);
    EXPECT_EQ(erster, "08.07.2006 10:11:12(0100,1,1,01)");
    EXPECT_EQ(zweiter, erster);
}

TEST_F(TextForm, DebugLine) {
    auto fall = est_test::neuerFall("2006", "", "", "", {});
    vuko::standin::setDebugEnabled(*vuko::logger::Logger::getInstance("vuko.xml.writers.est.v1"), true);
    VukoXMLEst est(fall.get(), "send-Auth");
    std::string text;
    est.steuerfall2String(text);
    const auto records = vuko::standin::logRecordsOf("vuko.xml.writers.est.v1");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, vuko::logger::Level::Debug);
    EXPECT_EQ(records[0].text, "Steuerfall2String");
}

TEST_F(TextForm, MissingIteratorFailsLikeTheFormAssembly) {
    auto fall = est_test::neuerFall("2006", "STNR", "", "", {Wert("0100", "1")});
    // The case still holds a value but hands out no iterator, so the failure comes after the time
    // and the tax number have been written.
    vuko::standin::setOhneIterator(*fall, true);
    VukoXMLEst est(fall.get(), "send-Auth");
    std::string text = "alt";
    const std::string meldung = "Fehler beim Anlegen des Steuerfallfeldwerteiterators ( ufa 10 und vz 2006)";
    try {
        est.steuerfall2String(text);
        FAIL() << "no exception";
    } catch (const VukoXMLException& e) {
        EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
        EXPECT_EQ(e.toString(), meldung);
    }
    // what was built so far stays
    EXPECT_EQ(text, JETZT + "STNR");
    // The error is logged once, with the same text as the exception. No debug record appears,
    // since debug output is not enabled in this test.
    const auto records = vuko::standin::logRecordsOf("vuko.xml.writers.est.v1");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, vuko::logger::Level::Error);
    EXPECT_EQ(records[0].text, meldung);
}

TEST_F(TextForm, DocumentWithoutCaseLeavesTheStringEmpty) {
    // Construction with a null case succeeds; the error comes only when the text is requested.
    VukoXMLEst est(nullptr, "send-Auth");
    std::string text = "alt";
    try {
        est.steuerfall2String(text);
        FAIL() << "no exception";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
        EXPECT_EQ(e.toString(), "VukoXMLEst nicht initialisiert.");
    }
    // Unlike with the missing iterator, nothing has been written here, yet the old content is
    // gone, so a caller cannot rely on it after a failure.
    EXPECT_EQ(text, "");
}

}  // namespace
