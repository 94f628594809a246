/*
 * Exercises the three checks on a Kennzahl 09 value, a text split by '*' whose first part is the
 * manufacturer id. One check compares that id with an expected one (code 89), one examines its
 * length and digits (109, 151, 152), and one judges the number of separators (150). Findings go to
 * a recording collector and log lines to the logger "vuko.io.checks", and the tests compare both
 * with the returned bool.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/FormaleChecksAnmst.h"

namespace {

using vuko::io::checks::anmst::FormaleChecksAnmst;
using vuko::logger::Level;
using vuko::logger::Logger;
using Befunde = std::vector<std::pair<long, std::string>>;

// GoogleTest builds a new fixture object for each test, so the collector starts empty. The logger
// state lives outside the fixture and has to be reset by hand in SetUp.
class Kennzahl09Test : public ::testing::Test {
protected:
    void SetUp() override { vuko::standin::resetLoggers(); }

    // Reduces the findings to code and name, in the order they were reported; message texts are
    // compared separately where they matter.
    Befunde befunde() const {
        Befunde liste;
        for (const auto& b : ergebnis.befunde()) liste.emplace_back(b.ergebnis.getNummer(), b.name);
        return liste;
    }

    AufzeichnendesPruefErgebnis ergebnis;
    // Declared after ergebnis because it is given its address: members are destroyed in reverse
    // order, so the collector outlives the checks.
    FormaleChecksAnmst checks{&ergebnis};
};

// One value with the expected result of all three checks. The format check needs no list of its
// own, since its failure is expected to give exactly one finding, 150 under "Kz09".
struct Fall {
    const char* name;
    std::string wert;
    bool hersteller;  // herstellerId_89 against "12345"
    Befunde herstellerBefunde;
    bool id;  // kennzahl09_HerstellerIdUngueltig
    Befunde idBefunde;
    bool format;  // kennzahl09_Format
};

TEST_F(Kennzahl09Test, TheThreeChecksOverTypicalValues) {
    const Befunde keine;
    const Befunde b89{{89, "???????"}};
    // The format check passes with five separators, with none, or when the whole value is five
    // characters long, which is why "1*2*3" passes with two. The id check looks only at the part
    // before the first '*': "123456" is too long and gives both 109 and 151, "1234" gives 151
    // alone, and "12345 " adds 152 because a blank is not a digit.
    const Fall faelle[] = {
        {"the id alone", "12345", true, keine, true, keine, true},
        {"six parts", "12345*B*C*D*E*F", true, keine, true, keine, true},
        {"seven parts", "12345*B*C*D*E*F*G", true, keine, true, keine, false},
        {"two parts", "12345*Berater", true, keine, true, keine, false},
        {"trailing separator", "12345*B*C*D*E*", true, keine, true, keine, true},
        {"five characters with two separators", "1*2*3", false, b89, false, {{151, "Kz09"}}, true},
        {"six digits", "123456*B*C*D*E*F", false, b89, false, {{109, "???????"}, {151, "Kz09"}}, true},
        {"four digits", "1234", false, b89, false, {{151, "Kz09"}}, true},
        {"a letter", "1234a", false, b89, false, {{152, "Kz09"}}, true},
        {"empty", "", false, b89, false, {{151, "Kz09"}, {152, "Kz09"}}, true},
        {"other letter case", "1234A", false, b89, false, {{152, "Kz09"}}, true},
        {"trailing blank", "12345 ", false, b89, false, {{109, "???????"}, {151, "Kz09"}, {152, "Kz09"}}, true},
        // 640 KB values: the separators decide, whatever their number
        {"many separators", "12345*B*C*D*E*F" + std::string(640 * 1024, '*'), true, keine, true, keine, false},
        {"long last part", "12345*B*C*D*E*" + std::string(640 * 1024, 'F'), true, keine, true, keine, true},
        {"long value without separator",
         std::string(640 * 1024, '1'),
         false,
         b89,
         false,
         {{109, "???????"}, {151, "Kz09"}},
         true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Findings accumulate, so the collector is emptied before each check; otherwise the 89
        // from the comparison would turn up among the findings of the id check.
        ergebnis.reset();
        EXPECT_EQ(checks.herstellerId_89("12345", f.wert), f.hersteller);
        EXPECT_EQ(befunde(), f.herstellerBefunde);
        ergebnis.reset();
        EXPECT_EQ(checks.kennzahl09_HerstellerIdUngueltig(f.wert), f.id);
        EXPECT_EQ(befunde(), f.idBefunde);
        ergebnis.reset();
        EXPECT_EQ(checks.kennzahl09_Format(f.wert), f.format);
        EXPECT_EQ(befunde(), (f.format ? Befunde{} : Befunde{{150, "Kz09"}}));
    }
}

TEST_F(Kennzahl09Test, ManufacturerIdComparisonIsExact) {
    // The comparison respects letter case and does not trim blanks. These two failing calls
    // account for the two findings and two log records counted below; matching ids add neither.
    EXPECT_FALSE(checks.herstellerId_89("abcde", "ABCDE*x"));
    EXPECT_FALSE(checks.herstellerId_89("12345 ", "12345"));
    EXPECT_TRUE(checks.herstellerId_89("", ""));
    EXPECT_TRUE(checks.herstellerId_89("", "*a"));
    ASSERT_EQ(ergebnis.befunde().size(), 2u);
    EXPECT_EQ(ergebnis.befunde()[0].meldung,
              "Die angegebenen Identifikationsnummern des Softwareherstellers in Vorsatz und Kz 09 (Satz2) "
              "unterscheiden sich. ");
    const auto records = vuko::standin::logRecordsOf("vuko.io.checks");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].level, Level::Info);
    // The log line shows the whole Kennzahl value, "ABCDE*x", not just the part that was compared.
    EXPECT_EQ(records[0].text, "abcde entspricht nicht ABCDE*x EC: 89");
}

TEST_F(Kennzahl09Test, MessagesComeFromTheMatchingTable) {
    // Seven characters with a letter break all three id rules, so a single call reports 109, 151
    // and 152 in that order. The next call adds 150 as the fourth finding.
    checks.kennzahl09_HerstellerIdUngueltig("123456a");
    checks.kennzahl09_Format("1*2");
    ASSERT_EQ(ergebnis.befunde().size(), 4u);
    EXPECT_EQ(ergebnis.befunde()[0].meldung, "Die HerstellerID in der Kennzahl 09 hat mehr als 5 Stellen.");
    EXPECT_EQ(ergebnis.befunde()[1].meldung, "Kennzahl 09:  Die Laenge der HerstellerId muss 5 Zeichen betragen.");
    EXPECT_EQ(ergebnis.befunde()[2].meldung, "Kennzahl 09:  Die HerstellerId ist nicht numerisch.");
    EXPECT_EQ(ergebnis.befunde()[3].meldung, "Kennzahl 09: Anzahl Separatorzeichen ungleich 5.");
}

TEST_F(Kennzahl09Test, DebugLines) {
    // The part and count lines appear only while debug is on; the end of this test repeats a
    // failing call with debug off and finds no record.
    vuko::standin::setDebugEnabled(*Logger::getInstance("vuko.io.checks"), true);
    vuko::standin::clearLogRecords();
    EXPECT_FALSE(checks.kennzahl09_Format("ab*c"));
    EXPECT_FALSE(checks.kennzahl09_HerstellerIdUngueltig("1234"));
    std::vector<std::string> texte;
    for (const auto& r : vuko::standin::logRecordsOf("vuko.io.checks")) {
        EXPECT_EQ(r.level, Level::Debug);
        texte.push_back(r.text);
    }
    // "ab*c" has one separator and four characters, so it meets none of the passing conditions.
    // The parts are logged first, then the verdict, then the counts.
    EXPECT_EQ(texte, (std::vector<std::string>{
                         "Kennzahl 09(ab*c) Left: 'ab'",
                         "Kennzahl 09(ab*c) Left: 'c'",
                         "2: Kennzahl9(ab*c)falsch. EC: 150",
                         "Kennzahl9('ab*c') Count: 1 , Size: 4. EC: 150",
                         "1: Kennzahl9(1234)falsch. EC: 151",
                     }));
    // Part lines stop after the sixth part; the count covers every separator.
    vuko::standin::clearLogRecords();
    // Eight digits and seven separators make up the logged size of 15.
    EXPECT_FALSE(checks.kennzahl09_Format("1*2*3*4*5*6*7*8"));
    texte.clear();
    for (const auto& r : vuko::standin::logRecordsOf("vuko.io.checks")) texte.push_back(r.text);
    EXPECT_EQ(texte, (std::vector<std::string>{
                         "Kennzahl 09(1*2*3*4*5*6*7*8) Left: '1'",
                         "Kennzahl 09(1*2*3*4*5*6*7*8) Left: '2'",
                         "Kennzahl 09(1*2*3*4*5*6*7*8) Left: '3'",
                         "Kennzahl 09(1*2*3*4*5*6*7*8) Left: '4'",
                         "Kennzahl 09(1*2*3*4*5*6*7*8) Left: '5'",
                         "Kennzahl 09(1*2*3*4*5*6*7*8) Left: '6'",
                         "2: Kennzahl9(1*2*3*4*5*6*7*8)falsch. EC: 150",
                         "Kennzahl9('1*2*3*4*5*6*7*8') Count: 7 , Size: 15. EC: 150",
                     }));
    vuko::standin::clearLogRecords();
    // An empty value passes without writing a line, even though debug is still on.
    EXPECT_TRUE(checks.kennzahl09_Format(""));
    EXPECT_TRUE(vuko::standin::logRecordsOf("vuko.io.checks").empty());
    vuko::standin::setDebugEnabled(*Logger::getInstance("vuko.io.checks"), false);
    // Switching debug off silences the records but leaves the verdict unchanged.
    EXPECT_FALSE(checks.kennzahl09_Format("ab*c"));
    EXPECT_TRUE(vuko::standin::logRecordsOf("vuko.io.checks").empty());
}

}  // namespace
