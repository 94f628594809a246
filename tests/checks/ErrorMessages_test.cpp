/*
 * Pins down the two message tables of ErrorMessages, one for error codes and one for Kennzahl
 * codes, and the lookups and placeholder filling built on them. A derived class opens the
 * protected maps, so a test can watch a lookup change the size of a table as well as read the
 * returned text. The whole content is compared with a fixture file, and some texts are also
 * spelled out literally. Lookups are not read-only: an unknown code leaves an empty entry in that
 * object, which is why the tests that count entries start from a fresh one.
 */
#include "vukoxml/ErrorMessages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/TestPaths.h"

namespace {

using vuko::io::checks::errors::ErrorMessages;

// Gives the tests a view of the two tables.
class OffeneErrorMessages : public ErrorMessages {
public:
    // Returned by reference, so a size read after a lookup includes the entry that lookup added.
    const std::map<int, std::string>& fehler() const { return fehlerTexte; }
    const std::map<int, std::string>& kennzahlen() const { return kennzahlTexte; }
    bool fertig() const { return initialisiert; }
};

// One line per entry: "F <code>\t<text>|" or "K <code>\t<text>|", ISO-8859-15 bytes.
std::string tabellenText(const OffeneErrorMessages& m) {
    // std::map iterates in ascending key order, so the output is stable and the fixture must list
    // its codes ascending, F entries before K entries. The bar makes trailing blanks visible.
    std::string text;
    for (const auto& e : m.fehler()) text += "F " + std::to_string(e.first) + "\t" + e.second + "|\n";
    for (const auto& e : m.kennzahlen()) text += "K " + std::to_string(e.first) + "\t" + e.second + "|\n";
    return text;
}

TEST(ErrorMessagesTest, BothTablesHoldEveryTextByteForByte) {
    const OffeneErrorMessages m;
    EXPECT_TRUE(m.fertig());
    EXPECT_EQ(m.fehler().size(), 114u);
    EXPECT_EQ(m.kennzahlen().size(), 35u);
    EXPECT_EQ(tabellenText(m), vuko_test::readFixture("checks/ErrorMessages.txt"));
}

TEST(ErrorMessagesTest, SpotTextsWithTheirQuirks) {
    ErrorMessages m;
    // Texts are compared exactly as stored, with doubled blanks, trailing blanks and misspellings;
    // tidying a text in the table makes this test or the fixture comparison fail.
    EXPECT_EQ(m.getErrorMessage(0), "");
    EXPECT_EQ(m.getErrorMessage(1),
              "Fehler in Satz1 ist nicht vorhanden bzw. Datensatzaufbau wurde nicht eingehalten. ");
    EXPECT_EQ(m.getErrorMessage(60), "Fehler in Satz2:   Dieses Jahr wird in dieser Version nicht unterstuetzt. ");
    EXPECT_EQ(m.getErrorMessage(74),
              "Fehler in Satz2: Ein Feld 'Laengeschluessel der Kz mit Wert' ist falsch gefuellt'. ");
    // \374 is the single byte 0xFC, the u umlaut in ISO-8859-15. In UTF-8 it would be two bytes
    // and the comparison would fail.
    EXPECT_EQ(m.getErrorMessage(108), "Die angegegebene Version der Uebertragung wird nicht mehr unterst\374tzt.");
    EXPECT_EQ(m.getErrorMessage(130), "Eingangsdatensatz enthaelt ung\374ltige Sonder- bzw. Steuerzeichen");
    // Code 130 exists in both tables with different spelling, so the two lookups are not
    // interchangeable.
    EXPECT_EQ(m.getKennzahlMessage(130), "Eingangsdatensatz enthaelt ungueltige Sonder- bzw. Steuerzeichen");
    EXPECT_EQ(m.getKennzahlMessage(1), "Kennzahl nur gueltig in in BW,BY,BE(ab 1995),HE,NW,RP,SL u. SH(ab 2008)");
    EXPECT_EQ(m.getKennzahlMessage(151), "Kennzahl 09:  Die Laenge der HerstellerId muss 5 Zeichen betragen.");
    EXPECT_EQ(m.getKennzahlMessage(102), m.getKennzahlMessage(103));
    EXPECT_EQ(m.getKennzahlMessage(90), "Plichtkennzahl nicht vorhanden");
}

TEST(ErrorMessagesTest, UnknownCodesGiveAnEmptyTextAndStayInTheTable) {
    OffeneErrorMessages m;
    EXPECT_EQ(m.getErrorMessage(111), "");
    EXPECT_EQ(m.fehler().size(), 115u);
    EXPECT_EQ(m.fehler().count(111), 1u);
    EXPECT_EQ(m.getKennzahlMessage(11), "");
    EXPECT_EQ(m.getKennzahlMessage(12), "");
    EXPECT_EQ(m.kennzahlen().size(), 37u);
    // The formatting call inserts unknown codes too: 114 entries, plus 111, plus 500 make 116.
    EXPECT_EQ(m.getFormattedErrorMessage(500, "x"), "");
    EXPECT_EQ(m.fehler().size(), 116u);
    // A fresh object starts from the full tables again.
    EXPECT_EQ(OffeneErrorMessages().fehler().size(), 114u);
}

TEST(ErrorMessagesTest, InitOverwritesEntries) {
    OffeneErrorMessages m;
    // Adds a 115th entry that init() does not know. It is still counted afterwards, so init()
    // writes over the table without clearing it.
    m.getErrorMessage(111);
    m.init();
    EXPECT_EQ(m.fehler().size(), 115u);
    EXPECT_EQ(m.getErrorMessage(1),
              "Fehler in Satz1 ist nicht vorhanden bzw. Datensatzaufbau wurde nicht eingehalten. ");
}

TEST(ErrorMessagesTest, PlaceholdersAreFilledFirstOccurrenceOnlyInIndexOrder) {
    ErrorMessages m;
    struct Fall {
        const char* name;
        std::string ergebnis;
        std::string erwartet;
    };
    // Placeholders count from %0%. For 110 with "%1%" and "X", the first step turns %0% into %1%,
    // giving two of them; the second step replaces only the first with X, so the other stays. A
    // missing parameter leaves nothing between the brackets, and surplus ones are ignored.
    const Fall faelle[] = {
        {"110 with two parameters", m.getFormattedErrorMessage(110, "PLZ", "NUMERISCH"),
         "Fehler in Satz4: Das Feld PLZ entspricht nicht dem erwarteten Format(NUMERISCH)."},
        {"99 with one parameter", m.getFormattedErrorMessage(99, "12345"),
         "Fehler in Satz4: Die Steuernummer des Satzes 4(12345) stimmt nicht mit der Steuernummer des "
         "vorhergehenden Satz 2() ueberein."},
        {"110 whose first parameter brings in %1%", m.getFormattedErrorMessage(110, "%1%", "X"),
         "Fehler in Satz4: Das Feld X entspricht nicht dem erwarteten Format(%1%)."},
        {"100 with four parameters", m.getFormattedErrorMessage(100, "a", "b", "c", "d"),
         "Fehler in Satz4: Die Laufnummer des Satzes 4(a) stimmt nicht mit der Steuernummer des "
         "vorhergehenden Satz 2(b) ueberein."},
        {"102 with three parameters", m.getFormattedErrorMessage(102, "1", "2", "3"),
         "Fehler in Satz4: Der Zeitraum des Satzes 4(1) stimmt nicht mit dem Zeitraum des vorhergehenden "
         "Satz 2(2) ueberein."},
        {"a text without placeholders", m.getFormattedErrorMessage(18, "x", "y"),
         "Fehler in Satz2: Diese Steuernummer kann nicht existieren. "},
        {"a Kennzahl text", m.getFormattedKennzahlMessage(200, "x"), "Wert zu Kennzahl nicht vorhanden"},
        {"a Kennzahl text, four parameters", m.getFormattedKennzahlMessage(10, "a", "b", "c", "d"),
         "Kennzahl doppelt vorhanden "},
        {"a Kennzahl text, two parameters", m.getFormattedKennzahlMessage(207, "a", "b"), "0 als Wert nicht erlaubt"},
        {"a Kennzahl text, three parameters", m.getFormattedKennzahlMessage(208, "a", "b", "c"),
         "Wert enthaelt ungueltige Zeichen"},
        {"an unknown Kennzahl code", m.getFormattedKennzahlMessage(11, "a"), ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.ergebnis, f.erwartet);
    }
}

TEST(ErrorMessagesTest, ObjectsDoNotShareTheirTables) {
    OffeneErrorMessages a;
    const OffeneErrorMessages b;
    // An unknown code changes the size, so tables shared between objects would show up as 115
    // entries in b.
    a.getErrorMessage(999);
    EXPECT_EQ(a.fehler().size(), 115u);
    EXPECT_EQ(b.fehler().size(), 114u);
}

}  // namespace
