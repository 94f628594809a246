/*
 * Pins down what a caller of steuerfall2xml gets back: the result code, the two output strings and
 * the log records. gueltigerFall builds a case and registers the matching data service; a table of
 * failures then breaks one thing per row and runs through a single parameterised test, while the
 * Ausgabe tests cover success, logging and unusual bytes. The service and the loggers are shared
 * state, so both fixtures start from est_test::standardZustand. A preparation step has to run
 * after gueltigerFall, whose registration would otherwise overwrite a broken service description.
 */
#include "vukobasis/standin/VUkOUfaVzDatenService.h"
#include "vukoxml/steuerfall2xml.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/writers/EstTestFall.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukoutil/VukoException.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/MorvexXMLWriter.h"
#include "vukoxml/VukoException.h"

namespace {

using est_test::Meta;
using est_test::Wert;

// Log category of the function itself. The writer class logs under "vuko.vukoxml", which the byte
// test looks at separately.
const char* const KATEGORIE = "vuko.xml.interface.steuerfall2xml";

// A complete case: two forms in the data service's order, one of them twice.
std::unique_ptr<vuko::data::VUkOErklSteuerFall> gueltigerFall() {
    // Table rows address these values by index: 0 is field 0100, 1 is the first 0200, and 2 is the
    // 0200 with running number 2.
    auto fall = est_test::neuerFall("2006", "9198011310010", "", "",
                                    {Wert("0100", "1"), Wert("0200", "2", 1, 1, 0, true), Wert("0200", "3", 2)});
    // The service is registered globally and not tied to the returned case, so a call replaces
    // what an earlier step registered.
    est_test::registriereDienst({{"0100", vuko::common::Formular("A", 1)}, {"0200", vuko::common::Formular("B", 2)}},
                                {Meta("0100"), Meta("0200")},
                                {vuko::common::Formular("A", 1), vuko::common::Formular("B", 2)});
    return fall;
}

// Thrown through the case's call hook; the test owns the object.
std::runtime_error fremderFehler("Fehler hinter einem Zeiger");

// One row of the failure table: how the call is made, what is broken beforehand and the complete
// text expected back.
struct FehlerFall {
    // Becomes part of the test name, so it must be unique and may hold no blanks or punctuation.
    const char* name;
    std::string vorgang;
    // Passes a null pointer to the function; the case is still built, which lets the rest of the
    // test run unchanged.
    bool ohneFall;
    // May be empty, as in the rows where the arguments alone cause the failure; the test checks
    // that before calling it.
    std::function<void(vuko::data::VUkOErklSteuerFall&)> vorbereiten;
    // Compared in full and byte by byte. Umlauts are single bytes written as octal escapes, for
    // example \374 for ü.
    std::string fehler;
};

// Lets GoogleTest print a parameter by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const FehlerFall& f) { return out << f.name; }

// Makes the case itself throw at the moment the named operation is called on it, so the exception
// starts in the middle of writing. The throwing function is copied into the hook, since the hook
// outlives this call.
void wirftBei(vuko::data::VUkOErklSteuerFall& fall, const std::string& operation, std::function<void()> wurf) {
    vuko::standin::setAufrufHook(fall, [operation, wurf](const std::string& op) {
        if (op == operation) wurf();
    });
}

// Builds the same description as gueltigerFall and then spoils the one part named by wie. Field
// 0100 stays described in the "meta" and "formular" variants, so the failure arises at field 0200.
void keineBeschreibung(const std::string& wie) {
    vuko::service::UfaVzDaten daten;
    daten.formulare["0100"] = vuko::common::Formular("A", 1);
    daten.formulare["0200"] = vuko::common::Formular("B", 2);
    daten.metaJeName["0100"] = est_test::metaInformation(Meta("0100"));
    daten.metaJeName["0200"] = est_test::metaInformation(Meta("0200"));
    daten.reihenfolge = {vuko::common::Formular("A", 1), vuko::common::Formular("B", 2)};
    if (wie == "meta") daten.metaJeName.erase("0200");
    if (wie == "formular") daten.formulare.erase("0200");
    if (wie == "reihenfolge") daten.reihenfolge.clear();
    // Here the list is not empty but its first form is. The table expects the same text for this
    // as for a cleared list.
    if (wie == "ersterLeer") daten.reihenfolge.push_front(vuko::common::Formular());
    // Subtype 10 is the one the expected failure texts name, so this replaces the description that
    // the case is looked up with.
    vuko::standin::setUfaVzDaten(Unterfallart(10), 0, daten);
}

class Fehlerfaelle : public ::testing::TestWithParam<FehlerFall> {
protected:
    void SetUp() override { est_test::standardZustand(); }
};

TEST_P(Fehlerfaelle, ResultMinus99WithTheFailureText) {
    const FehlerFall& f = GetParam();
    // Built before the preparation, which changes this case or the service registered along with
    // it.
    auto fall = gueltigerFall();
    if (f.vorbereiten) f.vorbereiten(*fall);
    // The counters run on across tests, so their values are noted here and only the differences
    // are compared below.
    const long erzeugt = vuko::standin::anzahlUfaVzDatenServicesErzeugt();
    const long geloescht = vuko::standin::anzahlUfaVzDatenServicesGeloescht();

    // Both strings start out filled, so the test can tell that the document text is emptied and
    // the failure text replaced, not appended to.
    std::string xml = "alter Text";
    std::string fehler = "alter Fehler";
    EXPECT_EQ(steuerfall2xml(f.ohneFall ? nullptr : fall.get(), f.vorgang, xml, fehler), -99);
    EXPECT_EQ(fehler, f.fehler);
    EXPECT_EQ(xml, "");

    // A failure leaves exactly two records, in this order: the failure text at error level, then a
    // fixed protocol line.
    const auto records = vuko::standin::logRecordsOf(KATEGORIE);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].level, vuko::logger::Level::Error);
    EXPECT_EQ(records[0].text, f.fehler);
    EXPECT_EQ(records[1].level, vuko::logger::Level::Protocol);
    EXPECT_EQ(records[1].context, "NDS2XML");
    // The protocol record carries 99 without the sign, while the function returns -99.
    EXPECT_EQ(records[1].number, 99);
    EXPECT_EQ(records[1].text, "Gebe Null-String zur\374ck");
    EXPECT_EQ(records[1].code, 0);
    // As many data services must have been deleted as were created during the call, also when an
    // exception cuts the writing short.
    EXPECT_EQ(vuko::standin::anzahlUfaVzDatenServicesErzeugt() - erzeugt,
              vuko::standin::anzahlUfaVzDatenServicesGeloescht() - geloescht);
    // the case is the caller's
    EXPECT_TRUE(vuko::standin::istSteuerfallLebendig(fall.get()));
}

// Each row becomes a test of its own, named by the lambda at the end of the table.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, Fehlerfaelle,
    ::testing::Values(
        FehlerFall{"OhneFall", "send-Auth", true, nullptr, "VukoXMLEst nicht initialisiert."},
        FehlerFall{"VorgangSendSig", "send-Sig", false, nullptr, "VukoXML: Ung\374ltiger Vorgang: 'send-Sig'"},
        FehlerFall{"VorgangLeer", "", false, nullptr, "VukoXML: Unbekannter Vorgang: ''"},
        FehlerFall{"VorgangOffline", "send-Auth-Offline", false, nullptr,
                   "VukoXML: Unbekannter Vorgang: 'send-Auth-Offline'"},
        FehlerFall{"KeinDatendienst", "send-Auth", false,
                   [](vuko::data::VUkOErklSteuerFall&) { vuko::standin::resetUfaVzDaten(); },
                   "Fehler in VukoXMLEst::createVordrucke(), vuko::service::getUfaVzDatenService() liefert NULL"},
        FehlerFall{"KeinIterator", "send-Auth", false,
                   [](vuko::data::VUkOErklSteuerFall& fall) { vuko::standin::setOhneIterator(fall, true); },
                   "Fehler beim Anlegen des Steuerfallfeldwerteiterators ( ufa 10 und vz 2006)"},
        FehlerFall{"KeineFeldwerte", "send-Auth", false,
                   [](vuko::data::VUkOErklSteuerFall& fall) { vuko::standin::feldWerte(fall).clear(); },
                   "Keine Feldwerte im Steuerfall zu ufa 10 und vz 2006 enthalten!"},
        FehlerFall{"KeineMetainformation", "send-Auth", false,
                   [](vuko::data::VUkOErklSteuerFall&) { keineBeschreibung("meta"); },
                   "Keine Metainformationen f\374r ufa(10),vz(2006),feldkennung(0200),lfdNr(1),mzi(1) gefunden."},
        // also for an empty value
        FehlerFall{"KeineMetainformationLeererWert", "send-Auth", false,
                   [](vuko::data::VUkOErklSteuerFall& fall) {
                       keineBeschreibung("meta");
                       // Done before the erase, because the value moves from index 2 to index 1
                       // afterwards. What remains is 0100 and the empty 0200 with running number
                       // 2, hence lfdNr(2) in the text: an empty value is looked up as well.
                       vuko::standin::feldWerte(fall)[2].wert = "";
                       vuko::standin::feldWerte(fall).erase(vuko::standin::feldWerte(fall).begin() + 1);
                   },
                   "Keine Metainformationen f\374r ufa(10),vz(2006),feldkennung(0200),lfdNr(2),mzi(1) gefunden."},
        FehlerFall{"KeinFormular", "send-Auth", false,
                   [](vuko::data::VUkOErklSteuerFall&) { keineBeschreibung("formular"); },
                   "Kein Formular zu Feldkennung(0200,ufa(10),vz(2006)) erhalten!"},
        FehlerFall{"LeereFormularreihenfolge", "send-Auth", false,
                   [](vuko::data::VUkOErklSteuerFall&) { keineBeschreibung("reihenfolge"); },
                   "Fehler in VukoXMLESt, uvds->getFormularReihenfolge(), iter->isEmpty()! Unterfallart: 10, "
                   "Veranlagungszeitraum: 2006"},
        FehlerFall{"ErsterEintragLeer", "send-Auth", false,
                   [](vuko::data::VUkOErklSteuerFall&) { keineBeschreibung("ersterLeer"); },
                   "Fehler in VukoXMLESt, uvds->getFormularReihenfolge(), iter->isEmpty()! Unterfallart: 10, "
                   "Veranlagungszeitraum: 2006"},
        FehlerFall{
            "NegativerUntersachbereich", "send-Auth", false,
            [](vuko::data::VUkOErklSteuerFall& fall) { vuko::standin::feldWerte(fall)[1].schluessel.index = -3; },
            "Negativer Untersachbereich -3 zu Feldkennung(0200),lfdNr(1),mzi(1),ufa(10),vz(2006)!"},
        FehlerFall{"BasisAusnahme", "send-Auth", false,
                   [](vuko::data::VUkOErklSteuerFall& fall) {
                       // The error code of the exception does not reach the caller; the result is
                       // still -99 and only its text comes through.
                       wirftBei(fall, "getCopyright", [] {
                           throw vuko::exception::VukoException(VUKO_XML_FELDER_SCHREIBEN, "Basis versagt");
                       });
                   },
                   "Basis versagt"},
        FehlerFall{"StandardAusnahme", "send-Auth", false,
                   [](vuko::data::VUkOErklSteuerFall& fall) {
                       // The byte \244 lies outside ASCII and must come through unchanged.
                       wirftBei(fall, "getCopyright", [] { throw std::runtime_error("Laufzeitfehler \244"); });
                   },
                   "Laufzeitfehler \244"},
        FehlerFall{"KeinSpeicher", "send-Auth", false,
                   [](vuko::data::VUkOErklSteuerFall& fall) {
                       // Shows that an exception from the standard library is reported with its
                       // own what() text, here at another operation of the case.
                       wirftBei(fall, "getHoechsteLaufendeNr", [] { throw std::bad_alloc(); });
                   },
                   "std::bad_alloc"},
        FehlerFall{"ZeigerAufAusnahme", "send-Auth", false,
                   [](vuko::data::VUkOErklSteuerFall& fall) {
                       // Throws the address of a static object, which must not be deleted by
                       // whoever catches it. The cast fixes the thrown type as std::exception*;
                       // the next row throws std::runtime_error*, which a handler for a base class
                       // pointer catches too.
                       wirftBei(fall, "getCopyright", [] { throw static_cast<std::exception*>(&fremderFehler); });
                   },
                   "Fehler hinter einem Zeiger"},
        FehlerFall{
            "ZeigerAufAbgeleiteteAusnahme", "send-Auth", false,
            [](vuko::data::VUkOErklSteuerFall& fall) { wirftBei(fall, "getCopyright", [] { throw &fremderFehler; }); },
            "Fehler hinter einem Zeiger"},
        FehlerFall{"Nullzeiger", "send-Auth", false,
                   [](vuko::data::VUkOErklSteuerFall& fall) {
                       // The thrown type is a pointer to an exception, but there is no object
                       // whose text could be read, so the general text is expected.
                       wirftBei(fall, "getCopyright", [] { throw static_cast<std::exception*>(nullptr); });
                   },
                   "Unbekannter Fehler"},
        FehlerFall{"Zahl", "send-Auth", false,
                   [](vuko::data::VUkOErklSteuerFall& fall) { wirftBei(fall, "getTeleNummer", [] { throw 42; }); },
                   "Unbekannter Fehler"}),
    [](const ::testing::TestParamInfo<FehlerFall>& p) { return std::string(p.param.name); });

class Ausgabe : public ::testing::Test {
protected:
    void SetUp() override { est_test::standardZustand(); }
};

TEST_F(Ausgabe, SuccessGivesTheDocumentAndLeavesTheFailureText) {
    auto fall = gueltigerFall();
    // The four trace lines compared at the end are expected with debug output switched on for this
    // category.
    vuko::standin::setDebugEnabled(*vuko::logger::Logger::getInstance(KATEGORIE), true);
    std::string xml = "alter Text";
    // On success the failure text is not touched, so a caller cannot tell success from an empty
    // string there and has to go by the result code.
    std::string fehler = "bleibt";
    EXPECT_EQ(steuerfall2xml(fall.get(), "send-Auth", xml, fehler), 0);
    EXPECT_EQ(fehler, "bleibt");
    // rfind with start position 0 can match at the very beginning alone, which makes this a prefix
    // check.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-15\" ?>\n<Morvex xmlns=\"urn:morvex:filing\">", 0),
              0u);
    // The forms follow the order given by the service. Form B appears twice, as field 0200 occurs
    // under running numbers 1 and 2, and each occurrence holds its own value.
    EXPECT_NE(
        xml.find("<Vordruck lfdNr=\"1\" name=\"A\"><Feld format=\"X\" index=\"01\" nr=\"0100\" wert=\"1\"/></Vordruck>"
                 "<Vordruck lfdNr=\"1\" name=\"B\"><Feld format=\"X\" index=\"01\" nr=\"0200\" wert=\"2\"/></Vordruck>"
                 "<Vordruck lfdNr=\"2\" name=\"B\"><Feld format=\"X\" index=\"01\" nr=\"0200\" wert=\"3\"/></Vordruck>"
                 "</Jahressteuererklaerung></Nutzdaten></Nutzdatenblock></DatenTeil></Morvex>"),
        std::string::npos)
        << xml;
    EXPECT_EQ(est_test::parseFehler(xml), 0);
    std::vector<std::string> zeilen;
    for (const auto& r : vuko::standin::logRecordsOf(KATEGORIE)) zeilen.push_back(r.text);
    EXPECT_EQ(zeilen, (std::vector<std::string>{"enter steuerfall2xml", "XML-Objekt wird erstellt. Neue Version",
                                                "XML-String wurde erstellt.", "leave steuerfall2xml"}));
}

// Writing must leave the case as it was: if a pass used up or changed anything in it, the second
// document would differ from the first.
TEST_F(Ausgabe, TheCaseCanBeWrittenAgain) {
    auto fall = gueltigerFall();
    std::string erstes, zweites, fehler;
    EXPECT_EQ(steuerfall2xml(fall.get(), "send-Auth", erstes, fehler), 0);
    EXPECT_EQ(steuerfall2xml(fall.get(), "send-Auth", zweites, fehler), 0);
    EXPECT_EQ(erstes, zweites);
    EXPECT_EQ(est_test::parseFehler(erstes), 0);
}

TEST_F(Ausgabe, WithoutLoggerTheResultsAreTheSame) {
    // Takes the logger away altogether. Both the success path and the failure path must then still
    // give the same codes and strings and log nothing.
    vuko::standin::setLoggerUnavailable(KATEGORIE, true);
    auto fall = gueltigerFall();
    std::string xml, fehler;
    EXPECT_EQ(steuerfall2xml(fall.get(), "send-Auth", xml, fehler), 0);
    EXPECT_EQ(est_test::parseFehler(xml), 0);
    xml = "alt";
    EXPECT_EQ(steuerfall2xml(nullptr, "send-Auth", xml, fehler), -99);
    EXPECT_EQ(fehler, "VukoXMLEst nicht initialisiert.");
    EXPECT_EQ(xml, "");
    EXPECT_TRUE(vuko::standin::logRecordsOf(KATEGORIE).empty());
}

TEST_F(Ausgabe, ErrorLevelOffKeepsTheProtocolRecord) {
    // Switches off the error level only, so of the usual two failure records the protocol line
    // remains.
    vuko::standin::setErrorEnabled(*vuko::logger::Logger::getInstance(KATEGORIE), false);
    std::string xml, fehler;
    EXPECT_EQ(steuerfall2xml(nullptr, "send-Auth", xml, fehler), -99);
    const auto records = vuko::standin::logRecordsOf(KATEGORIE);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, vuko::logger::Level::Protocol);
}

// A byte that XML 1.0 cannot carry is refused through both entries with a text that names
// the field or element and the byte: never cut at a NUL, never "Unbekannter Fehler".
struct ZeichenFall {
    // Shown as a trace text and not used in a test name, so blanks are allowed here, unlike in
    // FehlerFall.
    const char* name;
    std::function<void(vuko::data::VUkOErklSteuerFall&)> vorbereiten;
    std::string fehler;
};

TEST_F(Ausgabe, BytesThatXmlCannotCarryAreRefusedNamingTheField) {
    const std::string ende = " (in XML 1.0 nicht darstellbar)";
    const std::vector<ZeichenFall> faelle = {
        {"NUL in a field value",
         [](auto& f) {
             // The explicit length 5 keeps the bytes after the NUL. The literal is split because
             // "\034" would be read as a single octal escape.
             vuko::standin::feldWerte(f)[0].wert = std::string("12\0"
                                                               "34",
                                                               5);
         },
         "Ung\374ltiges Zeichen 0x00 in Feld 0100" + ende},
        {"NUL first in a field value",
         [](auto& f) {
             // A text that starts with the NUL would look empty if it were handled as a C string;
             // the refusal shows that its length is respected.
             vuko::standin::feldWerte(f)[1].wert = std::string("\0"
                                                               "2",
                                                               2);
         },
         "Ung\374ltiges Zeichen 0x00 in Feld 0200" + ende},
        {"0x0B in a field value",
         [](auto& f) {
             // A hex escape takes in as many hex digits as follow, and 'b' is one, so the literal
             // ends before it.
             vuko::standin::feldWerte(f)[1].wert = "a\x0B"
                                                   "b";
         },
         "Ung\374ltiges Zeichen 0x0B in Feld 0200" + ende},
        {"0x01 in a field value",
         [](auto& f) {
             // Unsplit, "\x01b" would be the single byte 0x1B and the expected text would name the
             // wrong byte.
             vuko::standin::feldWerte(f)[0].wert = "a\x01"
                                                   "b";
         },
         "Ung\374ltiges Zeichen 0x01 in Feld 0100" + ende},
        {"0x1F in a field value", [](auto& f) { vuko::standin::feldWerte(f)[0].wert = "a\x1F"; },
         "Ung\374ltiges Zeichen 0x1F in Feld 0100" + ende},
        {"NUL in the copyright", [](auto& f) { f.setCopyright(std::string("(c) A\0B", 8)); },
         "Ung\374ltiges Zeichen 0x00 in Element Vorsatz/Copyright" + ende},
        {"0x0C in the supplier's name",
         [](auto& f) { f.setDatenLieferant(DatenLieferant("Name\x0C", "Str", "12345", "Ort")); },
         "Ung\374ltiges Zeichen 0x0C in Element Vorsatz/AbsName" + ende},
        {"NUL in the tax number",
         [](auto& f) {
             // Without the split the digits after the backslash would form \001, and the refusal
             // would name 0x01 instead of 0x00.
             f.steuerFallId.steuerId.steuernummer = std::string("9198\0"
                                                                "011310010",
                                                                13);
         },
         "Ung\374ltiges Zeichen 0x00 in Element Vorsatz/StNr" + ende},
        {"NUL in the manufacturer id (header)",
         [](auto& f) {
             // This value goes into the transfer header, so the row shows that the header is
             // checked as well as the case's own data. The 5 bytes are "749", the NUL and "1".
             f.setHerstellerId(std::string("749\0"
                                           "1",
                                           5));
         },
         "Ung\374ltiges Zeichen 0x00 in Element TransferHeader/HerstellerID" + ende},
    };
    for (const ZeichenFall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A fresh case for each row, so that a bad byte from the row before cannot cause the
        // refusal.
        auto fall = gueltigerFall();
        f.vorbereiten(*fall);
        std::string xml = "alt", fehler;
        EXPECT_EQ(steuerfall2xml(fall.get(), "send-Auth", xml, fehler), -99);
        EXPECT_EQ(xml, "");
        EXPECT_EQ(fehler, f.fehler);

        // The call above may have logged under the writer's category too; clearing first means
        // that the count below covers the second entry alone.
        vuko::standin::clearLogRecords();
        // The same case now goes through the writer class directly, which reports by code and log
        // record instead of by a failure string.
        std::unique_ptr<vuko::vukoxml::MorvexXMLWriter> writer(
            vuko::vukoxml::MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-Auth"));
        xml = "alt";
        EXPECT_EQ(writer->erzeugeXML(xml), VUKO_XML_FEHLER);
        // The two entries differ here: the writer leaves the caller's string as it was, while
        // steuerfall2xml empties it.
        EXPECT_EQ(xml, "alt");
        const auto zeilen = vuko::standin::logRecordsOf("vuko.vukoxml");
        ASSERT_EQ(zeilen.size(), 1u);
        EXPECT_EQ(zeilen[0].text, "Ausnahme bei Erzeugung des XML aufgetreten: " + f.fehler);
    }
    // Tab, line feed and carriage return are characters XML carries.
    auto fall = gueltigerFall();
    // The three control characters that XML 1.0 allows, in one text. The document must be written
    // and parse without errors; whether they read back unchanged is not compared here.
    fall->setCopyright("a\tb\nc\rd");
    std::string xml, fehler;
    EXPECT_EQ(steuerfall2xml(fall.get(), "send-Auth", xml, fehler), 0);
    EXPECT_EQ(est_test::parseFehler(xml), 0);
}

}  // namespace
