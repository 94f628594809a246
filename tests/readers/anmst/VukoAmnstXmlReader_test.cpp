// The advance-return reader's entry: documents read into cases, refusals, formal findings.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "readers/anmst/AnmstTestDokument.h"
#include "support/TestPaths.h"
#include "vukobasis/VUkOAnmeldeSteuerFall.h"
#include "vukobasis/VUkOSteuerFallFactory.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukobasis/standin/VUkOSteuerFallFactory.h"
#include "vukoutil/Logger.h"
#include "vukoutil/VukoDate.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoAmnstXmlReader.h"

using namespace anmst_test;
using vuko::xml::reader::VukoAmnstXmlReader;

namespace {

// A vector and not a map, so that a comparison also covers the order of the fields and would show
// a key that was stored twice.
typedef std::vector<std::pair<std::string, std::string>> Felder;

// Turns the fields of a case into pairs of key text and value, for example
// "FeldSchluessel(0,81,1,1)" with "12500", in the order in which feldWerte lists them.
Felder felderVon(const vuko::data::VUkOSteuerFallBase& fall) {
    Felder felder;
    for (const auto& w : vuko::standin::feldWerte(fall)) felder.emplace_back(w.schluessel.toString(), w.wert);
    return felder;
}

// Gives the finding numbers in the order in which they were reported. Tests compare the whole
// vector, so order and repetition count as well.
std::vector<long> befundIds(const AufzeichnendesPruefErgebnis& pe) {
    std::vector<long> ids;
    for (const auto& b : pe.befunde()) ids.push_back(b.ergebnis.getNummer());
    return ids;
}

// Looks at the name alone, so a field is found whatever its indices are. getFeldWert, by contrast,
// needs the exact ones.
bool hatFeld(const vuko::data::VUkOSteuerFallBase& fall, const std::string& name) {
    for (const auto& w : vuko::standin::feldWerte(fall)) {
        if (w.schluessel.getName() == name) return true;
    }
    return false;
}

// Used to show that a whole group of fields, such as those beginning with BERATER_, is absent. A
// name shorter than the prefix does not match.
bool hatFeldMitPraefix(const vuko::data::VUkOSteuerFallBase& fall, const std::string& praefix) {
    for (const auto& w : vuko::standin::feldWerte(fall)) {
        if (w.schluessel.getName().compare(0, praefix.size(), praefix) == 0) return true;
    }
    return false;
}

// Shares its name with the builder anmst_test::anmeldung; the arguments decide which one is
// called. The index must be below the size of the list, and the reference holds until the list is
// emptied, which the next reading does. A case of another type makes the cast throw.
vuko::data::anmst::VUkOAnmeldeSteuerFall& anmeldung(vuko::data::SteuerfallListe& liste, std::size_t i) {
    auto it = liste.begin() + static_cast<long>(i);
    return dynamic_cast<vuko::data::anmst::VUkOAnmeldeSteuerFall&>(**it);
}

// Holds the output arguments of the reader as members, so that a test calls lese() and then looks
// at liste, header, verfahren, datenart and pe. They keep their content between two calls in one
// test, except for the header.
class VukoAmnstXmlReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
        // Taken after the resets, so that the comparison in TearDown covers just the cases this
        // test brings to life.
        lebendVorher = vuko::standin::anzahlSteuerfaelleLebend();
    }
    void TearDown() override {
        delete header;
        // The list has to let go of its cases before they are counted. A case that is still alive
        // afterwards was dropped by the reader without being deleted.
        liste.clear();
        EXPECT_EQ(lebendVorher, vuko::standin::anzahlSteuerfaelleLebend());
    }

    // Frees the header of the previous call and sets the pointer to null first. A null pointer
    // afterwards therefore means that this reading handed out no header. The findings in pe are
    // not cleared, so a test that reads several documents calls pe.reset() itself.
    vuko_fehlercode lese(const std::string& xml) {
        delete header;
        header = nullptr;
        return VukoAmnstXmlReader::readFromString(xml, liste, &header, verfahren, datenart, pe);
    }

    vuko::data::SteuerfallListe liste;
    AufzeichnendesPruefErgebnis pe;
    // Owned by the fixture: replaced in lese() and deleted in TearDown, where a null pointer does
    // no harm.
    VukoXMLTransferheader* header = nullptr;
    // A start value that no document contains, so a test can tell whether the reader wrote to the
    // string or left it alone.
    std::string verfahren = "unver\344ndert";  // unverändert
    std::string datenart = "unver\344ndert";   // unverändert
    long lebendVorher = 0;
};

}  // namespace

// Reads a stored document with two blocks and compares both cases field by field. The first block
// has no findings, the second has five, and those alone turn the result into formal errors.
TEST_F(VukoAmnstXmlReaderTest, GoldenDocumentReadsBackIntoTwoCases) {
    ASSERT_EQ(VUKO_IO_READER_FORMALE_FEHLER, lese(vuko_test::readFixture("writers/anmst_liste_zwei_faelle.xml")));
    // Formal findings go to the collector pe and leave the text of the last errors empty, although
    // the result is not zero.
    EXPECT_EQ("", VukoXMLReader::getLastErrors());
    ASSERT_NE(nullptr, header);
    EXPECT_EQ("MorvexAnmeldung", verfahren);
    EXPECT_EQ("UStVA", datenart);
    EXPECT_EQ("MorvexAnmeldung", header->getVerfahren());
    EXPECT_EQ("74931", header->getHerstellerId());
    ASSERT_EQ(2u, liste.size());

    const auto& erster = anmeldung(liste, 0);
    // The expected order is that of storing: first the numbered fields, then the SATZ_4 fields,
    // the sections for business, adviser and client, and at the end what comes from outside the
    // tax case. The period is the one field stored under the indices 0,0 instead of 1,1.
    const Felder erwartetErster = {
        {"FeldSchluessel(0,09,1,1)", "74931"},
        {"FeldSchluessel(0,81,1,1)", "12500"},
        {"FeldSchluessel(0,66,1,1)", "1.234,56"},
        {"FeldSchluessel(0,83,1,1)", "-812,50"},
        {"FeldSchluessel(0,SATZ_4_LFNR,1,1)", "000001"},
        {"FeldSchluessel(0,SATZ_4_AZ_JAHR,1,1)", "2011"},
        {"FeldSchluessel(0,SATZ_4_AZ_ZEITRAUM,0,0)", "07"},
        {"FeldSchluessel(0,SATZ_4_STEUERNUMMER,1,1)", "9198011310010"},
        {"FeldSchluessel(0,UNTERNEHMER_BEZEICHNUNG,1,1)", "Schmidt & S\366hne GmbH"},  // Söhne
        {"FeldSchluessel(0,UNTERNEHMER_STRASSE,1,1)", "Marktplatz"},
        {"FeldSchluessel(0,UNTERNEHMER_HAUSNUMMER,1,1)", "1"},
        {"FeldSchluessel(0,UNTERNEHMER_ORT,1,1)", "Augsburg"},
        {"FeldSchluessel(0,UNTERNEHMER_PLZ,1,1)", "86150"},
        {"FeldSchluessel(0,BERATER_BEZEICHNUNG,1,1)", "Steuerb\374ro M\374ller"},  // Steuerbüro, Müller
        {"FeldSchluessel(0,BERATER_STRASSE,1,1)", "Hauptstra\337e"},               // Hauptstraße
        {"FeldSchluessel(0,BERATER_HAUSNUMMER,1,1)", "5"},
        {"FeldSchluessel(0,BERATER_ORT,1,1)", "M\374nchen"},  // München
        {"FeldSchluessel(0,BERATER_PLZ,1,1)", "80331"},
        {"FeldSchluessel(0,BERATER_TELEFON,1,1)", "089 123456"},
        {"FeldSchluessel(0,MANDANT_NAME,1,1)", "Schmidt"},
        {"FeldSchluessel(0,MANDANT_NUMMER,1,1)", "4711"},
        {"FeldSchluessel(0,MDS_TYP_VERSION,1,1)", "201102"},
        {"FeldSchluessel(0,MDS_TYP,1,1)", "XML"},
        {"FeldSchluessel(0,DATENLIEFERANT_TELEFON,1,1)", "089 123456"},
        {"FeldSchluessel(0,ERSTELLUNGS_DATUM,1,1)", "20110810"},
    };
    EXPECT_EQ(erwartetErster, felderVon(erster));
    EXPECT_EQ("9198011310010", erster.steuerFallId.steuerId.getSteuernummer());
    EXPECT_EQ(58, erster.steuerFallId.unterfallart.getCode());
    EXPECT_EQ(2011, erster.steuerFallId.veranlagungszeitraum.getJahr());
    EXPECT_EQ(7, erster.steuerFallId.veranlagungszeitraum.getZeitraum());
    EXPECT_FALSE(erster.steuerFallId.veranlagungszeitraum.isUngueltig());
    EXPECT_EQ(58, erster.getAnmeldetyp());
    EXPECT_EQ("201102", erster.getVersion());
    EXPECT_EQ("700000004", erster.getTestmerker());
    EXPECT_EQ("74931", erster.getHerstellerID());
    EXPECT_EQ(9198, erster.getFinanzamtsnummer());
    EXPECT_EQ("10", erster.getNutzdatenHeaderVersion());
    EXPECT_EQ(2, erster.getVorgangsCode());
    const DatenLieferant lieferantErster = erster.getDatenLieferant();
    EXPECT_EQ("Steuerb\374ro M\374ller", lieferantErster.getName());  // Steuerbüro, Müller
    // The supplier has street and number in one string, whereas the adviser fields above hold
    // "Hauptstraße" and "5" apart.
    EXPECT_EQ("Hauptstra\337e 5", lieferantErster.getStrasse());      // Hauptstraße
    EXPECT_EQ("80331", lieferantErster.getPlz());
    EXPECT_EQ("M\374nchen", lieferantErster.getOrt());  // München
    EXPECT_EQ("", lieferantErster.getEmail());
    EXPECT_EQ("089 123456", lieferantErster.getTelefon());
    vuko::util::date::VukoDate* erstellt = nullptr;
    ASSERT_TRUE(erster.getErstellungsZeitpunkt(&erstellt));
    ASSERT_NE(nullptr, erstellt);
    // The document gives a date without a time, so the time of creation is midnight.
    EXPECT_EQ("20110810000000", erstellt->getFormatted("%Y%m%d%H%M%S"));
    // getErstellungsZeitpunkt hands over a new object, which the caller has to delete.
    delete erstellt;

    const auto& zweiter = anmeldung(liste, 1);
    // This block has no sections for business, adviser or client, so no such fields appear. Its
    // Kz09 is kept as it was written although it draws findings.
    const Felder erwartetZweiter = {
        {"FeldSchluessel(0,09,1,1)", "12345*Meier"},
        {"FeldSchluessel(0,86,1,1)", "3"},
        {"FeldSchluessel(0,42,1,1)", "4.000,00"},
        {"FeldSchluessel(0,SATZ_4_LFNR,1,1)", "000001"},
        {"FeldSchluessel(0,SATZ_4_AZ_JAHR,1,1)", "2011"},
        {"FeldSchluessel(0,SATZ_4_AZ_ZEITRAUM,0,0)", "09"},
        {"FeldSchluessel(0,SATZ_4_STEUERNUMMER,1,1)", "9198022220020"},
        {"FeldSchluessel(0,MDS_TYP_VERSION,1,1)", "201101"},
        {"FeldSchluessel(0,MDS_TYP,1,1)", "XML"},
        {"FeldSchluessel(0,DATENLIEFERANT_TELEFON,1,1)", "089 123456"},
        {"FeldSchluessel(0,ERSTELLUNGS_DATUM,1,1)", "20110812"},
    };
    EXPECT_EQ(erwartetZweiter, felderVon(zweiter));
    EXPECT_EQ(64, zweiter.steuerFallId.unterfallart.getCode());
    EXPECT_EQ(9, zweiter.steuerFallId.veranlagungszeitraum.getZeitraum());
    EXPECT_EQ(64, zweiter.getAnmeldetyp());
    // The recipient of the second block is 9199, while its tax number begins with 9198. This is
    // the source of finding 80 below.
    EXPECT_EQ(9199, zweiter.getFinanzamtsnummer());
    EXPECT_EQ("43", zweiter.getNutzdatenTicket());

    // Block 2 is LStA under a UStVA transfer header, its Kz09 names another manufacturer
    // without the separators, and its tax number belongs to another office.
    EXPECT_EQ((std::vector<long>{89, 150, 150, 80, 140}), befundIds(pe));
    // Compares addresses: the findings must point to the very case that is in the list, and none
    // may be booked on the first case.
    for (const auto& b : pe.befunde()) EXPECT_EQ(&zweiter, b.fall);
    EXPECT_EQ(0, pe.anzahlToteFaelle());
}

TEST_F(VukoAmnstXmlReaderTest, CleanDocumentGivesZeroAndClearsTheLastErrors) {
    // Leaves an old error text behind, so that the empty text below proves that the reader cleared
    // it and did not merely add nothing.
    VukoXMLReader::setLastErrors("alter Fehler");
    ASSERT_EQ(0, lese(dokument()));
    EXPECT_EQ("", VukoXMLReader::getLastErrors());
    ASSERT_EQ(1u, liste.size());
    EXPECT_TRUE(pe.befunde().empty());
    ASSERT_NE(nullptr, header);
    EXPECT_EQ("UStVA", datenart);
}

// Calls the reader directly because lese() always passes the address of its header pointer. The
// procedure is still handed out when the caller does not want the header.
TEST_F(VukoAmnstXmlReaderTest, NullTransferPointerIsAllowed) {
    EXPECT_EQ(0, VukoAmnstXmlReader::readFromString(dokument(), liste, nullptr, verfahren, datenart, pe));
    EXPECT_EQ("MorvexAnmeldung", verfahren);
    EXPECT_EQ(1u, liste.size());
}

// Runs each kind of return through the same document frame and checks how element name and period
// turn into the identity of the case.
TEST_F(VukoAmnstXmlReaderTest, KindsOfReturnAndPeriods) {
    struct Fall {
        std::string element;
        std::string datenart;
        std::string zeitraumElement;  // empty: no Zeitraum element
        // The code in the case's identity. It differs from anmeldetyp for the special prepayment,
        // which is identified as 57 but keeps 56 as its own kind.
        int identitaet;
        int anmeldetyp;
        int zeitraum;
        std::string satzZeitraum;
        vuko_fehlercode rc;
        std::vector<long> befunde;
    };
    // Without a Zeitraum element the reading still succeeds: the identity gets period 0 and the
    // field is stored as "00". Otherwise the field keeps the two digits of the document, so "07"
    // stands beside the number 7.
    const std::vector<Fall> faelleTabelle = {
        {"Umsatzsteuervoranmeldung",
         "UStVA",
         "<Zeitraum>07</Zeitraum>",
         58,
         58,
         7,
         "07",
         static_cast<vuko_fehlercode>(0),
         {}},
        {"Umsatzsteuervoranmeldung",
         "UStVA",
         "<Zeitraum>44</Zeitraum>",
         58,
         58,
         44,
         "44",
         static_cast<vuko_fehlercode>(0),
         {}},
        {"Umsatzsteuervoranmeldung", "UStVA", "", 58, 58, 0, "00", static_cast<vuko_fehlercode>(0), {}},
        {"Lohnsteueranmeldung",
         "LStA",
         "<Zeitraum>03</Zeitraum>",
         64,
         64,
         3,
         "03",
         static_cast<vuko_fehlercode>(0),
         {}},
        {"Dauerfristverlaengerung",
         "UStVA",
         "<Zeitraum>19</Zeitraum>",
         57,
         57,
         19,
         "19",
         static_cast<vuko_fehlercode>(0),
         {}},
        // Kind 56 is tested as itself and so never passes the kind check.
        {"Umsatzsteuersondervorauszahlung",
         "UStVA",
         "<Zeitraum>19</Zeitraum>",
         57,
         56,
         19,
         "19",
         VUKO_IO_READER_FORMALE_FEHLER,
         {140}},
    };
    for (const Fall& f : faelleTabelle) {
        SCOPED_TRACE(f.element + " " + f.zeitraumElement);
        // The collector lives as long as the fixture, so without this call the findings of earlier
        // rows would be compared again.
        pe.reset();
        const std::string inhalt =
            art("<Jahr>2011</Jahr>" + f.zeitraumElement + "<Steuernummer>9198011310010</Steuernummer><Kz81>5</Kz81>",
                f.element);
        // The same datenart goes into the attribute and the transfer header, since a difference
        // between them would add finding 150 to the row.
        ASSERT_EQ(f.rc, lese(dokument(block(anmeldung(steuerfall(inhalt), f.datenart)),
                                      transferHeader("MorvexAnmeldung", f.datenart))));
        // The list is not emptied between the rows. One entry therefore also shows that the reader
        // removed the case of the previous row.
        ASSERT_EQ(1u, liste.size());
        const auto& fall = anmeldung(liste, 0);
        EXPECT_EQ(f.identitaet, fall.steuerFallId.unterfallart.getCode());
        EXPECT_EQ(f.anmeldetyp, fall.getAnmeldetyp());
        EXPECT_EQ(2011, fall.steuerFallId.veranlagungszeitraum.getJahr());
        EXPECT_EQ(f.zeitraum, fall.steuerFallId.veranlagungszeitraum.getZeitraum());
        EXPECT_FALSE(fall.steuerFallId.veranlagungszeitraum.isUngueltig());
        bool da = false;
        // The period has to be asked for with the indices 0,0 under which it is stored, while Kz81
        // below is found under 1,1.
        EXPECT_EQ(f.satzZeitraum, fall.getFeldWert(da, "SATZ_4_AZ_ZEITRAUM", 0, 0));
        EXPECT_TRUE(da);
        EXPECT_EQ("5", fall.getFeldWert(da, "81", 1, 1));
        EXPECT_EQ(f.befunde, befundIds(pe));
    }
}

// Checks for each refusal four things that a caller depends on: the result, the cases left in the
// list, whether header and procedure are handed out, and the error text.
TEST_F(VukoAmnstXmlReaderTest, RefusalsEmptyTheListAndHandOutOnlyWhereTheyShould) {
    struct Fall {
        std::string name;
        std::string xml;
        vuko_fehlercode rc;
        // The number of cases after the call. It is 1 where a complete return was read before the
        // refusal, for example when a second Anmeldungssteuern follows the first.
        std::size_t faelle;
        // Stands for the header and for verfahren together, since the loop checks both against
        // this flag.
        bool headerAusgegeben;
        // The expected beginning of the last error text. If it is empty, the row expects no text,
        // except for a wrong encoding, where some new text must be there.
        std::string letzteFehlerAnfang;
    };
    // Differs from dokument() in the declared encoding alone, so that the refusal can have no
    // other cause.
    const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Morvex xmlns=\"urn:morvex:filing\">" +
                             transferHeader() + "<DatenTeil>" + block() + "</DatenTeil></Morvex>";
    const std::string ohneEncoding = "<?xml version=\"1.0\" ?>\n<Morvex xmlns=\"urn:morvex:filing\">" +
                                     transferHeader() + "<DatenTeil>" + block() + "</DatenTeil></Morvex>";
    // Only the spelling of the encoding changes; the 11 is the length of its name. The row for it
    // expects success, so upper and lower case make no difference.
    std::string kleinIso = dokument();
    kleinIso.replace(kleinIso.find("ISO-8859-15"), 11, "iso-8859-15");
    std::string steuerzeichen = utf8;  // refused before its encoding is looked at
    steuerzeichen.insert(steuerzeichen.find("<Kz81>"), "\x01");
    // This and the next two documents put something behind a complete return: a second return, a
    // second Nutzdaten element and an unknown element. Each case has its own result code, and the
    // error text names the element that follows.
    const std::string zweiAnmeldungen = "<Nutzdatenblock>" + nutzdatenHeader() + "<Nutzdaten>" + anmeldung() +
                                        anmeldung() + "</Nutzdaten></Nutzdatenblock>";
    const std::string zweiNutzdaten = "<Nutzdatenblock>" + nutzdatenHeader() + "<Nutzdaten>" + anmeldung() +
                                      "</Nutzdaten><Nutzdaten>" + anmeldung() + "</Nutzdaten></Nutzdatenblock>";
    const std::string fremdesElement =
        "<Nutzdatenblock>" + nutzdatenHeader() + "<Nutzdaten>" + anmeldung() + "<Anhang/></Nutzdaten></Nutzdatenblock>";
    // Here the return itself is absent and another element is in its place, so no case is created
    // and the content counts as faulty.
    const std::string andereNutzdaten =
        "<Nutzdatenblock>" + nutzdatenHeader() + "<Nutzdaten><Erklaerung/></Nutzdaten></Nutzdatenblock>";
    // The header is not simply handed out whenever it could be read. Another procedure gives it to
    // the caller, a kind of data that the procedure does not support does not. Likewise it is
    // handed out after a second return or a second Nutzdaten element, but not after an unknown
    // element. Callers may rely on either, so these flags are part of the contract.
    const std::vector<Fall> tabelle = {
        {"Steuerzeichen", steuerzeichen, VUKO_XML_STEUERZEICHEN, 0, false, "Im Xml sind Steuerzeichen enthalten: "},
        {"UTF-8", utf8, VUKO_IO_READER_FALSCHES_ENCODING, 0, false, ""},
        {"ohne Encoding", ohneEncoding, VUKO_IO_READER_FALSCHES_ENCODING, 0, false, ""},
        {"leer", "", VUKO_IO_READER_FALSCHES_ENCODING, 0, false, ""},
        {"iso klein", kleinIso, static_cast<vuko_fehlercode>(0), 1, true, ""},
        {"anderes Verfahren", dokument(block(), transferHeader("MorvexErklaerung", "ESt")),
         VUKO_IO_READER_NICHT_ZUSTAENDIG, 0, true,
         "\nVerfahren im Transferheader ist 'MorvexErklaerung' dieser Reader unterst\374tzt nur 'MorvexAnmeldung'."},  // unterstützt
        {"LStB", dokument(block(), transferHeader("MorvexAnmeldung", "LStB")),
         VUKO_IO_READER_VERFAHREN_NICHT_UNTERSTUETZT, 0, false,
         "\nDatenart im Transferheader ist 'LStB' und wird nicht im Verfahren 'MorvexAnmeldung' unterst\374tzt."},  // unterstützt
        {"zwei Anmeldungssteuern", dokument(zweiAnmeldungen), VUKO_IO_READER_MEHRERE_STEUERFAELLE, 1, true,
         "\nNach dem Element Anmeldungssteuern folgt das Element Anmeldungssteuern."},
        {"zwei Nutzdaten", dokument(zweiNutzdaten), VUKO_IO_READER_MEHRFACHE_NUTZDATEN, 1, true,
         "\nNach dem Element Anmeldungssteuern folgt das Element Nutzdaten."},
        {"weiteres Element", dokument(fremdesElement), VUKO_IO_READER_WEITERE_ELEMENTE, 1, false,
         "\nNach dem Element Anmeldungssteuern folgt das Element Anhang."},
        {"DatenTeil ohne Block", dokument(""), VUKO_XML_FEHLERHAFTER_INHALT, 0, false,
         "\nDas uebergreifende Element 'DatenTeil' wurde geschlossen, bevor das Element 'Nutzdatenblock' gefunden "
         "wurde."},
        {"ohne DatenTeil",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-15\" ?>\n<Morvex xmlns=\"urn:morvex:filing\">" + transferHeader() +
             "</Morvex>",
         VUKO_XML_FEHLERHAFTER_INHALT, 0, false, "\nEs wurde kein Element 'Nutzdatenblock' gefunden."},
        {"andere Nutzdaten", dokument(andereNutzdaten), VUKO_XML_FEHLERHAFTER_INHALT, 0, false,
         "\nIm Nutzdatenteil wurde das Element Anmeldungssteuern erwartet, aber Erklaerung gefunden!"},
        {"Kennzahl mit Element", dokument(block(anmeldung(steuerfall(faelle("<Kz66>1<i>2</i>3</Kz66>"))))),
         VUKO_XML_FEHLERHAFTER_INHALT, 0, false, "\nKennzahl 'Kz66' enthaelt Elemente und wird nicht uebernommen."},
        {"Mandant mit fremdem Element",
         dokument(block(anmeldung(steuerfall("<Mandant><Name>M</Name><Kunde>K</Kunde></Mandant>" + faelle())))),
         VUKO_XML_FEHLERHAFTER_INHALT, 0, false, "\nUnerwartetes Element: Kunde"},
    };
    for (const Fall& f : tabelle) {
        SCOPED_TRACE(f.name);
        // Puts a leftover case into the list before each reading. A size of 0 afterwards shows
        // that the reader empties the list even when it refuses the document, and TearDown counts
        // whether the leftover was deleted too.
        liste.add(vuko::data::VUkOSteuerFallFactory::getFactory()->createSteuerFall(vuko::data::STEUERFALL_ANMELDUNG));
        // An old text, so that the checks below can tell a cleared or new text from one that was
        // left standing.
        VukoXMLReader::setLastErrors("vorher");
        // lese() does not reset this string, so the value of the previous row would otherwise look
        // as if it had been handed out.
        verfahren = "unver\344ndert";  // unverändert
        EXPECT_EQ(f.rc, lese(f.xml));
        EXPECT_EQ(f.faelle, liste.size());
        EXPECT_EQ(f.headerAusgegeben, header != nullptr);
        // Header and procedure go together: either both reach the caller or neither does.
        EXPECT_EQ(f.headerAusgegeben, verfahren != "unver\344ndert");  // unverändert
        const std::string& letzte = VukoXMLReader::getLastErrors();
        if (f.letzteFehlerAnfang.empty()) {
            // For a wrong encoding just a new, non-empty text is asked for and its wording stays
            // open. Any other row without an expected text must have an empty one.
            if (f.rc == VUKO_IO_READER_FALSCHES_ENCODING) {
                EXPECT_FALSE(letzte.empty());
                EXPECT_NE("vorher", letzte);
            } else {
                EXPECT_EQ("", letzte);
            }
        } else {
            // A position of 0 means that the text starts with the expected words. What comes after
            // them, such as a place in the document, is not compared.
            EXPECT_EQ(0u, letzte.find(f.letzteFehlerAnfang)) << letzte;
        }
    }
}

// Besides the result, this shows that the copy of the header is filled: a caller can read from it
// which procedure and kind of data the refused document belongs to.
TEST_F(VukoAmnstXmlReaderTest, AnotherVerfahrenHandsOutTheHeaderCopy) {
    ASSERT_EQ(VUKO_IO_READER_NICHT_ZUSTAENDIG, lese(dokument(block(), transferHeader("MorvexExtern", "ZMDO"))));
    ASSERT_NE(nullptr, header);
    EXPECT_EQ("MorvexExtern", header->getVerfahren());
    EXPECT_EQ("MorvexExtern", verfahren);
    EXPECT_EQ("ZMDO", datenart);
}

// Each document has one flaw and is still read into a case. The table gives the finding numbers in
// the order of reporting, because one flaw can cause several.
TEST_F(VukoAmnstXmlReaderTest, FormalFindings) {
    struct Fall {
        std::string name;
        std::string xml;
        std::vector<long> befunde;
    };
    // The given elements take the place of the default Kz81, so the document contains no other
    // numbered fields.
    const auto mitKz = [](const std::string& kz) { return dokument(block(anmeldung(steuerfall(faelle(kz))))); };
    // Sets the content of the supplier element, while the kind of return and the tax case stay at
    // values without findings.
    const auto mitLieferant = [](const std::string& inhalt) {
        return dokument(block(anmeldung(steuerfall(), "UStVA", lieferant(inhalt))));
    };
    // A manufacturer number with a letter is reported once per block, hence 49 twice for two
    // blocks. With Name and Ort given, 67 and 69 remain of the supplier's four findings. A Kz09
    // that begins with another number than the header's 74931 gives 89, and its form is checked on
    // top: 749310 is too long and adds 109 and 151, 7493 is too short and adds 151, 7493a is not
    // numeric and adds 152. For the invalid period the 12 covers the opening tag and its two
    // digits.
    const std::vector<Fall> tabelle = {
        {"Hersteller nicht numerisch",
         dokument(block() + block(), transferHeader("MorvexAnmeldung", "UStVA", "74x31")),
         {49, 49}},
        {"Lieferant leer", mitLieferant(""), {21, 67, 69, 68}},
        {"Lieferant nur Name und Ort", mitLieferant("<Name>N</Name><Ort>O</Ort>"), {67, 69}},
        {"Kennzahl doppelt", mitKz("<Kz81>1</Kz81><Kz81>2</Kz81>"), {10}},
        {"Kennzahl nicht numerisch", mitKz("<KzAB>1</KzAB>"), {35}},
        {"Kz09 anderer Hersteller", mitKz("<Kz09>12345*Name*Bez*089*1*Mandant</Kz09>"), {89}},
        {"Kz09 Hersteller zu lang", mitKz("<Kz09>749310*Name*Bez*089*1*Mandant</Kz09>"), {89, 109, 151}},
        {"Kz09 Hersteller zu kurz", mitKz("<Kz09>7493*Name*Bez*089*1*Mandant</Kz09>"), {89, 151}},
        {"Kz09 Hersteller nicht numerisch", mitKz("<Kz09>7493a*Name*Bez*089*1*Mandant</Kz09>"), {89, 152}},
        {"Kz09 Separatoren", mitKz("<Kz09>74931*Name</Kz09>"), {150}},
        {"Steuernummer anderes Finanzamt", mitKz("<Kz81>1</Kz81>"), {}},
        {"Berater PLZ",
         dokument(block(anmeldung(steuerfall("<Berater><Name>B</Name><PLZ>abc</PLZ></Berater>" + faelle())))),
         {110}},
        {"Steuernummer fremd",
         dokument(block(anmeldung(steuerfall(faelle("", "07", "Umsatzsteuervoranmeldung", "9199011310010"))))),
         {80}},
        {"Art passt nicht", dokument(block(anmeldung(steuerfall(), "LStA"))), {150}},
        {"Zeitraum ungueltig", mitKz("").replace(mitKz("").find("<Zeitraum>07"), 12, "<Zeitraum>13"), {75}},
    };
    for (const Fall& f : tabelle) {
        SCOPED_TRACE(f.name);
        // Findings add up in the collector, so each row starts with an empty one.
        pe.reset();
        const vuko_fehlercode rc = lese(f.xml);
        EXPECT_EQ(f.befunde, befundIds(pe));
        // The result follows from the findings alone: none gives zero, one or more give formal
        // errors.
        if (f.befunde.empty()) {
            EXPECT_EQ(0, rc);
        } else {
            EXPECT_EQ(VUKO_IO_READER_FORMALE_FEHLER, rc);
        }
        // A formal finding does not cost the case; it stays in the list for the caller.
        ASSERT_FALSE(liste.size() == 0);
        EXPECT_EQ(0, pe.anzahlToteFaelle());
    }
}

TEST_F(VukoAmnstXmlReaderTest, FindingsKeepTheSupplierOutOfTheCase) {
    ASSERT_EQ(VUKO_IO_READER_FORMALE_FEHLER,
              lese(dokument(block(anmeldung(steuerfall(), "UStVA", lieferant("<Name>N</Name><Ort>O</Ort>"))))));
    ASSERT_EQ(1u, liste.size());
    // The name N was given and is still not taken over. One flawed part keeps the whole supplier
    // out of the case, while the creation date beside it is stored.
    EXPECT_EQ("", anmeldung(liste, 0).getDatenLieferant().getName());
    EXPECT_TRUE(hatFeld(anmeldung(liste, 0), "ERSTELLUNGS_DATUM"));
}

// An adviser that fails its checks ends the section's reading with the store failure; the
// formal findings make the block's result and the case is kept without adviser fields.
TEST_F(VukoAmnstXmlReaderTest, FindingsKeepTheAdviserOutOfTheCase) {
    ASSERT_EQ(
        VUKO_IO_READER_FORMALE_FEHLER,
        lese(dokument(block(anmeldung(steuerfall("<Berater><Name>B</Name><PLZ>abc</PLZ></Berater>" + faelle()))))));
    ASSERT_EQ(1u, liste.size());
    const auto& fall = anmeldung(liste, 0);
    // The adviser's name was in order, but it is not stored either, because the section is taken
    // as a whole or not at all.
    EXPECT_FALSE(hatFeldMitPraefix(fall, "BERATER_"));
    EXPECT_TRUE(hatFeld(fall, "81"));
    // Has to stop the test if there is no finding, since the next lines access the first one.
    ASSERT_EQ(1u, pe.befunde().size());
    EXPECT_EQ(110, pe.befunde()[0].ergebnis.getNummer());
    EXPECT_EQ("BERATER_PLZ", pe.befunde()[0].name);
}

// The value is split at the asterisks: 74931 is the manufacturer and must equal the one in the
// header, followed by surname, office, two parts of a telephone number and the client's name. The
// undivided value stays in field 09 as well.
TEST_F(VukoAmnstXmlReaderTest, ValidKz09IsSpreadIntoAdviserFields) {
    ASSERT_EQ(0,
              lese(dokument(block(anmeldung(steuerfall(faelle("<Kz09>74931*Nachname*Buero*089*123*Kunde</Kz09>")))))));
    ASSERT_EQ(1u, liste.size());
    const auto& fall = anmeldung(liste, 0);
    bool da = false;
    EXPECT_EQ("Nachname", fall.getFeldWert(da, "BERATER_NACHNAME", 1, 1));
    EXPECT_EQ("Buero", fall.getFeldWert(da, "BERATER_BEZEICHNUNG", 1, 1));
    EXPECT_EQ("Kunde", fall.getFeldWert(da, "MANDANT_NAME", 1, 1));
    EXPECT_TRUE(hatFeld(fall, "BERATER_TELEFON"));
    EXPECT_EQ("74931*Nachname*Buero*089*123*Kunde", fall.getFeldWert(da, "09", 1, 1));
}

// Both sources name the client, the section as "Echt" and the Kz09 as "Kunde". Spreading the Kz09
// must not overwrite a field that the section has filled.
TEST_F(VukoAmnstXmlReaderTest, MandantElementWinsOverKz09ClientName) {
    ASSERT_EQ(0,
              lese(dokument(block(anmeldung(steuerfall("<Mandant><Name>Echt</Name></Mandant>" +
                                                       faelle("<Kz09>74931*Nachname*Buero*089*123*Kunde</Kz09>")))))));
    bool da = false;
    EXPECT_EQ("Echt", anmeldung(liste, 0).getFeldWert(da, "MANDANT_NAME", 1, 1));
}

// A Kz09 that consists of the manufacturer number alone is accepted without a finding and is not
// spread. With an incomplete set of separators, as in "74931*Name", it would draw finding 150.
TEST_F(VukoAmnstXmlReaderTest, ShortKz09StaysWithoutAdviserFields) {
    ASSERT_EQ(0, lese(dokument(block(anmeldung(steuerfall(faelle("<Kz09>74931</Kz09>")))))));
    const auto& fall = anmeldung(liste, 0);
    EXPECT_FALSE(hatFeldMitPraefix(fall, "BERATER_"));
    EXPECT_TRUE(hatFeld(fall, "09"));
}

// The finding comes from the first block, where Kz81 stands twice and the value 1 is kept. It must
// not stop the reading, so the blocks behind it are still read, and the cases stay in document
// order.
TEST_F(VukoAmnstXmlReaderTest, FindingInBlockOneKeepsAllThreeCases) {
    const std::string erster = block(anmeldung(steuerfall(faelle("<Kz81>1</Kz81><Kz81>2</Kz81>"))));
    const std::string zweiter = block(anmeldung(steuerfall(faelle("<Kz81>22</Kz81>"))), "9198");
    const std::string dritter = block(anmeldung(steuerfall(faelle("<Kz81>33</Kz81>", "08"))));
    ASSERT_EQ(VUKO_IO_READER_FORMALE_FEHLER, lese(dokument(erster + zweiter + dritter)));
    ASSERT_EQ(3u, liste.size());
    bool da = false;
    EXPECT_EQ("1", anmeldung(liste, 0).getFeldWert(da, "81", 1, 1));
    EXPECT_EQ("22", anmeldung(liste, 1).getFeldWert(da, "81", 1, 1));
    EXPECT_EQ("33", anmeldung(liste, 2).getFeldWert(da, "81", 1, 1));
    EXPECT_EQ(8, anmeldung(liste, 2).steuerFallId.veranlagungszeitraum.getZeitraum());
    EXPECT_EQ((std::vector<long>{10}), befundIds(pe));
}

// A broken block never reaches the caller as a case with formal errors, even after a
// finding in an earlier block.
TEST_F(VukoAmnstXmlReaderTest, TruncatedBlockAfterAFindingIsFaultyXml) {
    const std::string erster = block(anmeldung(steuerfall(faelle("<Kz81>1</Kz81><Kz81>2</Kz81>"))));
    std::string xml = dokument(erster + block(anmeldung(steuerfall(faelle("<Kz81>22</Kz81>")))));
    // Cuts the text in front of the second block's Kz81, so its elements are never closed. The
    // search text "<Kz81>22" does not match the 2 in the first block, which therefore stays whole.
    xml = xml.substr(0, xml.rfind("<Kz81>22"));
    EXPECT_EQ(VUKO_XML_FEHLERHAFTER_INHALT, lese(xml));
    // The case of the first block was complete before the break and stays in the list; the broken
    // block adds none.
    ASSERT_EQ(1u, liste.size());
    bool da = false;
    EXPECT_EQ("1", anmeldung(liste, 0).getFeldWert(da, "81", 1, 1));
    EXPECT_EQ(0, pe.anzahlToteFaelle());
}

// Covers a block that has both a reported error and a finding. The reported error decides: the
// result is faulty content instead of formal errors, and the case is dropped.
TEST_F(VukoAmnstXmlReaderTest, BlockWithReportedErrorsAndFindingsIsFaultyXml) {
    // A creation date with dots is reported and also fails the numeric check.
    EXPECT_EQ(VUKO_XML_FEHLERHAFTER_INHALT,
              lese(dokument(block(anmeldung(steuerfall(), "UStVA", lieferant(), "10.08.2011")))));
    EXPECT_EQ(0u, liste.size());
    // The finding stays in the collector although its case is gone, so the caller can still learn
    // the reason.
    EXPECT_EQ((std::vector<long>{8}), befundIds(pe));
    // The dropped case was withdrawn from the collector before it was deleted.
    EXPECT_EQ(1, pe.anzahlClearSteuerfall());
    // The collector must not keep a pointer to the dropped case, since a later finding would be
    // booked on a deleted object.
    EXPECT_EQ(nullptr, pe.aktuellerFall());
    EXPECT_EQ(0, pe.anzahlToteFaelle());
}

// The reader needs a case of the advance-return type. It must refuse the document both when the
// factory returns null and when it returns a case of another type, and TearDown checks that the
// unfit case is deleted as well.
TEST_F(VukoAmnstXmlReaderTest, FactoryWithoutAdvanceReturnIsAFailure) {
    for (bool anderer : {false, true}) {
        SCOPED_TRACE(anderer);
        // Clears the setting of the previous pass, so that the two factory failures are tested one
        // at a time.
        vuko::standin::resetAll();
        if (anderer) {
            vuko::standin::setFactoryAndererTypFuer(vuko::data::STEUERFALL_ANMELDUNG, true);
        } else {
            vuko::standin::setFactoryNullFuer(vuko::data::STEUERFALL_ANMELDUNG, true);
        }
        EXPECT_EQ(VUKO_XML_FEHLERHAFTER_INHALT, lese(dokument()));
        EXPECT_EQ(0u, liste.size());
        EXPECT_EQ(nullptr, header);
    }
    // Puts the factory back to normal before the fixture is taken down.
    vuko::standin::resetAll();
}

// Uses the document with two blocks because it leads through both the copying of the header and
// the counting of the findings.
TEST_F(VukoAmnstXmlReaderTest, DebugRecordsOfTheEntry) {
    // Has to come before the reading, since the records are collected while the document is read.
    vuko::standin::setAllDebugEnabled(true);
    ASSERT_EQ(VUKO_IO_READER_FORMALE_FEHLER, lese(vuko_test::readFixture("writers/anmst_liste_zwei_faelle.xml")));
    std::vector<std::string> texte;
    std::vector<std::string> kontexte;
    // Text and context are kept apart because the messages are spread over both: the period, for
    // example, is in the context, the result in the text.
    for (const auto& r : vuko::standin::logRecordsOf("vuko.xml.readers.anmst")) {
        texte.push_back(r.text);
        kontexte.push_back(r.context);
    }
    // Looks for an exact match at any position, so further records and a different order do not
    // disturb the test.
    const auto hat = [](const std::vector<std::string>& v, const std::string& t) {
        for (const auto& e : v) {
            if (e == t) return true;
        }
        return false;
    };
    EXPECT_TRUE(hat(kontexte, "Beginn Steuerzeichen-Ueberpruefung XML"));
    EXPECT_TRUE(hat(kontexte, "Ende Steuerzeichen-Ueberpruefung XML"));
    // The result is logged as a number; it is the value of VUKO_IO_READER_FORMALE_FEHLER, which
    // the call above returned.
    EXPECT_TRUE(hat(texte, "Anmeldesteuernxml gelesen. rc = 610301107"));
    EXPECT_TRUE(hat(texte, "VukoXMLTransferheader::copyTransferHeader: send-Auth"));
    EXPECT_TRUE(hat(texte, "VukoXMLTransferheader::copyTransferHeader: success!"));
    // The five findings are those of the second block, listed by number in
    // GoldenDocumentReadsBackIntoTwoCases.
    EXPECT_TRUE(hat(texte, "5 formale Fehler aufgetreten."));
    EXPECT_TRUE(hat(kontexte, "Anmeldesteuernxml einlesen: Veranlagungszeitraum (Jahr: 2011 Zeitraum: 07)"));
}

// The records about control characters come without this test switching on debug output. Each one
// carries a code beside its context.
TEST_F(VukoAmnstXmlReaderTest, ControlCharacterProtocolRecords) {
    std::string xml = dokument();
    // Placed between two elements, so the character is refused wherever it stands in the text and
    // not just inside a value.
    xml.insert(xml.find("<Kz81>"), "\x02");
    ASSERT_EQ(VUKO_XML_STEUERZEICHEN, lese(xml));
    std::vector<std::pair<std::string, int>> protokoll;
    for (const auto& r : vuko::standin::logRecordsOf("vuko.xml.readers.anmst")) {
        protokoll.emplace_back(r.context, r.code);
    }
    // The closing record repeats the error code of the one before it, so the outcome can be read
    // from the last record alone.
    const std::vector<std::pair<std::string, int>> erwartet = {
        {"Beginn Steuerzeichen-Ueberpruefung XML", 99},
        {"***FEHLER*** Steuerzeichen im XML", VUKO_XML_STEUERZEICHEN},
        {"Ende Steuerzeichen-Ueberpruefung XML", VUKO_XML_STEUERZEICHEN},
    };
    // Compares the full list in order. The logger of this reader must have nothing after the
    // closing record, which shows that the document is not read any further.
    EXPECT_EQ(erwartet, protokoll);
}
