#include "vukoxml/IoUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vocabulary/RecordingAnmeldeFall.h"
#include "vukobasis/standin/StandIn.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"

using vuko::logger::Level;
using vuko::logger::Logger;
using vuko::xml::convertKennzahlWert;
using vuko::xml::ignoriereKennzahl;
using vuko::xml::storeKennzahl09AsBerater;

namespace {

// One row of the conversion table: input, format letter and the text expected both as the result
// and in the changed argument.
struct KonvertFall {
    const char* wert;
    const char* format;
    const char* erwartet;
};

TEST(ConvertKennzahlWertTest, RemovesSeparatorsAndSignsByFormat) {
    const KonvertFall faelle[] = {
        {"1.234,56", "B", "123456"},
        {"-1.234,56", "B", "123456"},
        {"-1.234,56", "R", "-123456"},
        {"-1.234,56", "X", "-1.234,56"},
        {"-1.234,56", "", "-1.234,56"},
        {"-1.234,56", "b", "-1.234,56"},
        {"-1.234,56", "BB", "-1.234,56"},
        {",", "B", ","},
        {"-", "B", ""},
        {"-", "R", "-"},
        {"", "B", ""},
        {"1-2-3", "B", "123"},
        {"1.2,3-4", "%", "123-4"},
        {"1.2,3-4", "S", "123-4"},
        {"1.2,3-4", "P", "123-4"},
        {"1.2,3-4", "L", "1234"},
        {"1.2,3-4", "T", "1234"},
        {"1.2,3-4", "E", "1234"},
        {"1.2,3-4", "D", "1234"},
        {"1.2,3-4", "Z", "1234"},
        {"1.2,3-4", "R", "123-4"},
        {"1.2,3-4", "A", "1.2,3-4"},
        {"..", "B", ""},
    };
    for (const KonvertFall& f : faelle) {
        std::string wert = f.wert;
        const std::string result = convertKennzahlWert(wert, f.format);
        EXPECT_EQ(result, f.erwartet) << "'" << f.wert << "' format '" << f.format << "'";
        EXPECT_EQ(wert, f.erwartet) << "value changed in place: '" << f.wert << "'";
    }
}

// The year alone decides: 2006 is the last year that is kept, 2007 the first that is ignored. An
// empty Kennzahl, year 0 and a negative year follow the same comparison.
TEST(IgnoriereKennzahlTest, TrueExactlyAfter2006) {
    EXPECT_FALSE(ignoriereKennzahl("10", 2006));
    EXPECT_TRUE(ignoriereKennzahl("10", 2007));
    EXPECT_FALSE(ignoriereKennzahl("", 2006));
    EXPECT_TRUE(ignoriereKennzahl("", 2007));
    EXPECT_FALSE(ignoriereKennzahl("Kz81", -2007));
    EXPECT_TRUE(ignoriereKennzahl("Kz81", 2030));
    EXPECT_FALSE(ignoriereKennzahl("Kz81", 0));
}

// Expected fields after storing Kennzahl 09; "<none>" means not written.
struct Kz09Fall {
    // Label of the row, printed when one of its checks fails.
    const char* name;
    const char* text;
    const char* nachname;
    const char* bezeichnung;
    const char* telefon;
    const char* mandant;
};

class StoreKennzahl09Test : public ::testing::Test {
protected:
    // Stored values and debug switches would otherwise carry over from one test to the next.
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
    }
};

// The first part is never stored. Parts two and three become name and description, four and five
// are joined to the telephone number ("030" and "1234567" give "0301234567"), and part six is the
// client. An empty part leaves its field unwritten, and parts after the sixth are dropped. With
// four separators the fifth part decides: filled, the adviser fields are written; empty, nothing
// is.
TEST_F(StoreKennzahl09Test, SplitsTheTextIntoAdviserAndClientFields) {
    const Kz09Fall faelle[] = {
        {"six parts", "12345*Nachname*Kanzlei*030*1234567*Mandant GmbH", "Nachname", "Kanzlei", "0301234567",
         "Mandant GmbH"},
        {"five parts", "12345*Nachname*Kanzlei*030*1234567", "Nachname", "Kanzlei", "0301234567", "<none>"},
        {"five parts and a separator", "12345*Nachname*Kanzlei*030*1234567*", "Nachname", "Kanzlei", "0301234567",
         "<none>"},
        {"four parts and a separator", "12345*Nachname*Kanzlei*030*", "<none>", "<none>", "<none>", "<none>"},
        {"four parts", "12345*Nachname*Kanzlei*030", "<none>", "<none>", "<none>", "<none>"},
        {"empty second part", "12345**Kanzlei*030*1234567*Mandant", "<none>", "Kanzlei", "0301234567", "Mandant"},
        {"empty third part", "12345*Nachname**030*1234567*Mandant", "Nachname", "<none>", "0301234567", "Mandant"},
        {"empty fourth part", "12345*Nachname*Kanzlei**1234567*Mandant", "Nachname", "Kanzlei", "1234567", "Mandant"},
        {"empty fifth part", "12345*Nachname*Kanzlei*030**Mandant", "Nachname", "Kanzlei", "030", "Mandant"},
        {"no telephone", "12345*Nachname*Kanzlei***Mandant", "Nachname", "Kanzlei", "<none>", "Mandant"},
        {"more than six parts", "12345*N*B*1*2*M*X*Y", "N", "B", "12", "M"},
        {"only separators", "*****", "<none>", "<none>", "<none>", "<none>"},
        {"empty text", "", "<none>", "<none>", "<none>", "<none>"},
        {"no separator", "12345 Nachname Kanzlei", "<none>", "<none>", "<none>", "<none>"},
    };
    for (const Kz09Fall& f : faelle) {
        // Each row needs a new case, because adviser values left by an earlier row would block the
        // next write.
        RecordingAnmeldeFall fall;
        storeKennzahl09AsBerater(f.text, fall);
        EXPECT_EQ(fall.wertVon("BERATER_NACHNAME"), f.nachname) << f.name;
        EXPECT_EQ(fall.wertVon("BERATER_BEZEICHNUNG"), f.bezeichnung) << f.name;
        EXPECT_EQ(fall.wertVon("BERATER_TELEFON"), f.telefon) << f.name;
        EXPECT_EQ(fall.wertVon("MANDANT_NAME"), f.mandant) << f.name;
        // wertVon looks only at index 0 with 1 and 1, so this loop also catches writes made under
        // another key.
        for (const auto& c : fall.nur("set")) {
            EXPECT_EQ(c.index, 0) << f.name << " " << c.name;
            EXPECT_EQ(c.mzi, 1) << f.name << " " << c.name;
            EXPECT_EQ(c.lfdNr, 1) << f.name << " " << c.name;
        }
    }
}

// Long texts (640 KB) give what their first six parts give.
TEST_F(StoreKennzahl09Test, LongTextsUseTheirFirstSixParts) {
    // Both texts must outlive the table below, since one row keeps a pointer from lang.c_str() as
    // its expected client name.
    const std::string viele(640 * 1024, '*');
    const std::string lang(640 * 1024, 'x');
    struct Fall {
        const char* name;
        std::string text;
        const char* nachname;
        const char* mandant;
    };
    const Fall faelle[] = {
        {"separators behind six parts", "12345*N*B*0*9*M" + viele, "N", "M"},
        {"long parts behind six parts", "12345*N*B*0*9*M" + viele + lang, "N", "M"},
        {"long sixth part", "12345*N*B*0*9*" + lang, "N", lang.c_str()},
        {"only separators", viele, "<none>", "<none>"},
        {"no separator", lang, "<none>", "<none>"},
    };
    for (const Fall& f : faelle) {
        RecordingAnmeldeFall fall;
        storeKennzahl09AsBerater(f.text, fall);
        EXPECT_EQ(fall.wertVon("BERATER_NACHNAME"), f.nachname) << f.name;
        EXPECT_EQ(fall.wertVon("MANDANT_NAME"), f.mandant) << f.name;
    }
}

// Stronger than finding no values: the recording must be empty, so the case is not even asked
// whether it holds adviser fields. The texts here have at most four filled parts; a text with five
// already writes the adviser fields, as the table test shows.
TEST_F(StoreKennzahl09Test, TextsWithFewerThanSixPartsDoNotTouchTheCase) {
    for (const char* text : {"", "12345", "12345*Nachname*Kanzlei*030*", "a*b*c"}) {
        RecordingAnmeldeFall fall;
        storeKennzahl09AsBerater(text, fall);
        EXPECT_TRUE(fall.aufzeichnung().empty()) << text;
    }
}

TEST_F(StoreKennzahl09Test, AsksTheAdviserKeysThenWritesWithFlagZeroAndTheClientWithFlagOne) {
    RecordingAnmeldeFall fall;
    storeKennzahl09AsBerater("12345*Nachname*Kanzlei*030*1234567*Mandant GmbH", fall);
    const auto calls = fall.aufzeichnung();
    // Stops the test on a wrong count, because the loop below indexes the eight-entry arrays with
    // the size of calls.
    ASSERT_EQ(calls.size(), 8u);
    const char* const ops[] = {"hat", "hat", "hat", "set", "set", "set", "get", "set"};
    const char* const names[] = {"BERATER_NACHNAME",    "BERATER_BEZEICHNUNG", "BERATER_TELEFON", "BERATER_NACHNAME",
                                 "BERATER_BEZEICHNUNG", "BERATER_TELEFON",     "MANDANT_NAME",    "MANDANT_NAME"};
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].operation, ops[i]) << i;
        EXPECT_EQ(calls[i].name, names[i]) << i;
        EXPECT_EQ(calls[i].mzi, 1) << i;
        EXPECT_EQ(calls[i].lfdNr, 1) << i;
        // Only "hat" is checked for its index here. "get" takes no index and the recorder enters 0
        // for it, and the index of "set" is covered by the table test.
        if (calls[i].operation == "hat") {
            EXPECT_EQ(calls[i].index, 0) << i;
        }
    }
    // Entries 3 to 5 are the adviser writes and entry 7 is the client write; entry 6 is the "get"
    // that looks for an existing client name.
    EXPECT_EQ(calls[3].flag, 0);
    EXPECT_EQ(calls[4].flag, 0);
    EXPECT_EQ(calls[5].flag, 0);
    EXPECT_EQ(calls[7].flag, 1);
}

// The three adviser fields are treated as one group: a value in one of them blocks all three, so
// old and new adviser data are never mixed. The client name is decided separately and is still
// written.
TEST_F(StoreKennzahl09Test, AnyAdviserValueInTheCaseKeepsAllAdviserFieldsUnwritten) {
    for (const char* vorhanden : {"BERATER_NACHNAME", "BERATER_BEZEICHNUNG", "BERATER_TELEFON"}) {
        RecordingAnmeldeFall fall;
        fall.vorbelegen(vorhanden, "alt");
        storeKennzahl09AsBerater("12345*Nachname*Kanzlei*030*1234567*Mandant GmbH", fall);
        for (const char* feld : {"BERATER_NACHNAME", "BERATER_BEZEICHNUNG", "BERATER_TELEFON"}) {
            EXPECT_EQ(fall.wertVon(feld), std::string(feld) == vorhanden ? "alt" : "<none>") << vorhanden;
        }
        EXPECT_EQ(fall.wertVon("MANDANT_NAME"), "Mandant GmbH") << vorhanden;
        // The pre-filled value is not recorded, so the single "set" is the client name.
        EXPECT_TRUE(fall.nur("set").size() == 1u) << vorhanden;
    }

    // The search stops at the first key that holds a value.
    RecordingAnmeldeFall fall;
    fall.vorbelegen("BERATER_NACHNAME", "alt");
    storeKennzahl09AsBerater("12345*Nachname*Kanzlei*030*1234567*Mandant GmbH", fall);
    EXPECT_EQ(fall.nur("hat").size(), 1u);
}

// For the client an empty stored text counts as missing, so it is overwritten. In the second case
// "Alt AG" stays, yet the adviser fields are still written.
TEST_F(StoreKennzahl09Test, AnEmptyClientNameIsReplacedAndAFilledOneKept) {
    RecordingAnmeldeFall leer;
    leer.vorbelegen("MANDANT_NAME", "");
    storeKennzahl09AsBerater("12345*Nachname*Kanzlei*030*1234567*Mandant GmbH", leer);
    EXPECT_EQ(leer.wertVon("MANDANT_NAME"), "Mandant GmbH");

    RecordingAnmeldeFall voll;
    voll.vorbelegen("MANDANT_NAME", "Alt AG");
    storeKennzahl09AsBerater("12345*Nachname*Kanzlei*030*1234567*Mandant GmbH", voll);
    EXPECT_EQ(voll.wertVon("MANDANT_NAME"), "Alt AG");
    EXPECT_EQ(voll.wertVon("BERATER_NACHNAME"), "Nachname");
}

TEST_F(StoreKennzahl09Test, WritesItsDebugLinesWhenDebugIsOn) {
    vuko::standin::setAllDebugEnabled(true);
    RecordingAnmeldeFall fall;
    // Cleared after the case is built, so that only lines from the call itself are compared.
    vuko::standin::clearLogRecords();
    storeKennzahl09AsBerater("1*N*B*0*9*M", fall);
    std::vector<std::string> texts;
    for (const auto& r : vuko::standin::logRecordsOf("vuko.xml.utils")) {
        EXPECT_EQ(r.level, Level::Debug);
        texts.push_back(r.text);
    }
    // Each of the six parts gives two lines, the state of the split and the part found, followed
    // by one line for each field written. Left is the part just taken and Right the rest still to
    // be split. The telephone parts are logged with a blank between them, '0 9', but stored as
    // "09".
    const std::vector<std::string> erwartet = {
        "Data: '1*N*B*0*9*M' Left: '' Right: ''",
        "'1' gefunden.",
        "Data: 'N*B*0*9*M' Left: '1' Right: 'N*B*0*9*M'",
        "'N' gefunden.",
        "Data: 'B*0*9*M' Left: 'N' Right: 'B*0*9*M'",
        "'B' gefunden.",
        "Data: '0*9*M' Left: 'B' Right: '0*9*M'",
        "'0' gefunden.",
        "Data: '9*M' Left: '0' Right: '9*M'",
        "'9' gefunden.",
        "Data: 'M' Left: '9' Right: 'M'",
        "'M' gefunden.",
        "BERATER_NACHNAME: 'N' ",
        "BERATER_BEZEICHNUNG: 'B' ",
        "BERATER_TELEFON: '0 9' ",
        "MANDANT_NAME: 'M' ",
    };
    EXPECT_EQ(texts, erwartet);

    vuko::standin::setAllDebugEnabled(false);
    vuko::standin::clearLogRecords();
    // Same text with debug off: no line may appear, and the stored telephone number shows that the
    // work does not depend on logging.
    RecordingAnmeldeFall stumm;
    storeKennzahl09AsBerater("1*N*B*0*9*M", stumm);
    EXPECT_TRUE(vuko::standin::logRecordsOf("vuko.xml.utils").empty());
    EXPECT_EQ(stumm.wertVon("BERATER_TELEFON"), "09");
}

}  // namespace
