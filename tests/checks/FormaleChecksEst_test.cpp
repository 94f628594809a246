/*
 * Checks the limits, empty-value, length and duplicate-key tests of FormaleChecksEst. Each test
 * calls a check and then compares three effects: the returned bool, the findings in the recording
 * collector and the lines logged under "vuko.io.checks". The collector and the log records gather
 * across calls, so tests that count them per case clear them first. One test builds a second
 * checker without a collector, to show that the results do not depend on one.
 */
#include "vukoxml/FormaleChecksEst.h"

#include <gtest/gtest.h>

#include <string>

#include "vukobasis/FeldSchluessel.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"

namespace {

using vuko::io::checks::est::FormaleChecksEst;
using vuko::logger::Level;
using vuko::logger::Logger;

class FormaleChecksEstTest : public ::testing::Test {
protected:
    // The log records and the info switch belong to loggers found by name and not to the fixture,
    // so one test's switched-off info level would reach the next without this reset.
    void SetUp() override { vuko::standin::resetLoggers(); }

    AufzeichnendesPruefErgebnis ergebnis;
    // Holds the address of ergebnis, which is declared first so that it is built before the
    // checker and destroyed after it.
    FormaleChecksEst checks{&ergebnis};
};

struct Grenzfall {
    const char* pruefung;
    int wert;
    bool gueltig;
    // Only compared for failing cases; the 0 in the valid rows is a filler.
    long ergebnisId;
};

TEST_F(FormaleChecksEstTest, LimitChecksAtTheirBorders) {
    // The arguments are index, name, mzi and vordruckindex; four different values make a mix-up in
    // the finding visible.
    const FeldSchluessel key(3, "0100", 2, 4);
    // Each limit is tried on its last valid value and one step beyond: for checkUSB, 0 and 999999
    // pass while -1 and 1000000 fail with different ids. The upper limits of checkFeldIndex and
    // checkVordruckIndex share id 9984.
    const Grenzfall faelle[] = {
        {"checkUSB", 0, true, 0},
        {"checkUSB", 999999, true, 0},
        {"checkUSB", -1, false, 10075},
        {"checkUSB", 1000000, false, 10076},
        {"checkFeldIndex", 1, true, 0},
        {"checkFeldIndex", 99, true, 0},
        {"checkFeldIndex", 0, false, 9989},
        {"checkFeldIndex", 100, false, 9984},
        {"checkVordruckIndex", 1, true, 0},
        {"checkVordruckIndex", 99999, true, 0},
        {"checkVordruckIndex", 0, false, 9981},
        {"checkVordruckIndex", 100000, false, 9984},
    };
    for (const Grenzfall& f : faelle) {
        SCOPED_TRACE(std::string(f.pruefung) + " " + std::to_string(f.wert));
        ergebnis.reset();
        const std::string p = f.pruefung;
        // A name that matches neither of the first two falls through to checkVordruckIndex, so a
        // new check in the table needs its own branch here.
        const bool ok = p == "checkUSB"         ? checks.checkUSB(key, f.wert)
                        : p == "checkFeldIndex" ? checks.checkFeldIndex(key, f.wert)
                                                : checks.checkVordruckIndex(key, f.wert);
        EXPECT_EQ(ok, f.gueltig);
        if (f.gueltig) {
            EXPECT_TRUE(ergebnis.befunde().empty());
            continue;
        }
        // ASSERT and not EXPECT, because the next line would index an empty list if nothing was
        // recorded.
        ASSERT_EQ(ergebnis.befunde().size(), 1u);
        const auto& b = ergebnis.befunde()[0];
        EXPECT_EQ(b.regel.getNummer(), 1);
        EXPECT_EQ(b.ergebnis.getNummer(), f.ergebnisId);
        EXPECT_EQ(b.index, 3);
        EXPECT_EQ(b.name, "0100");
        EXPECT_EQ(b.vordruckindex, 4);
        EXPECT_EQ(b.mzi, 2);
        EXPECT_EQ(b.meldung, "");
    }
}

TEST_F(FormaleChecksEstTest, LogLinesOfFailingLimitChecks) {
    const FeldSchluessel key(0, "0200", 1, 1);
    vuko::standin::clearLogRecords();
    EXPECT_FALSE(checks.checkUSB(key, -1));
    EXPECT_FALSE(checks.checkFeldIndex(key, 0));
    EXPECT_FALSE(checks.checkVordruckIndex(key, 100000));
    // A passing check logs nothing, so the count below stays at three after four calls.
    EXPECT_TRUE(checks.checkFeldIndex(key, 5));
    const auto records = vuko::standin::logRecordsOf("vuko.io.checks");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].level, Level::Info);
    EXPECT_EQ(records[0].text, "checkUSB: Feld: 0200 Usb: -1");
    EXPECT_EQ(records[1].text, "checkFeldIndex: Feld: 0200 Index: 0");
    EXPECT_EQ(records[2].text, "checkVordruckIndex: Feld: 0200 Vordruckindex: 100000");
    // With info off the check still fails but leaves no line; the result must not hang on the log
    // level.
    vuko::standin::setInfoEnabled(*Logger::getInstance("vuko.io.checks"), false);
    vuko::standin::clearLogRecords();
    EXPECT_FALSE(checks.checkUSB(key, -1));
    EXPECT_TRUE(vuko::standin::logRecordsOf("vuko.io.checks").empty());
}

TEST_F(FormaleChecksEstTest, KeyNumbersAreNormalisedInFindings) {
    for (int index : {-1, 0}) {
        SCOPED_TRACE(index);
        ergebnis.reset();
        // The failing value is the second argument, 0; the key is only reported. Its index of -1
        // or 0 comes out as 0, while mzi and vordruckindex of 0 come out as 1.
        EXPECT_FALSE(checks.checkFeldIndex(FeldSchluessel(index, "0100", 0, 0), 0));
        ASSERT_EQ(ergebnis.befunde().size(), 1u);
        EXPECT_EQ(ergebnis.befunde()[0].index, 0);
        EXPECT_EQ(ergebnis.befunde()[0].vordruckindex, 1);
        EXPECT_EQ(ergebnis.befunde()[0].mzi, 1);
    }
}

TEST_F(FormaleChecksEstTest, CheckLimitsUsesSignedComparisonsAndGivenIds) {
    const FeldSchluessel key(0, "x", 1, 1);
    EXPECT_TRUE(checks.checkLimits(key, -5, -10, 1, -1, 2));
    EXPECT_FALSE(checks.checkLimits(key, -11, -10, 1, -1, 2));
    // This call needs the signed comparison: 0 lies above the upper limit -1 and gives id 2.
    // Compared as unsigned, 0 would be below -10 and give id 1.
    EXPECT_FALSE(checks.checkLimits(key, 0, -10, 1, -1, 2));
    ASSERT_EQ(ergebnis.befunde().size(), 2u);
    EXPECT_EQ(ergebnis.befunde()[0].ergebnis.getNummer(), 1);
    EXPECT_EQ(ergebnis.befunde()[1].ergebnis.getNummer(), 2);
}

TEST_F(FormaleChecksEstTest, WithoutCollectorResultsStayAndNothingIsRecorded) {
    FormaleChecksEst ohne;
    const FeldSchluessel key(0, "0100", 1, 1);
    EXPECT_FALSE(ohne.checkUSB(key, -1));
    EXPECT_TRUE(ohne.checkUSB(key, 1));
    EXPECT_FALSE(ohne.checkNichtAngegeben("", 5));
    EXPECT_FALSE(ohne.checkLaenge(1, 2, 5));
    ohne.reportDoppelteFeldkennung(key);
    EXPECT_FALSE(ohne.isAbstract());
    // The fixture's collector is still empty, so a checker without one does not fall back on
    // another's.
    EXPECT_TRUE(ergebnis.befunde().empty());
}

TEST_F(FormaleChecksEstTest, CheckNichtAngegeben) {
    struct Fall {
        const char* wert;
        bool gueltig;
    };
    // A value of nothing but blanks, tabs and line ends counts as missing, just like the empty
    // string; "0" is a value, and blanks around "a" do no harm.
    for (const Fall& f : {Fall{"", false}, Fall{" \t\r\n ", false}, Fall{"0", true}, Fall{" a ", true}}) {
        SCOPED_TRACE(f.wert);
        ergebnis.reset();
        EXPECT_EQ(checks.checkNichtAngegeben(f.wert, 9990), f.gueltig);
        if (f.gueltig) {
            EXPECT_TRUE(ergebnis.befunde().empty());
        } else {
            ASSERT_EQ(ergebnis.befunde().size(), 1u);
            EXPECT_EQ(ergebnis.befunde()[0].ergebnis.getNummer(), 9990);
            // The check gets no key, so the finding carries the placeholder name and index 0.
            EXPECT_EQ(ergebnis.befunde()[0].name, "???????");
            EXPECT_EQ(ergebnis.befunde()[0].index, 0);
            EXPECT_EQ(ergebnis.befunde()[0].meldung, "");
        }
    }
}

TEST_F(FormaleChecksEstTest, CheckLaenge) {
    EXPECT_TRUE(checks.checkLaenge(8, 8, 18));
    EXPECT_TRUE(ergebnis.befunde().empty());
    EXPECT_FALSE(checks.checkLaenge(7, 8, 18));
    ASSERT_EQ(ergebnis.befunde().size(), 1u);
    EXPECT_EQ(ergebnis.befunde()[0].name, "???????");
    EXPECT_EQ(ergebnis.befunde()[0].ergebnis.getNummer(), 18);
    // No text is passed in; the message comes from the id 18 alone.
    EXPECT_EQ(ergebnis.befunde()[0].meldung, "Fehler in Satz2: Diese Steuernummer kann nicht existieren. ");
}

TEST_F(FormaleChecksEstTest, DuplicateFieldKeyReport) {
    struct Fall {
        FeldSchluessel key;
        int erwarteterIndex;
        std::string meldung;
    };
    // The USB part appears in the message only for a positive index: 5 adds "USB: 5", while 0 and
    // -1 leave it out. An mzi or vordruckindex of 0 is printed as 1.
    const Fall faelle[] = {
        {FeldSchluessel(0, "0100", 0, 2), 0, "Feld: 0100 MZI: 1 Vordruckindex: 2 ist doppelt vorhanden."},
        {FeldSchluessel(-1, "0100", 3, 0), 0, "Feld: 0100 MZI: 3 Vordruckindex: 1 ist doppelt vorhanden."},
        {FeldSchluessel(5, "0100", 0, 2), 5, "Feld: 0100 MZI: 1 Vordruckindex: 2 USB: 5 ist doppelt vorhanden."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung);
        ergebnis.reset();
        vuko::standin::clearLogRecords();
        checks.reportDoppelteFeldkennung(f.key);
        ASSERT_EQ(ergebnis.befunde().size(), 1u);
        const auto& b = ergebnis.befunde()[0];
        EXPECT_EQ(b.regel.getNummer(), 1);
        EXPECT_EQ(b.ergebnis.getNummer(), 9980);
        EXPECT_EQ(b.index, f.erwarteterIndex);
        EXPECT_EQ(b.name, "0100");
        EXPECT_EQ(b.meldung, f.meldung);
        const auto records = vuko::standin::logRecordsOf("vuko.io.checks");
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].level, Level::Error);
        // \374 is the single Latin-1 byte for the u umlaut. An octal escape ends after three
        // digits, whereas a hex escape would take the following "f" as a further digit.
        EXPECT_EQ(records[0].text, "Formale Pr\374fung: " + f.meldung);
    }
}

}  // namespace
