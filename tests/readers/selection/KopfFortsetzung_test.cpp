// The reading entry continues the header reading's walk in the reader of the document instead
// of parsing the document a second time. Whatever it continues, the caller sees what the reading
// from the document's start gives: codes, error texts, findings, cases, the header, the log.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchDokumente.h"
#include "readers/LeseErgebnis.h"
#include "readers/anmst/AnmstTestDokument.h"
#include "readers/est/EstNdsTestDokumente.h"
#include "readers/est/EstXmlReaderTestSupport.h"
#include "readers/selection/FortsetzungVergleich.h"
#include "readers/selection/SelectionTestSupport.h"
#include "support/TestPaths.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkODatensatzReaderService.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/VUkODatensatzReaderService.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VUkOXMLReaderAdapter.h"
#include "vukoxml/VukoXMLReader.h"

using vuko::xml::VUkOXMLReaderAdapter;

namespace {

using fortsetzungvergleich::lies;
using fortsetzungvergleich::TYPEN;

// Replaces the first occurrence of alt only and hands text back unchanged when alt does not occur.
// dokumente() relies on this: it applies each variation to each base document, and where a tag or
// attribute is spelled differently the unvaried text simply joins the list once more.
std::string ersetze(std::string text, const std::string& alt, const std::string& neu) {
    const std::string::size_type pos = text.find(alt);
    if (pos != std::string::npos) text.replace(pos, alt.size(), neu);
    return text;
}

// The documents the reader tests read, with headers varied around the place where the walk
// is handed over.
std::vector<std::string> dokumente() {
    std::vector<std::string> alle = selectiontest::vieleTexte();
    const std::string anmst = anmst_test::dokument();
    const std::string nds = estnds_test::dokument(estnds_test::erklaerung(
        "<Vordruck name=\"ESt1A\" lfdNr=\"1\"><Feld nr=\"0101\" index=\"1\" wert=\"a\"/></Vordruck>"));
    const std::string mds = mds_test::felderDokument(mds_test::FELD_STANDARD);
    benchdokumente::estVorbereiten();
    const std::string estGeschrieben = benchdokumente::estDokument(20);
    const std::string anmstGeschrieben = benchdokumente::anmstDokument(3);
    // Each of these seven documents goes through the whole series of variations below. The braced
    // list holds copies that live until the loop ends, so the results of readFixture need no
    // variable of their own.
    for (const std::string& gut :
         {anmst, nds, mds, estGeschrieben, anmstGeschrieben, vuko_test::readFixture("writers/est_dokument.xml"),
          vuko_test::readFixture("writers/anmst_liste_zwei_faelle.xml")}) {
        alle.push_back(gut);
        alle.push_back(anmst_test::dokument(anmst_test::block() + anmst_test::block()));
        // Markup the readers step over differently around the handover.
        alle.push_back(ersetze(gut, "<DatenTeil>", "<!-- k --><DatenTeil>"));
        alle.push_back(ersetze(gut, "<DatenTeil>", "<?pi x?><DatenTeil>"));
        alle.push_back(ersetze(gut, "</NutzdatenHeader>", "<!-- k --></NutzdatenHeader>"));
        alle.push_back(ersetze(gut, "</NutzdatenHeader>", "</NutzdatenHeader><!-- k -->"));
        alle.push_back(ersetze(gut, "</TransferHeader>", "</TransferHeader>\n  \n"));
        alle.push_back(ersetze(gut, "<DatenTeil>", "<Fremd/><DatenTeil>"));
        // The replaced text is the opening tag itself, so the empty element lands in front of the
        // real one as its sibling and the markup stays balanced. The next line does the same one
        // level further down.
        alle.push_back(ersetze(gut, "<DatenTeil>", "<DatenTeil/><DatenTeil>"));
        alle.push_back(ersetze(gut, "<Nutzdatenblock>", "<Nutzdatenblock/><Nutzdatenblock>"));
        alle.push_back(ersetze(gut, "<Nutzdatenblock>", "<NutzdatenHeader version=\"10\"/><Nutzdatenblock>"));
        alle.push_back(ersetze(gut, "<DatenTeil>", "<TransferHeader version=\"8\"/><DatenTeil>"));
        alle.push_back(ersetze(gut, "</NutzdatenHeader>", "<NutzdatenTicket>2</NutzdatenTicket></NutzdatenHeader>"));
        alle.push_back(ersetze(gut, "</NutzdatenHeader>", "<Empfaenger id=\"F\">1</Empfaenger></NutzdatenHeader>"));
        alle.push_back(ersetze(gut, "<NutzdatenHeader version=\"10\">", "<NutzdatenHeader version=\"\">"));
        alle.push_back(ersetze(gut, "</NutzdatenHeader>", "</NutzdatenHeader>x"));
        // Closes the block early: Nutzdaten then follows outside it, and the block's original end
        // tag no longer matches the innermost open element.
        alle.push_back(ersetze(gut, "</NutzdatenHeader>", "</NutzdatenHeader></Nutzdatenblock>"));
        alle.push_back(ersetze(gut, "</NutzdatenHeader>", "</NutzdatenHeader></Morvex>"));
        // Unlike the doubled DatenTeil above, this opens one Nutzdaten more than is ever closed,
        // so the text also stops being well-formed at the end of the block.
        alle.push_back(ersetze(gut, "</NutzdatenHeader>", "</NutzdatenHeader><Nutzdaten/><Nutzdaten>"));
        alle.push_back(ersetze(gut, "</NutzdatenHeader>", "</NutzdatenHeader><a></b>"));
        alle.push_back(ersetze(gut, "</NutzdatenHeader>", "</NutzdatenHeader>\x01"));
        // 5000 characters of text inside the transfer header. The row kopftext_zu_lang in zeilen()
        // expects that a walk over such a header is not continued.
        alle.push_back(ersetze(gut, "</TransferHeader>",
                               "<Testmerker>" + std::string(5000, 'x') + "</Testmerker></TransferHeader>"));
        // One byte more white space than MAX_VALUE_TEXT_BYTES, directly behind the opening tag.
        alle.push_back(
            ersetze(gut, "<DatenTeil>", "<DatenTeil>" + std::string(VukoXMLReader::MAX_VALUE_TEXT_BYTES + 1, ' ')));
        // This replacement and the next swap the procedure name and leave the content alone, so
        // header and content disagree. For a text with just one of the two names, one of them acts
        // and the other adds the text unchanged.
        alle.push_back(
            ersetze(gut, "<Verfahren>MorvexErklaerung</Verfahren>", "<Verfahren>MorvexAnmeldung</Verfahren>"));
        alle.push_back(
            ersetze(gut, "<Verfahren>MorvexAnmeldung</Verfahren>", "<Verfahren>MorvexErklaerung</Verfahren>"));
        // Binds the namespace to the prefix m instead of making it the default, but renames the
        // root's tags only. The unprefixed elements below the root then belong to no namespace,
        // although the markup is still balanced.
        alle.push_back(
            ersetze(ersetze(gut, "<Morvex xmlns=\"urn:morvex:filing\">", "<m:Morvex xmlns:m=\"urn:morvex:filing\">"),
                    "</Morvex>", "</m:Morvex>"));
        // Cut at the places that matter and at random ones.
        for (const char* stelle : {"</TransferHeader>", "<DatenTeil>", "<NutzdatenHeader", "</NutzdatenHeader>",
                                   "<Nutzdaten>", "</Nutzdatenblock>"}) {
            const std::string::size_type pos = gut.find(stelle);
            // Without this check a missing mark would pass npos on: substr(0, npos) is the whole
            // text, and npos + 3 wraps round to 2.
            if (pos == std::string::npos) continue;
            // One cut ends just before the mark, the next three bytes into it. For <DatenTeil> the
            // second text ends in <Da, in the middle of a tag name.
            alle.push_back(gut.substr(0, pos));
            alle.push_back(gut.substr(0, pos + 3));
        }
        // The seed is the document's length, so a repeated run cuts the same document at the same
        // places. Both bounds belong to the range: 0 gives an empty text, gut.size() the whole
        // one.
        std::mt19937 zufall(static_cast<unsigned>(gut.size()));
        for (int i = 0; i < 12; ++i) {
            alle.push_back(gut.substr(0, std::uniform_int_distribution<std::size_t>(0, gut.size())(zufall)));
        }
    }
    return alle;
}

// Tests here switch debugging on or register a plug-in reader and do not take that back
// themselves, so frischeDienste runs both before and after each test.
class KopfFortsetzungTest : public ::testing::Test {
protected:
    void SetUp() override { selectiontest::frischeDienste(); }
    void TearDown() override { selectiontest::frischeDienste(); }
};

// Runs each document twice per input type and compares the two texts lies builds. The flag is
// taken in the first run, before any data is read, and tells whether that run had a walk to
// continue.
TEST_F(KopfFortsetzungTest, FortgesetztWieVomAnfang) {
    int fortgesetzt = 0;
    for (const std::string& xml : dokumente()) {
        for (const vuko::xml::input_type_t typ : TYPEN) {
            bool fortsetzbar = false;
            const std::string weiter = lies(xml, typ, false, &fortsetzbar);
            const std::string vonVorn = lies(xml, typ, true);
            EXPECT_EQ(vonVorn, weiter) << typ << "\n" << xml.substr(0, 600);
            if (fortsetzbar) ++fortgesetzt;
        }
    }
    // Guards against an empty success: if no document could be continued, both runs would read
    // from the start and agree without proving anything.
    EXPECT_GT(fortgesetzt, 0);
}

// Where the walk is continued and where the document is read from its start.
struct Zeile {
    // One test loops over all rows, so this name is what tells a failed row apart in the output.
    const char* name;
    std::string xml;
    vuko::xml::input_type_t typ;
    bool fortsetzbar;
};

// Pairs a document and input type with the answer kopfFortsetzbar must give on a new adapter.
// White space, a comment or a repeated ticket leave the walk usable; a foreign element or a second
// TransferHeader on the way does not.
std::vector<Zeile> zeilen() {
    const std::string anmst = anmst_test::dokument();
    const std::string nds = estnds_test::dokument(estnds_test::erklaerung(
        "<Vordruck name=\"ESt1A\" lfdNr=\"1\"><Feld nr=\"0101\" index=\"1\" wert=\"a\"/></Vordruck>"));
    const auto I0 = vuko::xml::INPUT_TYPE_UNBEKANNT;
    const auto I2 = vuko::xml::INPUT_TYPE_NDS;
    // Rows that remove or rename an element change its start and end tag in two nested calls, so
    // they test the walk and not broken markup. kopf_ohne_block, for example, drops both
    // Nutzdatenblock tags and leaves the header directly in the data part.
    return {
        {"anmst", anmst, I0, true},
        {"nds", nds, I2, true},
        {"mds_erst_nds_dann_mds", mds_test::felderDokument(mds_test::FELD_STANDARD), I2, true},
        {"leerraum_zwischen_den_koepfen", ersetze(anmst, "</TransferHeader>", "</TransferHeader>\n  "), I0, true},
        {"praefix", ersetze(ersetze(anmst, "<Morvex xmlns=", "<m:Morvex xmlns:m="), "</Morvex>", "</m:Morvex>"), I0,
         true},
        {"wiederholtes_ticket",
         ersetze(anmst, "</NutzdatenHeader>", "<NutzdatenTicket>2</NutzdatenTicket></NutzdatenHeader>"), I0, true},
        {"kommentar_vor_datenteil", ersetze(anmst, "<DatenTeil>", "<!-- k --><DatenTeil>"), I0, true},
        {"fremdes_element", ersetze(anmst, "<DatenTeil>", "<Fremd/><DatenTeil>"), I0, false},
        {"zweiter_transferheader", ersetze(anmst, "<DatenTeil>", "<TransferHeader version=\"8\"/><DatenTeil>"), I0,
         false},
        {"kopf_ohne_block", ersetze(ersetze(anmst, "<Nutzdatenblock>", ""), "</Nutzdatenblock>", ""), I0, false},
        {"transferheader_abgeschnitten", anmst.substr(0, anmst.find("</TransferHeader>")), I0, false},
        {"nutzdatenheader_abgeschnitten", anmst.substr(0, anmst.find("</NutzdatenHeader>")), I0, false},
        {"nutzdatenheader_fehlerhaft", ersetze(anmst, "<NutzdatenTicket>", "<NutzdatenTicket a=\"1\" a=\"2\">"), I0,
         false},
        // The walk went the usual way, but the reader of the document does not take it.
        {"erklaerung_ohne_eingabetyp", nds, I0, true},
        {"generisch", selectiontest::dokument("MorvexUnbekannt", "Unbekannt"), I0, true},
        // The taxonomy lookup of a balance sheet walks on: nothing is left to continue.
        {"bilanz", selectiontest::dokument("MorvexBilanz", "Bilanz"), I0, false},
        {"kopftext_zu_lang",
         ersetze(anmst, "</TransferHeader>",
                 "<Testmerker>" + std::string(5000, 'x') + "</Testmerker></TransferHeader>"),
         I0, false},
    };
}

TEST_F(KopfFortsetzungTest, FortsetzungNurAufDemGewohntenWeg) {
    for (const Zeile& z : zeilen()) {
        // Starts with the opposite of the expected answer, so the check below can pass only if
        // lies really stored the adapter's answer.
        bool fortsetzbar = !z.fortsetzbar;
        const std::string weiter = lies(z.xml, z.typ, false, &fortsetzbar);
        EXPECT_EQ(z.fortsetzbar, fortsetzbar) << z.name;
        // The result must also agree for rows that cannot be continued: falling back to the start
        // may not show in any part of the text.
        EXPECT_EQ(lies(z.xml, z.typ, true), weiter) << z.name;
    }
}

// With a debug trace on the header reading's trace would be written once instead of twice:
// the document is then read from its start.
TEST_F(KopfFortsetzungTest, MitSpurVomAnfang) {
    // Has to come before lies, which creates the adapter and asks it at once.
    vuko::standin::setAllDebugEnabled(true);
    bool fortsetzbar = true;
    lies(anmst_test::dokument(), vuko::xml::INPUT_TYPE_UNBEKANNT, false, &fortsetzbar);
    EXPECT_FALSE(fortsetzbar);
}

// A plug-in reader reads the text itself; the walk is left alone and dropped.
TEST_F(KopfFortsetzungTest, PluginLiestSelbst) {
    // One record with result 0, registered for ZMDO and 2012. The document below carries the same
    // ZMDO as its second argument.
    vuko::service::DatensatzReaderDaten daten;
    vuko::service::DatensatzReaderSatz satz;
    satz.ergebnis = 0;
    daten.saetze.push_back(satz);
    vuko::standin::setDatensatzReader(Unterfallart("ZMDO"), 2012, daten);
    const std::string xml = selectiontest::dokument("MorvexExtern", "ZMDO");
    bool fortsetzbar = false;
    const std::string weiter = lies(xml, vuko::xml::INPUT_TYPE_UNBEKANNT, false, &fortsetzbar);
    EXPECT_TRUE(fortsetzbar);
    EXPECT_EQ(lies(xml, vuko::xml::INPUT_TYPE_UNBEKANNT, true), weiter);
    // The text from lies begins with the status of leseDatensaetze and a bar. Comparing both
    // characters makes sure that the whole number is 0 and not just its first digit.
    EXPECT_EQ(0, weiter.compare(0, 2, "0|"));
}

// A second reading run of the same adapter reads the document from its start.
TEST_F(KopfFortsetzungTest, ZweiterLaufVomAnfang) {
    const std::string xml = anmst_test::dokument();
    std::unique_ptr<VUkOXMLReaderAdapter> a = selectiontest::adapter(xml, vuko::xml::INPUT_TYPE_UNBEKANNT);
    // Each run gets its own list and collector, so the final comparison sets one run against the
    // other and not against a sum of both.
    vuko::data::SteuerfallListe erste;
    vuko::data::SteuerfallListe zweite;
    AufzeichnendesPruefErgebnis pe1;
    AufzeichnendesPruefErgebnis pe2;
    EXPECT_TRUE(a->kopfFortsetzbar());
    EXPECT_EQ(0, a->leseDatensaetze(erste, pe1));
    // The first run has used up the walk. The adapter must report that, and the second run still
    // has to succeed.
    EXPECT_FALSE(a->kopfFortsetzbar());
    EXPECT_EQ(0, a->leseDatensaetze(zweite, pe2));
    EXPECT_EQ(faelleUndBefunde(erste, pe1), faelleUndBefunde(zweite, pe2));
}

}  // namespace
