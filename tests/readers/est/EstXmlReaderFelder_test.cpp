// MDS reader, field step: keys of Feld elements, Usb groups, formal checks, duplicates and the
// failures of the field list with their codes and messages.

#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "readers/est/EstXmlReaderTestSupport.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/EstXmlReader.h"
#include "vukoxml/VukoXMLReader.h"

using namespace mds_test;
using vuko::data::SteuerfallListe;
using vuko::data::VUkOErklSteuerFall;

namespace {

// A field list read into a case: the code, the stored fields and the result ids of the findings.
struct FeldFall {
    // Doubles as the GoogleTest case name through the generator lambda, so it must be unique in
    // its table and use only letters, digits or underscores.
    const char* name;
    std::string felder;
    vuko_fehlercode rc;
    // Compared as a whole set: a surplus stored field fails the row just as a missing one does,
    // while the order of storing plays no part.
    std::set<Feldwert> gespeichert;
    // Compared as a list, so order and repeats both count: two fields in the group "-5" expect
    // 10075 twice.
    std::vector<long> befunde;
};

// GoogleTest prints the parameter of a failing row through this operator, which it finds because
// it sits in the type's own namespace; otherwise the message would show raw bytes.
std::ostream& operator<<(std::ostream& os, const FeldFall& f) { return os << f.name; }

// Builds an expected entry in the order of the Feldwert tuple. Group, index and lfdNr are all int,
// so swapped arguments still compile: w(3, "10", 1, 2, "a") means group 3, field 10, index 1,
// lfdNr 2.
Feldwert w(int usb, const std::string& nr, int index, int lfdNr, const std::string& wert,
           const std::string& alias = "") {
    return Feldwert(usb, nr, index, lfdNr, wert, alias);
}

// Numbers are passed as text so that a row can write forms an int would lose or could not hold,
// such as "0003", "+7" or "4294967297". The value goes in unescaped, so a quote or an ampersand in
// it would break the document. Rows that need an alias or leave out an attribute spell the element
// out instead.
std::string feld(const std::string& nr, const std::string& index, const std::string& lfdNr, const std::string& wert) {
    return "<Feld nr=\"" + nr + "\" index=\"" + index + "\" lfdNr=\"" + lfdNr + "\" wert=\"" + wert + "\"/>";
}

// A field takes the number of the Usb opened last, and 0 outside any group. The end of a group
// leads back to 0, not to an enclosing group: with Usb 4 inside Usb 3, field 10 in the inner one
// is stored under 4, and field 11 after the inner end tag under 0 although Usb 3 is still open.
// The group is part of the key, so field 10 may appear under 0 and again under 123 without
// counting as a duplicate.
std::vector<FeldFall> feldFaelle() {
    // The rows pin the limits from both sides: index 99 and lfdNr 99999 are stored, index 100 and
    // lfdNr 100000 give 9984, and values below 1 give 9989 for the index and 9981 for lfdNr. The
    // checks run per field and do not stop at the first finding, so one field with index 0 and
    // lfdNr 0 in group -1 reports all three, in that order. The overflow rows use 2^32 + 1 and
    // 2^32 + 3, which a 32-bit wrap would turn into the valid numbers 1 and 3.
    return {
        {"FeldOhneGruppe", feld("10", "1", "1", "100"), VUKO_OK, {w(0, "10", 1, 1, "100")}, {}},
        {"AliasUndLeererWert",
         "<Feld nr=\"10\" alias=\"A1\" index=\"2\" lfdNr=\"3\"/>",
         VUKO_OK,
         {w(0, "10", 2, 3, "", "A1")},
         {}},
        {"FeldInGruppeDannWiederOhne",
         "<Usb nr=\"3\">" + feld("10", "1", "1", "a") + "</Usb>" + feld("11", "1", "1", "b"),
         VUKO_OK,
         {w(3, "10", 1, 1, "a"), w(0, "11", 1, 1, "b")},
         {}},
        {"GruppeErstesFeldDannGruppe",
         feld("10", "1", "1", "a") + "<Usb nr=\"123\">" + feld("10", "1", "1", "b") + "</Usb>",
         VUKO_OK,
         {w(0, "10", 1, 1, "a"), w(123, "10", 1, 1, "b")},
         {}},
        {"GruppeNullNull",
         "<Usb nr=\"00\">" + feld("10", "1", "1", "a") + "</Usb>",
         VUKO_OK,
         {w(0, "10", 1, 1, "a")},
         {}},
        {"GruppeSiebenMitNull",
         "<Usb nr=\"07\">" + feld("10", "1", "1", "a") + "</Usb>",
         VUKO_OK,
         {w(7, "10", 1, 1, "a")},
         {}},
        {"GruppenVerschachteltNicht",
         "<Usb nr=\"3\"><Usb nr=\"4\">" + feld("10", "1", "1", "a") + "</Usb>" + feld("11", "1", "1", "b") + "</Usb>",
         VUKO_OK,
         {w(4, "10", 1, 1, "a"), w(0, "11", 1, 1, "b")},
         {}},
        // An empty-element Usb ends its group in the same step.
        {"LeereGruppe", "<Usb nr=\"3\"/>" + feld("10", "1", "1", "a"), VUKO_OK, {w(0, "10", 1, 1, "a")}, {}},
        {"NegativeGruppe",
         "<Usb nr=\"-5\">" + feld("10", "1", "1", "a") + feld("11", "1", "1", "b") + "</Usb>",
         VUKO_IO_READER_FORMALE_FEHLER,
         {},
         {10075, 10075}},
        {"GruppeZuGross",
         "<Usb nr=\"1000000\">" + feld("10", "1", "1", "a") + "</Usb>",
         VUKO_IO_READER_FORMALE_FEHLER,
         {},
         {10076}},
        {"Doppelt",
         feld("10", "1", "1", "erster") + feld("10", "1", "1", "zweiter"),
         VUKO_IO_READER_FORMALE_FEHLER,
         {w(0, "10", 1, 1, "erster")},
         {9980}},
        {"GleicheNummerAndererIndex",
         feld("10", "1", "1", "a") + feld("10", "2", "1", "b"),
         VUKO_OK,
         {w(0, "10", 1, 1, "a"), w(0, "10", 2, 1, "b")},
         {}},
        {"IndexNull",
         feld("10", "0", "1", "a") + feld("11", "1", "1", "b"),
         VUKO_IO_READER_FORMALE_FEHLER,
         {w(0, "11", 1, 1, "b")},
         {9989}},
        {"IndexHundert", feld("10", "100", "1", "a"), VUKO_IO_READER_FORMALE_FEHLER, {}, {9984}},
        {"LfdNrNull", feld("10", "1", "0", "a"), VUKO_IO_READER_FORMALE_FEHLER, {}, {9981}},
        {"LfdNrZuGross", feld("10", "1", "100000", "a"), VUKO_IO_READER_FORMALE_FEHLER, {}, {9984}},
        {"AlleDreiPruefungen",
         "<Usb nr=\"-1\">" + feld("10", "0", "0", "a") + "</Usb>",
         VUKO_IO_READER_FORMALE_FEHLER,
         {},
         {9989, 9981, 10075}},
        // A number beyond the int range stays beyond the limits instead of wrapping into them.
        {"LfdNrUeberlauf", feld("10", "1", "4294967297", "a"), VUKO_IO_READER_FORMALE_FEHLER, {}, {9984}},
        {"UsbUeberlauf",
         "<Usb nr=\"4294967299\">" + feld("10", "1", "1", "a") + "</Usb>",
         VUKO_IO_READER_FORMALE_FEHLER,
         {},
         {10076}},
        // Number texts read as the library's number conversion reads them: leading zeros, a
        // sign, nine digits, longer runs of leading zeros.
        {"IndexUndLfdNrMitNullen", feld("10", "07", "0003", "a"), VUKO_OK, {w(0, "10", 7, 3, "a")}, {}},
        {"IndexUndLfdNrMitPlus", feld("10", "+7", "+3", "a"), VUKO_OK, {w(0, "10", 7, 3, "a")}, {}},
        {"NeunStellen", feld("10", "000000099", "000099999", "a"), VUKO_OK, {w(0, "10", 99, 99999, "a")}, {}},
        {"LangeNullenfolge", feld("10", "0000000012", "00000000000004", "a"), VUKO_OK, {w(0, "10", 12, 4, "a")}, {}},
        {"LfdNrNegativ", feld("10", "1", "-3", "a"), VUKO_IO_READER_FORMALE_FEHLER, {}, {9981}},
        {"AnderesElementWirdUebergangen",
         feld("10", "1", "1", "a") + "<Sonstiges x=\"1\">Text</Sonstiges>" + feld("11", "1", "1", "b"),
         VUKO_OK,
         {w(0, "10", 1, 1, "a"), w(0, "11", 1, 1, "b")},
         {}},
        {"WertMitUmlautUndEuro", feld("10", "1", "1", "M\374 \244"), VUKO_OK, {w(0, "10", 1, 1, "M\374 \244")}, {}},
    };
}

class EstXmlReaderFelderTest : public ::testing::TestWithParam<FeldFall> {
protected:
    // GoogleTest builds a new fixture for each row, so liste and pe start fresh; the state behind
    // these free functions is shared by the whole process and would carry over from the row
    // before.
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
    }
    SteuerfallListe liste;
    AufzeichnendesPruefErgebnis pe;
};

// A formal finding drops the field but not the case: the list must hold one case even when the
// code is VUKO_IO_READER_FORMALE_FEHLER. In IndexNull, field 10 yields 9989 and is left out, while
// field 11 after it is still stored. Of two fields with the same key the first one stays.
TEST_P(EstXmlReaderFelderTest, KeysAndFindings) {
    const FeldFall& f = GetParam();
    Gelesen g = lies(felderDokument(f.felder), liste, pe);
    // These two checks are ASSERTs because the lines below dereference the first case of the list;
    // after a failed read there may be none.
    ASSERT_EQ(f.rc, g.rc) << VukoXMLReader::getLastErrors();
    ASSERT_EQ(1u, liste.size());
    EXPECT_EQ(f.gespeichert, feldwerte(*erklaerung(liste, 0)));
    std::vector<long> ids;
    for (const auto& b : pe.befunde()) {
        ids.push_back(b.ergebnis.nummer);
    }
    EXPECT_EQ(f.befunde, ids);
}

INSTANTIATE_TEST_SUITE_P(Faelle, EstXmlReaderFelderTest, ::testing::ValuesIn(feldFaelle()),
                         [](const ::testing::TestParamInfo<FeldFall>& p) { return std::string(p.param.name); });

// Failures of the field list: the code and the message (logged as "EstXmlReader: " + message).
struct FehlerFall {
    const char* name;
    std::string felder;
    // Goes behind the closed declaration but still inside Nutzdaten, while nachBlock goes behind
    // the closed block inside DatenTeil. Both stay empty when the failure lies in the field list
    // itself.
    std::string nachErklaerung;
    std::string nachBlock;
    vuko_fehlercode rc;
    // Kept without the log prefix, since the test also looks for it in getLastErrors(). Octal
    // bytes such as \374 are single ISO-8859-15 characters.
    std::string meldung;
};

std::ostream& operator<<(std::ostream& os, const FehlerFall& f) { return os << f.name; }

// A numeric attribute that is empty or not a number gets the same message as a missing one: index
// "x1" reads like no index at all. The line break and the tab are written as character references
// because an XML parser turns literal ones in an attribute into spaces, and the control character
// check would then have nothing to find.
std::vector<FehlerFall> fehlerFaelle() {
    // Its Nutzdaten is empty, so the row can fail only on the second block and not on a second
    // declaration, which has a code of its own.
    const std::string zweiterBlock = "<Nutzdatenblock>" + NDH_STANDARD + "<Nutzdaten/></Nutzdatenblock>";
    // Usb numbers are read more strictly than the numbers of a Feld: "+5" fails here, while "+7"
    // is a valid index. A plain "0" is refused as soon as the group opens, even with no field in
    // it, whereas "00" passes in the other table and means group 0.
    return {
        {"ZweiteErklaerung", FELD_STANDARD,
         "<Jahressteuererklaerung version=\"1\">" + VORSATZ_STANDARD + "</Jahressteuererklaerung>", "",
         VUKO_IO_READER_MEHRERE_STEUERFAELLE, "Mehr als ein Steuerfall gefunden!"},
        {"ZweiterNutzdatenblock", FELD_STANDARD, "", zweiterBlock, VUKO_IO_READER_MEHRERE_NUTZDATENBLOECKE,
         "Mehr als ein Nutzdatenblock gefunden!"},
        {"WeiteresElement", FELD_STANDARD, "<Sonstiges/>", "", VUKO_IO_READER_WEITERE_ELEMENTE,
         "Nach Abschluss des Steuerfalls wurden weitere Elemente gefunden! Gefundenes Element: Sonstiges"},
        {"VordruckNachFeld", FELD_STANDARD + "<Vordruck name=\"ESt1A\" lfdNr=\"1\"/>", "", "",
         VUKO_IO_READER_NICHT_ZUSTAENDIG,
         "Es wurde ein Element 'Vordruck' gefunden, Xml ist kein MDS, sondern ein NDS!"},
        {"VordruckNachUsb", "<Usb nr=\"1\"><Vordruck/></Usb>", "", "", VUKO_IO_READER_NICHT_ZUSTAENDIG,
         "Es wurde ein Element 'Vordruck' gefunden, Xml ist kein MDS, sondern ein NDS!"},
        {"OhneNr", "<Feld index=\"1\" lfdNr=\"1\"/>", "", "", VUKO_XML_FEHLERHAFTER_INHALT,
         "Kein Attribut 'nr' f\374r ein Element <Feld> im XML angegeben"},
        {"LeereNr", "<Feld nr=\"\" index=\"1\" lfdNr=\"1\"/>", "", "", VUKO_XML_FEHLERHAFTER_INHALT,
         "Kein Attribut 'nr' f\374r ein Element <Feld> im XML angegeben"},
        {"OhneIndex", "<Feld nr=\"10\" lfdNr=\"1\"/>", "", "", VUKO_XML_FEHLERHAFTER_INHALT,
         "Kein Attribut 'index' f\374r die Feldkennung '10' im XML angegeben"},
        {"IndexNichtNumerisch", "<Feld nr=\"10\" index=\"x1\" lfdNr=\"1\"/>", "", "", VUKO_XML_FEHLERHAFTER_INHALT,
         "Kein Attribut 'index' f\374r die Feldkennung '10' im XML angegeben"},
        {"OhneLfdNr", "<Feld nr=\"10\" index=\"1\"/>", "", "", VUKO_XML_FEHLERHAFTER_INHALT,
         "Kein Attribut 'lfdNr' f\374r die Feldkennung '10' im XML angegeben"},
        {"LfdNrLeer", "<Feld nr=\"10\" index=\"1\" lfdNr=\"\"/>", "", "", VUKO_XML_FEHLERHAFTER_INHALT,
         "Kein Attribut 'lfdNr' f\374r die Feldkennung '10' im XML angegeben"},
        {"ZeilenumbruchImWert", "<Feld nr=\"10\" index=\"1\" lfdNr=\"1\" wert=\"a&#10;b\"/>", "", "",
         VUKO_IO_READER_STEUERZEICHEN_EST,
         "Im Element oder der Feldkennung '10' wurde ein illegales Steuerzeichen gefunden!"},
        {"TabImWert", "<Feld nr=\"10\" index=\"1\" lfdNr=\"1\" wert=\"a&#9;b\"/>", "", "",
         VUKO_IO_READER_STEUERZEICHEN_EST,
         "Im Element oder der Feldkennung '10' wurde ein illegales Steuerzeichen gefunden!"},
        {"UsbNull", "<Usb nr=\"0\"/>", "", "", VUKO_IO_READER_UNGUELTIGER_USB,
         "Ung\374ltiger oder kein Wert f\374r den Untersachbereich angegeben."},
        {"UsbOhneNr", "<Usb/>", "", "", VUKO_IO_READER_UNGUELTIGER_USB,
         "Ung\374ltiger oder kein Wert f\374r den Untersachbereich angegeben."},
        {"UsbMinus", "<Usb nr=\"-\"/>", "", "", VUKO_IO_READER_UNGUELTIGER_USB,
         "Ung\374ltiger oder kein Wert f\374r den Untersachbereich angegeben."},
        {"UsbPlus", "<Usb nr=\"+5\"/>", "", "", VUKO_IO_READER_UNGUELTIGER_USB,
         "Ung\374ltiger oder kein Wert f\374r den Untersachbereich angegeben."},
        {"UsbLeerzeichen", "<Usb nr=\" 5\"/>", "", "", VUKO_IO_READER_UNGUELTIGER_USB,
         "Ung\374ltiger oder kein Wert f\374r den Untersachbereich angegeben."},
        {"UsbBuchstaben", "<Usb nr=\"3a\"/>", "", "", VUKO_IO_READER_UNGUELTIGER_USB,
         "Ung\374ltiger oder kein Wert f\374r den Untersachbereich angegeben."},
        {"UsbMinusNull", "<Usb nr=\"-a\"/>", "", "", VUKO_IO_READER_UNGUELTIGER_USB,
         "Ung\374ltiger oder kein Wert f\374r den Untersachbereich angegeben."},
    };
}

class EstXmlReaderFelderFehlerTest : public ::testing::TestWithParam<FehlerFall> {
protected:
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
        // Old text from an earlier read; it contains none of the expected messages, so a match
        // must come from the read under test.
        VukoXMLReader::setLastErrors("alt");
    }
    SteuerfallListe liste;
    AufzeichnendesPruefErgebnis pe;
};

// Unlike a formal finding, each of these failures ends the read without any case: the list comes
// back empty, including what it held before the call.
TEST_P(EstXmlReaderFelderFehlerTest, CodeMessageAndEmptiedList) {
    const FehlerFall& f = GetParam();
    // Counted before the extra case is created, so that the comparison at the end covers that case
    // as well as the one the reader had begun.
    const long lebendVorher = vuko::standin::anzahlSteuerfaelleLebend();
    // Gives the reader something to clear; with an empty list the size check below could not tell
    // clearing from doing nothing.
    liste.add(new VUkOErklSteuerFall());
    // Comes after the setup so that the log search at the end sees only records of this read.
    vuko::standin::clearLogRecords();

    Gelesen g = lies(dokument(VORSATZ_STANDARD, f.felder, f.nachErklaerung, f.nachBlock), liste, pe);

    EXPECT_EQ(f.rc, g.rc);
    EXPECT_EQ(0u, liste.size());
    // The transfer header stands before the field list in the document, so it is still handed over
    // although the case is thrown away.
    EXPECT_TRUE(g.th != nullptr);
    // The reason the reader logs reaches the caller too.
    EXPECT_NE(std::string::npos, VukoXMLReader::getLastErrors().find(f.meldung)) << VukoXMLReader::getLastErrors();
    // The result object must let go of the case before the caller uses it again, because that case
    // has been deleted by now.
    EXPECT_TRUE(pe.aktuellerFall() == nullptr);
    EXPECT_EQ(1, pe.anzahlClearSteuerfall());
    EXPECT_EQ(0, pe.anzahlToteFaelle());
    EXPECT_EQ(lebendVorher, vuko::standin::anzahlSteuerfaelleLebend());
    bool gefunden = false;
    for (const auto& r : vuko::standin::logRecordsOf("vuko.xml.VukoXMLReader")) {
        // The log record must match in full, prefix included, while the check on getLastErrors()
        // accepts the message anywhere in the text.
        if (r.text == "EstXmlReader: " + f.meldung) gefunden = true;
    }
    EXPECT_TRUE(gefunden) << f.meldung;
}

INSTANTIATE_TEST_SUITE_P(Faelle, EstXmlReaderFelderFehlerTest, ::testing::ValuesIn(fehlerFaelle()),
                         [](const ::testing::TestParamInfo<FehlerFall>& p) { return std::string(p.param.name); });

}  // namespace
