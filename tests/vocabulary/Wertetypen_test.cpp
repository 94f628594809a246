#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vukobasis/FeldSchluessel.h"
#include "vukobasis/PruefErgebnisId.h"
#include "vukobasis/RegelId.h"
#include "vukobasis/SteuerFallId.h"
#include "vukobasis/Unterfallart.h"

namespace {

TEST(UnterfallartTest, Constructors) {
    const Unterfallart leer;
    EXPECT_EQ(leer.code, -99);
    EXPECT_EQ(leer.text, "notset");

    struct Fall {
        const char* text;
        int code;
    };
    for (const Fall& f : {Fall{"10", 10}, Fall{"050", 50}, Fall{"LSTB", -99}, Fall{"MorvexFTDaten", -99}, Fall{"", -99},
                          Fall{"-5", -5}, Fall{" 5", -99}, Fall{"1.5", -99}, Fall{"-99", -99}}) {
        SCOPED_TRACE(f.text);
        const Unterfallart u(f.text);
        EXPECT_EQ(u.code, f.code);
        EXPECT_EQ(u.text, f.text);
    }
    const Unterfallart zahl(50);
    EXPECT_EQ(zahl.code, 50);
    EXPECT_EQ(zahl.text, "50");
    const Unterfallart minus(-99);
    EXPECT_EQ(minus.code, -99);
    EXPECT_EQ(minus.text, "-99");
}

TEST(UnterfallartTest, CompareTable) {
    struct Fall {
        Unterfallart a;
        Unterfallart b;
        int ergebnis;
    };
    const std::vector<Fall> faelle = {
        {Unterfallart("050"), Unterfallart("50"), 0},
        {Unterfallart(58), Unterfallart(57), 1},
        {Unterfallart(57), Unterfallart(58), -1},
        {Unterfallart(10), Unterfallart("10"), 0},
        // one side not numeric: the texts, lower-cased, byte by byte
        {Unterfallart(10), Unterfallart("LSTB"), -1},
        {Unterfallart("LSTB"), Unterfallart(10), 1},
        {Unterfallart("ZMDO"), Unterfallart("zmdo"), 0},
        {Unterfallart("KapEStA"), Unterfallart("KAPESTA"), 0},
        {Unterfallart("Bilanz"), Unterfallart("Bilanz_5_0"), -1},
        {Unterfallart("Bilanz_5_1"), Unterfallart("Bilanz_5_0"), 1},
        {Unterfallart(), Unterfallart("notset"), 0},
        // -99 counts as "not a number": "-99" against "10" as texts
        {Unterfallart(-99), Unterfallart(10), -1},
        {Unterfallart(-99), Unterfallart("-99"), 0},
        {Unterfallart("\344"), Unterfallart("z"), 1},
        {Unterfallart(""), Unterfallart("a"), -1},
    };
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        SCOPED_TRACE(faelle[i].a.text + " vs " + faelle[i].b.text);
        EXPECT_EQ(faelle[i].a.compare(faelle[i].b), faelle[i].ergebnis);
    }
}

TEST(RegelIdTest, Texts) {
    const RegelId eins(1);
    EXPECT_EQ(eins.nummer, 1);
    EXPECT_EQ(eins.text, "1");
    const RegelId minus(-3);
    EXPECT_EQ(minus.text, "-3");
    // An id built from text has number 0, so two such rules can be told apart only by their text.
    const RegelId text(std::string("XML_Schemapruefung"));
    EXPECT_EQ(text.nummer, 0);
    EXPECT_EQ(text.text, "XML_Schemapruefung");
    const PruefErgebnisId id(10180);
    EXPECT_EQ(id.text, "10180");
    EXPECT_EQ(id.nummer, 10180);
    EXPECT_EQ(PruefErgebnisId(0).text, "0");
}

// In the first part 0 and -1 stand for the same value, in either order; other numbers must match
// exactly, so -2 differs from 0 and -1 from 1. The name is case-sensitive, unlike the text
// comparison of Unterfallart.
TEST(FeldSchluesselTest, Equality) {
    struct Fall {
        FeldSchluessel a;
        FeldSchluessel b;
        bool gleich;
    };
    const std::vector<Fall> faelle = {
        {FeldSchluessel(0, "10", 1, 1), FeldSchluessel(0, "10", 1, 1), true},
        {FeldSchluessel(0, "10", 1, 1), FeldSchluessel(-1, "10", 1, 1), true},
        {FeldSchluessel(-1, "10", 1, 1), FeldSchluessel(0, "10", 1, 1), true},
        {FeldSchluessel(0, "10", 1, 1), FeldSchluessel(1, "10", 1, 1), false},
        {FeldSchluessel(-1, "10", 1, 1), FeldSchluessel(1, "10", 1, 1), false},
        {FeldSchluessel(-2, "10", 1, 1), FeldSchluessel(0, "10", 1, 1), false},
        {FeldSchluessel(3, "10", 1, 1), FeldSchluessel(3, "10", 1, 1), true},
        {FeldSchluessel(0, "MANDANT_NAME", 1, 1), FeldSchluessel(0, "mandant_name", 1, 1), false},
        {FeldSchluessel(0, "10", 1, 1), FeldSchluessel(0, "10", 2, 1), false},
        {FeldSchluessel(0, "10", 1, 1), FeldSchluessel(0, "10", 1, 2), false},
        {FeldSchluessel(0, "", 0, 0), FeldSchluessel(-1, "", 0, 0), true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.a.toString() + " vs " + f.b.toString());
        EXPECT_EQ(f.a == f.b, f.gleich);
        // Both operators are checked on each row, so they cannot drift apart.
        EXPECT_EQ(f.a != f.b, !f.gleich);
    }
}

// An override of operator== changes != as well.
class ImmerGleich : public FeldSchluessel {
public:
    // The values do not matter, since the overriding operator ignores them.
    ImmerGleich() : FeldSchluessel(0, "x", 0, 0) {}
    bool operator==(const FeldSchluessel&) const override { return true; }
};

TEST(FeldSchluesselTest, InequalityCallsEqualityVirtually) {
    const ImmerGleich a;
    const FeldSchluessel& basis = a;
    // All four parts differ, so a comparison of the fields would return true. Only a call to the
    // overridden operator== gives false.
    EXPECT_FALSE(basis != FeldSchluessel(5, "y", 6, 7));
}

TEST(FeldSchluesselTest, TextForLogLines) {
    EXPECT_EQ(FeldSchluessel(0, "EmpfaengerTyp", 1, 1).toString(), "FeldSchluessel(0,EmpfaengerTyp,1,1)");
    // The parts are printed as stored: -1 is not turned into 0, so two equal keys can have
    // different texts.
    EXPECT_EQ(FeldSchluessel(-1, "", 0, 0).toString(), "FeldSchluessel(-1,,0,0)");
}

// An empty tax number or id is printed as "na", while an empty case kind or period leaves nothing
// after its "=". Case kind and period appear with their texts, not their parsed numbers.
TEST(SteuerFallIdTest, Text) {
    const SteuerFallId id(SteuerId(SteuerNummer("1234567890123"), "11111111111", ""), Unterfallart(10),
                          Veranlagungszeitraum("2012", "YYYY"));
    EXPECT_EQ(id.toString(), "SteuerFallId: stnr=1234567890123sid1=11111111111 sid2= na ua=10 vz=2012");

    const SteuerFallId leer(SteuerId(SteuerNummer(""), "", ""), Unterfallart(""), Veranlagungszeitraum());
    EXPECT_EQ(leer.toString(), "SteuerFallId: stnr=nasid1=na sid2= na ua= vz=");

    // Built from the number 201205, the period still prints as digits, because that constructor
    // stores the number's text.
    const SteuerFallId alle(SteuerId(SteuerNummer("9198"), "a", "b"), Unterfallart("KapEStA"),
                            Veranlagungszeitraum(201205, "YYYYZZ"));
    EXPECT_EQ(alle.toString(), "SteuerFallId: stnr=9198sid1=a sid2= b ua=KapEStA vz=201205");
}

TEST(SteuerFallIdTest, CopiesKeepTheParts) {
    // The period "20a2" does not parse, yet building the id does not throw; the flag travels
    // inside it and must reach the copy.
    const SteuerFallId id(SteuerId(SteuerNummer("1"), "2", "3"), Unterfallart("57"),
                          Veranlagungszeitraum("20a2", "YYYY"));
    const SteuerFallId kopie(id);
    EXPECT_EQ(kopie.steuerId.steuernummer, "1");
    EXPECT_EQ(kopie.steuerId.id1, "2");
    EXPECT_EQ(kopie.steuerId.id2, "3");
    EXPECT_EQ(kopie.unterfallart.code, 57);
    EXPECT_EQ(kopie.veranlagungszeitraum.ungueltig, 1);
    EXPECT_EQ(kopie.veranlagungszeitraum.text, "20a2");
    EXPECT_EQ(kopie.toString(), id.toString());

    // Three different values, so a copy that mixed up two members would fail.
    const SteuerId sid(SteuerNummer("4711"), "x", "y");
    const SteuerId sidKopie(sid);
    EXPECT_EQ(sidKopie.steuernummer, "4711");
    EXPECT_EQ(sidKopie.id1, "x");
    EXPECT_EQ(sidKopie.id2, "y");
}

}  // namespace
