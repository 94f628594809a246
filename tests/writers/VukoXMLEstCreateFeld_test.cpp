#include <gtest/gtest.h>

#include <string>

#include "tests/writers/EstTestFall.h"
#include "vukoxml/VukoXMLEst.h"
#include "writers/VukoXMLEStFeld.h"

namespace {

using est_test::Meta;
using est_test::Wert;

// One row of the table. The name also serves as the googletest name suffix, so it has to be unique
// and may hold only letters, digits and underscores.
struct FeldFall {
    const char* name;
    Wert wert;
    Meta meta;
    std::string erwartet;  // the Feld element without its namespace declaration
};

// Lets googletest print a row by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const FeldFall& f) { return out << f.name; }

// The leading blank is part of the text, so erasing it leaves exactly one blank before the next
// attribute.
const std::string NS = " xmlns=\"urn:morvex:filing\"";

class FeldUndKennzahl : public ::testing::TestWithParam<FeldFall> {
protected:
    void SetUp() override { est_test::standardZustand(); }
};

TEST_P(FeldUndKennzahl, FieldAndItsKennzahlFromValueAndMetaInformation) {
    const FeldFall& f = GetParam();
    // The case's own year is 2006; the meta information's year decides about the Kennzahl.
    auto fall = est_test::neuerFall("2006", "1", "", "", {f.wert});
    // The writer and the iterator are both reached through the raw pointer of fall, so fall has to
    // stay in scope until the end of the test.
    VukoXMLEst est(fall.get(), "send-NoSig");
    vuko::data::SteuerFallFeldWerteIterator* it = fall->getFeldWerteIterator();
    const vuko::data::KennzahlMetaInformation meta = est_test::metaInformation(f.meta);
    est_test::Dokument doc;
    std::string text = est_test::text(est.createFeld(it, meta, "10", 2006)->toDom(doc.get()));
    // Only the Feld element carries the declaration, so one erase is enough. If it were absent,
    // find would return npos and erase would throw, so the row fails instead of passing unnoticed.
    text.erase(text.find(NS), NS.size());
    EXPECT_EQ(text, f.erwartet);
    // the short form gives the same field
    std::string kurz = est_test::text(est.createFeld(it, meta)->toDom(doc.get()));
    kurz.erase(kurz.find(NS), NS.size());
    EXPECT_EQ(kurz, f.erwartet);
    // the iterator is read, not moved
    EXPECT_TRUE(it->isValid());
}

// The field's wert is the given text without surrounding whitespace; only the Kz value depends on
// the format. "-1.234,56" becomes 123456 under L, -123456 under R, and stays unchanged under X. In
// these rows a Kz with nr needs year 2006, the flag in Meta set and the last flag in Wert not set.
// Where one of these fails, USB 0 gives no Kz at all, and the rows with USB 3 give a Kz holding
// usb alone. An empty value still gets its Kz, but without a wert attribute.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, FeldUndKennzahl,
    ::testing::Values(
        FeldFall{
            "BetragL2006", Wert("0100", "-1.234,56"), Meta("0100", 'L', 2006, true, "100", "1"),
            "<Feld format=\"L\" index=\"01\" nr=\"0100\" wert=\"-1.234,56\"><Kz nr=\"100\" sb=\"1\" wert=\"123456\"/></Feld>"},
        FeldFall{
            "BetragR2006", Wert("0100", "-1.234,56"), Meta("0100", 'R', 2006, true, "100", "1"),
            "<Feld format=\"R\" index=\"01\" nr=\"0100\" wert=\"-1.234,56\"><Kz nr=\"100\" sb=\"1\" wert=\"-123456\"/></Feld>"},
        FeldFall{
            "FormatOhneUmsetzung", Wert("0100", "-1.234,56"), Meta("0100", 'X', 2006, true, "100", "1"),
            "<Feld format=\"X\" index=\"01\" nr=\"0100\" wert=\"-1.234,56\"><Kz nr=\"100\" sb=\"1\" wert=\"-1.234,56\"/></Feld>"},
        FeldFall{"OhneKennzahlUsb0", Wert("0100", "5", 1, 1, 0, false, true), Meta("0100", 'L', 2006, true, "100", "1"),
                 "<Feld format=\"L\" index=\"01\" nr=\"0100\" wert=\"5\"/>"},
        FeldFall{"OhneKennzahlUsb3", Wert("0100", "5", 1, 1, 3, false, true), Meta("0100", 'L', 2006, true, "100", "1"),
                 "<Feld format=\"L\" index=\"01\" nr=\"0100\" wert=\"5\"><Kz usb=\"3\"/></Feld>"},
        FeldFall{"KeineKennzahlUsb0", Wert("0100", "5"), Meta("0100", 'L', 2006, false, "100", "1"),
                 "<Feld format=\"L\" index=\"01\" nr=\"0100\" wert=\"5\"/>"},
        FeldFall{
            "KennzahlMitUsb3", Wert("0100", "5", 1, 1, 3), Meta("0100", 'L', 2006, true, "100", "1"),
            "<Feld format=\"L\" index=\"01\" nr=\"0100\" wert=\"5\"><Kz nr=\"100\" sb=\"1\" usb=\"3\" wert=\"5\"/></Feld>"},
        FeldFall{"Jahr2007Usb0", Wert("0100", "5"), Meta("0100", 'L', 2007, true, "100", "1"),
                 "<Feld format=\"L\" index=\"01\" nr=\"0100\" wert=\"5\"/>"},
        FeldFall{"Jahr2007Usb3", Wert("0100", "5", 1, 1, 3), Meta("0100", 'L', 2007, true, "100", "1"),
                 "<Feld format=\"L\" index=\"01\" nr=\"0100\" wert=\"5\"><Kz usb=\"3\"/></Feld>"},
        FeldFall{"UmgebendeLeerzeichen", Wert("0100", " \t12 34 \r\n"), Meta("0100", 'X', 2007),
                 "<Feld format=\"X\" index=\"01\" nr=\"0100\" wert=\"12 34\"/>"},
        // the Kennzahl converts the trimmed value; the field keeps it as written
        FeldFall{
            "UmgebendeLeerzeichenMitKennzahl", Wert("0200", "\t1.000 \n"), Meta("0200", 'B', 2006, true, "200", "0"),
            "<Feld format=\"B\" index=\"01\" nr=\"0200\" wert=\"1.000\"><Kz nr=\"200\" sb=\"0\" wert=\"1000\"/></Feld>"},
        FeldFall{"IndexSieben", Wert("0100", "a", 1, 7), Meta("0100"),
                 "<Feld format=\"X\" index=\"07\" nr=\"0100\" wert=\"a\"/>"},
        FeldFall{"IndexZwoelf", Wert("0100", "a", 1, 12), Meta("0100"),
                 "<Feld format=\"X\" index=\"12\" nr=\"0100\" wert=\"a\"/>"},
        FeldFall{"IndexNull", Wert("0100", "a", 1, 0), Meta("0100"),
                 "<Feld format=\"X\" index=\"00\" nr=\"0100\" wert=\"a\"/>"},
        FeldFall{"LeererWertMitKennzahl", Wert("0100", ""), Meta("0100", 'L', 2006, true, "100", ""),
                 "<Feld format=\"L\" index=\"01\" nr=\"0100\" wert=\"\"><Kz nr=\"100\"/></Feld>"},
        FeldFall{
            "UmlautUndEuro", Wert("0300", "M\374ller \244"), Meta("0300", 'S', 2006, true, "300", "2"),
            "<Feld format=\"S\" index=\"01\" nr=\"0300\" wert=\"M\374ller \244\"><Kz nr=\"300\" sb=\"2\" wert=\"M\374ller \244\"/></Feld>"}),
    [](const ::testing::TestParamInfo<FeldFall>& p) { return std::string(p.param.name); });

TEST(FeldJahr, TheCaseYearPlaysNoPart) {
    est_test::standardZustand();
    // a case of 2010 whose field description is of 2006 still carries the Kennzahl value
    auto fall = est_test::neuerFall("2010", "1", "", "", {Wert("0100", "1,5")});
    VukoXMLEst est(fall.get(), "send-NoSig");
    est_test::Dokument doc;
    // The year 2010 is also passed as an argument, and the year 2006 in the meta information still
    // decides.
    const auto feld = est.createFeld(fall->getFeldWerteIterator(),
                                     est_test::metaInformation(Meta("0100", 'L', 2006, true, "100", "1")), "10", 2010);
    // The Kennzahl checks below mean something only if the field has one, so the test stops here
    // otherwise.
    ASSERT_TRUE(feld->hasKennzahl);
    // Format L drops the decimal comma without rounding: "1,5" becomes "15".
    EXPECT_EQ(feld->kennzahl.getWert(), "15");
    // The object keeps USB 0 as the text "0"; it is left out only when the Kz element is written.
    EXPECT_EQ(feld->kennzahl.getUntersachbereich(), "0");
    EXPECT_EQ(feld->sortKey3, 1);
    EXPECT_EQ(feld->sortKey2, 0);
    EXPECT_EQ(feld->sortKey1, 0);
    EXPECT_EQ(feld->index, 1);
}

}  // namespace
