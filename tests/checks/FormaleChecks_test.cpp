#include "vukobasis/standin/Steuernummernpruefung.h"
#include "vukoxml/FormaleChecks.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "vukobasis/Steuernummernpruefung.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/ErrorMessages.h"
#include "vukoxml/VukoException.h"

namespace {

using vuko::io::checks::FormaleChecks;
using vuko::logger::Level;
using vuko::logger::Logger;

// The scan writes this value to the position when it finds nothing. Offset 0 could not serve for
// that, as it is a valid hit.
const unsigned long NICHT_GEFUNDEN = std::numeric_limits<unsigned long>::max();

class FormaleChecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetSteuernummernpruefung();
    }
    // The replies set with setSteuernummerErgebnis lie outside the fixture, so they are also
    // cleared afterwards for tests that do not use it.
    void TearDown() override { vuko::standin::resetSteuernummernpruefung(); }

    FormaleChecks checks;
    AufzeichnendesPruefErgebnis ergebnis;
};

TEST_F(FormaleChecksTest, StandardTableForbidsExactlyTheSixtyOneControlValues) {
    const std::vector<bool>& t = checks.getSteuerzeichenListe();
    ASSERT_EQ(t.size(), 256u);
    int anzahl = 0;
    for (int b = 0; b < 256; ++b) {
        // The ranges hold 8 + 2 + 18 + 33 = 61 values. Tab (9), line feed (10), carriage return
        // (13) and the zero byte are left out.
        const bool verboten =
            (b >= 1 && b <= 8) || b == 11 || b == 12 || (b >= 14 && b <= 31) || (b >= 127 && b <= 159);
        EXPECT_EQ(t[static_cast<std::size_t>(b)], verboten) << b;
        if (t[static_cast<std::size_t>(b)]) ++anzahl;
    }
    EXPECT_EQ(anzahl, 61);
    // The address is the same for another, temporary object, so the table is shared by the
    // instances and a reference to it does not end with the object that returned it.
    EXPECT_EQ(&checks.getSteuerzeichenListe(), &FormaleChecks().getSteuerzeichenListe());
}

TEST_F(FormaleChecksTest, NewlineTableAddsTabLineFeedAndCarriageReturn) {
    const std::vector<bool>& standard = checks.getSteuerzeichenListe();
    const std::vector<bool>& mitNewline = checks.getSteuerzeichenListeMitNewline();
    ASSERT_EQ(mitNewline.size(), 256u);
    for (std::size_t b = 0; b < 256; ++b) {
        const bool zusaetzlich = b == 9 || b == 10 || b == 13;
        // The second table is the first plus three bytes, which makes 64 forbidden values.
        EXPECT_EQ(mitNewline[b], standard[b] || zusaetzlich) << b;
    }
    // Building the larger table must not have changed the standard one.
    EXPECT_FALSE(standard[9]);
    EXPECT_EQ(&mitNewline, &checks.getSteuerzeichenListeMitNewline());
}

TEST_F(FormaleChecksTest, ScanOfSingleBytesWithBothTables) {
    struct Fall {
        unsigned char byte;
        bool standard;
        bool mitNewline;
    };
    // The rows stand at the edges of the ranges: 0x1F is forbidden and 0x20 is not, 0x9F is
    // forbidden and 0xA0 is not. The two columns differ only for 0x09, 0x0A and 0x0D.
    const Fall faelle[] = {{0x00, false, false}, {0x01, true, true},   {0x09, false, true},  {0x0A, false, true},
                           {0x0D, false, true},  {0x1F, true, true},   {0x20, false, false}, {0x41, false, false},
                           {0x7F, true, true},   {0x80, true, true},   {0x85, true, true},   {0x9F, true, true},
                           {0xA0, false, false}, {0xFC, false, false}, {0xFF, false, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(static_cast<int>(f.byte));
        // The byte is appended as a char, so that 0x00 becomes part of the string instead of
        // ending it. It lands at offset 2.
        const std::string text = std::string("ab") + static_cast<char>(f.byte) + "c";
        for (int mitNewline = 0; mitNewline < 2; ++mitNewline) {
            const std::vector<bool>& tabelle =
                mitNewline ? checks.getSteuerzeichenListeMitNewline() : checks.getSteuerzeichenListe();
            const bool erwartet = mitNewline ? f.mitNewline : f.standard;
            // Start values that no case expects show what the scan writes: on a miss the position
            // is overwritten, but the description keeps its old text.
            unsigned long position = 7;
            std::string fund = "vorher";
            EXPECT_EQ(checks.containsSteuerzeichen(text, position, 0, tabelle, fund), erwartet);
            if (erwartet) {
                EXPECT_EQ(position, 2u);
                // The number is the unsigned value of the byte, so 0x85 is reported as 133 and not
                // as a negative number.
                EXPECT_EQ(fund, "An der Stelle 2 ist das verbotene Eingabezeichen '" +
                                    std::string(1, static_cast<char>(f.byte)) + "' Intwert: " + std::to_string(f.byte));
            } else {
                EXPECT_EQ(position, NICHT_GEFUNDEN);
                EXPECT_EQ(fund, "vorher");
            }
        }
    }
}

TEST_F(FormaleChecksTest, TabAtOffsetThreeIsAHitOnlyWithTheNewlineTable) {
    const std::string text = "abc\tde\nf\r";
    std::string fund;
    EXPECT_FALSE(checks.containsSteuerzeichen(text, fund));
    EXPECT_EQ(fund, "");
    unsigned long position = 0;
    // The text also has a line feed at offset 6 and a carriage return at offset 8; the first hit,
    // the tab at 3, is the one reported.
    EXPECT_TRUE(checks.containsSteuerzeichen(text, position, 0, checks.getSteuerzeichenListeMitNewline(), fund));
    EXPECT_EQ(position, 3u);
    EXPECT_EQ(fund, "An der Stelle 3 ist das verbotene Eingabezeichen '\t' Intwert: 9");
}

TEST_F(FormaleChecksTest, ShortFormsUseTheStandardTable) {
    std::string fund;
    EXPECT_TRUE(checks.containsSteuerzeichen(std::string("x\x01"), fund));
    EXPECT_EQ(fund, "An der Stelle 1 ist das verbotene Eingabezeichen '\x01' Intwert: 1");
    unsigned long position = 0;
    // A length of 1 covers only the "x", so the forbidden byte at offset 1 is missed; a length of
    // 2 reaches it.
    EXPECT_FALSE(checks.containsSteuerzeichen(std::string("x\x01"), position, 1, fund));
    EXPECT_EQ(position, NICHT_GEFUNDEN);
    EXPECT_TRUE(checks.containsSteuerzeichen(std::string("x\x01"), position, 2, fund));
    EXPECT_EQ(position, 1u);
}

TEST_F(FormaleChecksTest, ScanLengths) {
    const std::string text = "abc\x02";
    const std::vector<bool>& t = checks.getSteuerzeichenListe();
    std::string fund;
    unsigned long position = 0;
    // 0 scans everything; the text's size scans everything; a hit on the last scanned byte.
    EXPECT_TRUE(checks.containsSteuerzeichen(text, position, 0, t, fund));
    EXPECT_EQ(position, 3u);
    EXPECT_TRUE(checks.containsSteuerzeichen(text, position, 4, t, fund));
    EXPECT_EQ(position, 3u);
    // A byte beyond the length is not looked at.
    EXPECT_FALSE(checks.containsSteuerzeichen(text, position, 3, t, fund));
    EXPECT_EQ(position, NICHT_GEFUNDEN);
}

TEST_F(FormaleChecksTest, LengthBeyondTheEndThrowsAndLogs) {
    const std::string text = "abcd";
    std::string fund = "vorher";
    unsigned long position = 0;
    // The message names the requested length, 5, and the real one, 4. The umlauts are single
    // Latin-1 bytes, so the comparison would fail if either side used UTF-8.
    const std::string meldung =
        "FormaleChecks::containsSteuerzeichen : Es soll \374ber das Ende der \374bergebenen Daten gesucht "
        "werden! Die angegebene L\344nge ist 5 die L\344nge des zu durchsuchenden Strings ist jedoch nur 4!";
    try {
        checks.containsSteuerzeichen(text, position, 5, checks.getSteuerzeichenListe(), fund);
        // Reached only when the call returns normally; without it the test would pass over a
        // missing exception.
        FAIL() << "no exception";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(e.getCode(), 610301001);
        EXPECT_EQ(e.toString(), meldung);
    }
    // The position is already set to the not-found value when the exception leaves the call, while
    // the description is untouched.
    EXPECT_EQ(position, NICHT_GEFUNDEN);
    EXPECT_EQ(fund, "vorher");
    const auto records = vuko::standin::logRecordsOf("vuko.io.checks");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, Level::Error);
    EXPECT_EQ(records[0].text, meldung);
}

TEST_F(FormaleChecksTest, AddErrorNamingAndMessageRules) {
    vuko::io::checks::errors::ErrorMessages texte;
    struct Fall {
        std::string name;
        int code;
        std::string text;
        std::string erwarteterName;
        std::string erwarteteMeldung;
    };
    const Fall faelle[] = {
        {"", 18, "", "???????", texte.getErrorMessage(18)},
        {"PLZ", 110, "", "PLZ", "Fehler in Satz4: Das Feld PLZ entspricht nicht dem erwarteten Format(NUMERISCH)."},
        {"PLZ", 35, "", "PLZ", ""},
        {"Kz81", 10, "", "Kz81", "Kennzahl doppelt vorhanden "},
        {"", 111, "", "???????", ""},
        {"", 18, "eigener Text", "???????", "eigener Text"},
        {"PLZ", 110, "eigener Text", "PLZ", "eigener Text"},
        {"Kz81", 10, "eigener Text", "Kz81", "eigener Text"},
    };
    for (const Fall& f : faelle) checks.addError(f.name, f.code, f.text, &ergebnis);
    // The short form without a name adds the ninth finding, at index 8. The loop below stops at 8
    // because this one has no row in the table.
    checks.addError(18, "", &ergebnis);
    ASSERT_EQ(ergebnis.befunde().size(), 9u);
    for (std::size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const auto& b = ergebnis.befunde()[i];
        EXPECT_EQ(b.regel.getNummer(), 1);
        EXPECT_EQ(b.regel.getText(), "1");
        EXPECT_EQ(b.ergebnis.getNummer(), faelle[i].code);
        EXPECT_EQ(b.ergebnis.getText(), std::to_string(faelle[i].code));
        EXPECT_EQ(b.index, 0);
        EXPECT_EQ(b.name, faelle[i].erwarteterName);
        EXPECT_EQ(b.vordruckindex, 1);
        EXPECT_EQ(b.mzi, 1);
        EXPECT_EQ(b.meldung, faelle[i].erwarteteMeldung);
    }
    EXPECT_EQ(ergebnis.befunde()[8].name, "???????");
    EXPECT_EQ(ergebnis.befunde()[8].meldung, "Fehler in Satz2: Diese Steuernummer kann nicht existieren. ");
    // Without a collector nothing is recorded and nothing fails.
    checks.addError("", 18, "", nullptr);
    checks.addError(18, "", nullptr);
}

TEST_F(FormaleChecksTest, CheckStringLimits) {
    // The first two arguments are the smallest and largest length, both allowed: with 1 and 3, ""
    // is too short, "a" passes and "abcd" is too long.
    EXPECT_FALSE(checks.checkStringLimits(1, 3, "", 18, &ergebnis, ""));
    ASSERT_EQ(ergebnis.befunde().size(), 1u);
    EXPECT_EQ(ergebnis.befunde()[0].ergebnis.getNummer(), 18);
    EXPECT_EQ(ergebnis.befunde()[0].name, "???????");
    EXPECT_EQ(ergebnis.befunde()[0].meldung, "Fehler in Satz2: Diese Steuernummer kann nicht existieren. ");
    EXPECT_TRUE(checks.checkStringLimits(0, 3, "abc", 18, &ergebnis, ""));
    EXPECT_TRUE(checks.checkStringLimits(1, 3, "a", 18, &ergebnis, ""));
    EXPECT_FALSE(checks.checkStringLimits(1, 3, "abcd", 7, &ergebnis, "zu lang"));
    // Two findings after four calls: the two passing ones recorded nothing.
    ASSERT_EQ(ergebnis.befunde().size(), 2u);
    EXPECT_EQ(ergebnis.befunde()[1].meldung, "zu lang");
    // Without a collector the failure is still returned.
    EXPECT_FALSE(checks.checkStringLimits(1, 3, "", 18, nullptr, ""));
}

TEST_F(FormaleChecksTest, CheckSteuernummerIsFalseOnlyForTheInvalidCode) {
    struct Fall {
        int antwort;
        bool gueltig;
    };
    // Only 610001016 rejects the number. Other nonzero replies, even the neighbouring 610001017
    // and -1, count as valid. Keep the rejecting case last, because the lines after the loop rely
    // on its reply still being set.
    for (const Fall& f : {Fall{0, true}, Fall{1, true}, Fall{610001001, true}, Fall{610001017, true}, Fall{-1, true},
                          Fall{610001016, false}}) {
        SCOPED_TRACE(f.antwort);
        vuko::standin::setSteuernummerErgebnis("123", f.antwort, "  eins\t", "\r\nzwei \n");
        vuko::standin::clearLogRecords();
        EXPECT_EQ(checks.checkSteuernummer("123"), f.gueltig);
        const auto records = vuko::standin::logRecordsOf("vuko.io.checks");
        if (f.gueltig) {
            EXPECT_TRUE(records.empty());
        } else {
            ASSERT_EQ(records.size(), 1u);
            EXPECT_EQ(records[0].level, Level::Info);
            EXPECT_EQ(records[0].text, "pz1: eins pz2: zwei");
        }
    }
    vuko::standin::setInfoEnabled(*Logger::getInstance("vuko.io.checks"), false);
    vuko::standin::clearLogRecords();
    // Uses the reply left by the last loop entry; the number is still rejected, but with info off
    // nothing is logged.
    EXPECT_FALSE(checks.checkSteuernummer("123"));
    EXPECT_TRUE(vuko::standin::logRecordsOf("vuko.io.checks").empty());
}

TEST_F(FormaleChecksTest, NumericTestAndAbstractFlag) {
    EXPECT_TRUE(checks.istNumerisch("0123"));
    EXPECT_FALSE(checks.istNumerisch("12a"));
    EXPECT_FALSE(checks.isAbstract());
}

// Runs without the fixture, so it does its own resets at the start and the end. Otherwise the
// logger would stay unavailable for later tests.
TEST(FormaleChecksOhneLoggerTest, WorksWithoutLogger) {
    vuko::standin::resetLoggers();
    vuko::standin::setLoggerUnavailable("vuko.io.checks", true);
    FormaleChecks checks;
    std::string fund;
    unsigned long position = 0;
    // The length 2 exceeds the one-byte text. The error path also logs, so this shows that the
    // exception is thrown even when there is no logger to write to.
    EXPECT_THROW(checks.containsSteuerzeichen("a", position, 2, checks.getSteuerzeichenListe(), fund), ::VukoException);
    vuko::standin::setSteuernummerErgebnis("1", 610001016, "a", "b");
    // The rejecting reply is the case that logs its two texts, so it is the one to try without a
    // logger.
    EXPECT_FALSE(checks.checkSteuernummer("1"));
    vuko::standin::resetSteuernummernpruefung();
    vuko::standin::resetLoggers();
}

}  // namespace

namespace {

// A hit at every place of a longer text is found at its own place (the scan passes over
// blocks of bytes), whatever surrounds it: ASCII, bytes of 160 and above, a length limit.
TEST_F(FormaleChecksTest, HitAtEveryPlaceOfALongTextIsFoundThere) {
    std::string fund;
    // The fillers are all allowed bytes. '\240' is 160, the first value above the forbidden range,
    // and '~' is 126, the last one below 127. Where char is signed the high ones are negative, so
    // a signed comparison would show up here.
    for (const char fuellung : {'a', '~', ' ', '\240', '\344', '\377'}) {
        for (const char zeichen : {'\x01', '\x1F', '\x7F', '\200', '\205', '\237'}) {
            for (std::size_t stelle = 0; stelle < 100; ++stelle) {
                std::string text(100, fuellung);
                text[stelle] = zeichen;
                unsigned long position = 0;
                EXPECT_TRUE(checks.containsSteuerzeichen(text, position, 0, fund)) << stelle;
                // Must come before the next two calls, which write to the same position variable.
                EXPECT_EQ(stelle, position);
                // With a limit of 99 only a hit at offset 99 is out of reach; with 20, the offsets
                // 0 to 19 are found and the rest are not.
                EXPECT_EQ(stelle < 99, checks.containsSteuerzeichen(text, position, 99, fund)) << stelle;
                EXPECT_EQ(stelle < 20, checks.containsSteuerzeichen(text, position, 20, fund)) << stelle;
            }
        }
        // The filler alone gives no hit, so the hits above come from the inserted byte. The length
        // 101 also leaves a remainder behind any blocks of 8, 16 or 32 bytes.
        EXPECT_FALSE(checks.containsSteuerzeichen(std::string(101, fuellung), fund));
    }
}

}  // namespace
