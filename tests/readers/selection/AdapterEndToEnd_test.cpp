// The reading entry over the built-in readers, with the writers' golden documents.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "readers/selection/SelectionTestSupport.h"
#include "support/TestPaths.h"
#include "vukobasis/VUkODatensatzReaderService.h"
#include "vukobasis/getVerfahrenFromString.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkODatensatzReaderService.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukobasis/standin/getVerfahrenFromString.h"
#include "vukoutil/Logger.h"
#include "vukoxml/EstNdsXmlReader.h"
#include "vukoxml/VUkOXMLReaderAdapter.h"
#include "vukoxml/VukoAmnstXmlReader.h"

using vuko::xml::VUkOXMLReaderAdapter;

namespace {

// One case as text: pairs of field key and field value. Most tests here read a document once
// through the adapter into liste and once with a reader or second adapter into direkt, then
// compare both in this form, because the lists themselves hold pointers whose equality would say
// nothing about content.
typedef std::vector<std::pair<std::string, std::string>> Felder;

// Keys are turned into text so that the pairs compare with == and a failed expectation can print
// them. The order given by feldWerte is kept, so two cases with the same fields in a different
// order count as different.
Felder felderVon(const vuko::data::VUkOSteuerFallBase& fall) {
    Felder felder;
    for (const vuko::data::SteuerFallFeldWert& w : vuko::standin::feldWerte(fall))
        felder.push_back({w.schluessel.toString(), w.wert});
    return felder;
}

// Comparing two results of this overload checks the number of cases, their order and their fields
// in one step. Other members of a case, such as steuerFallId, are not part of it; tests that care
// about them check them separately.
std::vector<Felder> felderVon(const vuko::data::SteuerfallListe& liste) {
    std::vector<Felder> alle;
    for (const vuko::data::VUkOSteuerFallBase* fall : liste) alle.push_back(felderVon(*fall));
    return alle;
}

// The golden advance-return list without its second block, whose findings are deliberate.
std::string ersterAnmstBlock() {
    std::string xml = vuko_test::readFixture("writers/anmst_liste_zwei_faelle.xml");
    // The inner find gives the end tag of the first block, so the outer search starts behind the
    // first opening tag and lands on the second one. The fixture has to hold two blocks for this.
    const std::string::size_type zweiter = xml.find("<Nutzdatenblock>", xml.find("</Nutzdatenblock>"));
    // Points just past the end tag, so that erase takes the tag along. The tag has 17 characters:
    // if it starts at 500, ende is 517. Leaving out the length would keep a stray end tag and make
    // the document malformed.
    const std::string::size_type ende =
        xml.find("</Nutzdatenblock>", zweiter) + std::string("</Nutzdatenblock>").size();
    xml.erase(zweiter, ende - zweiter);
    return xml;
}

// Shared state of the tests: liste and pruefergebnis take what the adapter delivers, direkt and
// pruefergebnisDirekt what the comparison reading delivers. Keeping the two findings objects apart
// lets a test count the adapter's findings without those of the second reading.
class AdapterEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        selectiontest::frischeDienste();
        vuko::standin::resetVerfahrenAbbildung();
        // The balance of living cases is taken as a difference to this number, not against zero,
        // so cases that exist before the test do not disturb it. TearDown expects the same number
        // again.
        lebendVorher = vuko::standin::anzahlSteuerfaelleLebend();
    }
    void TearDown() override {
        // Both lists must be emptied before the count: cases they still held would be counted as
        // living and look like a leak.
        liste.clear();
        direkt.clear();
        EXPECT_EQ(lebendVorher, vuko::standin::anzahlSteuerfaelleLebend());
        EXPECT_EQ(0, pruefergebnis.anzahlToteFaelle());
    }

    std::unique_ptr<VUkOXMLReaderAdapter> adapter(const std::string& xml, vuko::xml::input_type_t typ) {
        return selectiontest::adapter(xml, typ);
    }

    // Returns the code the adapter holds at that moment. Before the records are read it is the
    // result of the header reading; afterwards it is the detailed code behind the status, for
    // example 610301107 after a status of 3 or 610301006 after a status of 1.
    vuko_fehlercode header(VUkOXMLReaderAdapter& a, std::unique_ptr<VukoXMLTransferheader>& kopie) {
        return selectiontest::leseHeaderKopie(a, kopie);
    }

    // The advance-return reader on its own, into direkt.
    vuko_fehlercode leseDirekt(const std::string& xml) {
        // Starts as null so that the delete below does nothing if the reader returns without
        // handing out a header. A header that is handed out belongs to the caller.
        VukoXMLTransferheader* h = nullptr;
        std::string verfahren;
        std::string datenart;
        const vuko_fehlercode rc = vuko::xml::reader::VukoAmnstXmlReader::readFromString(xml, direkt, &h, verfahren,
                                                                                         datenart, pruefergebnisDirekt);
        delete h;
        return rc;
    }

    vuko::data::SteuerfallListe liste;
    vuko::data::SteuerfallListe direkt;
    AufzeichnendesPruefErgebnis pruefergebnis;
    AufzeichnendesPruefErgebnis pruefergebnisDirekt;
    long lebendVorher = 0;
};

// Reads the header, then the records, then the header once more on the same adapter, because the
// record reading replaces the header the adapter holds. The direct reading in between supplies the
// expected fields.
TEST_F(AdapterEndToEndTest, AnmeldungOhneBefundeGibtStatusNullUndDieFaelleDesDirektenLesens) {
    const std::string xml = ersterAnmstBlock();
    std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(xml, vuko::xml::INPUT_TYPE_UNBEKANNT);
    std::unique_ptr<VukoXMLTransferheader> kopie;
    ASSERT_EQ(0, header(*a, kopie));
    ASSERT_TRUE(kopie);
    EXPECT_EQ("MorvexAnmeldung", kopie->getVerfahren());
    EXPECT_EQ("UStVA", kopie->getDatenart());

    EXPECT_EQ(0, a->leseDatensaetze(liste, pruefergebnis));
    ASSERT_EQ(1u, liste.size());
    // Status 0 has to go with an empty list of findings; a document with findings gives 3, as the
    // test with the whole golden list shows.
    EXPECT_TRUE(pruefergebnis.befunde().empty());

    VukoXMLTransferheader* h = nullptr;
    std::string verfahren;
    std::string datenart;
    ASSERT_EQ(0, vuko::xml::reader::VukoAmnstXmlReader::readFromString(xml, direkt, &h, verfahren, datenart,
                                                                       pruefergebnisDirekt));
    delete h;
    EXPECT_EQ(felderVon(direkt), felderVon(liste));
    // The subtype code and the producer ID are members of the case and not among its fields, so
    // the comparison of the fields above would not notice if they were lost.
    EXPECT_EQ(58, (*liste.begin())->steuerFallId.unterfallart.getCode());
    EXPECT_EQ("74931", (*liste.begin())->getHerstellerID());

    // The adapter now holds the header the reader handed out.
    ASSERT_EQ(0, header(*a, kopie));
    ASSERT_TRUE(kopie);
    EXPECT_EQ("MorvexAnmeldung", kopie->getVerfahren());
}

// The advance-return reader screens no text the header reading screened already, and writes the
// records of its screen, and of its whole reading, as when it is called on its own.
TEST_F(AdapterEndToEndTest, AnmeldungUeberDenAdapterSchreibtDieProtokollsaetzeDesDirektenLesens) {
    // Collects the records category by category, not in the order they were logged: those of the
    // reader come first, then those of the checks. The result is a copy, so it outlives the next
    // clearLogRecords. Only the Protocol level is taken; error and other records may differ
    // between the two ways.
    const auto protokoll = [] {
        std::vector<std::pair<std::string, int>> saetze;
        for (const char* kategorie : {"vuko.xml.readers.anmst", "vuko.io.checks"}) {
            for (const vuko::logger::LogRecord& r : vuko::standin::logRecordsOf(kategorie)) {
                if (r.level == vuko::logger::Level::Protocol) saetze.emplace_back(r.context, r.code);
            }
        }
        return saetze;
    };
    const std::string xml = vuko_test::readFixture("writers/anmst_liste_zwei_faelle.xml");
    std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(xml, vuko::xml::INPUT_TYPE_UNBEKANNT);
    // Cleared after the adapter is built and directly before the reading, so that the first two
    // entries can be checked by position.
    vuko::standin::clearLogRecords();
    EXPECT_EQ(3, a->leseDatensaetze(liste, pruefergebnis));
    const std::vector<std::pair<std::string, int>> ueberAdapter = protokoll();

    // Without this second clearing the records of the adapter's reading would be counted again for
    // the direct one, and the two sequences could not be equal.
    vuko::standin::clearLogRecords();
    // The same outcome in the reader's own terms: the adapter condenses 610301107 to status 3.
    EXPECT_EQ(610301107, leseDirekt(xml));
    EXPECT_EQ(protokoll(), ueberAdapter);
    ASSERT_GE(ueberAdapter.size(), 2u);
    EXPECT_EQ((std::pair<std::string, int>("Beginn Steuerzeichen-Ueberpruefung XML", 99)), ueberAdapter[0]);
    EXPECT_EQ((std::pair<std::string, int>("Ende Steuerzeichen-Ueberpruefung XML", 99)), ueberAdapter[1]);
    EXPECT_EQ(felderVon(direkt), felderVon(liste));
}

// The input type NDS is given although the document is an advance return. The fields still match
// those of the advance-return reader, so the type does not lead the document to another reader.
TEST_F(AdapterEndToEndTest, GoldeneAnmeldelisteMitBefundenGibtStatusDreiUndBehaeltBeideFaelle) {
    const std::string xml = vuko_test::readFixture("writers/anmst_liste_zwei_faelle.xml");
    std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(xml, vuko::xml::INPUT_TYPE_NDS);
    std::unique_ptr<VukoXMLTransferheader> kopie;
    ASSERT_EQ(0, header(*a, kopie));
    // Status 3 means read with findings: the cases stay in the list, unlike status 1, where the
    // tests find it empty. Here the two blocks give two cases and five findings.
    EXPECT_EQ(3, a->leseDatensaetze(liste, pruefergebnis));
    ASSERT_EQ(2u, liste.size());
    EXPECT_EQ(5u, pruefergebnis.befunde().size());
    // The kept code behind status 3 comes back with the header.
    EXPECT_EQ(610301107, header(*a, kopie));
    ASSERT_TRUE(kopie);

    VukoXMLTransferheader* h = nullptr;
    std::string verfahren;
    std::string datenart;
    ASSERT_EQ(610301107, vuko::xml::reader::VukoAmnstXmlReader::readFromString(xml, direkt, &h, verfahren, datenart,
                                                                               pruefergebnisDirekt));
    delete h;
    EXPECT_EQ(felderVon(direkt), felderVon(liste));
}

// Counterpart of the direct comparison for income tax: the expected fields come from
// EstNdsXmlReader, called without the adapter on the same text.
TEST_F(AdapterEndToEndTest, EinkommensteuerMitNdsVorrangGibtStatusNull) {
    const std::string xml = vuko_test::readFixture("writers/est_dokument.xml");
    std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(xml, vuko::xml::INPUT_TYPE_NDS);
    std::unique_ptr<VukoXMLTransferheader> kopie;
    ASSERT_EQ(0, header(*a, kopie));
    ASSERT_TRUE(kopie);
    EXPECT_EQ("MorvexErklaerung", kopie->getVerfahren());

    EXPECT_EQ(0, a->leseDatensaetze(liste, pruefergebnis));
    ASSERT_EQ(1u, liste.size());

    VukoXMLTransferheader* h = nullptr;
    std::string verfahren;
    std::string datenart;
    ASSERT_EQ(0, vuko::xml::EstNdsXmlReader::readFromString(xml, direkt, &h, verfahren, datenart, pruefergebnisDirekt));
    delete h;
    EXPECT_EQ(felderVon(direkt), felderVon(liste));
    EXPECT_FALSE(felderVon(liste).empty());
    EXPECT_EQ(10, (*liste.begin())->steuerFallId.unterfallart.getCode());
    // After a reading with status 0 the kept code is 0 as well.
    EXPECT_EQ(0, header(*a, kopie));
}

TEST_F(AdapterEndToEndTest, EinkommensteuerNurMitMdsLiestNurDerMdsLeser) {
    // The MDS reader refuses the writer's NDS document (the writer always writes TeleNummer),
    // and says why.
    const std::string xml = vuko_test::readFixture("writers/est_dokument.xml");
    std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(xml, vuko::xml::INPUT_TYPE_MDS);
    // Status 1 also shows that the NDS reader is not tried as a second choice: it reads this same
    // document with status 0, as the previous test proves.
    EXPECT_EQ(1, a->leseDatensaetze(liste, pruefergebnis));
    std::unique_ptr<VukoXMLTransferheader> kopie;
    EXPECT_EQ(610301006, header(*a, kopie));
    // The error text is reached through the class, not through the adapter, so it has to be
    // checked before another document is read.
    EXPECT_NE(std::string::npos, VukoXMLReader::getLastErrors().find("Element TeleNummer wird von VUkO gebildet"))
        << VukoXMLReader::getLastErrors();
}

// With the type left open, the result must equal that of an adapter told to use NDS, which serves
// as the reference here and fills direkt.
TEST_F(AdapterEndToEndTest, EinkommensteuerOhneEingabetypLiestDieGestaltDesInhalts) {
    const std::string xml = vuko_test::readFixture("writers/est_dokument.xml");
    std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(xml, vuko::xml::INPUT_TYPE_UNBEKANNT);
    EXPECT_EQ(0, a->leseDatensaetze(liste, pruefergebnis)) << VukoXMLReader::getLastErrors();
    ASSERT_EQ(1u, liste.size());
    std::unique_ptr<VUkOXMLReaderAdapter> nds = adapter(xml, vuko::xml::INPUT_TYPE_NDS);
    EXPECT_EQ(0, nds->leseDatensaetze(direkt, pruefergebnisDirekt));
    EXPECT_EQ(felderVon(direkt), felderVon(liste));

    // The older layout is read by the NDS reader too (its fixture repeats a key: a finding).
    liste.clear();
    // A second layout with the type left open as well. The repeated key costs it status 0, but
    // status 3 still leaves its one case in the list.
    std::unique_ptr<VUkOXMLReaderAdapter> v0 =
        adapter(vuko_test::readFixture("readers/nds_v0_dokument.xml"), vuko::xml::INPUT_TYPE_UNBEKANNT);
    EXPECT_EQ(3, v0->leseDatensaetze(liste, pruefergebnis)) << VukoXMLReader::getLastErrors();
    EXPECT_EQ(1u, liste.size());
}

// A return whose payload shows no layout is read as MDS; its refusal says which input type to give.
TEST_F(AdapterEndToEndTest, UnklareGestaltNenntDenEingabetyp) {
    // The payload has neither a Vordruck nor a Feld, so nothing in it points to one of the two
    // layouts.
    const std::string xml = selectiontest::dokument("MorvexErklaerung", "ESt", "",
                                                    "<Nutzdaten><Jahressteuererklaerung version=\"1\">"
                                                    "<Vorsatz unterfallart=\"10\"><TeleNummer>1</TeleNummer></Vorsatz>"
                                                    "</Jahressteuererklaerung></Nutzdaten>");
    std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(xml, vuko::xml::INPUT_TYPE_UNBEKANNT);
    EXPECT_EQ(1, a->leseDatensaetze(liste, pruefergebnis));
    EXPECT_NE(std::string::npos, VukoXMLReader::getLastErrors().find("INPUT_TYPE_NDS oder INPUT_TYPE_MDS angeben."))
        << VukoXMLReader::getLastErrors();
    // The same text with the type given: the refusal stays, but the hint has to go, since the
    // caller has already made the choice it asks for. The check also shows that the text of the
    // first refusal does not linger.
    std::unique_ptr<VUkOXMLReaderAdapter> mds = adapter(xml, vuko::xml::INPUT_TYPE_MDS);
    EXPECT_EQ(1, mds->leseDatensaetze(liste, pruefergebnis));
    EXPECT_EQ(std::string::npos, VukoXMLReader::getLastErrors().find("INPUT_TYPE_NDS oder INPUT_TYPE_MDS angeben."));
}

TEST_F(AdapterEndToEndTest, MdsDokumentNachEingabeart) {
    // One field stands directly in the return, the other inside Usb number 3, and none in a
    // Vordruck. The first argument of FeldSchluessel is the Usb number, 0 for a field outside: nr
    // 10 with value 100 is expected under (0, "10", 1, 1), nr 11 with value 5 under (3, "11", 1,
    // 1).
    const std::string xml = selectiontest::dokument(
        "MorvexErklaerung", "ESt", "",
        "<Nutzdaten><Jahressteuererklaerung version=\"1\"><Vorsatz unterfallart=\"10\" ordNrArt=\"S\" "
        "vorgang=\"01\"><StNr>9198011310010</StNr><Zeitraum>2012</Zeitraum><Erstelldatum>20130102</Erstelldatum>"
        "<Erstellzeit>101112</Erstellzeit><AbsName>Name</AbsName><AbsStr>Strasse</AbsStr><AbsPlz>12345</AbsPlz>"
        "<AbsOrt>Ort</AbsOrt></Vorsatz><Feld nr=\"10\" index=\"1\" lfdNr=\"1\" wert=\"100\"/>"
        "<Usb nr=\"3\"><Feld nr=\"11\" index=\"1\" lfdNr=\"1\" wert=\"5\"/></Usb>"
        "</Jahressteuererklaerung></Nutzdaten>");
    {
        // Without NDS precedence the MDS reader reads the fields.
        std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(xml, vuko::xml::INPUT_TYPE_UNBEKANNT);
        EXPECT_EQ(0, a->leseDatensaetze(liste, pruefergebnis));
        ASSERT_EQ(1u, liste.size());
        const Felder felder = felderVon(**liste.begin());
        EXPECT_NE(felder.end(),
                  std::find(felder.begin(), felder.end(),
                            std::make_pair(FeldSchluessel(0, "10", 1, 1).toString(), std::string("100"))));
        EXPECT_NE(felder.end(), std::find(felder.begin(), felder.end(),
                                          std::make_pair(FeldSchluessel(3, "11", 1, 1).toString(), std::string("5"))));
    }
    // Emptied so that the case expected below can come from the second adapter only.
    liste.clear();
    {
        // With NDS precedence the NDS reader finds fields outside a Vordruck and declines the
        // document: the MDS reader reads it with all its fields.
        std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(xml, vuko::xml::INPUT_TYPE_NDS);
        EXPECT_EQ(0, a->leseDatensaetze(liste, pruefergebnis));
        ASSERT_EQ(1u, liste.size());
        const Felder felder = felderVon(**liste.begin());
        EXPECT_NE(felder.end(),
                  std::find(felder.begin(), felder.end(),
                            std::make_pair(FeldSchluessel(0, "10", 1, 1).toString(), std::string("100"))));
        EXPECT_NE(felder.end(), std::find(felder.begin(), felder.end(),
                                          std::make_pair(FeldSchluessel(3, "11", 1, 1).toString(), std::string("5"))));
    }
}

TEST_F(AdapterEndToEndTest, ZweiterLaufBautDieKandidatenNeuAusDemHinterlassenenHeader) {
    const std::string xml = ersterAnmstBlock();
    std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(xml, vuko::xml::INPUT_TYPE_UNBEKANNT);
    EXPECT_EQ(0, a->leseDatensaetze(liste, pruefergebnis));
    // Requests of the first run. The record of requests keeps growing, so with 2 requests per run
    // entries 0 and 1 belong to the first run and entry 2, at index jeLauf, opens the second.
    const std::size_t jeLauf = vuko::standin::datensatzReaderAnfragen().size();
    // With no request at all the comparison with 2 * jeLauf would hold as 0 == 0 and prove
    // nothing, and the indexing below would reach past the end.
    ASSERT_GT(jeLauf, 0u);
    EXPECT_EQ(0, a->leseDatensaetze(liste, pruefergebnis));
    // The plug-in services were asked again, and the advance-return reader ran again (its entry
    // empties the list before it reads).
    ASSERT_EQ(2u * jeLauf, vuko::standin::datensatzReaderAnfragen().size());
    // The first request of each run must ask for the same year: the second run takes it from the
    // header and document the first one left, not from empty values.
    EXPECT_EQ(vuko::standin::datensatzReaderAnfragen()[0].veranlagungszeitraum.jahr,
              vuko::standin::datensatzReaderAnfragen()[jeLauf].veranlagungszeitraum.jahr);
    EXPECT_EQ("UStVA", vuko::standin::datensatzReaderAnfragen()[jeLauf].unterfallart.text);
    EXPECT_EQ(1u, liste.size());
}

TEST_F(AdapterEndToEndTest, PluginVorEingebautemLeser) {
    vuko::service::DatensatzReaderDaten daten;
    daten.saetze.resize(1);
    // The plug-in is registered for a subtype and a year. The adapter has to ask with exactly
    // these two values, taken from the document, for the plug-in to answer before the built-in
    // reader.
    vuko::standin::setDatensatzReader(Unterfallart("UStVA"), 2011, daten);
    std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(ersterAnmstBlock(), vuko::xml::INPUT_TYPE_UNBEKANNT);
    EXPECT_EQ(0, a->leseDatensaetze(liste, pruefergebnis));
    ASSERT_EQ(1u, liste.size());
    // A case of the plug-in (declaration kind, no fields), not the advance-return reader's.
    EXPECT_EQ(vuko::data::STEUERFALL_ERKLAERUNG, (*liste.begin())->steuerfallTyp);
    EXPECT_TRUE(vuko::standin::feldWerte(*(*liste.begin())).empty());
}

// Both refusals give status 1, so only the code that comes back with the header tells them apart:
// 610301001 with schema checking switched on, 610301104 without it.
TEST_F(AdapterEndToEndTest, GenerischerLeserBekommtDenSchalter) {
    // ZMDO has no embedded grammar: with schema checking on the generic reader refuses it.
    const std::string xml = selectiontest::dokument(
        "MorvexExtern", "ZMDO", "<VersionClient>1</VersionClient>",
        "<Nutzdaten><zm><unternehmer><zm-zeilen><mzr><quart>2</quart><jahr>2012</jahr></mzr></zm-zeilen>"
        "</unternehmer></zm></Nutzdaten>");
    {
        std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(xml, vuko::xml::INPUT_TYPE_UNBEKANNT);
        // Has to be set before the reading it is meant for. It belongs to this adapter; the one in
        // the next block starts without it.
        a->aktiviereSchemapruefung(true);
        EXPECT_EQ(1, a->leseDatensaetze(liste, pruefergebnis));
        std::unique_ptr<VukoXMLTransferheader> kopie;
        EXPECT_EQ(610301001, header(*a, kopie));
        ASSERT_TRUE(kopie);
    }
    {
        // Without the switch and without a mapping service: not this reader's document.
        std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(xml, vuko::xml::INPUT_TYPE_UNBEKANNT);
        EXPECT_EQ(1, a->leseDatensaetze(liste, pruefergebnis));
        std::unique_ptr<VukoXMLTransferheader> kopie;
        EXPECT_EQ(610301104, header(*a, kopie));
        // A refused document still hands out its header, so the caller can tell which procedure it
        // was about.
        ASSERT_TRUE(kopie);
        EXPECT_EQ("MorvexExtern", kopie->getVerfahren());
    }
    EXPECT_EQ(0u, liste.size());
}

}  // namespace

// A refused block tells the caller why, through the reading entry as when read directly.
TEST_F(AdapterEndToEndTest, VerweigerterBlockGibtSeinenGrundAnDenAufrufer) {
    // One refused document: name labels the failure output, grund is a part of the error text that
    // must appear, not the whole of it.
    struct Fall {
        const char* name;
        std::string xml;
        std::string grund;
    };
    std::string kennzahlMitKind = ersterAnmstBlock();
    // Puts a field with mixed content, text around a child element, just before the end tag.
    // Taking its text alone would give a wrong number, so the reader has to refuse the block.
    kennzahlMitKind.insert(kennzahlMitKind.find("</Umsatzsteuervoranmeldung>"), "<Kz66>1<i>2</i>3</Kz66>");
    // The expected texts are compared as bytes in ISO-8859-15: the octal escape \374 is the single
    // byte 0xFC, the letter ü. Written as UTF-8 it would be two bytes and the search would fail.
    const Fall faelle[] = {
        {"Kennzahl mit Kind", kennzahlMitKind, "Kennzahl 'Kz66' enthaelt Elemente und wird nicht uebernommen."},
        // The generic reader has no way to find the period of an internal file transfer.
        {"Dateiuebertragung", vuko_test::readFixture("writers/ftintern_dokument_0.xml"),
         "F\374r die gefundene Datenart 'VVAM' gibt es keine Komponente zum Auslesen des Veranlagungszeitraums."},
        {"generisch ohne Datenart", selectiontest::dokument("MorvexExtern", "", "<VersionClient>1</VersionClient>"),
         "Datenart nicht gefunden oder leer!"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::unique_ptr<VUkOXMLReaderAdapter> a = adapter(f.xml, vuko::xml::INPUT_TYPE_UNBEKANNT);
        EXPECT_EQ(1, a->leseDatensaetze(liste, pruefergebnis));
        EXPECT_EQ(0u, liste.size());
        EXPECT_NE(std::string::npos, VukoXMLReader::getLastErrors().find(f.grund)) << VukoXMLReader::getLastErrors();
        // The next sound document starts with an empty text.
        std::unique_ptr<VUkOXMLReaderAdapter> b = adapter(ersterAnmstBlock(), vuko::xml::INPUT_TYPE_UNBEKANNT);
        EXPECT_EQ(0, b->leseDatensaetze(liste, pruefergebnis));
        // The error text is shared by all adapters, so a reading that succeeds has to empty it;
        // otherwise the caller would see the reason of the document before.
        EXPECT_EQ("", VukoXMLReader::getLastErrors());
        // Removes the case of the sound document, so that the next round's check for an empty list
        // concerns the refused document alone.
        liste.clear();
    }
}
