#include "vukobasis/standin/Echtfall.h"
#include "writers/BeschreibungsDatei.h"

#include <cstddef>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/TestPaths.h"
#include "tests/writers/MorvexFTinternTestHilfen.h"
#include "vukobasis/Bundesland.h"
#include "vukobasis/Echtfall.h"
#include "vukobasis/SecurityProvider.h"
#include "vukobasis/standin/Bundesland.h"
#include "vukobasis/standin/SecurityProvider.h"
#include "vukoutil/Einstellungen.h"
#include "vukoutil/standin/Einstellungen.h"
#include "vukoutil/standin/VukoDate.h"
#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/VukoException.h"

using ftintern_test::beispielSatz;
using ftintern_test::setze;
using vuko::vukoxml::morvexftintern::BeschreibungsDatei;

namespace {

// The length matters: 32 characters fill the ticket columns 287-318 of record 100000 exactly, so
// neither cutting nor filling takes place unless a test passes another ticket.
const std::string TICKET = "TICKET-0123456789ABCDEFGHIJKLMNO";  // 32 characters

// Start of each record in the written text.
const std::size_t START_100000 = 0;
// Each start is the sum of the lengths before it: 704 for record 100000, then 704 + 128 = 832 and
// 832 + 128 = 960. Changing the length of one record moves all starts behind it.
const std::size_t START_100100 = 704;
const std::size_t START_100500 = 832;
const std::size_t START_100600 = 960;
// Equal to START_100100 because record 100999 takes the place directly behind record 100000 in the
// short form; the two records do not occur in the same text.
const std::size_t START_100999 = 704;

class BeschreibungsDateiTest : public ::testing::Test {
protected:
    // The data file has to exist before a BeschreibungsDatei is constructed, since a missing one
    // ends construction with an exception. Its 1234 bytes come back as the size 000000001234 in
    // record 100000.
    void SetUp() override {
        ftintern_test::standardZustand();
        verzeichnis = vuko_test::temporaryDirectory();
        datenDatei = verzeichnis + "/daten.nds.cry.bes";
        ftintern_test::schreibeDatei(datenDatei, ftintern_test::datenBytes(1234));
    }
    // The configured test marker is global and would otherwise carry over into later tests, where
    // it would replace the marker in the second text block.
    void TearDown() override { vuko::standin::setEinstellungenTestmerker(""); }

    std::string schreibe(const MorvexDatensatzV07& satz, const std::string& ticket = TICKET) const {
        return schreibe(satz, ticket, datenDatei);
    }
    // Static and with an explicit path, so that a test can name a data file other than the one of
    // the fixture. Construction and writing happen in one go here; tests that need a change of
    // state between the two steps build the object themselves.
    static std::string schreibe(const MorvexDatensatzV07& satz, const std::string& ticket, const std::string& pfad) {
        const BeschreibungsDatei datei(satz, ticket, pfad);
        std::ostringstream out;
        datei.schreibe(out);
        return out.str();
    }
    // Characters von..bis (both included) of the record that starts at start.
    static std::string feld(const std::string& text, std::size_t start, std::size_t von, std::size_t bis) {
        // Both ends count, hence the + 1: feld(text, START_100000, 16, 30) yields 15 characters. A
        // start behind the end of the text makes substr throw, while a text that ends too early
        // yields a shorter field and so a failed comparison.
        return text.substr(start + von, bis - von + 1);
    }

    std::string verzeichnis;
    std::string datenDatei;
};

// The short form: BDS2-V marker, income tax (10) with another data kind (code "ESE"), and a
// manufacturer of kind 3.
MorvexDatensatzV07 kurzSatz() {
    // The record alone does not bring about the short form. The caller also has to register 74931
    // under HERSTELLER_ART_3 before writing, otherwise the long form with 1602 characters comes
    // out.
    MorvexDatensatzV07 satz = beispielSatz();
    setze(satz, 23, "10");
    setze(satz, 45, "XX");
    setze(satz, 47, "BDS2-V  ");
    return satz;
}

// Every record of the text is as long as its head says, holds no fill character, and the
// text ends with one CR LF after the last record.
void pruefeSaetze(const std::string& text, const std::vector<std::string>& ids) {
    // Walks the text by the lengths the records state about themselves. A head has 16 characters:
    // six for the id, two more, then eight digits of length. "1000003100000704" thus gives id
    // 100000 and length 704, and the next record is expected at 704.
    std::size_t pos = 0;
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        // The ASSERT checks keep substr and stoul within the text; when one fails, it leaves only
        // this helper, and the calling test goes on with its next line.
        ASSERT_LE(pos + 16, text.size());
        EXPECT_EQ(text.substr(pos, 6), id);
        const std::size_t laenge = std::stoul(text.substr(pos + 8, 8));
        ASSERT_LE(pos + laenge, text.size());
        // The search is limited to the current record, so a hit is reported under the id given to
        // SCOPED_TRACE.
        EXPECT_EQ(text.substr(pos, laenge).find('*'), std::string::npos);
        pos += laenge;
    }
    // Whatever is left after the last expected record must be the line end alone, so an additional
    // record or a missing CR LF shows up here.
    EXPECT_EQ(text.substr(pos), "\r\n");
}

TEST_F(BeschreibungsDateiTest, LangeFormGolden) {
    const std::string text = schreibe(beispielSatz());
    EXPECT_EQ(text, vuko_test::readFixture("writers/ftintern_beschreibung_lang.txt"));
    // The record lengths 704 + 128 + 128 + 640 make 1600, and the closing CR LF brings the text to
    // 1602.
    EXPECT_EQ(text.size(), 1602u);
    pruefeSaetze(text, {"100000", "100100", "100500", "100600"});
    EXPECT_EQ(text.substr(START_100000, 16), "1000003100000704");
    EXPECT_EQ(text.substr(START_100100, 16), "1001003100000128");
    EXPECT_EQ(text.substr(START_100500, 16), "1005003000000128");
    EXPECT_EQ(text.substr(START_100600, 16), "1006003100000640");
}

TEST_F(BeschreibungsDateiTest, KurzeFormGolden) {
    // Has to come before the write, because the choice between the two forms is made when writing.
    vuko::standin::setHerstellerNummern(SecurityProvider::HERSTELLER_ART_3, {74931});
    const std::string text = schreibe(kurzSatz());
    EXPECT_EQ(text, vuko_test::readFixture("writers/ftintern_beschreibung_kurz.txt"));
    EXPECT_EQ(text.size(), 770u);
    pruefeSaetze(text, {"100000", "100999"});
    // The 64 characters of the record are 16 for the head, 4 for "TI01", 32 for the ticket and 12
    // blanks. With the 704 of record 100000 and the CR LF the text has 770 characters.
    EXPECT_EQ(text.substr(START_100999, 64), "1009993000000064TI01" + TICKET + std::string(12, ' '));
}

// Input and expected output of one row. Name and code are compared with their trailing blanks, so
// they must be written at full field width.
struct DatenartFall {
    const char* steuerart;
    const char* datenart;
    const char* testmerker;
    std::string name;  // 15 characters
    std::string code;  // 5 characters
};

// The tax kind at legacy position 23 and the data kind at 45 together select name and code. For
// 10, 20 and 50 the data kind picks between two codes: 10 with EB gives ESB, 10 with XX gives ESE.
// For 90 to 92 the rows give FEIN whatever the data kind is. With a blank tax kind the data kind
// decides alone, and a pair without a match yields UNBEKANNT and XXXXX. The test marker changes
// only the name for VV: USEG for zeros or blanks, USEGT for 700000004.
TEST_F(BeschreibungsDateiTest, DatenartNameUndCode) {
    const std::vector<DatenartFall> faelle = {
        {"10", "EB", "700000004", "EST            ", "ESB  "},
        {"10", "XX", "700000004", "EST            ", "ESE  "},
        {"20", "GB", "700000004", "GEWST          ", "GSB  "},
        {"20", "UV", "700000004", "GEWST          ", "GSE  "},
        {"21", "GB", "700000004", "GEWST          ", "GSZ  "},
        {"50", "UB", "700000004", "UST            ", "USE  "},
        {"50", "UV", "700000004", "UST            ", "USB  "},
        {"90", "VV", "700000004", "FEIN           ", "FEIN "},
        {"91", "EB", "700000004", "FEIN           ", "FEIN "},
        {"92", "  ", "700000004", "FEIN           ", "FEIN "},
        {"93", "UV", "700000004", "StAD\334V         ", "UVV  "},
        {"  ", "LA", "700000004", "StAD\334V         ", "LSTA "},
        {"35", "FT", "700000004", "FT             ", "FT   "},
        {"  ", "ZD", "700000004", "KFZ            ", "KFZD "},
        {"11", "ZM", "700000004", "ZMDV           ", "ZMDV "},
        {"  ", "KV", "700000004", "KV             ", "KV   "},
        {"  ", "SV", "700000004", "STVER          ", "SV   "},
        {"  ", "VV", "000000000", "USEG           ", "VVAM "},
        {"  ", "VV", "         ", "USEG           ", "VVAM "},
        {"  ", "VV", "700000004", "USEGT          ", "VVAM "},
        {"35", "XX", "700000004", "UNBEKANNT      ", "XXXXX"},
        {"35", "vv", "700000004", "UNBEKANNT      ", "XXXXX"},
        // Not a number: only the data-kind rows apply.
        {"1x", "EB", "700000004", "UNBEKANNT      ", "XXXXX"},
        {"  ", "UB", "700000004", "UNBEKANNT      ", "XXXXX"},
    };
    for (const DatenartFall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.steuerart) + "/" + fall.datenart + "/" + fall.testmerker);
        MorvexDatensatzV07 satz = beispielSatz();
        setze(satz, 23, fall.steuerart);
        setze(satz, 45, fall.datenart);
        setze(satz, 256, fall.testmerker);
        const std::string text = schreibe(satz);
        EXPECT_EQ(feld(text, START_100000, 16, 30), fall.name);
        EXPECT_EQ(feld(text, START_100000, 619, 623), fall.code);
        const BeschreibungsDatei datei(satz, TICKET, datenDatei);
        // The getter hands out the code in its padded form, "FT   " and not "FT", just as it
        // stands in the record.
        EXPECT_EQ(datei.getDatenart(), fall.code);
    }
}

TEST_F(BeschreibungsDateiTest, EchtfallEntscheidetUeberTestmerkerDerAltdaten) {
    std::vector<std::pair<std::string, bool>> fragen;
    vuko::standin::setEchtfallRegel([&fragen](const std::string& testmerker, bool flag) {
        fragen.emplace_back(testmerker, flag);
        return testmerker == "ECHT     ";
    });
    MorvexDatensatzV07 satz = beispielSatz();
    setze(satz, 256, "ECHT     ");
    EXPECT_EQ(feld(schreibe(satz), START_100000, 16, 30), "USEG           ");
    setze(satz, 256, "TEST     ");
    EXPECT_EQ(feld(schreibe(satz), START_100000, 16, 30), "USEGT          ");
    // Two writes must have led to exactly two questions; the ASSERT also guards the index accesses
    // below.
    ASSERT_EQ(fragen.size(), 2u);
    EXPECT_EQ(fragen[0], std::make_pair(std::string("ECHT     "), false));
    EXPECT_EQ(fragen[1], std::make_pair(std::string("TEST     "), false));
    // The rule holds a reference to the local vector fragen and must not remain installed once
    // that vector is gone.
    vuko::standin::setEchtfallRegel(nullptr);
}

struct JahrFall {
    bool bds2v;
    const char* steuerart;
    const char* jahr;
    const char* feld;  // record 100100 positions 41-46
};

// Two rules decide on the year. With the BDS2-V marker only its value counts: 1900 to 2099 is
// written, 1899, 2100 and ABCD leave blanks, and tax kind 76 does no harm. Without the marker only
// the tax kind counts: 77 writes the year and 76 does not, while 37 passes even 1850 through. The
// field has six places, so a year is followed by two blanks.
TEST_F(BeschreibungsDateiTest, JahresfeldInSatz100100) {
    const std::vector<JahrFall> faelle = {
        {true, "  ", "1899", "      "},  {true, "  ", "1900", "1900  "},  {true, "  ", "2099", "2099  "},
        {true, "  ", "2100", "      "},  {true, "  ", "ABCD", "      "},  {true, "76", "2011", "2011  "},
        {false, "77", "2011", "2011  "}, {false, "76", "2011", "      "}, {false, "10", "2011", "2011  "},
        {false, "20", "2011", "2011  "}, {false, "21", "2011", "2011  "}, {false, "30", "2011", "2011  "},
        {false, "37", "1850", "1850  "}, {false, "38", "2011", "      "}, {false, "50", "2011", "2011  "},
        {false, "90", "2011", "2011  "}, {false, "95", "2011", "2011  "}, {false, "96", "2011", "      "},
        {false, "  ", "2011", "      "}, {false, "29", "2011", "      "},
    };
    for (const JahrFall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.bds2v ? "BDS2-V " : "") + fall.steuerart + "/" + fall.jahr);
        MorvexDatensatzV07 satz = beispielSatz();
        setze(satz, 47, fall.bds2v ? "BDS2-V  " : "        ");
        setze(satz, 23, fall.steuerart);
        setze(satz, 25, fall.jahr);
        EXPECT_EQ(feld(schreibe(satz), START_100100, 41, 46), fall.feld);
    }
}

// The type AB or SE in record 100600 shows whether the marker was recognised. Blanks, tabs, CR and
// LF around it are ignored, but the remaining text must match entirely and in case: "BDS2-VX " and
// "bds2-v  " count as no marker.
TEST_F(BeschreibungsDateiTest, Bds2vMarkerWirdGetrimmt) {
    const std::vector<std::pair<std::string, std::string>> faelle = {
        {"BDS2-V  ", "AB"}, {"  BDS2-V", "AB"}, {"\tBDS2-V\r", "AB"}, {"BDS2-V\n ", "AB"},
        {"bds2-v  ", "SE"}, {"BDS2-VX ", "SE"}, {"        ", "SE"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.first);
        MorvexDatensatzV07 satz = beispielSatz();
        setze(satz, 47, fall.first);
        EXPECT_EQ(feld(schreibe(satz), START_100600, 33, 34), fall.second);
    }
}

struct DateiNameFall {
    const char* datenart;
    std::string pfad;
    std::string name;  // expected name at positions 69.. of record 100600 (rest blanks)
};

// The directory part is dropped, then the endings .bes, .cry and .nds are taken off from the right
// in that order, each only if the one before it was there. So abc.nds.cry.bes becomes abc,
// abc.nds.bes stops at abc.nds because .cry is missing, and abc.bes.cry stays whole. Upper case
// endings stay as well. For the data kinds FT and ZD the field remains blank.
TEST_F(BeschreibungsDateiTest, DatendateiNameInSatz100600) {
    // The data file must exist; a file name has at most 255 characters here.
    const std::string lang(251, 'n');
    const std::vector<DateiNameFall> faelle = {
        {"VV", "a/abc.nds.cry.bes", "abc"},
        {"VV", "abc.cry.bes", "abc"},
        {"VV", "abc.bes", "abc"},
        {"VV", "abc.bes.cry", "abc.bes.cry"},
        {"VV", "abc.nds.bes", "abc.nds"},
        {"VV", "abc.BES", "abc.BES"},
        {"VV", "x/.bes", ""},
        {"VV", "abc", "abc"},
        {"VV", "b/" + lang + ".bes", lang},
        {"FT", "a/abc.nds.cry.bes", ""},
        {"ZD", "abc.bes", ""},
    };
    // Creates the subdirectories that the paths in the table use; writing the data files into them
    // needs these to exist.
    for (const char* unter : {"/a", "/b", "/x"}) {
        mkdir((verzeichnis + unter).c_str(), 0700);
    }
    for (const DateiNameFall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.datenart) + " " + fall.pfad.substr(0, 40));
        MorvexDatensatzV07 satz = beispielSatz();
        setze(satz, 45, fall.datenart);
        const std::string pfad = verzeichnis + "/" + fall.pfad;
        ftintern_test::schreibeDatei(pfad, "x");
        const std::string text = schreibe(satz, TICKET, pfad);
        std::string erwartet = fall.name;
        // Positions 69 to 324 are 256 characters wide, so the expected name is filled with blanks
        // to that width. An empty name becomes a fully blank field.
        erwartet.resize(256, ' ');
        EXPECT_EQ(feld(text, START_100600, 69, 324), erwartet);
    }
}

// Q7 and the 14 letters are values that occur nowhere else, so each place they turn up in proves
// the copy from legacy positions 3 and 68. The blank ranges are compared too, up to the last
// column of each record, which catches a field that is shifted or too long.
TEST_F(BeschreibungsDateiTest, FesteFelderDerLangenForm) {
    MorvexDatensatzV07 satz = beispielSatz();
    setze(satz, 3, "Q7");
    setze(satz, 68, "ABCDEFGHIJKLMN");
    const std::string text = schreibe(satz);
    // Record 100000 around the text blocks.
    EXPECT_EQ(feld(text, START_100000, 607, 618), "000000001234");
    EXPECT_EQ(feld(text, START_100000, 624, 625), "Q7");
    EXPECT_EQ(feld(text, START_100000, 626, 632), "001CLA0");
    EXPECT_EQ(feld(text, START_100000, 633, 646), "ABCDEFGHIJKLMN");
    EXPECT_EQ(feld(text, START_100000, 647, 660), "20110812091503");
    EXPECT_EQ(feld(text, START_100000, 661, 669), "NNJNNNJJN");
    EXPECT_EQ(feld(text, START_100000, 670, 703), std::string(34, ' '));
    // Record 100100.
    EXPECT_EQ(feld(text, START_100100, 16, 27), "MV0100000000");
    // The count from legacy position 55 is widened from four to eight digits.
    EXPECT_EQ(feld(text, START_100100, 28, 35), "00000003");
    EXPECT_EQ(feld(text, START_100100, 36, 40), "74931");
    EXPECT_EQ(feld(text, START_100100, 47, 127), std::string(81, ' '));
    // Record 100500.
    EXPECT_EQ(feld(text, START_100500, 16, 30), "MORVEX         ");
    EXPECT_EQ(feld(text, START_100500, 31, 32), "Q7");
    // The same manufacturer number as in record 100100, here right-aligned with zeros in 30
    // places: 25 zeros and the five digits.
    EXPECT_EQ(feld(text, START_100500, 33, 62), std::string(25, '0') + "74931");
    EXPECT_EQ(feld(text, START_100500, 63, 127), std::string(65, ' '));
    // Record 100600.
    EXPECT_EQ(feld(text, START_100600, 16, 30), "MORVEX         ");
    EXPECT_EQ(feld(text, START_100600, 31, 32), "Q7");
    EXPECT_EQ(feld(text, START_100600, 33, 34), "SE");
    EXPECT_EQ(feld(text, START_100600, 35, 68), "00001" + std::string(17, ' ') + "0000100000SQ");
    EXPECT_EQ(feld(text, START_100600, 325, 580), std::string(256, ' '));
    EXPECT_EQ(feld(text, START_100600, 581, 609), "01/01" + std::string(10, ' ') + "99991231235959");
    EXPECT_EQ(feld(text, START_100600, 610, 614), "ERHTS");
    EXPECT_EQ(feld(text, START_100600, 615, 639), std::string(25, ' '));
}

// Four digits are filled with zeros to eight, 0042 giving 00000042. A field that is blank or holds
// a character other than a digit counts as 1, so 12a4 does not yield a partial 12.
TEST_F(BeschreibungsDateiTest, AnzahlFeldInSatz100100) {
    const std::vector<std::pair<std::string, std::string>> faelle = {
        {"0003", "00000003"}, {"0042", "00000042"}, {"9999", "00009999"}, {"    ", "00000001"}, {"12a4", "00000001"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.first);
        MorvexDatensatzV07 satz = beispielSatz();
        setze(satz, 55, fall.first);
        EXPECT_EQ(feld(schreibe(satz), START_100100, 28, 35), fall.second);
    }
}

TEST_F(BeschreibungsDateiTest, ZeitpunktWirdBeiDerKonstruktionGenommen) {
    const BeschreibungsDatei datei(beispielSatz(), TICKET, datenDatei);
    vuko::standin::setFixedNow(vuko::util::date::VukoDate(2030, 1, 2, 3, 4, 5));
    std::ostringstream erster;
    datei.schreibe(erster);
    std::ostringstream zweiter;
    datei.schreibe(zweiter);
    EXPECT_EQ(feld(erster.str(), START_100000, 647, 660), "20110812091503");
    EXPECT_EQ(erster.str(), zweiter.str());
}

// One variant of the block at positions 31 to 318: 256 characters of text, followed by 32 for the
// ticket.
struct TextblockFall {
    std::string name;
    std::string datenart;
    std::string absender;  // legacy positions 59-61
    bool bds2v;
    std::string erwarteterAnfang;  // the block up to the blanks before the ticket
};

// The BDS2-V marker goes before the data kind: state name, tax office and supplier text, without
// the 80 characters of legacy text. Otherwise UV and LA start with the sender if there is one,
// followed by 16 blanks; without a sender they start with MVX and 8 blanks. VV ignores the sender.
// ZD puts the supplier text in front of the legacy text.
TEST_F(BeschreibungsDateiTest, ErsterTextblock) {
    const MorvexDatensatzV07 basis = beispielSatz();
    // Copied with an explicit length because the fields of the record lie next to each other
    // without a terminating zero byte: 109 characters from 87 end at 195.
    const std::string lieferant = std::string(basis.satz + 87, 109);
    const std::string text80 = std::string(basis.satz + 275, 80);
    const std::vector<TextblockFall> faelle = {
        {"UV ohne Absender", "UV", "   ", false, "MVX" + std::string(8, ' ') + text80},
        {"UV mit Absender", "UV", "XYZ", false, "XYZ" + std::string(16, ' ') + text80},
        {"LA mit Absender", "LA", "K12", false, "K12" + std::string(16, ' ') + text80},
        {"VV mit Absender", "VV", "XYZ", false, "MVX" + std::string(8, ' ') + text80},
        {"ZD", "ZD", "XYZ", false, "MVX" + std::string(8, ' ') + lieferant + text80},
        {"BDS2-V", "UV", "XYZ", true, "BY  (9198) " + lieferant},
    };
    for (const TextblockFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        MorvexDatensatzV07 satz = basis;
        setze(satz, 45, fall.datenart);
        setze(satz, 59, fall.absender);
        setze(satz, 47, fall.bds2v ? "BDS2-V  " : "        ");
        std::string erwartet = fall.erwarteterAnfang;
        erwartet.resize(256, ' ');
        erwartet += TICKET;
        const std::string text = schreibe(satz);
        EXPECT_EQ(feld(text, START_100000, 31, 318), erwartet);
        EXPECT_EQ(BeschreibungsDatei(satz, TICKET, datenDatei).getErsterTextblock(), erwartet);
    }
}

TEST_F(BeschreibungsDateiTest, TicketLaengen) {
    const std::string ticket40 = TICKET + "ABCDEFGH";
    const std::string ticket20 = TICKET.substr(0, 20);
    // Registered for both records, yet the example record stays in the long form, since its code
    // VVAM does not allow the short one.
    vuko::standin::setHerstellerNummern(SecurityProvider::HERSTELLER_ART_3, {74931});
    for (const MorvexDatensatzV07& satz : {beispielSatz(), kurzSatz()}) {
        // Tells the two records apart by the first digit of the tax kind, which kurzSatz sets to
        // 10.
        const bool kurz = satz.satz[23] == '1';
        SCOPED_TRACE(kurz ? "kurz" : "lang");
        // 32 characters fill the end of the first text block exactly, 40 are cut to 32.
        EXPECT_EQ(feld(schreibe(satz, TICKET), START_100000, 287, 318), TICKET);
        EXPECT_EQ(feld(schreibe(satz, ticket40), START_100000, 287, 318), TICKET);
        // A shorter ticket leaves zero bytes at the end of the block.
        EXPECT_EQ(feld(schreibe(satz, ticket20), START_100000, 287, 318), ticket20 + std::string(12, '\0'));
        if (kurz) {
            EXPECT_EQ(feld(schreibe(satz, TICKET), START_100999, 16, 63), "TI01" + TICKET + std::string(12, ' '));
            EXPECT_EQ(feld(schreibe(satz, ticket40), START_100999, 16, 63), "TI01" + TICKET + std::string(12, ' '));
            // Record 100999 fills behind a short ticket with blanks.
            EXPECT_EQ(feld(schreibe(satz, ticket20), START_100999, 16, 63), "TI01" + ticket20 + std::string(24, ' '));
        }
    }
}

struct ZweiterBlockFall {
    std::string name;
    std::string kurzName;      // of state 91
    std::string konfiguriert;  // configured test marker
    std::string erwartet;      // positions 0-11 and 279-287 of the block
};

// The block covers positions 319 to 606: eight places for the state's short name from its third
// character on, four for the tax office, 267 blanks and nine places for the test marker. BAYERN
// therefore gives "YERN" and four blanks, and BY leaves all eight blank. A configured marker takes
// precedence over 700000004; it is cut to nine characters, and a shorter one is followed by zero
// bytes, not blanks.
TEST_F(BeschreibungsDateiTest, ZweiterTextblock) {
    const std::vector<ZweiterBlockFall> faelle = {
        {"zwei Zeichen", "BY", "", std::string(8, ' ') + "9198" + "700000004"},
        {"sechs Zeichen", "BAYERN", "", "YERN    9198700000004"},
        {"zehn Zeichen", "ABCDEFGHIJ", "", "CDEFGHIJ9198700000004"},
        {"konfiguriert", "BY", "123456789", std::string(8, ' ') + "9198" + "123456789"},
        {"konfiguriert lang", "BY", "1234567890AB", std::string(8, ' ') + "9198" + "123456789"},
        {"konfiguriert kurz", "BY", "1234", std::string(8, ' ') + "9198" + "1234" + std::string(5, '\0')},
    };
    for (const ZweiterBlockFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        vuko::standin::setBundeslandKurzName(91, fall.kurzName);
        vuko::standin::setEinstellungenTestmerker(fall.konfiguriert);
        const std::string text = schreibe(beispielSatz());
        EXPECT_EQ(feld(text, START_100000, 319, 330) + feld(text, START_100000, 598, 606), fall.erwartet);
        EXPECT_EQ(feld(text, START_100000, 331, 597), std::string(267, ' '));
    }
}

// A record or data file the description file cannot be built from ends construction with
// the library's exception, a code and a text; never a standard out-of-range or length error.
TEST_F(BeschreibungsDateiTest, UngeeigneteEingabenBeendenDieKonstruktion) {
    const std::string ende = " MorvexFTinternXML konnte nicht erzeugt werden!";
    struct Fall {
        const char* name;
        const char* finanzamt;
        const char* kurzName;  // of state 91; null: the stand-in's own
        bool ohneDatei;
        int code;
        std::string meldung;
    };
    const std::vector<Fall> faelle = {
        {"Kurzname X", "9198", "X", false, VUKO_XML_FEHLER,
         "Der Kurzname 'X' des Bundeslands zur Finanzamtsnummer '9198' hat nicht 2 bis 10 Zeichen." + ende},
        {"Kurzname mit 11 Zeichen", "9198", "ABCDEFGHIJK", false, VUKO_XML_FEHLER,
         "Der Kurzname 'ABCDEFGHIJK' des Bundeslands zur Finanzamtsnummer '9198' hat nicht 2 bis 10 Zeichen." + ende},
        {"leerer Kurzname", "9198", "", false, VUKO_XML_FEHLER,
         "Zur Finanzamtsnummer '9198' ist kein Bundesland bekannt." + ende},
        {"unbekanntes Finanzamt", "0098", nullptr, false, VUKO_XML_FEHLER,
         "Zur Finanzamtsnummer '0098' ist kein Bundesland bekannt." + ende},
        {"Finanzamt aus Buchstaben", "ABCD", nullptr, false, VUKO_XML_FEHLER,
         "Zur Finanzamtsnummer 'ABCD' ist kein Bundesland bekannt." + ende},
        {"leeres Finanzamt", "    ", nullptr, false, VUKO_XML_FEHLER, "Keine Finanzamtsnummer im Datensatz." + ende},
        {"Finanzamt aus Nullbytes", "\0\0\0\0", nullptr, false, VUKO_XML_FEHLER,
         "Keine Finanzamtsnummer im Datensatz." + ende},
        {"fehlende Datendatei", "9198", nullptr, true, VUKO_XML_DATEI_NICHT_GEOEFFNET, ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // The length 4 is given explicitly; without it the tax office made of zero bytes would
        // turn into an empty string.
        const MorvexDatensatzV07 satz = ftintern_test::satzMitFinanzamt(std::string(fall.finanzamt, 4), fall.kurzName);
        const std::string pfad = fall.ohneDatei ? verzeichnis + "/fehlt.bes" : datenDatei;
        try {
            BeschreibungsDatei datei(satz, TICKET, pfad);
            ADD_FAILURE() << "keine Ausnahme";
        } catch (const ::VukoException& e) {
            EXPECT_EQ(e.getErrorcode(), fall.code);
            // For the missing file the text depends on the temporary path and is put together
            // here. The octal escape is the o with umlaut in ISO-8859-15 and ends after three
            // digits, whereas a hexadecimal one would take in the following "ff".
            EXPECT_EQ(e.toString(),
                      fall.ohneDatei ? "Datei " + pfad + " konnte nicht ge\366ffnet werden!" : fall.meldung);
        } catch (...) {
            // Reached by an exception of another type, such as std::out_of_range from cutting up a
            // short name.
            ADD_FAILURE() << "fremde Ausnahme";
        }
    }
    // Ten characters are still a short name.
    vuko::standin::setBundeslandKurzName(91, "ABCDEFGHIJ");
    EXPECT_NO_THROW(BeschreibungsDatei(beispielSatz(), TICKET, datenDatei));
}

struct KurzformFall {
    const char* steuerart;
    const char* datenart;
    bool art3;
    bool kurz;
};

// Both conditions are needed: a manufacturer number registered for kind 3 and one of the codes
// ESE, USE, GSE, GSZ or FEIN. 10 with XX is ESE and short, 10 with EB is ESB and stays long;
// without the registration even FEIN stays long.
TEST_F(BeschreibungsDateiTest, KurzformNurFuerHerstellerArt3UndFuenfCodes) {
    const std::vector<KurzformFall> faelle = {
        {"10", "XX", true, true},   // ESE
        {"50", "UB", true, true},   // USE
        {"20", "XX", true, true},   // GSE
        {"21", "XX", true, true},   // GSZ
        {"90", "XX", true, true},   // FEIN
        {"10", "EB", true, false},  // ESB
        {"50", "XX", true, false},  // USB
        {"20", "GB", true, false},  // GSB
        {"  ", "VV", true, false},  // VVAM
        {"35", "XX", true, false},  // XXXXX
        {"10", "XX", false, false}, {"90", "XX", false, false},
    };
    for (const KurzformFall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.steuerart) + "/" + fall.datenart + (fall.art3 ? " Art 3" : ""));
        // Sets the numbers anew for each row, with an empty set if none is to qualify, so that the
        // registration of the row before does not linger.
        vuko::standin::setHerstellerNummern(SecurityProvider::HERSTELLER_ART_3,
                                            fall.art3 ? std::set<int>{74931} : std::set<int>{});
        MorvexDatensatzV07 satz = beispielSatz();
        setze(satz, 23, fall.steuerart);
        setze(satz, 45, fall.datenart);
        const BeschreibungsDatei datei(satz, TICKET, datenDatei);
        EXPECT_EQ(datei.verwendeSatz100999(), fall.kurz);
        std::ostringstream out;
        datei.schreibe(out);
        EXPECT_EQ(out.str().size(), fall.kurz ? 770u : 1602u);
        // Shows what the provider was last asked: the manufacturer number of the record as an
        // integer, and kind 3.
        EXPECT_EQ(vuko::standin::letzteHerstellerNummer(), 74931);
        EXPECT_EQ(vuko::standin::letzteHerstellerArt(), 3);
    }
}

// The form is not stored in the object. Registering the manufacturer between two writes turns the
// second from long to short, without a new construction.
TEST_F(BeschreibungsDateiTest, KurzformWirdBeiJedemSchreibenNeuGeprueft) {
    MorvexDatensatzV07 satz = beispielSatz();
    setze(satz, 23, "10");
    setze(satz, 45, "XX");
    const BeschreibungsDatei datei(satz, TICKET, datenDatei);
    std::ostringstream lang;
    datei.schreibe(lang);
    vuko::standin::setHerstellerNummern(SecurityProvider::HERSTELLER_ART_3, {74931});
    std::ostringstream kurz;
    datei.schreibe(kurz);
    EXPECT_EQ(lang.str().size(), 1602u);
    EXPECT_EQ(kurz.str().size(), 770u);
    // Record 100000 is common to both forms and must not depend on the choice; only what follows
    // its 704 characters differs.
    EXPECT_EQ(kurz.str().substr(0, 704), lang.str().substr(0, 704));
}

TEST_F(BeschreibungsDateiTest, Lesezugriffe) {
    const BeschreibungsDatei datei(beispielSatz(), TICKET, datenDatei);
    EXPECT_EQ(datei.getHerstellerId(), "74931");
    EXPECT_EQ(datei.getDatenart(), "VVAM ");
    const std::string block = datei.getErsterTextblock();
    // The 288 characters are 256 of text and 32 of ticket, which is why the ticket begins at index
    // 256.
    EXPECT_EQ(block.size(), 288u);
    EXPECT_EQ(block.substr(256), TICKET);
}

TEST_F(BeschreibungsDateiTest, FeldMitNullbyteWirdBegrenztKopiert) {
    // A legacy field holding a zero byte leaves zero bytes behind it in the record.
    MorvexDatensatzV07 satz = beispielSatz();
    // The literal is split after the zero byte because "\031" would be read as a single octal
    // character. The length 5 keeps the bytes behind the zero, so the field really contains 74, a
    // zero byte and 31.
    setze(satz, 82,
          std::string("74\0"
                      "31",
                      5));
    const std::string text = schreibe(satz);
    // Copying stops at the zero byte: the 31 behind it is lost and the remaining places hold zero
    // bytes. The joined text blocks fill such places with blanks instead.
    EXPECT_EQ(feld(text, START_100100, 36, 40), std::string("74\0\0\0", 5));
}

// Where record fields are joined into one text, a zero byte ends the text of its own field
// only: the field is filled with blanks, the fields behind it and the ticket stay.
TEST_F(BeschreibungsDateiTest, NullbyteEndetNurDenTextSeinesFeldes) {
    const MorvexDatensatzV07 basis = beispielSatz();
    const std::string text80 = std::string(basis.satz + 275, 80);
    // The first supplier text takes 45 characters from 87, so the others begin at 87 + 45 = 132;
    // 45 + 64 gives the 109 characters of the whole supplier text.
    const std::string rest = std::string(basis.satz + 132, 64);  // second to fourth supplier text
    struct Fall {
        const char* name;
        std::size_t pos;
        std::string wert;
        const char* datenart;
        bool bds2v;
        std::string erwarteterAnfang;
    };
    // Seven letters and 38 blanks make up the full 45 places. What the example record holds behind
    // the zero byte must not show through, and the following texts must keep their columns.
    const std::string steuerb = "Steuerb" + std::string(38, ' ');
    const std::vector<Fall> faelle = {
        {"BDS2-V, erster Lieferantentext", 87, std::string("Steuerb\0", 8), "UV", true, "BY  (9198) " + steuerb + rest},
        {"ZD, erster Lieferantentext", 87, std::string("Steuerb\0", 8), "ZD", false,
         "MVX" + std::string(8, ' ') + steuerb + rest + text80},
        {"Text der Altdaten", 275, std::string("Text\0", 5), "UV", false,
         "ABC" + std::string(16, ' ') + "Text" + std::string(76, ' ')},
        {"Absender nur Nullbytes", 59, std::string("\0\0\0", 3), "UV", false, "MVX" + std::string(8, ' ') + text80},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        MorvexDatensatzV07 satz = basis;
        setze(satz, 45, fall.datenart);
        setze(satz, 47, fall.bds2v ? "BDS2-V  " : "        ");
        // Overwrites only as many bytes as the value has, zero byte included. A sender made up of
        // zero bytes counts as missing, so that row expects the MVX start.
        setze(satz, fall.pos, fall.wert);
        std::string erwartet = fall.erwarteterAnfang;
        erwartet.resize(256, ' ');
        erwartet += TICKET;
        EXPECT_EQ(feld(schreibe(satz), START_100000, 31, 318), erwartet);
    }
}

}  // namespace
