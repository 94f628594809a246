/*
 * Runs the formal checks of FormaleChecksAnmst one by one: periods, tax numbers and offices, data
 * kinds, numeric fields, control characters. A check can show its outcome in three places, namely
 * the returned bool, the finding handed to the collector and the record in the logger
 * "vuko.io.checks", and the tests compare these because they do not always go together. Logger
 * state and tax office data are global, so the fixture resets them around the tests. The final
 * tests take away the collector or the logger and expect the same decisions.
 */
#include "vukobasis/standin/Steuernummernpruefung.h"
#include "vukoxml/FormaleChecksAnmst.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vukobasis/Steuernummernpruefung.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/ErrorMessages.h"

namespace {

using vuko::io::checks::anmst::FormaleChecksAnmst;
using vuko::logger::Level;
using vuko::logger::Logger;

class FormaleChecksAnmstTest : public ::testing::Test {
protected:
    // Both resets reach state outside the fixture object, so a new fixture alone would not undo
    // what an earlier test had set.
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetSteuernummernpruefung();
    }
    // Runs after a failed assertion too, so the office data set with setBufaArten does not leak
    // into a later test of another suite in the same process.
    void TearDown() override { vuko::standin::resetSteuernummernpruefung(); }

    // The (code, name) pairs recorded so far.
    std::vector<std::pair<long, std::string>> befunde() const {
        std::vector<std::pair<long, std::string>> liste;
        for (const auto& b : ergebnis.befunde()) liste.emplace_back(b.ergebnis.getNummer(), b.name);
        return liste;
    }
    // Returns only the texts, in the order they were logged. Tests that care about level or
    // context read the records directly.
    std::vector<std::string> zeilen() const {
        std::vector<std::string> texte;
        for (const auto& r : vuko::standin::logRecordsOf("vuko.io.checks")) texte.push_back(r.text);
        return texte;
    }

    AufzeichnendesPruefErgebnis ergebnis;
    // Holds the address of ergebnis and therefore has to come after it, so that the collector is
    // destroyed last.
    FormaleChecksAnmst checks{&ergebnis};
};

using Befunde = std::vector<std::pair<long, std::string>>;

TEST_F(FormaleChecksAnmstTest, Periods) {
    struct Fall {
        const char* zeitraum;
        bool gueltig;
    };
    // The rows sit on the edges of the accepted values: 12 and 19 pass while 13, 18 and 20 fail,
    // and 41 and 44 pass while 40 and 45 fail. A leading zero, as in "01", is accepted.
    const Fall faelle[] = {{"0", true},   {"1", true},   {"12", true},  {"19", true},  {"41", true},
                           {"44", true},  {"13", false}, {"18", false}, {"20", false}, {"40", false},
                           {"45", false}, {"-1", false}, {"01", true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeitraum);
        ergebnis.reset();
        vuko::standin::clearLogRecords();
        EXPECT_EQ(checks.istGueltigerZeitraum(f.zeitraum), f.gueltig);
        // The plain check only decides and reports nothing, even for a bad period. The two
        // variants below make the same decision but also report, 75 for the tax case and 101 for
        // the address record.
        EXPECT_TRUE(ergebnis.befunde().empty());
        EXPECT_EQ(checks.istGueltigerZeitraum_Steuerfall(f.zeitraum), f.gueltig);
        EXPECT_EQ(checks.istGueltigerZeitraum_AdressSatz(f.zeitraum), f.gueltig);
        if (f.gueltig) {
            EXPECT_TRUE(ergebnis.befunde().empty());
            EXPECT_TRUE(zeilen().empty());
        } else {
            // The order follows the two calls above, one finding from each; the log lines have to
            // match it.
            EXPECT_EQ(befunde(), (Befunde{{75, "???????"}, {101, "???????"}}));
            EXPECT_EQ(zeilen(),
                      (std::vector<std::string>{std::string(f.zeitraum) + " ist kein g\374ltiger Zeitraum. EC: 75",
                                                std::string(f.zeitraum) + " ist kein g\374ltiger Zeitraum. EC: 101"}));
        }
    }
    // Taking the expected text from the table ties the finding to code 75, so a reworded message
    // needs no change here.
    vuko::io::checks::errors::ErrorMessages texte;
    checks.istGueltigerZeitraum_Steuerfall("13");
    EXPECT_EQ(ergebnis.befunde().back().meldung, texte.getErrorMessage(75));
}

TEST_F(FormaleChecksAnmstTest, TaxOfficeAgainstTaxNumber) {
    // The first four characters of the tax number are compared as a number: "2166012345" gives
    // 2166, and "0123" gives 123 because the leading zero has no weight.
    EXPECT_TRUE(checks.finanzamtsNummerEntsprichtSteuernummer("2166012345", 2166));
    EXPECT_TRUE(checks.finanzamtsNummerEntsprichtSteuernummer("0123", 123));
    EXPECT_TRUE(ergebnis.befunde().empty());
    // Fails although the digits agree, because the tax number has fewer than four characters.
    EXPECT_FALSE(checks.finanzamtsNummerEntsprichtSteuernummer("216", 216));
    EXPECT_FALSE(checks.finanzamtsNummerEntsprichtSteuernummer("2167012345", 2166));
    EXPECT_EQ(befunde(), (Befunde{{80, "???????"}, {80, "???????"}}));
    EXPECT_EQ(zeilen().back(),
              "Finanzamtsnummer entspricht nicht der Steuernummer. StNr:2167012345 BuFaNr: 2166 EC: 80");
}

TEST_F(FormaleChecksAnmstTest, DataKindAgainstArt) {
    struct Fall {
        const char* datenart;
        const char* art;
        bool gueltig;
        bool befund;
    };
    // Two kinds of failure: UStVA paired with LStA, either way round, is reported as 150, while
    // other mismatches only return false. Letter case counts, so "ustva" does not match "UStVA".
    const Fall faelle[] = {{"UStVA", "LStA", false, true},
                           {"LStA", "UStVA", false, true},
                           {"ESt", "USt", false, false},
                           {"UStVA", "UStVA", true, false},
                           {"ustva", "UStVA", false, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.datenart) + "/" + f.art);
        ergebnis.reset();
        vuko::standin::clearLogRecords();
        EXPECT_EQ(checks.falscheDatenart(f.datenart, f.art), f.gueltig);
        EXPECT_EQ(befunde(), (f.befund ? Befunde{{150, "???????"}} : Befunde{}));
        const auto records = vuko::standin::logRecordsOf("vuko.io.checks");
        if (f.gueltig) {
            EXPECT_TRUE(records.empty());
        } else {
            // A mismatch is logged as an error even when it produces no finding, so the log tells
            // more here than the collector.
            ASSERT_EQ(records.size(), 1u);
            EXPECT_EQ(records[0].level, Level::Error);
            EXPECT_EQ(records[0].text, std::string(f.datenart) + " entspricht nicht " + f.art + " EC: 150");
        }
    }
    // The last row of the loop leaves the collector empty, so this call has to supply the finding
    // that back() reads.
    checks.falscheDatenart("UStVA", "LStA");
    EXPECT_EQ(ergebnis.befunde().back().meldung,
              "Die im Attribut 'art' des Elements 'Anmeldungssteuern' angegebene Anmeldesteuerart passt nicht "
              "zur Datenart im Transferheader.");
}

TEST_F(FormaleChecksAnmstTest, DataKindAgainstCaseKind) {
    struct Fall {
        const char* datenart;
        int unterfallart;
        bool gueltig;
    };
    // The case kind must fit the data kind: 58 is right for UStVA and wrong for LStA, which takes
    // 64. "USt" is not restricted and passes with 1.
    const Fall faelle[] = {{"UStVA", 57, false}, {"UStVA", 58, true}, {"LStA", 64, true},
                           {"LStA", 58, false},  {"USt", 1, true},    {"", 0, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.datenart) + " " + std::to_string(f.unterfallart));
        ergebnis.reset();
        vuko::standin::clearLogRecords();
        EXPECT_EQ(checks.falscheUnterfallart(f.datenart, f.unterfallart), f.gueltig);
        EXPECT_EQ(befunde(), (f.gueltig ? Befunde{} : Befunde{{140, "???????"}}));
        if (!f.gueltig) {
            EXPECT_EQ(zeilen(), (std::vector<std::string>{std::to_string(f.unterfallart) + " entspricht nicht " +
                                                          f.datenart + " EC: 140 RC: false"}));
        }
    }
}

TEST_F(FormaleChecksAnmstTest, TaxNumber) {
    EXPECT_TRUE(checks.istGueltigeSteuernummer("2166012345"));
    EXPECT_TRUE(ergebnis.befunde().empty());
    vuko::standin::clearLogRecords();
    EXPECT_FALSE(checks.istGueltigeSteuernummer("12ab"));
    EXPECT_EQ(befunde(), (Befunde{{18, "???????"}}));
    // Two blanks stand before "EC" in this line, unlike in most of the others, and the comparison
    // is exact.
    EXPECT_EQ(zeilen().back(), "12ab hat ein ung\374ltiges Format.  EC: 18");
}

TEST_F(FormaleChecksAnmstTest, TaxOfficeForCaseKind) {
    // Offices are registered under a four-character key, while the check takes an int. 1234 knows
    // only case kind 10, 9999 is registered without any, and 2166 has both 58 and 10.
    vuko::standin::setBufaArten("1234", {10});
    vuko::standin::setBufaArten("9999", {});
    vuko::standin::setBufaArten("2166", {58, 10});
    struct Fall {
        int bufa;
        int unterfallart;
        bool gueltig;
        long code;
    };
    // 93 means the office has case kinds but not the requested one: 1234 fails with 58 and passes
    // with 10. 94 means there are none to compare, either because the list is empty (9999) or
    // because the office was never registered (99).
    for (const Fall& f : {Fall{2166, 58, true, 0}, Fall{1234, 58, false, 93}, Fall{9999, 58, false, 94},
                          Fall{1234, 10, true, 0}, Fall{99, 58, false, 94}}) {
        SCOPED_TRACE(f.bufa);
        ergebnis.reset();
        EXPECT_EQ(checks.pruefeBufaNummer(f.bufa, f.unterfallart), f.gueltig);
        EXPECT_EQ(befunde(), (f.gueltig ? Befunde{} : Befunde{{f.code, "???????"}}));
    }
}

TEST_F(FormaleChecksAnmstTest, NumericAndNonEmptyInputs) {
    // The number passed in is the code to report on failure. A text of the caller's own replaces
    // the table text, as with "eigener Text" for code 8, while the failures for 49 and 21 carry
    // the text from the table.
    EXPECT_TRUE(checks.istNumerisch("12345", 49, ""));
    EXPECT_TRUE(checks.istNumerisch("12345"));
    EXPECT_FALSE(checks.istNumerisch("12a45", 49, ""));
    EXPECT_FALSE(checks.istNumerisch("x", 8, "eigener Text"));
    // A single blank counts as content; the value is not trimmed first.
    EXPECT_TRUE(checks.eingabeIstNichtLeer(" ", 21, ""));
    EXPECT_FALSE(checks.eingabeIstNichtLeer("", 21, ""));
    EXPECT_TRUE(checks.kennzahlIstNumerisch("81"));
    EXPECT_FALSE(checks.kennzahlIstNumerisch("8a"));
    // Eight calls, four of them failing. The collector is not reset in between, so the list also
    // shows that passing calls add nothing.
    EXPECT_EQ(befunde(), (Befunde{{49, "???????"}, {8, "???????"}, {21, "???????"}, {35, "???????"}}));
    vuko::io::checks::errors::ErrorMessages texte;
    EXPECT_EQ(ergebnis.befunde()[0].meldung, texte.getErrorMessage(49));
    EXPECT_EQ(ergebnis.befunde()[1].meldung, "eigener Text");
    EXPECT_EQ(ergebnis.befunde()[2].meldung, texte.getErrorMessage(21));
    EXPECT_EQ(zeilen(),
              (std::vector<std::string>{"12a45 ist nicht Numerisch. EC: 49", "x ist nicht Numerisch. EC: 8",
                                        "Eingabe ist leer.  EC: 21", " Kennzahl ist nicht numerisch. 8a EC: 35"}));
}

TEST_F(FormaleChecksAnmstTest, AddressDigits) {
    EXPECT_TRUE(checks.numerischeAdressdaten("12345", "BERATER_PLZ"));
    EXPECT_FALSE(checks.numerischeAdressdaten("1234a", "BERATER_PLZ"));
    EXPECT_EQ(befunde(), (Befunde{{110, "BERATER_PLZ"}}));
    // The field name appears three times: as the name of the finding, in the first placeholder of
    // message 110, and in the log line. NUMERISCH fills the second placeholder.
    EXPECT_EQ(ergebnis.befunde()[0].meldung,
              "Fehler in Satz4: Das Feld BERATER_PLZ entspricht nicht dem erwarteten Format(NUMERISCH).");
    EXPECT_EQ(zeilen(), (std::vector<std::string>{"BERATER_PLZ(1234a) ist nicht numerisch. EC: 110"}));
}

TEST_F(FormaleChecksAnmstTest, ReportsAlwaysFail) {
    // These methods do not examine anything; they record the finding and return false. That is why
    // "12.50" is reported just like "12,50", although it has a decimal point.
    EXPECT_FALSE(checks.reportDoppelteKennzahl("Kz81"));
    EXPECT_FALSE(checks.reportFalschenDezimaltrenner("Kz83", "12,50"));
    EXPECT_FALSE(checks.reportFalschenDezimaltrenner("Kz83", "12.50"));
    EXPECT_EQ(befunde(), (Befunde{{10, "Kz81"}, {120, "Kz83"}, {120, "Kz83"}}));
    EXPECT_EQ(ergebnis.befunde()[0].meldung, "Kennzahl doppelt vorhanden ");
    EXPECT_EQ(ergebnis.befunde()[1].meldung,
              "Als gueltiger Wert ist ein Eurobetrag mit Dezimalpunkt und 2 Nachkommastellen (als Centbetrag) "
              "anzugeben.");
    EXPECT_EQ(zeilen()[0], "Kennzahl Kz81 Doppelt vorhanden. EC: 10");
    EXPECT_EQ(zeilen()[1],
              "Kennzahl Kz83: Als gueltiger Wert ist ein Eurobetrag mit Dezimalpunkt und 2 Nachkommastellen (als "
              "Centbetrag) anzugeben. EC: 120");
}

TEST_F(FormaleChecksAnmstTest, ControlCharactersInFieldValuesWriteAProtocolRecordAtAnyLevel) {
    Logger* logger = Logger::getInstance("vuko.io.checks");
    // With debug, info and error all off, the records expected below can only come from the
    // protocol level, which these switches do not silence.
    vuko::standin::setDebugEnabled(*logger, false);
    vuko::standin::setInfoEnabled(*logger, false);
    vuko::standin::setErrorEnabled(*logger, false);
    // Here true means that no control character was found and false that there is one. The byte
    // \374 passes, so bytes above 127 are not treated as control characters as such.
    EXPECT_TRUE(checks.enthaeltSteuerzeichen("12,50 \374", "Kz81", "Kz81"));
    EXPECT_TRUE(vuko::standin::logRecordsOf("vuko.io.checks").empty());
    struct Fall {
        std::string wert;
        std::string fund;
    };
    // Positions count from 0, and the number at the end is the character code: in "1\t2" the tab
    // stands at 1 and has code 9. Line feed and carriage return are forbidden as well.
    const Fall faelle[] = {
        {"1\t2", "An der Stelle 1 ist das verbotene Eingabezeichen '\t' Intwert: 9"},
        {"12\n", "An der Stelle 2 ist das verbotene Eingabezeichen '\n' Intwert: 10"},
        {"\r", "An der Stelle 0 ist das verbotene Eingabezeichen '\r' Intwert: 13"},
        {"a\x1b", "An der Stelle 1 ist das verbotene Eingabezeichen '\x1b' Intwert: 27"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fund);
        ergebnis.reset();
        vuko::standin::clearLogRecords();
        // The two names go to different places: "Kz81" is the element named in the log record, and
        // "Name81" is the name of the finding.
        EXPECT_FALSE(checks.enthaeltSteuerzeichen(f.wert, "Kz81", "Name81"));
        EXPECT_EQ(befunde(), (Befunde{{130, "Name81"}}));
        // This is the Kennzahl table's text for 130, spelled "ungueltige"; the error table has the
        // same sentence with the byte \374.
        EXPECT_EQ(ergebnis.befunde()[0].meldung, "Eingangsdatensatz enthaelt ungueltige Sonder- bzw. Steuerzeichen");
        const auto records = vuko::standin::logRecordsOf("vuko.io.checks");
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].level, Level::Protocol);
        // The sentence is in the context and the text stays empty, so zeilen() would not show it.
        EXPECT_EQ(records[0].context,
                  "Im Element Kz81 sind ung\374ltige Sonder- bzw. Steuerzeichen enthalten. " + f.fund);
        EXPECT_EQ(records[0].number, 99);
        EXPECT_EQ(records[0].text, "");
        EXPECT_EQ(records[0].code, 99);
    }
}

// A subclass that changes the scan or its table decides for values without a control
// character too: the check of a field value asks it, as it asks the library's own scan.
TEST_F(FormaleChecksAnmstTest, ControlCharacterCheckOfAValueAsksASubclassThatChangesTheScanOrTheTable) {
    // Forwards to the base scan and only counts, so its results equal those of the library and
    // gefragt proves that the override was really called.
    class StrengererScan : public FormaleChecksAnmst {
    public:
        using FormaleChecksAnmst::containsSteuerzeichen;
        using FormaleChecksAnmst::FormaleChecksAnmst;
        bool containsSteuerzeichen(const std::string& text, unsigned long& position, unsigned long length,
                                   const std::vector<bool>& table, std::string& found) override {
            ++gefragt;
            return FormaleChecksAnmst::containsSteuerzeichen(text, position, length, table, found);
        }
        int gefragt = 0;
    };
    // Swaps the table and keeps the scan. Only 'x' is forbidden, so a tab has to pass here.
    class StrengereTabelle : public FormaleChecksAnmst {
    public:
        using FormaleChecksAnmst::FormaleChecksAnmst;
        const std::vector<bool>& getSteuerzeichenListeMitNewline() const override {
            // Built once and kept, because the method returns a reference that must stay valid
            // after the call. The 256 entries cover every byte value, with the character code as
            // index.
            static const std::vector<bool> tabelle = [] {
                std::vector<bool> t(256, false);
                t['x'] = true;
                return t;
            }();
            return tabelle;
        }
    };
    StrengererScan scan(&ergebnis);
    EXPECT_TRUE(scan.enthaeltSteuerzeichen("12,50", "Kz81", "Kz81"));
    // The value is clean and the override was still asked. A shortcut that answers for clean
    // values without the virtual call would leave this at 0.
    EXPECT_EQ(1, scan.gefragt);
    // The gap in this literal is a real tab character, not a blank; an editor that converts tabs
    // would turn the expected result around.
    EXPECT_FALSE(scan.enthaeltSteuerzeichen("12	50", "Kz81", "Kz81"));
    EXPECT_EQ(2, scan.gefragt);
    // Both objects report to the same collector, which still holds the finding for the tab.
    ergebnis.reset();
    StrengereTabelle tabelle(&ergebnis);
    EXPECT_FALSE(tabelle.enthaeltSteuerzeichen("0x50", "Kz81", "Name81"));
    EXPECT_EQ(befunde(), (Befunde{{130, "Name81"}}));
    EXPECT_TRUE(tabelle.enthaeltSteuerzeichen("12	50", "Kz81", "Name81"));
}

TEST_F(FormaleChecksAnmstTest, WithoutCollectorTheChecksStillDecide) {
    // Built without a collector, so a failing check has nowhere to report to and must still return
    // its verdict.
    FormaleChecksAnmst ohne;
    EXPECT_FALSE(ohne.istGueltigerZeitraum_Steuerfall("13"));
    EXPECT_FALSE(ohne.reportDoppelteKennzahl("Kz81"));
    EXPECT_FALSE(ohne.enthaeltSteuerzeichen("\t", "e", "n"));
    EXPECT_TRUE(ohne.istGueltigerZeitraum("44"));
    EXPECT_FALSE(ohne.isAbstract());
    // The collector of the fixture was never connected to ohne and therefore stays empty.
    EXPECT_TRUE(ergebnis.befunde().empty());
}

TEST(FormaleChecksAnmstOhneLoggerTest, NoLoggerNoRecordButStillAFinding) {
    vuko::standin::resetLoggers();
    // Set before checks is built, so neither the constructor nor the calls can obtain this logger.
    vuko::standin::setLoggerUnavailable("vuko.io.checks", true);
    AufzeichnendesPruefErgebnis ergebnis;
    FormaleChecksAnmst checks(&ergebnis);
    EXPECT_FALSE(checks.enthaeltSteuerzeichen("\t", "e", "n"));
    EXPECT_FALSE(checks.falscheDatenart("UStVA", "LStA"));
    EXPECT_FALSE(checks.kennzahl09_Format("1*2"));
    // One finding for each call: 130 for the tab, 150 for the data kinds and 150 for the single
    // separator in "1*2". Reporting must not depend on having a logger.
    EXPECT_EQ(ergebnis.befunde().size(), 3u);
    vuko::standin::resetLoggers();
    EXPECT_TRUE(vuko::standin::logRecords().empty());
}

}  // namespace
