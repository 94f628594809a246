// Hostile documents through the reading entry, for every kind of built-in reader.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "readers/selection/SelectionTestSupport.h"
#include "support/TestPaths.h"
#include "vukobasis/VUkODatensatzReaderService.h"
#include "vukobasis/VUkOXPathMappingService.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkODatensatzReaderService.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukobasis/standin/VUkOXPathMappingService.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VUkOXMLReaderAdapter.h"

using vuko::xml::VUkOXMLReaderAdapter;

namespace {

// Marker written into the external file and then looked for in the cases read. It stands in none
// of the documents themselves, so finding it would mean the file was opened and its content taken
// over.
const std::string GEHEIM("GEHEIMER-DATEIINHALT");

// A document whose payload uses an entity; the DOCTYPE goes after the XML declaration.
std::string mitDoctype(const std::string& xml, const std::string& doctype) {
    std::string text = xml;
    // Position just behind the XML declaration: with "?>" at 36 the DOCTYPE goes in at 38. XML
    // allows it only between the declaration and the root element, so the text has to begin with a
    // declaration.
    const std::string::size_type ende = text.find("?>") + 2;
    text.insert(ende, doctype);
    return text;
}

// One document template for each kind of reader, with the input type that leads to it. The name
// also becomes part of the test name, so it has to be unique and made of letters, digits or
// underscores.
struct Dokumentart {
    const char* name;
    std::string verfahren;
    std::string datenart;
    std::string nutzdaten;  // holds "&e;" where the entity goes
    vuko::xml::input_type_t typ;
};

// Swaps the placeholder, three characters long, for plain text or a character reference, so that
// no DOCTYPE is needed. Works on its own copy and replaces the first occurrence; a template
// without one makes replace throw.
std::string ersetzeEntity(std::string text, const std::string& durch) {
    const std::string::size_type pos = text.find("&e;");
    text.replace(pos, 3, durch);
    return text;
}

class FeindlicheEingabeTest : public ::testing::TestWithParam<Dokumentart> {
protected:
    void SetUp() override {
        selectiontest::frischeDienste();
        // The generic kind needs a mapping for ZMDO: without one its document is refused with
        // status 1, and the harmless version could not be read either.
        selectiontest::nurLeeresMapping("ZMDO", "201242");
    }
    // The mapping is shared beyond this test, so it is taken back for those that follow.
    void TearDown() override { vuko::standin::resetXPathMapping(); }

    // Runs the document; true when any case holds the text.
    bool liest(const std::string& xml, const std::string& text, int& status) {
        std::unique_ptr<VUkOXMLReaderAdapter> a = selectiontest::adapter(xml, GetParam().typ);
        vuko::data::SteuerfallListe liste;
        AufzeichnendesPruefErgebnis pruefergebnis;
        // Set before the search, so the caller has the status on both ways out. The adapter and
        // the cases end with this method; only the status, the answer and the log records remain.
        status = a->leseDatensaetze(liste, pruefergebnis);
        for (const vuko::data::VUkOSteuerFallBase* fall : liste) {
            for (const auto& w : vuko::standin::feldWerte(*fall)) {
                // Searches keys as well as values, since document text could also end up in the
                // name of a field.
                if (w.wert.find(text) != std::string::npos || w.schluessel.name.find(text) != std::string::npos) {
                    return true;
                }
            }
        }
        // Also the answer for an empty list, which is why the tests check the status along with
        // it.
        return false;
    }
};

// The control for the other tests: the text at the entity's place does reach a field in every
// kind. Without this proof, a false from liest could simply mean that the place is never read.
// Status 3 is accepted, only a refusal is not.
TEST_P(FeindlicheEingabeTest, HarmloseFassungWirdGelesen) {
    const Dokumentart& d = GetParam();
    const std::string xml = selectiontest::dokument(d.verfahren, d.datenart, "<VersionClient>1</VersionClient>",
                                                    ersetzeEntity(d.nutzdaten, "wert"));
    int status = -1;
    EXPECT_TRUE(liest(xml, "wert", status));
    EXPECT_NE(1, status);
}

TEST_P(FeindlicheEingabeTest, ExterneDateiEntityWirdNichtGelesen) {
    const Dokumentart& d = GetParam();
    const std::string pfad = vuko_test::temporaryDirectory() + "/geheim.txt";
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before the document is read.
    std::ofstream(pfad) << GEHEIM;
    const std::string xml =
        mitDoctype(selectiontest::dokument(d.verfahren, d.datenart, "<VersionClient>1</VersionClient>", d.nutzdaten),
                   "<!DOCTYPE Morvex [<!ENTITY e SYSTEM \"file://" + pfad + "\">]>");
    int status = -1;
    EXPECT_FALSE(liest(xml, GEHEIM, status));
    // The document has to be refused as a whole. Reading it with an empty value would keep the
    // content out too, but would hide from the caller that something is missing.
    EXPECT_EQ(1, status);
}

TEST_P(FeindlicheEingabeTest, EntityBombeEndetAlsFehler) {
    const Dokumentart& d = GetParam();
    std::string doctype = "<!DOCTYPE Morvex [<!ENTITY a0 \"xxxxxxxxxx\">";
    // Each level names the one before it ten times: a0 has 10 characters, a1 100, a2 1000, and a7
    // would reach 10 * 10^7, that is 100 million, from a DOCTYPE of a few hundred bytes.
    for (int i = 1; i <= 7; ++i) {
        const std::string vorige = "&a" + std::to_string(i - 1) + ";";
        std::string inhalt;
        for (int j = 0; j < 10; ++j) inhalt += vorige;
        doctype += "<!ENTITY a" + std::to_string(i) + " \"" + inhalt + "\">";
    }
    doctype += "<!ENTITY e \"&a7;\">]>";
    const std::string xml = mitDoctype(
        selectiontest::dokument(d.verfahren, d.datenart, "<VersionClient>1</VersionClient>", d.nutzdaten), doctype);
    int status = -1;
    // A run of 1000 x is already the full text of a2, so a value cut off partway through the
    // expansion would be noticed as well.
    EXPECT_FALSE(liest(xml, std::string(1000, 'x'), status));
    EXPECT_EQ(1, status);
}

TEST_P(FeindlicheEingabeTest, ZeichenAusserhalbLatin9EndetAlsFehlerMitZeichenUndStelle) {
    const Dokumentart& d = GetParam();
    // The character reference &#x141; is well-formed XML and needs no DOCTYPE; the trouble starts
    // only when the letter has to be turned into ISO-8859-15, which has no place for it.
    const std::string xml = selectiontest::dokument(d.verfahren, d.datenart, "<VersionClient>1</VersionClient>",
                                                    ersetzeEntity(d.nutzdaten, "a&#x141;b"));
    int status = -1;
    // Never a value with a substitute byte in the list.
    EXPECT_FALSE(liest(xml, "\x1A", status));
    EXPECT_EQ(1, status);
    // Asks for line and column as numbers and for the code point by name, but leaves open where in
    // the document the message says the character stands, because that differs between the kinds.
    const std::regex stelle(
        "Zeile [0-9]+ in Spalte [0-9]+: 'Das Zeichen U\\+0141 im .* ist in ISO-8859-15 nicht darstellbar'");
    bool genannt = false;
    for (const vuko::logger::LogRecord& r : vuko::standin::logRecords()) {
        // One matching record among all categories is enough; once found, the flag stays true.
        genannt = genannt || std::regex_search(r.text, stelle);
    }
    EXPECT_TRUE(genannt);
}

// Runs the four tests for three kinds, twelve in all. In Nds the entity stands in an attribute
// value, in the other two in element content, so both places are covered.
INSTANTIATE_TEST_SUITE_P(
    Leser, FeindlicheEingabeTest,
    ::testing::Values(
        Dokumentart{"Anmeldung", "MorvexAnmeldung", "UStVA",
                    "<Nutzdaten><Anmeldungssteuern art=\"UStVA\" version=\"201102\"><DatenLieferant><Name>N</Name>"
                    "<Strasse>S</Strasse><PLZ>80331</PLZ><Ort>O</Ort></DatenLieferant>"
                    "<Erstellungsdatum>20110810</Erstellungsdatum><Steuerfall><Umsatzsteuervoranmeldung>"
                    "<Jahr>2011</Jahr><Zeitraum>07</Zeitraum><Steuernummer>9198011310010</Steuernummer>"
                    "<Kz81>&e;</Kz81></Umsatzsteuervoranmeldung></Steuerfall></Anmeldungssteuern></Nutzdaten>",
                    vuko::xml::INPUT_TYPE_UNBEKANNT},
        Dokumentart{"Nds", "MorvexErklaerung", "ESt",
                    "<Nutzdaten><Jahressteuererklaerung version=\"1\"><Vorsatz unterfallart=\"10\" vorgang=\"01\">"
                    "<StNr>9198011310010</StNr><Zeitraum>2006</Zeitraum><Erstelldatum>20070305</Erstelldatum>"
                    "<Erstellzeit>090503</Erstellzeit><AbsName>A</AbsName><AbsStr>S</AbsStr><AbsPlz>80331</AbsPlz>"
                    "<AbsOrt>O</AbsOrt></Vorsatz><Vordruck lfdNr=\"1\" name=\"ESt1A\"><Feld format=\"X\" "
                    "index=\"01\" nr=\"0101\" wert=\"&e;\"/></Vordruck></Jahressteuererklaerung></Nutzdaten>",
                    vuko::xml::INPUT_TYPE_NDS},
        Dokumentart{"Generisch", "MorvexExtern", "ZMDO",
                    "<Nutzdaten><zm><unternehmer><zm-zeilen><mzr><quart>2</quart><jahr>2012</jahr>"
                    "<betrag>&e;</betrag></mzr></zm-zeilen></unternehmer></zm></Nutzdaten>",
                    vuko::xml::INPUT_TYPE_UNBEKANNT}),
    [](const ::testing::TestParamInfo<Dokumentart>& p) { return std::string(p.param.name); });

}  // namespace
