// MDS income-tax reader: a complete document, the document walk and the result codes of the
// static entry with what each leaves in the list, the header pointer and the last-errors text.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "readers/est/EstXmlReaderTestSupport.h"
#include "support/TestPaths.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukobasis/VUkOSteuerFallFactory.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukobasis/standin/VUkOSteuerFallFactory.h"
#include "vukoutil/Logger.h"
#include "vukoutil/VukoDate.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/EstNdsXmlReader.h"
#include "vukoxml/EstXmlReader.h"
#include "vukoxml/VukoXMLReader.h"

using namespace mds_test;
using vuko::data::SteuerfallListe;
using vuko::data::VUkOErklSteuerFall;

namespace {

class EstXmlReaderTest : public ::testing::Test {
protected:
    // The number of living cases is noted after the resets and compared as a difference in
    // TearDown, so cases that exist outside this test do not count against it.
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
        VukoXMLReader::setLastErrors("alt");
        lebendVorher = vuko::standin::anzahlSteuerfaelleLebend();
    }
    // The leak check for every test on this fixture. Clearing the list deletes the cases it owns,
    // so afterwards the number of living cases must be back at the starting value. A case that the
    // reader made but neither listed nor deleted shows up here, and so the clearing must come
    // before the comparison.
    void TearDown() override {
        liste.clear();
        EXPECT_EQ(0, pe.anzahlToteFaelle());
        EXPECT_EQ(lebendVorher, vuko::standin::anzahlSteuerfaelleLebend());
    }

    SteuerfallListe liste;
    AufzeichnendesPruefErgebnis pe;
    long lebendVorher = 0;
};

TEST_F(EstXmlReaderTest, CompleteDocumentWithFieldsIsRead) {
    const std::string xml = vuko_test::readFixture("readers/mds_dokument.xml");
    Gelesen g = lies(xml, liste, pe);

    ASSERT_EQ(VUKO_OK, g.rc) << VukoXMLReader::getLastErrors();
    EXPECT_EQ("", VukoXMLReader::getLastErrors());
    ASSERT_TRUE(g.th != nullptr);
    EXPECT_EQ("MorvexErklaerung", g.th->getVerfahren());
    EXPECT_EQ("MorvexErklaerung", g.verfahren);
    EXPECT_EQ("ESt", g.datenart);
    ASSERT_EQ(1u, liste.size());
    VUkOErklSteuerFall* fall = erklaerung(liste, 0);
    ASSERT_TRUE(fall != nullptr);

    // Values are ISO-8859-15 bytes in octal: \374 is u umlaut, \337 sharp s, \244 the euro sign.
    // An octal escape ends after three digits, so the "e" after \337 stays a letter, which a hex
    // escape would swallow. The set ignores reading order. Field 0200 appears twice and its
    // entries differ in the fourth element and the value; 0103 is the one with an index other than
    // 0 and an alias.
    const std::set<Feldwert> erwartet = {
        Feldwert(0, "0101", 1, 1, "Erika M\374ller", ""),
        Feldwert(0, "0102", 1, 1, "Hauptstra\337e 5", ""),
        Feldwert(0, "0200", 1, 1, "Anna", ""),
        Feldwert(0, "0200", 1, 2, "Ben", ""),
        Feldwert(0, "0300", 1, 1, "-1.234,56", ""),
        Feldwert(0, "0301", 7, 1, "12 \244", ""),
        Feldwert(3, "0103", 1, 1, "x", "Zusatz"),
    };
    EXPECT_EQ(erwartet, feldwerte(*fall));

    // Identity and Vorsatz values.
    EXPECT_EQ("9198011310010", fall->steuerFallId.steuerId.steuernummer);
    EXPECT_EQ("12345678901", fall->steuerFallId.steuerId.id1);
    EXPECT_EQ("98765432109", fall->steuerFallId.steuerId.id2);
    // The kind is kept twice, as the text of the attribute and as a number, and both have to
    // agree.
    EXPECT_EQ("10", fall->steuerFallId.unterfallart.text);
    EXPECT_EQ(10, fall->steuerFallId.unterfallart.code);
    EXPECT_EQ(2006, fall->steuerFallId.veranlagungszeitraum.getJahr());
    EXPECT_FALSE(fall->steuerFallId.veranlagungszeitraum.isUngueltig());
    EXPECT_EQ("1", fall->getVersion());
    EXPECT_EQ("S", fall->getOrdNrArt());
    EXPECT_EQ("01", fall->getVorgang());
    EXPECT_EQ("(c) Muster", fall->getCopyright());
    // Both stay empty in a document that is accepted: a Vorsatz that carries Programmversion or
    // TeleNummer is refused, as the rows of those names in entryFaelle() show.
    EXPECT_EQ("", fall->getProgrammVersion());
    EXPECT_EQ("", fall->getTeleNummer());
    EXPECT_EQ(1, fall->getIntAttribut());
    const DatenLieferant lieferant = fall->getDatenLieferant();
    EXPECT_EQ("Steuerb\374ro M\374ller", lieferant.getName());
    EXPECT_EQ("Hauptstra\337e 1", lieferant.getStrasse());
    EXPECT_EQ("80331", lieferant.getPlz());
    EXPECT_EQ("M\374nchen", lieferant.getOrt());
    vuko::util::date::VukoDate* erstellt = nullptr;
    ASSERT_TRUE(fall->getErstellungsZeitpunkt(&erstellt));
    // The caller owns the date that was handed out. The ASSERT above makes sure there is one
    // before it is used.
    std::unique_ptr<vuko::util::date::VukoDate> erstelltHalter(erstellt);
    // 09:05:03 on 5 March 2007: the leading zeros of month, day, hour, minute and second must
    // survive the reading.
    EXPECT_EQ("20070305090503", erstellt->getFormatted("%Y%m%d%H%M%S"));
    EXPECT_EQ("2", fall->getRueckuebermittlungBescheid());
    EXPECT_EQ("elektronisch", fall->getRueckuebermittlungArt());
    EXPECT_EQ("postfach-7", fall->getRueckuebermittlungAdresse());
    EXPECT_EQ("GeheimerSchl-0815", fall->getRueckuebermittlungSchluessel());

    // Header data taken over.
    EXPECT_EQ(9198, fall->getFinanzamtsnummer());
    EXPECT_EQ("74931", fall->getHerstellerID());
    EXPECT_EQ("700000004", fall->getTestmerker());

    // The case was announced once and no finding was made.
    EXPECT_EQ(1, pe.anzahlSetSteuerfall());
    EXPECT_EQ(fall, pe.aktuellerFall());
    EXPECT_TRUE(pe.befunde().empty());
}

// The MDS reading of the fixture gives the key and value set of the NDS reading of the
// income-tax writer's document, which holds the same declaration.
TEST_F(EstXmlReaderTest, SameFieldsAsTheNdsReadingOfTheWritersDocument) {
    // The second reading gets its own list, collector and header pointer, so that the counts and
    // cases of the two dialects do not mix.
    SteuerfallListe ndsListe;
    AufzeichnendesPruefErgebnis ndsPe;
    VukoXMLTransferheader* ndsTh = nullptr;
    std::string verfahren;
    std::string datenart;
    const vuko_fehlercode ndsRc = vuko::xml::EstNdsXmlReader::readFromString(
        vuko_test::readFixture("writers/est_dokument.xml"), ndsListe, &ndsTh, verfahren, datenart, ndsPe);
    // Takes over the header before the first ASSERT, because a failing ASSERT leaves the function
    // at once and the raw pointer would leak.
    std::unique_ptr<VukoXMLTransferheader> ndsThHalter(ndsTh);
    ASSERT_EQ(VUKO_OK, ndsRc) << VukoXMLReader::getLastErrors();
    ASSERT_EQ(1u, ndsListe.size());

    Gelesen g = lies(vuko_test::readFixture("readers/mds_dokument.xml"), liste, pe);
    ASSERT_EQ(VUKO_OK, g.rc) << VukoXMLReader::getLastErrors();
    ASSERT_EQ(1u, liste.size());

    // Compared without the alias, which only the MDS dialect carries.
    auto ohneAlias = [](const std::set<Feldwert>& werte) {
        std::set<Feldwert> ergebnis;
        for (const auto& w : werte) {
            ergebnis.insert(Feldwert(std::get<0>(w) == -1 ? 0 : std::get<0>(w), std::get<1>(w), std::get<2>(w),
                                     std::get<3>(w), std::get<4>(w), ""));
        }
        return ergebnis;
    };
    EXPECT_EQ(ohneAlias(feldwerte(**ndsListe.begin())), ohneAlias(feldwerte(*erklaerung(liste, 0))));
    // Deletes the cases while ndsPe is still alive. ndsPe is declared after the list and would
    // otherwise be destroyed before it.
    ndsListe.clear();
}

// The return-transmission key never reaches the log, not even with every debug level on.
TEST_F(EstXmlReaderTest, ReturnTransmissionKeyIsNeverLogged) {
    // Debug output is switched on before the reading so that the most talkative path is tested,
    // and the records are cleared so that the search covers this call alone.
    vuko::standin::setAllDebugEnabled(true);
    vuko::standin::clearLogRecords();
    Gelesen g = lies(vuko_test::readFixture("readers/mds_dokument.xml"), liste, pe);
    ASSERT_EQ(VUKO_OK, g.rc) << VukoXMLReader::getLastErrors();
    ASSERT_EQ(1u, liste.size());
    EXPECT_EQ("GeheimerSchl-0815", erklaerung(liste, 0)->getRueckuebermittlungSchluessel());

    // Proves that the step which handles the key did write to the log. Without it the search for
    // the key would also pass on an empty log. The length 17 is that of "GeheimerSchl-0815", 12
    // characters and then 5.
    bool laengeProtokolliert = false;
    for (const auto& record : vuko::standin::logRecords()) {
        // Searches for the beginning of the key only, so a shortened key in a record is found as
        // well. The context of each record is searched along with its text.
        EXPECT_EQ(std::string::npos, record.text.find("GeheimerSchl")) << record.category << ": " << record.text;
        EXPECT_EQ(std::string::npos, record.context.find("GeheimerSchl")) << record.category;
        if (record.category == "vuko.xml.VukoXMLReader" &&
            record.text == "Informationen zum Schluessel der Rueckuebermittlung setzen: Schluessell\344nge: 17") {
            laengeProtokolliert = true;
        }
    }
    EXPECT_TRUE(laengeProtokolliert);
}

// One row per outcome of the entry: the code, the last-errors text, whether the case read
// before the call is still in the list, whether a header was handed out.
struct EntryFall {
    const char* name;
    std::string xml;
    vuko_fehlercode rc;
    // Expected last-errors text; with teilText, a part of it (empty part: any non-empty text).
    std::string letzteFehler;
    bool teilText;
    // True when the very same case object must still be at the front of the list, not merely one
    // case of some kind.
    bool vorherigerFallBleibt;
    // Counts the case that was in the list before the call: 2 means a new one was added, 1 that
    // only the earlier one is left, 0 that the list was emptied including the earlier one.
    std::size_t faelleDanach;
    bool headerAusgegeben;
};

// GoogleTest prints a parameter through this operator when a row fails; without it the struct
// would appear as raw bytes. It has to stay in the namespace of EntryFall to be found.
std::ostream& operator<<(std::ostream& os, const EntryFall& f) { return os << f.name; }

// Must match the closing tags at the end of felderDokument() character for character, since its
// length decides where ohneEnde() cuts.
const std::string ENDE_FELDLISTE = "</Jahressteuererklaerung></Nutzdaten></Nutzdatenblock></DatenTeil></Morvex>";

// Cuts by length and does not compare, so xml must really end with ende. Otherwise the cut falls
// in some other place and the row tests something else.
std::string ohneEnde(const std::string& xml, const std::string& ende) {
    return xml.substr(0, xml.size() - ende.size());
}

// The rows are built when the tests are registered, before any SetUp has run, so nothing here may
// depend on the fixture or on the state it resets.
std::vector<EntryFall> entryFaelle() {
    const std::string standard = felderDokument(FELD_STANDARD);
    const std::string anmeldungTh =
        "<TransferHeader version=\"8\"><Verfahren>MorvexAnmeldung</Verfahren><DatenArt>UStVA</DatenArt>"
        "<Vorgang>send-Auth</Vorgang><TransferTicket>TT</TransferTicket><Testmerker>700000004</Testmerker>"
        "<HerstellerID>74931</HerstellerID><DatenLieferant>DL</DatenLieferant></TransferHeader>";
    // Complete and readable in itself. It fails only when its kind 58 is compared with the
    // procedure and data kind of the standard header.
    const std::string vorsatz58 =
        "<Vorsatz unterfallart=\"58\" ordNrArt=\"S\" vorgang=\"01\"><StNr>1</StNr><Zeitraum>2012</Zeitraum>"
        "<Erstelldatum>20130102</Erstelldatum><Erstellzeit>101112</Erstellzeit></Vorsatz>";
    std::string kleinIso = standard;
    // 11 is the length of "ISO-8859-15"; the new text may be longer or shorter. The lower-case
    // form must be accepted, UTF-8 must not.
    kleinIso.replace(kleinIso.find("ISO-8859-15"), 11, "iso-8859-15");
    std::string utf8 = standard;
    utf8.replace(utf8.find("ISO-8859-15"), 11, "UTF-8");
    // Refused before the encoding is looked at.
    std::string steuerzeichen = utf8;
    // The document now has two reasons for refusal, and the expected code tells which test comes
    // first. The position in the message counts from 0, so the row can take it from find()
    // unchanged.
    steuerzeichen.insert(steuerzeichen.find("<Feld"), "\x01");
    std::string mitWhitespace = standard;
    // Tab, carriage return and line feed are allowed between elements. It is inside a Vorsatz
    // value that they lead to a refusal.
    mitWhitespace.insert(mitWhitespace.find("<Feld"), "\t\r\n ");
    // Ends directly behind the last field, with the declaration still open. The header has been
    // read by then and is handed out in spite of the error.
    const std::string abgeschnitten = ohneEnde(standard, ENDE_FELDLISTE);
    // The wrong closing tag stands before the header. As no header was read, the result is "not
    // responsible" and not the code for malformed content, though the parser's message is still
    // left behind.
    const std::string kaputtVorHeader =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><Morvex xmlns=\"urn:morvex:filing\"><a></b>" + TH_ERKLAERUNG +
        "</Morvex>";
    // Well formed and with a matching header, but Nutzdaten is empty: reading nothing counts as an
    // error here, not as an empty success.
    const std::string ohneErklaerung =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><Morvex xmlns=\"urn:morvex:filing\">" + TH_ERKLAERUNG +
        "<DatenTeil><Nutzdatenblock>" + NDH_STANDARD + "<Nutzdaten/></Nutzdatenblock></DatenTeil></Morvex>";
    // Used at two places, directly behind the first Vorsatz and behind a field, because the
    // repetition has to be noticed both before and during the field list, with the same message.
    const std::string vorsatzDoppelt = "<Vorsatz unterfallart=\"10\"/>";
    // The same second declaration has two outcomes. After a declaration without fields it is read
    // with VUKO_OK and one case is added. After a declaration with fields it ends in
    // VUKO_IO_READER_MEHRERE_STEUERFAELLE and an empty list.
    const std::string zweiteErklaerung =
        "<Jahressteuererklaerung version=\"1\">" + VORSATZ_STANDARD + FELD_STANDARD + "</Jahressteuererklaerung>";

    // Three groups of outcome. A forbidden character, a wrong encoding or another procedure leaves
    // the earlier case alone. Success and formal errors add a case to it. The other failures empty
    // the list, the earlier case included. VUKO_IO_READER_NICHT_ZUSTAENDIG falls into two groups:
    // with the header of another procedure the earlier case stays, with no header at all the list
    // is emptied. A caller cannot tell from that code alone what is left.
    return {
        {"Steuerzeichen", steuerzeichen, VUKO_XML_STEUERZEICHEN,
         "Im Xml sind Steuerzeichen enthalten: An der Stelle " + std::to_string(steuerzeichen.find('\x01')) +
             " ist das verbotene Eingabezeichen '\x01' Intwert: 1",
         false, true, 1, false},
        {"TabZeilenumbruchErlaubt", mitWhitespace, VUKO_OK, "", false, true, 2, true},
        {"IsoKleinGeschrieben", kleinIso, VUKO_OK, "", false, true, 2, true},
        {"Utf8", utf8, VUKO_IO_READER_FALSCHES_ENCODING,
         "Das gefundene Encoding 'UTF-8' der Datei entspricht nicht dem gesuchten Muster "
         "'^[Ii][Ss][Oo]-8859-15$' !",
         false, true, 1, false},
        {"AnderesVerfahren", dokument(VORSATZ_STANDARD, FELD_STANDARD, "", "", anmeldungTh),
         VUKO_IO_READER_NICHT_ZUSTAENDIG, "", false, true, 1, true},
        {"OhneTransferHeader", dokument(VORSATZ_STANDARD, FELD_STANDARD, "", "", ""), VUKO_IO_READER_NICHT_ZUSTAENDIG,
         "", false, false, 0, false},
        {"KaputtVorDemTransferHeader", kaputtVorHeader, VUKO_IO_READER_NICHT_ZUSTAENDIG, "", true, false, 0, false},
        {"OhneErklaerung", ohneErklaerung, VUKO_XML_FEHLERHAFTER_INHALT,
         "Es wurde keine Jahressteuererklaerung gelesen.", false, false, 0, true},
        {"AbgeschnittenInDerFeldliste", abgeschnitten, VUKO_XML_FEHLERHAFTER_INHALT, "", true, false, 0, true},
        {"FallartPasstNichtZumHeader", dokument(vorsatz58, FELD_STANDARD), VUKO_XML_FEHLERHAFTER_INHALT,
         "Unterfallart 58", true, false, 0, true},
        {"FormalerFehler", felderDokument("<Feld nr=\"10\" index=\"0\" lfdNr=\"1\" wert=\"1\"/>"),
         VUKO_IO_READER_FORMALE_FEHLER, "", false, true, 2, true},
        {"VorsatzVorDemErstenFeldDoppelt", dokument(VORSATZ_STANDARD + vorsatzDoppelt, FELD_STANDARD),
         VUKO_XML_FEHLERHAFTER_INHALT, "\nElement Vorsatz der Nutzdaten darf nicht mehrfach im MDS-XML enthalten sein.",
         true, false, 0, true},
        {"VorsatzInDerFeldlisteDoppelt", dokument(VORSATZ_STANDARD, FELD_STANDARD + vorsatzDoppelt),
         VUKO_XML_FEHLERHAFTER_INHALT, "\nElement Vorsatz der Nutzdaten darf nicht mehrfach im MDS-XML enthalten sein.",
         true, false, 0, true},
        {"ErklaerungOhneFelderDannZweite", dokument(VORSATZ_STANDARD, "", zweiteErklaerung), VUKO_OK, "", false, true,
         2, true},
        {"ZweiteErklaerungNachFeldern", dokument(VORSATZ_STANDARD, FELD_STANDARD, zweiteErklaerung),
         VUKO_IO_READER_MEHRERE_STEUERFAELLE, "Mehr als ein Steuerfall gefunden!", false, false, 0, true},
        {"TeleNummer",
         dokument("<Vorsatz unterfallart=\"10\"><Erstelldatum>20130102</Erstelldatum>"
                  "<Erstellzeit>101112</Erstellzeit><TeleNummer>0815</TeleNummer></Vorsatz>",
                  FELD_STANDARD),
         VUKO_XML_FEHLERHAFTER_INHALT,
         "\nElement TeleNummer wird von VUkO gebildet und darf nicht \374bergeben werden. Wert 0815 wird nicht "
         "verwendet.",
         true, false, 0, true},
        {"Programmversion",
         dokument("<Vorsatz unterfallart=\"10\"><Erstelldatum>20130102</Erstelldatum>"
                  "<Erstellzeit>101112</Erstellzeit><Programmversion>1.2</Programmversion>"
                  "</Vorsatz>",
                  FELD_STANDARD),
         VUKO_XML_FEHLERHAFTER_INHALT,
         "\nElement Programmversion darf nicht \374bergeben werden. Wert 1.2 wird nicht verwendet.", true, false, 0,
         true},
        {"NdsDokumentScheitertAmErstenFeld", vuko_test::readFixture("writers/est_dokument.xml"),
         VUKO_XML_FEHLERHAFTER_INHALT, "", true, false, 0, true},
        {"OhneNutzdatenHeader", dokument(VORSATZ_STANDARD, FELD_STANDARD, "", "", TH_ERKLAERUNG, ""),
         VUKO_XML_FEHLERHAFTER_INHALT, "\nKein NutzdatenHeader vor der Jahressteuererklaerung gefunden.", true, false,
         0, true},
    };
}

// Inherits SetUp and TearDown, so the leak check runs for each row and also covers the case that
// the test body puts into the list.
class EstXmlReaderEntryTest : public EstXmlReaderTest, public ::testing::WithParamInterface<EntryFall> {};

TEST_P(EstXmlReaderEntryTest, ResultAndWhatItLeaves) {
    const EntryFall& f = GetParam();
    VUkOErklSteuerFall* vorher = new VUkOErklSteuerFall();
    // The list owns the case from here on. It is made after the living cases were counted, so it
    // too must be gone at the end of the test, whether the reader or TearDown clears the list.
    liste.add(vorher);

    Gelesen g = lies(f.xml, liste, pe);

    EXPECT_EQ(f.rc, g.rc);
    if (!f.teilText) {
        // Rows with an empty expected text check here that the old text "alt" was wiped and not
        // just left standing.
        EXPECT_EQ(f.letzteFehler, VukoXMLReader::getLastErrors());
    } else if (f.letzteFehler.empty()) {
        EXPECT_NE("", VukoXMLReader::getLastErrors());
    } else {
        EXPECT_NE(std::string::npos, VukoXMLReader::getLastErrors().find(f.letzteFehler))
            << VukoXMLReader::getLastErrors();
    }
    EXPECT_EQ(f.faelleDanach, liste.size());
    if (f.vorherigerFallBleibt) {
        ASSERT_LE(1u, liste.size());
        // Compares addresses only. After a call that emptied the list, vorher points to a deleted
        // case, so it may be used in this branch alone.
        EXPECT_EQ(vorher, *liste.begin());
    }
    EXPECT_EQ(f.headerAusgegeben, g.th != nullptr);
    // A case that did not go into the list is no longer the collector's current case.
    if (liste.size() < 2) {
        EXPECT_TRUE(pe.aktuellerFall() == nullptr);
    }
}

// The row names become part of the test names, so they must be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faelle, EstXmlReaderEntryTest, ::testing::ValuesIn(entryFaelle()),
                         [](const ::testing::TestParamInfo<EntryFall>& p) { return std::string(p.param.name); });

TEST_F(EstXmlReaderTest, HeaderOfAnotherProcedureStopsBeforePayload) {
    const std::string anmeldungTh =
        "<TransferHeader version=\"8\"><Verfahren>MorvexAnmeldung</Verfahren><DatenArt>UStVA</DatenArt>"
        "<Vorgang>send-Auth</Vorgang><TransferTicket>TT</TransferTicket><Testmerker>700000004</Testmerker>"
        "<HerstellerID>74931</HerstellerID><DatenLieferant>DL</DatenLieferant></TransferHeader>";
    Gelesen g = lies(dokument(VORSATZ_STANDARD, FELD_STANDARD, "", "", anmeldungTh), liste, pe);
    EXPECT_EQ(VUKO_IO_READER_NICHT_ZUSTAENDIG, g.rc);
    // A refusal by procedure still hands out the header and fills both texts, so the caller can
    // use them to choose another reader.
    ASSERT_TRUE(g.th != nullptr);
    EXPECT_EQ("MorvexAnmeldung", g.th->getVerfahren());
    EXPECT_EQ("MorvexAnmeldung", g.verfahren);
    EXPECT_EQ("UStVA", g.datenart);
    // No case was announced, so the reading stopped at the header. Without any header the payload
    // is read, and the case is announced once before it is withdrawn.
    EXPECT_EQ(0, pe.anzahlSetSteuerfall());
}

TEST_F(EstXmlReaderTest, WithoutHeaderTheCallersTextsStay) {
    Gelesen g = lies(dokument(VORSATZ_STANDARD, FELD_STANDARD, "", "", ""), liste, pe);
    EXPECT_EQ(VUKO_IO_READER_NICHT_ZUSTAENDIG, g.rc);
    // "vorher" is what both strings hold before the call. The reader writes to them only when it
    // has a header, so a caller must not take their content as a result after this code.
    EXPECT_EQ("vorher", g.verfahren);
    EXPECT_EQ("vorher", g.datenart);
    // The case was announced and withdrawn again before it was deleted.
    EXPECT_EQ(1, pe.anzahlSetSteuerfall());
    EXPECT_EQ(1, pe.anzahlClearSteuerfall());
}

TEST_F(EstXmlReaderTest, KindMismatchNamesBothDisagreements) {
    const std::string vorsatz58 = "<Vorsatz unterfallart=\"58\" ordNrArt=\"S\" vorgang=\"01\"><Zeitraum>2012</Zeitraum>"
                                  "<Erstelldatum>20130102</Erstelldatum><Erstellzeit>101112</Erstellzeit></Vorsatz>";
    Gelesen g = lies(dokument(vorsatz58, FELD_STANDARD), liste, pe);
    EXPECT_EQ(VUKO_XML_FEHLERHAFTER_INHALT, g.rc);
    const std::string& fehler = VukoXMLReader::getLastErrors();
    // Both comparisons are made and both messages collected: the disagreement with the data kind
    // does not end the check before the procedure is compared.
    EXPECT_NE(std::string::npos, fehler.find("entspricht Datenart")) << fehler;
    EXPECT_NE(std::string::npos, fehler.find("entspricht Verfahren")) << fehler;
    EXPECT_EQ(0u, liste.size());
    EXPECT_EQ(1, pe.anzahlClearSteuerfall());
}

TEST_F(EstXmlReaderTest, MissingHeaderPointerIsRefused) {
    std::string verfahren;
    std::string datenart;
    liste.add(new VUkOErklSteuerFall());
    // Calls the entry directly in order to pass nullptr for the header pointer. The document
    // itself is valid, so the code can come only from the pointer.
    EXPECT_EQ(VUKO_XML_HEADERPOINTER_NICHT_GESETZT,
              vuko::xml::EstXmlReader::readFromString(felderDokument(FELD_STANDARD), liste, nullptr, verfahren,
                                                      datenart, pe));
    // The pointer is tested before the list is touched, so the earlier case stays.
    EXPECT_EQ(1u, liste.size());
}

// The factory gives no case, or a case of the other kind: a failure with a code, nothing used.
TEST_F(EstXmlReaderTest, FactoryWithoutIncomeTaxCase) {
    for (bool andererTyp : {false, true}) {
        // Undoes the factory setting of the run before; otherwise the second run would have both
        // switches on and could not be told apart from the first.
        vuko::standin::resetAll();
        if (andererTyp) {
            vuko::standin::setFactoryAndererTypFuer(vuko::data::STEUERFALL_ERKLAERUNG, true);
        } else {
            vuko::standin::setFactoryNullFuer(vuko::data::STEUERFALL_ERKLAERUNG, true);
        }
        // Added afresh in each run because the failure empties the list, earlier cases included.
        // The expected size 0 further down refers to this case as well.
        liste.add(new VUkOErklSteuerFall());
        Gelesen g = lies(felderDokument(FELD_STANDARD), liste, pe);
        EXPECT_EQ(VUKO_XML_FEHLER, g.rc) << andererTyp;
        EXPECT_EQ(0u, liste.size());
        EXPECT_EQ(0, pe.anzahlSetSteuerfall());
        // The header is read before the factory is asked for a case, so it is handed out even
        // though no case could be made.
        EXPECT_TRUE(g.th != nullptr);
    }
}

TEST_F(EstXmlReaderTest, FormalErrorsKeepTheCaseAndEarlierCases) {
    liste.add(new VUkOErklSteuerFall());
    // A field with index 100 stands before a valid one. The finding changes the return code, but
    // the call still ends normally and leaves the last-errors text empty.
    Gelesen g =
        lies(felderDokument("<Feld nr=\"10\" index=\"100\" lfdNr=\"1\" wert=\"1\"/>" + FELD_STANDARD), liste, pe);
    EXPECT_EQ(VUKO_IO_READER_FORMALE_FEHLER, g.rc);
    EXPECT_EQ("", VukoXMLReader::getLastErrors());
    ASSERT_EQ(2u, liste.size());
    // The new case stays the collector's current one because it went into the list. The finding
    // must point to it and not to the earlier case at position 0.
    EXPECT_EQ(erklaerung(liste, 1), pe.aktuellerFall());
    ASSERT_EQ(1u, pe.befunde().size());
    EXPECT_EQ(9984, pe.befunde()[0].ergebnis.nummer);
    EXPECT_EQ(erklaerung(liste, 1), pe.befunde()[0].fall);
}

TEST_F(EstXmlReaderTest, ExceptionOfTheFieldStepCarriesItsReason) {
    liste.add(new VUkOErklSteuerFall());
    // Here the second declaration has a Vorsatz but no field of its own. It is refused all the
    // same, so what counts is that the declaration before it had fields.
    Gelesen g =
        lies(dokument(VORSATZ_STANDARD, FELD_STANDARD,
                      "<Jahressteuererklaerung version=\"1\">" + VORSATZ_STANDARD + "</Jahressteuererklaerung>"),
             liste, pe);
    EXPECT_EQ(VUKO_IO_READER_MEHRERE_STEUERFAELLE, g.rc);
    EXPECT_EQ("Mehr als ein Steuerfall gefunden!", VukoXMLReader::getLastErrors());
    EXPECT_EQ(0u, liste.size());
    // The announced case is withdrawn exactly once before it is deleted, so the collector is not
    // left with a pointer to it.
    EXPECT_EQ(1, pe.anzahlClearSteuerfall());
    EXPECT_TRUE(g.th != nullptr);
}

TEST_F(EstXmlReaderTest, TwoCallsAddToTheSameList) {
    EXPECT_EQ(VUKO_OK, lies(felderDokument(FELD_STANDARD), liste, pe).rc);
    // The second call finds a case in the list and the collector already used. Neither may count
    // as a second case of the same document, which would give VUKO_IO_READER_MEHRERE_STEUERFAELLE.
    EXPECT_EQ(VUKO_OK, lies(felderDokument(FELD_STANDARD), liste, pe).rc);
    EXPECT_EQ(2u, liste.size());
}

}  // namespace
