#include "vukobasis/Veranlagungszeitraum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vukoxml/InvalidFormatException.h"

namespace {

// One table row: the first two members are the input, the other six the expected fields. wert is
// also the expected text, since the object keeps its input unchanged even when parsing fails.
struct Erwartung {
    const char* wert;
    const char* format;
    int art;
    int jahr;
    int zeitraum;
    int tag;
    int quartal;
    int ungueltig;
};

// EXPECT rather than ASSERT, so that one wrong field does not hide the others of the same row.
void pruefe(const Veranlagungszeitraum& vz, const Erwartung& e) {
    EXPECT_EQ(vz.art, e.art);
    EXPECT_EQ(vz.jahr, e.jahr);
    EXPECT_EQ(vz.zeitraum, e.zeitraum);
    EXPECT_EQ(vz.tag, e.tag);
    EXPECT_EQ(vz.quartal, e.quartal);
    EXPECT_EQ(vz.ungueltig, e.ungueltig);
    EXPECT_EQ(vz.text, e.wert);
}

// A default object differs from a failed one: kind 5 and ungueltig 0 here, against kind -1 and
// ungueltig 1 after a failed parse.
TEST(VeranlagungszeitraumTest, DefaultHasNoPeriod) {
    const Veranlagungszeitraum vz;
    EXPECT_EQ(vz.art, 5);
    EXPECT_EQ(vz.jahr, 0);
    EXPECT_EQ(vz.zeitraum, 0);
    EXPECT_EQ(vz.tag, 0);
    EXPECT_EQ(vz.quartal, -1);
    EXPECT_EQ(vz.text, "");
    EXPECT_EQ(vz.ungueltig, 0);
    EXPECT_FALSE(vz.isUngueltig());
}

// Completion of short years: below 1000, 98 and 99 get 1900 added and the others 2000, so "97"
// gives 2097 and "999" gives 2999. It follows a successful parse only: "20a2" leaves 20, not 2020.
// Two empty strings fit each other, and the unread year 0 becomes 2000.
TEST(VeranlagungszeitraumTest, TextConstructorTable) {
    // A month's quarter is 41 + (period - 1) / 3: 5 gives 41 + 1 = 42, and 99 gives 41 + 32 = 73.
    // Month 0 gives -1 / 3 = 0 and so 41. Periods 41 to 44 are quarters already, and 51 to 54 map
    // to them by subtracting 10. Without a day, periods 0 and 19 fall back to kind 0 with quarter
    // -1.
    const std::vector<Erwartung> tabelle = {
        // years and their completion
        {"2012", "YYYY", 0, 2012, 0, 0, -1, 0},
        {"12", "YY", 0, 2012, 0, 0, -1, 0},
        {"98", "YY", 0, 1998, 0, 0, -1, 0},
        {"99", "YY", 0, 1999, 0, 0, -1, 0},
        {"97", "YY", 0, 2097, 0, 0, -1, 0},
        {"00", "YY", 0, 2000, 0, 0, -1, 0},
        {"999", "YYY", 0, 2999, 0, 0, -1, 0},
        {"0098", "YYYY", 0, 1998, 0, 0, -1, 0},
        {"1000", "YYYY", 0, 1000, 0, 0, -1, 0},
        // year and period
        {"201205", "YYYYZZ", 2, 2012, 5, 0, 42, 0},
        {"201201", "YYYYZZ", 2, 2012, 1, 0, 41, 0},
        {"201203", "YYYYZZ", 2, 2012, 3, 0, 41, 0},
        {"201204", "YYYYZZ", 2, 2012, 4, 0, 42, 0},
        {"201209", "YYYYZZ", 2, 2012, 9, 0, 43, 0},
        {"201210", "YYYYZZ", 2, 2012, 10, 0, 44, 0},
        {"201212", "YYYYZZ", 2, 2012, 12, 0, 44, 0},
        {"201241", "YYYYZZ", 3, 2012, 41, 0, 41, 0},
        {"201243", "YYYYZZ", 3, 2012, 43, 0, 43, 0},
        {"201244", "YYYYZZ", 3, 2012, 44, 0, 44, 0},
        {"201251", "YYYYZZ", 6, 2012, 51, 0, 41, 0},
        {"201252", "YYYYZZ", 6, 2012, 52, 0, 42, 0},
        {"201254", "YYYYZZ", 6, 2012, 54, 0, 44, 0},
        {"201219", "YYYYZZ", 0, 2012, 19, 0, -1, 0},
        {"201200", "YYYYZZ", 0, 2012, 0, 0, -1, 0},
        {"201245", "YYYYZZ", 2, 2012, 45, 0, 55, 0},
        {"201299", "YYYYMM", 2, 2012, 99, 0, 73, 0},
        // dates: the quarter comes from the month, the division truncating toward zero
        {"20120315", "YYYYMMTT", 1, 2012, 3, 15, 41, 0},
        {"20121231", "YYYYMMTT", 1, 2012, 12, 31, 44, 0},
        {"20120001", "YYYYMMTT", 1, 2012, 0, 1, 41, 0},
        // separators
        {"2012-05", "YYYY-ZZ", 2, 2012, 5, 0, 42, 0},
        {"2012/05", "YYYY/ZZ", 2, 2012, 5, 0, 42, 0},
        {"2012\\05", "YYYY\\ZZ", 2, 2012, 5, 0, 42, 0},
        {"15.03", "TT-MM", -1, 0, 0, 15, -1, 1},
        // failures keep what was read up to the failing position, kind -1
        {"2012/05", "YYYY-ZZ", -1, 2012, 0, 0, -1, 1},
        {"201", "YYYY", -1, 0, 0, 0, -1, 1},
        {"", "YYYY", -1, 0, 0, 0, -1, 1},
        {"20a2", "YYYY", -1, 20, 0, 0, -1, 1},
        {"201212", "YYYYQQ", -1, 2012, 0, 0, -1, 1},
        {"2012", "YYXY", -1, 20, 0, 0, -1, 1},
        {"+012", "YYYY", -1, 0, 0, 0, -1, 1},
        {" 012", "YYYY", -1, 0, 0, 0, -1, 1},
        {"", "", 0, 2000, 0, 0, -1, 0},
        // more digits than an int holds: invalid at the digit that would not fit
        {"2147483647", "YYYYYYYYYY", 0, 2147483647, 0, 0, -1, 0},
        {"2147483648", "YYYYYYYYYY", -1, 214748364, 0, 0, -1, 1},
        {"20120000000", "YYYYYYYYYYY", -1, 2012000000, 0, 0, -1, 1},
        {"99999999999", "YYYYYYYYYYY", -1, 999999999, 0, 0, -1, 1},
        {"201299999999999", "YYYYZZZZZZZZZZZ", -1, 2012, 999999999, 0, -1, 1},
        {"2012019999999999", "YYYYMMTTTTTTTTTT", -1, 2012, 1, 999999999, -1, 1},
    };
    for (const Erwartung& e : tabelle) {
        SCOPED_TRACE(std::string(e.wert) + " / " + e.format);
        pruefe(Veranlagungszeitraum(std::string(e.wert), e.format), e);
    }
}

// The number is padded with zeros on the left up to the format's length before parsing, but text
// holds the unpadded number.
TEST(VeranlagungszeitraumTest, IntConstructorFormatsToTheFormatLength) {
    const Veranlagungszeitraum vz(2012, "YYYY");
    EXPECT_EQ(vz.text, "2012");
    EXPECT_EQ(vz.jahr, 2012);
    EXPECT_EQ(vz.art, 0);
    EXPECT_EQ(vz.ungueltig, 0);

    const Veranlagungszeitraum kurz(5, "YYYY");  // "0005" -> year 5 -> 2005
    EXPECT_EQ(kurz.text, "5");
    EXPECT_EQ(kurz.jahr, 2005);

    // Six digits fill the format exactly: year 2012, period 5, quarter 41 + 4 / 3 = 42.
    const Veranlagungszeitraum monat(201205, "YYYYZZ");
    EXPECT_EQ(monat.art, 2);
    EXPECT_EQ(monat.quartal, 42);

    // The utility library cuts a longer text from the left: "12345" -> "2345".
    const Veranlagungszeitraum lang(12345, "YYYY");
    EXPECT_EQ(lang.text, "12345");
    EXPECT_EQ(lang.jahr, 2345);

    // Wherever padding leaves the minus sign, it is not a digit, so a negative number ends as an
    // invalid period.
    const Veranlagungszeitraum negativ(-12, "YYYY");
    EXPECT_EQ(negativ.text, "-12");
    EXPECT_EQ(negativ.ungueltig, 1);
    EXPECT_EQ(negativ.art, -1);

    // The number itself fits in length and digits; the letter Q in the format makes the result
    // invalid.
    const Veranlagungszeitraum falsch(2012, "YYQQ");
    EXPECT_EQ(falsch.ungueltig, 1);
}

TEST(VeranlagungszeitraumTest, ParserMessages) {
    struct Fall {
        const char* wert;
        const char* format;
        std::string meldung;
    };
    const std::vector<Fall> faelle = {
        {"201", "YYYY", "Ung\374ltige String L\344nge"},
        {"2012-", "YYYY", "Ung\374ltige String L\344nge"},
        {"20a2", "YYYY", "Zeitraum nicht numerisch."},
        {"2012/05", "YYYY-ZZ",
         "Angegebener Zeitraumstring entspricht nicht dem erwarteten Format. An Position 4 wird das Trennzeichen - "
         "erwartet."},
        {"2012-05", "YYYY/ZZ",
         "Angegebener Zeitraumstring entspricht nicht dem erwarteten Format. An Position 4 wird das Trennzeichen / "
         "erwartet."},
        {"201205-", "YYYYZZ\\",
         "Angegebener Zeitraumstring entspricht nicht dem erwarteten Format. An Position 6 wird das Trennzeichen \\ "
         "erwartet."},
        {"201212", "YYYYQQ", "Ung\374ltige Formatangabe: YYYYQQ Zeichen Q nicht erlaubt in Formatangabe!"},
        // The digit test comes before the letter test.
        {"2012ab", "YYYYQQ", "Zeitraum nicht numerisch."},
        {"20120000000", "YYYYYYYYYYY", "Zeitraum nicht numerisch."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.wert) + " / " + f.format);
        Veranlagungszeitraum vz;
        try {
            vz.parseZeitraum(f.wert, f.format);
            ADD_FAILURE() << "no exception";
        } catch (const vuko::exception::InvalidFormatException& e) {
            EXPECT_EQ(e.getErrorcode(), VUKO_UNGUELTIGES_ZEITRAUMFORMAT);
            EXPECT_EQ(e.getMessage(), f.meldung);
            EXPECT_EQ(std::string(e.what()), f.meldung);
        }
    }
}

TEST(VeranlagungszeitraumTest, ParserExceptionIsTheFamilyBaseException) {
    Veranlagungszeitraum vz;
    try {
        vz.parseZeitraum("x", "Y");
        ADD_FAILURE() << "no exception";
    } catch (const vuko::exception::VukoException& e) {
        // Caught as the base by reference, the object must still have its derived type, so
        // handlers for either class work.
        EXPECT_NE(dynamic_cast<const vuko::exception::InvalidFormatException*>(&e), nullptr);
        // The plain number pins the value behind VUKO_UNGUELTIGES_ZEITRAUMFORMAT; a renumbering
        // would pass the symbolic comparison above but fail here.
        EXPECT_EQ(e.getErrorcode(), 610001002);
    }
}

// A failed period is copied because it carries what is easily lost: the partly read year 20, the
// flag and the original text.
TEST(VeranlagungszeitraumTest, CopiesKeepEveryField) {
    const Veranlagungszeitraum falsch("20a2", "YYYY");
    const Veranlagungszeitraum kopie(falsch);
    EXPECT_EQ(kopie.ungueltig, 1);
    EXPECT_EQ(kopie.art, -1);
    EXPECT_EQ(kopie.jahr, 20);
    EXPECT_EQ(kopie.text, "20a2");
    Veranlagungszeitraum zugewiesen;
    zugewiesen = Veranlagungszeitraum("20120315", "YYYYMMTT");
    EXPECT_EQ(zugewiesen.tag, 15);
    EXPECT_EQ(zugewiesen.art, 1);
}

}  // namespace
