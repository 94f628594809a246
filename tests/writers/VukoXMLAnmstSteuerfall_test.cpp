/*
 * Checks the builder that turns one tax case into a Steuerfall element. It writes up to three
 * person blocks, for Berater, Mandant and Unternehmer, followed by an element chosen by the
 * numeric type, which holds year, period, tax number and the numbered fields. A long field 09
 * suppresses the person blocks. A table compares complete output, and the single tests call the
 * steps one by one or provoke errors through process-wide switches, which the fixture resets
 * before and after each test.
 */
#include "vukobasis/standin/VUkOMasterDatenService.h"
#include "writers/VukoXMLAnmstSteuerfall.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/writers/AnmstTestHilfen.h"
#include "vukobasis/SteuerFallFeldWerteIterator.h"
#include "vukobasis/VUkOMasterDatenService.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/SteuerFallFeldWerteIterator.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoException.h"

using anmst_test::neuerFall;
using anmst_test::setzeFeld;

namespace {

// A vector and not a map, because the order in which fields are set is part of the input: numbered
// fields are written in that order.
typedef std::vector<std::pair<std::string, std::string>> Felder;

// One row of the table: how the case is set up and the text expected inside the Steuerfall
// element.
struct SteuerfallFall {
    const char* name;
    std::string zeitraum;
    const char* format;
    int anmeldetyp;
    std::string steuernummer;
    Felder felder;
    std::string inhalt;  // the children of Steuerfall
};

// Lets GoogleTest name the row in a failure message instead of dumping its bytes.
void PrintTo(const SteuerfallFall& fall, std::ostream* os) { *os << fall.name; }

class VukoXMLAnmstSteuerfallTest : public ::testing::Test {
protected:
    // A switch such as the missing master-data service affects the whole process, so a leftover
    // from another test would break this one. Clearing the log matters as well, since some tests
    // search its records.
    void SetUp() override {
        vuko::standin::resetAll();
        vuko::standin::resetLoggers();
    }
    void TearDown() override { vuko::standin::resetAll(); }

    // The document owns the elements the builders create, so they stay valid until the end of the
    // test without being released.
    anmst_test::DomDokument dom;
};

class SteuerfallTabelle : public VukoXMLAnmstSteuerfallTest, public ::testing::WithParamInterface<SteuerfallFall> {};

// Must stay above the table: objects of one source file are initialised in the order of their
// definition, and the rows copy this string.
const std::string STNR = "9198011310010";

// Rows with field 09 sit on both sides of its limit: ten characters keep the person blocks, eleven
// drop them. In the row with mixed keys, 81, 09, 1 and 83 come out in the order they were set, "1"
// becomes Kz1 without padding, and the empty 83 still gives an empty Kz83, whereas "00",
// MANDANT_NAME and DATENLIEFERANT_TELEFON give no Kz element. Person blocks work the other way
// round: their order is fixed whatever the input order, and empty texts are left out. An empty tax
// number still writes its tag.
const std::vector<SteuerfallFall> steuerfallFaelle = {
    {"kz09_zehn_zeichen_schreibt_personen",
     "201107",
     "YYYYZZ",
     58,
     STNR,
     {{"09", "1234567890"},
      {"BERATER_TELEFON", "0301234"},
      {"MANDANT_NUMMER", "7"},
      {"UNTERNEHMER_NACHNAME", "Muster"},
      {"81", "100"}},
     "<Berater><Telefon>0301234</Telefon></Berater><Mandant><MandantenNr>7</MandantenNr></Mandant>"
     "<Unternehmer><Name>Muster</Name></Unternehmer><Umsatzsteuervoranmeldung><Jahr>2011</Jahr>"
     "<Zeitraum>07</Zeitraum><Steuernummer>9198011310010</Steuernummer><Kz09>1234567890</Kz09>"
     "<Kz81>100</Kz81></Umsatzsteuervoranmeldung>"},
    {"kz09_elf_zeichen_schreibt_keine_personen",
     "201107",
     "YYYYZZ",
     58,
     STNR,
     {{"09", "12345678901"},
      {"BERATER_TELEFON", "0301234"},
      {"MANDANT_NUMMER", "7"},
      {"UNTERNEHMER_NACHNAME", "Muster"}},
     "<Umsatzsteuervoranmeldung><Jahr>2011</Jahr><Zeitraum>07</Zeitraum>"
     "<Steuernummer>9198011310010</Steuernummer><Kz09>12345678901</Kz09></Umsatzsteuervoranmeldung>"},
    {"ohne_kz09_schreibt_personen",
     "201107",
     "YYYYZZ",
     58,
     STNR,
     {{"MANDANT_NAME", "Meier"}, {"MANDANT_VORNAME", "Eva"}, {"MANDANT_BEARBEITER_KENNZEICHEN", "AB"}},
     "<Mandant><Name>Meier</Name><Vorname>Eva</Vorname><Bearbeiterkennzeichen>AB</Bearbeiterkennzeichen>"
     "</Mandant><Umsatzsteuervoranmeldung><Jahr>2011</Jahr><Zeitraum>07</Zeitraum>"
     "<Steuernummer>9198011310010</Steuernummer></Umsatzsteuervoranmeldung>"},
    {"kurzes_kz09_ohne_personendaten",
     "201107",
     "YYYYZZ",
     58,
     STNR,
     {{"09", "74931"}},
     "<Umsatzsteuervoranmeldung><Jahr>2011</Jahr><Zeitraum>07</Zeitraum>"
     "<Steuernummer>9198011310010</Steuernummer><Kz09>74931</Kz09></Umsatzsteuervoranmeldung>"},
    {"mandant_alle_vier_werte",
     "2011",
     "YYYY",
     58,
     STNR,
     {{"MANDANT_NUMMER", "42"},
      {"MANDANT_BEARBEITER_KENNZEICHEN", "XY"},
      {"MANDANT_VORNAME", "Eva"},
      {"MANDANT_NAME", "Meier"}},
     "<Mandant><Name>Meier</Name><Vorname>Eva</Vorname><MandantenNr>42</MandantenNr>"
     "<Bearbeiterkennzeichen>XY</Bearbeiterkennzeichen></Mandant><Umsatzsteuervoranmeldung><Jahr>2011</Jahr>"
     "<Steuernummer>9198011310010</Steuernummer></Umsatzsteuervoranmeldung>"},
    {"anmeldetyp_64",
     "201109",
     "YYYYZZ",
     64,
     STNR,
     {},
     "<Lohnsteueranmeldung><Jahr>2011</Jahr><Zeitraum>09</Zeitraum><Steuernummer>9198011310010</Steuernummer>"
     "</Lohnsteueranmeldung>"},
    {"anmeldetyp_56",
     "2011",
     "YYYY",
     56,
     STNR,
     {},
     "<Umsatzsteuersondervorauszahlung><Jahr>2011</Jahr><Steuernummer>9198011310010</Steuernummer>"
     "</Umsatzsteuersondervorauszahlung>"},
    {"anmeldetyp_57",
     "2012",
     "YYYY",
     57,
     STNR,
     {},
     "<Dauerfristverlaengerung><Jahr>2012</Jahr><Steuernummer>9198011310010</Steuernummer>"
     "</Dauerfristverlaengerung>"},
    {"monat_3",
     "201203",
     "YYYYZZ",
     58,
     STNR,
     {},
     "<Umsatzsteuervoranmeldung><Jahr>2012</Jahr><Zeitraum>03</Zeitraum><Steuernummer>9198011310010</Steuernummer>"
     "</Umsatzsteuervoranmeldung>"},
    {"monat_12",
     "201212",
     "YYYYZZ",
     58,
     STNR,
     {},
     "<Umsatzsteuervoranmeldung><Jahr>2012</Jahr><Zeitraum>12</Zeitraum><Steuernummer>9198011310010</Steuernummer>"
     "</Umsatzsteuervoranmeldung>"},
    {"quartal_44",
     "201144",
     "YYYYZZ",
     58,
     STNR,
     {},
     "<Umsatzsteuervoranmeldung><Jahr>2011</Jahr><Zeitraum>44</Zeitraum><Steuernummer>9198011310010</Steuernummer>"
     "</Umsatzsteuervoranmeldung>"},
    {"quartal_51_als_periode",
     "201151",
     "YYYYZZ",
     58,
     STNR,
     {},
     "<Umsatzsteuervoranmeldung><Jahr>2011</Jahr><Zeitraum>51</Zeitraum><Steuernummer>9198011310010</Steuernummer>"
     "</Umsatzsteuervoranmeldung>"},
    {"nur_jahr_ohne_zeitraum",
     "2011",
     "YYYY",
     58,
     STNR,
     {},
     "<Umsatzsteuervoranmeldung><Jahr>2011</Jahr><Steuernummer>9198011310010</Steuernummer>"
     "</Umsatzsteuervoranmeldung>"},
    {"leere_steuernummer",
     "201107",
     "YYYYZZ",
     58,
     "",
     {},
     "<Umsatzsteuervoranmeldung><Jahr>2011</Jahr><Zeitraum>07</Zeitraum><Steuernummer/>"
     "</Umsatzsteuervoranmeldung>"},
    {"schluessel_mit_und_ohne_kennzahl",
     "201107",
     "YYYYZZ",
     58,
     STNR,
     {{"81", "1.234,56"},
      {"MANDANT_NAME", ""},
      {"09", "74931"},
      {"00", "x"},
      {"1", "-5"},
      {"83", ""},
      {"DATENLIEFERANT_TELEFON", "089"}},
     "<Umsatzsteuervoranmeldung><Jahr>2011</Jahr><Zeitraum>07</Zeitraum><Steuernummer>9198011310010</Steuernummer>"
     "<Kz81>1.234,56</Kz81><Kz09>74931</Kz09><Kz1>-5</Kz1><Kz83/></Umsatzsteuervoranmeldung>"},
    {"berater_namensfolge_und_leerzeichen",
     "2011",
     "YYYY",
     58,
     STNR,
     {{"BERATER_NAMENSVORSATZ", "von"}, {"BERATER_NACHNAME", "Muster"}, {"BERATER_ORT", " "}},
     "<Berater><Name>Muster</Name><Namensvorsatz>von</Namensvorsatz><Ort> </Ort></Berater>"
     "<Umsatzsteuervoranmeldung><Jahr>2011</Jahr><Steuernummer>9198011310010</Steuernummer>"
     "</Umsatzsteuervoranmeldung>"},
    {"unternehmer_alle_neunzehn_texte",
     "2011",
     "YYYY",
     58,
     STNR,
     {{"UNTERNEHMER_EMAIL", "s"},
      {"UNTERNEHMER_TELEFON", "r"},
      {"UNTERNEHMER_GROSSKUNDEN_PLZ", "q"},
      {"UNTERNEHMER_POSTFACH_PLZ", "p"},
      {"UNTERNEHMER_POSTFACH", "o"},
      {"UNTERNEHMER_POSTFACH_ORT", "n"},
      {"UNTERNEHMER_LAND", "m"},
      {"UNTERNEHMER_AUSLANDS_PLZ", "l"},
      {"UNTERNEHMER_PLZ", "k"},
      {"UNTERNEHMER_ORT", "j"},
      {"UNTERNEHMER_ANSCHRIFTEN_ZUSATZ", "i"},
      {"UNTERNEHMER_HSNR_ZUSATZ", "h"},
      {"UNTERNEHMER_HAUSNUMMER", "g"},
      {"UNTERNEHMER_STRASSE", "f"},
      {"UNTERNEHMER_VORNAME", "e"},
      {"UNTERNEHMER_NACHNAME", "d"},
      {"UNTERNEHMER_NAMENSZUSATZ", "c"},
      {"UNTERNEHMER_NAMENSVORSATZ", "b"},
      {"UNTERNEHMER_BEZEICHNUNG", "a"}},
     "<Unternehmer><Bezeichnung>a</Bezeichnung><Name>d</Name><Vorname>e</Vorname><Namensvorsatz>b</Namensvorsatz>"
     "<Namenszusatz>c</Namenszusatz><Str>f</Str><Hausnummer>g</Hausnummer><HNrZusatz>h</HNrZusatz>"
     "<AnschriftenZusatz>i</AnschriftenZusatz><Ort>j</Ort><PLZ>k</PLZ><AuslandsPLZ>l</AuslandsPLZ><Land>m</Land>"
     "<PostfachOrt>n</PostfachOrt><Postfach>o</Postfach><PostfachPLZ>p</PostfachPLZ><GKPLZ>q</GKPLZ>"
     "<Telefon>r</Telefon><Email>s</Email></Unternehmer><Umsatzsteuervoranmeldung><Jahr>2011</Jahr>"
     "<Steuernummer>9198011310010</Steuernummer></Umsatzsteuervoranmeldung>"},
    {"umlaute_und_sonderzeichen",
     "2011",
     "YYYY",
     58,
     STNR,
     {{"BERATER_BEZEICHNUNG", "Kanzlei M\374ller & S\366hne <GbR>"}, {"81", "\244 5"}},
     "<Berater><Bezeichnung>Kanzlei M\374ller &amp; S\366hne &lt;GbR&gt;</Bezeichnung></Berater>"
     "<Umsatzsteuervoranmeldung><Jahr>2011</Jahr><Steuernummer>9198011310010</Steuernummer><Kz81>\244 5</Kz81>"
     "</Umsatzsteuervoranmeldung>"},
};

TEST_P(SteuerfallTabelle, SchreibtDasSteuerfallElement) {
    const SteuerfallFall& p = GetParam();
    // The kind is "58" in all rows while the numeric type varies, so it is the type that chooses
    // the inner element: 64 gives Lohnsteueranmeldung, 56 Umsatzsteuersondervorauszahlung.
    auto fall = neuerFall("58", p.zeitraum, p.format, p.anmeldetyp, p.steuernummer);
    for (const auto& feld : p.felder) {
        setzeFeld(*fall, feld.first, feld.second);
    }
    const VukoXMLAnmstSteuerfall builder(fall.get());
    xercesc::DOMElement* element = builder.toDom(dom.get());
    // Stops here on null, because the next lines use the pointer.
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->getParentNode(), nullptr);
    const std::string text = anmst_test::text(element);
    EXPECT_EQ(text, "<Steuerfall xmlns=\"" + anmst_test::NS + "\">" + p.inhalt + "</Steuerfall>");
    // The text comparison alone would accept a wrong expectation in the table; parsing catches
    // malformed XML in it.
    EXPECT_EQ(anmst_test::parseFehlerElement(text), "");
}

INSTANTIATE_TEST_SUITE_P(Faelle, SteuerfallTabelle, ::testing::ValuesIn(steuerfallFaelle),
                         [](const ::testing::TestParamInfo<SteuerfallFall>& i) { return std::string(i.param.name); });

TEST_F(VukoXMLAnmstSteuerfallTest, Kennzahl09LaengeEntscheidetUeberPersonen) {
    struct {
        const char* wert;
        // False leaves field 09 out altogether; wert is then not used. A missing field counts as
        // short, just like an empty one.
        bool setzen;
        bool kurz;
    } faelle[] = {{"", false, true},
                  {"", true, true},
                  {"1234567890", true, true},
                  {"12345678901", true, false},
                  {"12345*Name*Kanzlei*030*1234567*Mandant", true, false}};
    // The border lies between 10 and 11 characters: "1234567890" is short, "12345678901" is not.
    // The last row is a long text with separators, where just the length decides.
    for (const auto& f : faelle) {
        auto fall = neuerFall("58", "2011", "YYYY", 58);
        if (f.setzen) {
            setzeFeld(*fall, "09", f.wert);
        }
        const VukoXMLAnmstSteuerfall builder(fall.get());
        EXPECT_EQ(builder.istKennzahl09Kurz(fall.get()), f.kurz) << f.wert;
    }
}

// The address always knows its role, but a role alone is not data, so the result is null and no
// block is written. The address builder itself would produce an empty element here, so this check
// has to happen before it.
TEST_F(VukoXMLAnmstSteuerfallTest, PersonenblockLeerWennNurDieRolleGesetztIst) {
    auto fall = neuerFall("58", "2011", "YYYY", 58);
    const VukoXMLAnmstSteuerfall builder(fall.get());
    EXPECT_EQ(builder.createBerater(dom.get()), nullptr);
    EXPECT_EQ(builder.createUnternehmer(dom.get()), nullptr);
    EXPECT_EQ(builder.createMandant(dom.get()), nullptr);
    EXPECT_EQ(builder.createAddress("Berater", dom.get()), nullptr);
}

TEST_F(VukoXMLAnmstSteuerfallTest, AdresseUnterKleingeschriebenerRolle) {
    auto fall = neuerFall("58", "2011", "YYYY", 58);
    setzeFeld(*fall, "BERATER_PLZ", "10115");
    const VukoXMLAnmstSteuerfall builder(fall.get());
    // The lower-case role still finds BERATER_PLZ, while the element takes the name exactly as
    // passed. Callers therefore decide the spelling of the tag.
    xercesc::DOMElement* element = builder.createAddress("berater", dom.get());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(anmst_test::text(element), "<berater xmlns=\"" + anmst_test::NS + "\"><PLZ>10115</PLZ></berater>");
}

TEST_F(VukoXMLAnmstSteuerfallTest, UnbekannterAnmeldetypWirdAbgewiesen) {
    // 59 lies right next to the valid 58, and 0 and -1 cover values a case might hold by mistake.
    // None may fall through to a default element.
    for (int typ : {10, 0, -1, 59}) {
        auto fall = neuerFall("58", "2011", "YYYY", typ);
        const VukoXMLAnmstSteuerfall builder(fall.get());
        try {
            builder.toDom(dom.get());
            FAIL() << typ;
        } catch (const VukoRuntimeException& e) {
            EXPECT_EQ(e.toString(), "Unbekannter Anmeldetyp im Steuerfall: '" + std::to_string(typ) + "'");
            EXPECT_EQ(e.getErrorcode(), VUKO_XML_FEHLER);
        }
    }
}

// Pins the order of the comparisons through the number of reads: 64 is tested first and needs one,
// 56 two, 57 three, 58 four. Type 10 fails all four and is read once more, as the error message
// quotes the type. Reordering the tests or caching the type would change these numbers.
TEST_F(VukoXMLAnmstSteuerfallTest, AnmeldetypWirdJeVergleichGefragt) {
    struct {
        int typ;
        int anfragen;
    } faelle[] = {{64, 1}, {56, 2}, {57, 3}, {58, 4}, {10, 5}};
    for (const auto& f : faelle) {
        // Defined inside the loop with one object per pass, so the count starts at 0 for each
        // type.
        class ZaehlenderFall : public vuko::data::anmst::VUkOAnmeldeSteuerFall {
        public:
            int getAnmeldetyp() const override {
                ++anfragen;
                return VUkOAnmeldeSteuerFall::getAnmeldetyp();
            }
            mutable int anfragen = 0;
        } fall;
        fall.setAnmeldetyp(f.typ);
        const VukoXMLAnmstSteuerfall builder(&fall);
        // Only type 10 throws. The exception is dropped because the number of reads is what is
        // checked, and the returned element is not needed.
        try {
            builder.getUnterfallartElement(dom.get());
        } catch (const VukoRuntimeException&) {
        }
        EXPECT_EQ(fall.anfragen, f.anfragen) << f.typ;
    }
}

TEST_F(VukoXMLAnmstSteuerfallTest, OhneIteratorMeldetDenIterator) {
    auto fall = neuerFall("58", "2011", "YYYY", 58);
    // Both faults are switched on together, so the message shows which check comes first.
    vuko::standin::setOhneIterator(*fall, true);
    // The iterator is tested before the master-data service.
    vuko::standin::setMasterDatenServiceNull(true);
    const VukoXMLAnmstSteuerfall builder(fall.get());
    try {
        builder.toDom(dom.get());
        FAIL();
    } catch (const VukoXMLException& e) {
        EXPECT_EQ(e.toString(), "Es konnte kein SteuerFallFeldWerteIterator erzeugt werden.");
        EXPECT_EQ(e.getErrorcode(), VUKO_XML_FEHLER);
    }
}

TEST_F(VukoXMLAnmstSteuerfallTest, OhneStammdatenServiceMeldet610301010) {
    auto fall = neuerFall("58", "2011", "YYYY", 58);
    setzeFeld(*fall, "81", "100");
    vuko::standin::setMasterDatenServiceNull(true);
    // The exit line is a debug record, so without this switch the search below would find nothing.
    vuko::standin::setDebugEnabled(*vuko::logger::Logger::getInstance("vuko.xml"), true);
    const VukoXMLAnmstSteuerfall builder(fall.get());
    try {
        builder.toDom(dom.get());
        FAIL();
    } catch (const ::VukoException& e) {
        EXPECT_EQ(e.toString(),
                  "Fehler in VukoXMLAnmstSteuerfall::setKennzahlen(), vuko::service::getMasterDatenService() liefert "
                  "NULL");
        // The error code is a different one from the general VUKO_XML_FEHLER, so callers can tell
        // a failure while writing fields from the rest.
        EXPECT_EQ(e.getErrorcode(), VUKO_XML_FELDER_SCHREIBEN);
    }
    // Looks for the exact exit line: the method has to log that it leaves with an error before the
    // exception goes out.
    bool fehlerAustritt = false;
    for (const auto& r : vuko::standin::logRecordsOf("vuko.xml")) {
        fehlerAustritt = fehlerAustritt || r.text == "leave VukoXMLAnmstSteuerfall::setKennzahlen mit Fehler";
    }
    EXPECT_TRUE(fehlerAustritt);
}

TEST_F(VukoXMLAnmstSteuerfallTest, SchluesselDerKeinGueltigerNameIstScheitert) {
    auto fall = neuerFall("58", "2011", "YYYY", 58);
    setzeFeld(*fall, "81 x", "1");
    const VukoXMLAnmstSteuerfall builder(fall.get());
    try {
        builder.toDom(dom.get());
        FAIL();
    } catch (const ::VukoException& e) {
        EXPECT_EQ(e.getErrorcode(), VUKO_XML_FEHLER);
    }
}

TEST_F(VukoXMLAnmstSteuerfallTest, NullFallWirdAbgewiesen) {
    try {
        // The null case is refused by the constructor already, so a builder that exists has a case
        // and its methods need not check again.
        VukoXMLAnmstSteuerfall builder(nullptr);
        FAIL();
    } catch (const VukoXMLException& e) {
        EXPECT_EQ(
            e.toString(),
            "Es wurde versucht ein Steuerfallelement mit einem ung\374ltigen Steuerfallobjekt zu f\374llen!");  // ungültigen,
                                                                                                                // füllen
        EXPECT_EQ(e.getErrorcode(), VUKO_XML_FEHLER);
    }
}

TEST_F(VukoXMLAnmstSteuerfallTest, IteratorBleibtBeimFallUndFallUnveraendert) {
    auto fall = neuerFall("58", "201107", "YYYYZZ", 58);
    setzeFeld(*fall, "81", "100");
    setzeFeld(*fall, "MANDANT_NAME", "Meier");
    // The counter covers the whole process, so the test works with the difference to this starting
    // value.
    const long lebendVorher = vuko::standin::anzahlFeldWerteIteratorenLebend();
    {
        const VukoXMLAnmstSteuerfall builder(fall.get());
        EXPECT_EQ(builder.getSteuerfall(), fall.get());
        builder.toDom(dom.get());
    }
    // One iterator outlives the builder, because it belongs to the case and goes away with it in
    // the reset below. A builder that deleted it would leave the case with a dangling pointer.
    EXPECT_EQ(vuko::standin::anzahlFeldWerteIteratorenLebend(), lebendVorher + 1);
    // Still the two fields set above: building the XML must not add or remove any.
    EXPECT_EQ(vuko::standin::feldWerte(*fall).size(), 2u);
    fall.reset();
    EXPECT_EQ(vuko::standin::anzahlFeldWerteIteratorenLebend(), lebendVorher);
}

TEST_F(VukoXMLAnmstSteuerfallTest, KennzahlenWerdenAnsUebergebeneElementGehaengt) {
    auto fall = neuerFall("58", "2011", "YYYY", 58);
    setzeFeld(*fall, "81", "100");
    // Has no number as its key, so it must be passed over without ending the loop; 66 after it is
    // still written.
    setzeFeld(*fall, "BERATER_NAME", "x");
    setzeFeld(*fall, "66", "7");
    const VukoXMLAnmstSteuerfall builder(fall.get());
    xercesc::DOMElement* eltern = builder.createElement("Liste", dom.get());
    // Returns the very element it was given, not a new one, after appending to it. The order 81,
    // 66 shows that the fields are not sorted by number.
    EXPECT_EQ(builder.setKennzahlen(eltern, dom.get()), eltern);
    EXPECT_EQ(anmst_test::text(eltern),
              "<Liste xmlns=\"" + anmst_test::NS + "\"><Kz81>100</Kz81><Kz66>7</Kz66></Liste>");
}

TEST_F(VukoXMLAnmstSteuerfallTest, DebugZeilenNennenKennzahlUndWert) {
    vuko::standin::setDebugEnabled(*vuko::logger::Logger::getInstance("vuko.xml"), true);
    auto fall = neuerFall("58", "2011", "YYYY", 58);
    setzeFeld(*fall, "81", "100");
    const VukoXMLAnmstSteuerfall builder(fall.get());
    builder.toDom(dom.get());
    std::vector<std::string> texte;
    for (const auto& r : vuko::standin::logRecordsOf("vuko.xml")) {
        texte.push_back(r.text);
    }
    // Compares whole texts, not parts, so spacing such as the blank before the comma in "Kz81 ,
    // Wert" is fixed as well.
    auto hat = [&texte](const std::string& t) {
        for (const auto& x : texte) {
            if (x == t) return true;
        }
        return false;
    };
    EXPECT_TRUE(hat("VukoXMLAnmstSteuerfall::setKennzahlen Steuerart: 58 Unterfallart: 58"));
    EXPECT_TRUE(hat("Feldkennung: Kz81 , Wert: 100"));
    EXPECT_TRUE(hat("leave VukoXMLAnmstSteuerfall::getUnterfallartElement Elementname: Umsatzsteuervoranmeldung"));
    EXPECT_TRUE(hat("enter VukoXMLAnmstSteuerfall::privateToDom"));
    EXPECT_TRUE(hat("leave VukoXMLAnmstSteuerfall::privateToDom"));
}

}  // namespace
