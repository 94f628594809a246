/*
 * Runs the generic XML reader on whole filing documents and compares return codes, error text,
 * stored values, findings and log records with exact expectations. A typical test registers a
 * mapping, calls lies(), which builds a new reader and reads into the fixture's list, and then
 * inspects the cases through fall(), wert() and pfadWert(). The mapping must be registered before
 * the read, under the data kind and the period text that the reader derives from the payload.
 * After each test the counts of living cases and mapping services must be back at their starting
 * values.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "readers/generic/GenericReaderIntern.h"
#include "support/TestPaths.h"
#include "tests/readers/generic/GenericReaderTestSupport.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkOSteuerFallBase.h"
#include "vukobasis/VUkOSteuerFallFactory.h"
#include "vukobasis/VUkOXPathMappingService.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukobasis/standin/VUkOSteuerFallFactory.h"
#include "vukobasis/standin/VUkOXPathMappingService.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoGenericXmlReader.h"
#include "vukoxml/VukoGenericXmlReaderImpl.h"
#include "vukoxml/VukoXMLReader.h"
#include "vukoxml/XercesClient.h"

namespace {

using generic_test::dokument;
using vuko::xml::reader::getGenericReader;
using vuko::xml::reader::VukoGenericXmlReader;
using vuko::xml::reader::VukoGenericXmlReaderImpl;

// Positions start at 1 and count within the parent, so the second block's Nutzdaten is again
// number 1 and the two paths differ in the block index alone.
const std::string BLOCK1 = "/Morvex[1]/DatenTeil[1]/Nutzdatenblock[1]/Nutzdaten[1]";
const std::string BLOCK2 = "/Morvex[1]/DatenTeil[1]/Nutzdatenblock[2]/Nutzdaten[1]";

// The payload collects the white space cases: a padded betrag with an attribute, a second betrag
// without one, an element holding nothing but blanks, and an attribute whose value is a single
// blank.
std::string zm(const std::string& ustId, const std::string& quart, const std::string& jahr) {
    return "<zm art=\"x\"><unternehmer><knri>" + ustId + "</knri><zm-zeilen><mzr><quart>" + quart + "</quart><jahr>" +
           jahr +
           "</jahr><betrag waehrung=\"EUR\">  12  </betrag><betrag> 7 </betrag>"
           "<leer>   </leer><blank wert=\" \"/></mzr></zm-zeilen></unternehmer></zm>";
}

// The value the case holds under the key, or "<fehlt>".
std::string wert(const vuko::data::VUkOSteuerFallBase& fall, const FeldSchluessel& schluessel) {
    for (const auto& w : vuko::standin::feldWerte(fall)) {
        // The index is compared in addition to ==, so a hit needs both to agree.
        if (w.schluessel == schluessel && w.schluessel.index == schluessel.index) return w.wert;
    }
    // The marker keeps a missing field apart from a field stored with an empty value; the ZMDO
    // test expects one of each.
    return "<fehlt>";
}

// A value without a mapping entry is stored under its path as the field name, with 0, 1 and 1 as
// the other key parts.
std::string pfadWert(const vuko::data::VUkOSteuerFallBase& fall, const std::string& pfad) {
    return wert(fall, FeldSchluessel(0, pfad, 1, 1));
}

class GenericReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
        vuko::standin::resetXPathMapping();
        // The counts are taken after the resets and serve as the baseline for TearDown, so objects
        // that were already alive do not matter.
        lebendeFaelle = vuko::standin::anzahlSteuerfaelleLebend();
        lebendeDienste = vuko::standin::anzahlXPathMappingServicesLebend();
    }
    void TearDown() override {
        // The list owns its cases, so it has to be emptied before the living ones are counted. The
        // reader in leser still exists at this point; a case or mapping service that it kept after
        // its run would therefore fail the comparison.
        liste.clear();
        EXPECT_EQ(vuko::standin::anzahlSteuerfaelleLebend(), lebendeFaelle);
        EXPECT_EQ(vuko::standin::anzahlXPathMappingServicesLebend(), lebendeDienste);
        EXPECT_EQ(ergebnis.anzahlToteFaelle(), 0);
        vuko::standin::resetXPathMapping();
    }

    // Registers an empty mapping (everything falls back to the paths) unless one is given.
    void mapping(const std::string& ufa, const std::string& zeitraum,
                 const vuko::service::XPathMappingDaten& daten = vuko::service::XPathMappingDaten()) {
        // The entry is found by kind and period text together. A period that differs from the one
        // in the document acts like no entry, and the run ends with
        // VUKO_IO_READER_NICHT_ZUSTAENDIG.
        vuko::standin::setXPathMapping(Unterfallart(ufa.c_str()), zeitraum, daten);
    }

    // Makes a new reader per call, so the error text belongs to the latest run alone. The list is
    // not emptied here; tests that call this in a loop rely on read() starting with an empty one.
    vuko_fehlercode lies(const std::string& xml, bool schema = false) {
        leser = getGenericReader(xml);
        leser->aktiviereSchemapruefung(schema);
        return leser->read(liste, ergebnis);
    }

    // The reference points into a case owned by the list and ends with the next read or clear. The
    // index is not checked, which is why the tests assert the list size first.
    const vuko::data::VUkOSteuerFallBase& fall(std::size_t i) { return **(liste.begin() + static_cast<long>(i)); }

    // Declared first, so it is constructed before the list and the reader and destroyed after
    // them.
    vuko::vukoxml::xerces::XercesClient client;
    AufzeichnendesPruefErgebnis ergebnis;
    vuko::data::SteuerfallListe liste;
    // Kept as a member so that getErrortext() can still be asked after lies() has returned.
    boost::shared_ptr<VukoGenericXmlReader> leser;
    long lebendeFaelle = 0;
    long lebendeDienste = 0;
};

// --- construction ----------------------------------------------------------------------------

TEST_F(GenericReaderTest, EncodingDeclarationIsChecked) {
    std::string xml = dokument("MorvexDatenabholung", "MorvexErklaerungDaten", {"<Datenabholung/>"});
    std::string klein = xml;
    // 11 is the length of "ISO-8859-15". The pattern takes the three letters in either case, so
    // the lower-case spelling must pass.
    klein.replace(klein.find("ISO-8859-15"), 11, "iso-8859-15");
    EXPECT_NO_THROW(getGenericReader(klein));
    EXPECT_EQ(VukoXMLReader::getLastErrors(), "");

    struct Fall {
        std::string deklaration;
        std::string meldung;
    };
    // The two rows fail differently: the first names an encoding that does not match the pattern,
    // the second names none and gets a message of its own.
    const std::vector<Fall> faelle = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>",
         "Das gefundene Encoding 'UTF-8' der Datei entspricht nicht dem gesuchten Muster "
         "'^[Ii][Ss][Oo]-8859-15$' !"},
        {"<?xml version=\"1.0\" ?>",
         "Keine Kodierungsinformationen im XML-Dokument gefunden! Erwarte ^[Ii][Ss][Oo]-8859-15$ !"},
    };
    for (const Fall& f : faelle) {
        std::string falsch = xml;
        // Swaps the declaration up to and including "?>" (hence the + 2) and leaves the rest of
        // the document as it was, so the declared name alone decides.
        falsch.replace(0, falsch.find("?>") + 2, f.deklaration);
        try {
            getGenericReader(falsch);
            // Reached only if nothing was thrown: the encoding is checked while the reader is
            // being made, not in read().
            ADD_FAILURE() << f.deklaration;
        } catch (const ::VukoException& e) {
            EXPECT_EQ(e.getCode(), VUKO_IO_READER_FALSCHES_ENCODING);
            EXPECT_EQ(e.getMessage(), f.meldung);
            // No reader object exists after the throw, so the message must also be available from
            // the static getLastErrors().
            EXPECT_EQ(VukoXMLReader::getLastErrors(), f.meldung);
        }
    }
}

TEST_F(GenericReaderTest, FreshReaderHasOnlyTheLineBreakAndDoesNotReadInLeseDatensaetze) {
    leser = getGenericReader(dokument("MorvexDatenabholung", "MorvexErklaerungDaten", {"<Datenabholung/>"}));
    EXPECT_EQ(leser->getErrortext(), "\n");
    // The list holds one case beforehand, so clearing it or adding to it would both change the
    // size checked below.
    liste.add(vuko::data::VUkOSteuerFallFactory::getFactory()->createSteuerFall(vuko::data::STEUERFALL_ANMELDUNG));
    EXPECT_EQ(leser->leseDatensaetze(liste, ergebnis), 1);
    EXPECT_EQ(liste.size(), 1u);
}

TEST_F(GenericReaderTest, DefaultConstructedReaderFailsInAnOrderlyWay) {
    // The old text is set on purpose: constructing a reader must wipe the static error text.
    VukoXMLReader::setLastErrors("alt");
    VukoGenericXmlReaderImpl leer;
    EXPECT_EQ(VukoXMLReader::getLastErrors(), "");
    VukoXMLTransferheader* header = nullptr;
    EXPECT_EQ(leer.leseTransferHeader(header), VUKO_XML_FEHLERHAFTER_INHALT);
    EXPECT_EQ(header, nullptr);
    EXPECT_EQ(leer.read(liste, ergebnis), VUKO_XML_FEHLERHAFTER_INHALT);
    // The text starts as a line break and grows with each failure of the same reader. The two
    // failed calls above therefore leave the same message twice.
    EXPECT_EQ(leer.getErrortext(),
              "\n<TransferHeader> wurde nicht gefunden.\n<TransferHeader> wurde nicht gefunden.\n");
}

TEST_F(GenericReaderTest, LeseTransferHeaderHandsOutACopyAndReadReusesTheHeldHeader) {
    mapping("MorvexErklaerungDaten", "");
    leser = getGenericReader(dokument("MorvexDatenabholung", "MorvexErklaerungDaten", {"<Datenabholung/>"}));
    VukoXMLTransferheader* header = nullptr;
    ASSERT_EQ(leser->leseTransferHeader(header), VUKO_OK);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getDatenart(), "MorvexErklaerungDaten");
    // The caller owns the header it was given. Deleting it before read() shows that the reader
    // works from one of its own.
    delete header;
    // A second call finds no further header: Morvex closes first.
    VukoXMLTransferheader* zweiter = nullptr;
    try {
        leser->leseTransferHeader(zweiter);
        // The second call must throw; returning an error code would not be enough. The pointer
        // passed in has to stay null as well.
        ADD_FAILURE();
    } catch (const ::VukoException& e) {
        EXPECT_EQ(e.getCode(), VUKO_XML_FEHLERHAFTER_INHALT);
    }
    EXPECT_EQ(zweiter, nullptr);
    // The held header serves the run; the block loop still starts from the beginning.
    EXPECT_EQ(leser->read(liste, ergebnis), VUKO_OK);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(fall(0).steuerfallTyp, vuko::data::STEUERFALL_ANMELDUNG);
}

// The document is well-formed and has the right encoding, so the missing TransferHeader is the one
// reason for the failure.
TEST_F(GenericReaderTest, AnotherRootElementHasNoTransferHeader) {
    const std::string xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><Anders><a>1</a></Anders>";
    leser = getGenericReader(xml);
    VukoXMLTransferheader* header = nullptr;
    EXPECT_EQ(leser->leseTransferHeader(header), VUKO_XML_FEHLERHAFTER_INHALT);
    EXPECT_EQ(header, nullptr);
    EXPECT_EQ(leser->getErrortext(), "\n<TransferHeader> wurde nicht gefunden.\n");

    // Drops what the first reader logged, so the loop below sees the records of the second run
    // alone.
    vuko::standin::clearLogRecords();
    EXPECT_EQ(lies(xml), VUKO_XML_FEHLERHAFTER_INHALT);
    EXPECT_TRUE(liste.size() == 0);
    for (const auto& r : vuko::standin::logRecordsOf("vuko.xml.readers.generic")) {
        // The closing record belongs to completed runs; a run that ends without a header must not
        // write it.
        EXPECT_NE(r.context, "Einlesen abgeschlossen.");
    }
}

// --- ZMDO, mapping and identity ---------------------------------------------------------------

TEST_F(GenericReaderTest, ZmdoWithTwoBlocksBecomesTwoCases) {
    // The block index is part of the path, so knri needs one entry per block. Both lead to the
    // same field key without a clash, because each block becomes a case of its own. betrag is
    // mapped for the first block alone, which lets the second block show the unmapped handling of
    // the same element.
    vuko::service::XPathMappingDaten daten;
    daten.pfade.emplace(BLOCK1 + "/zm[1]/unternehmer[1]/knri[1]", FeldSchluessel(0, "knri_UStIdNr_Inland", 1, 1));
    daten.pfade.emplace(BLOCK2 + "/zm[1]/unternehmer[1]/knri[1]", FeldSchluessel(0, "knri_UStIdNr_Inland", 1, 1));
    daten.pfade.emplace(BLOCK1 + "/zm[1]/unternehmer[1]/zm-zeilen[1]/mzr[1]/betrag[1]",
                        FeldSchluessel(0, "betrag", 1, 1));
    // "201242" is the period text the reader forms from quart 2 and jahr 2012 in the payload.
    mapping("ZMDO", "201242", daten);

    const std::string xml = dokument("MorvexExtern", "ZMDO", {zm(" DE123 ", "2", "2012"), zm("DE456", "2", "2012")});
    ASSERT_EQ(lies(xml), VUKO_OK) << leser->getErrortext();
    ASSERT_EQ(liste.size(), 2u);

    const std::string mzr1 = BLOCK1 + "/zm[1]/unternehmer[1]/zm-zeilen[1]/mzr[1]";
    const std::string mzr2 = BLOCK2 + "/zm[1]/unternehmer[1]/zm-zeilen[1]/mzr[1]";
    const vuko::data::VUkOSteuerFallBase& erster = fall(0);
    EXPECT_EQ(erster.steuerfallTyp, vuko::data::STEUERFALL_ANMELDUNG);
    // Mapped values keep their white space; unmapped text is trimmed under its path.
    EXPECT_EQ(wert(erster, FeldSchluessel(0, "knri_UStIdNr_Inland", 1, 1)), " DE123 ");
    EXPECT_EQ(wert(erster, FeldSchluessel(0, "betrag", 1, 1)), "  12  ");
    EXPECT_EQ(pfadWert(erster, mzr1 + "/betrag[2]"), "7");
    EXPECT_EQ(pfadWert(erster, mzr1 + "/betrag[1]/@waehrung"), "EUR");
    EXPECT_EQ(pfadWert(erster, mzr1 + "/quart[1]"), "2");
    // Text that is empty after trimming is not stored, whereas the blank attribute on the next
    // line is stored with an empty value.
    EXPECT_EQ(pfadWert(erster, mzr1 + "/leer[1]"), "<fehlt>");
    EXPECT_EQ(pfadWert(erster, mzr1 + "/blank[1]/@wert"), "");
    // The first payload element's attributes are not stored.
    EXPECT_EQ(pfadWert(erster, BLOCK1 + "/zm[1]/@art"), "<fehlt>");
    // Neither Empfaenger field occurs in the payload built by zm(). DataKindTable checks that
    // other kinds get no EmpfaengerTyp.
    EXPECT_EQ(wert(erster, FeldSchluessel(0, "EmpfaengerTyp", 1, 1)), "F");
    EXPECT_EQ(wert(erster, FeldSchluessel(0, "EmpfaengerName", 1, 1)), "9198");
    // The tax number is taken from the mapped knri value, so it keeps the blanks around DE123.
    EXPECT_EQ(erster.steuerFallId.steuerId.steuernummer, " DE123 ");
    EXPECT_EQ(erster.steuerFallId.veranlagungszeitraum.getText(), "201242");
    EXPECT_EQ(erster.steuerFallId.unterfallart.getText(), "ZMDO");

    const vuko::data::VUkOSteuerFallBase& zweiter = fall(1);
    EXPECT_EQ(wert(zweiter, FeldSchluessel(0, "knri_UStIdNr_Inland", 1, 1)), "DE456");
    // Unmapped in this block, so the value "  12  " of the payload arrives trimmed and under its
    // path.
    EXPECT_EQ(pfadWert(zweiter, mzr2 + "/betrag[1]"), "12");
    EXPECT_EQ(pfadWert(zweiter, mzr2 + "/betrag[2]"), "7");
    EXPECT_EQ(zweiter.steuerFallId.steuerId.steuernummer, "DE456");
    EXPECT_EQ(wert(zweiter, FeldSchluessel(0, "EmpfaengerTyp", 1, 1)), "F");

    // Two blocks lead to two requests: the mapping is asked for again per case.
    ASSERT_EQ(vuko::standin::xpathMappingAnfragen().size(), 2u);
    EXPECT_EQ(vuko::standin::xpathMappingAnfragen()[0].unterfallart.getText(), "ZMDO");
    // Both cases were announced to the result object and neither was withdrawn, as both were read
    // to the end.
    EXPECT_EQ(ergebnis.anzahlSetSteuerfall(), 2);
    EXPECT_EQ(ergebnis.anzahlClearSteuerfall(), 0);

    bool protokolliert = false;
    int uebersprungen = 0;
    for (const auto& r : vuko::standin::logRecordsOf("vuko.xml.readers.generic")) {
        // Assigned rather than combined, so the last closing record found decides the outcome.
        if (r.context == "Einlesen abgeschlossen.") protokolliert = r.number == 99 && r.code == 99;
        if (r.level == vuko::logger::Level::Info &&
            (r.text == "Attributauswertung f\374r Element " + BLOCK1 +
                           "/zm[1] wurde \374bersprungen." ||  // für, übersprungen
             r.text == "Attributauswertung f\374r Element " + BLOCK2 +
                           "/zm[1] wurde \374bersprungen.")) {  // für, übersprungen
            ++uebersprungen;
        }
    }
    EXPECT_TRUE(protokolliert);
    // One notice per block: zm is the payload element in both, and its art attribute is passed
    // over.
    EXPECT_EQ(uebersprungen, 2);
}

TEST_F(GenericReaderTest, DataKindTable) {
    struct Fall {
        std::string verfahren;
        std::string datenart;
        std::string nutzdaten;
        std::string zeitraumText;  // for the mapping registration
        vuko_fehlercode erwartet;
        std::string steuernummer;
        bool zeitraumStandard;
    };
    // The KapESt rows take the period from AnmZtr, once as a full day and once as a year. The
    // remaining rows have no period in the payload and expect an empty text and the default year.
    const std::vector<Fall> faelle = {
        {"MorvexKapESt", "KapEStA", "<KapEStA><AnmZtr>20120315</AnmZtr><BuStNr>0815</BuStNr></KapEStA>", "20120315",
         VUKO_OK, "0815", false},
        {"MorvexKapESt", "KapEStInvStG", "<KapEStInvStG><AnmZtr>2012</AnmZtr><BuStNr>4711</BuStNr></KapEStInvStG>",
         "2012", VUKO_OK, "4711", false},
        {"MorvexDatenabholung", "MorvexErklaerungDaten", "<Datenabholung><Anfrage max=\"5\"/></Datenabholung>", "",
         VUKO_OK, "", true},
        {"MorvexErklaerung", "MorvexFTDaten", "<Datenabholung/>", "", VUKO_OK, "", true},
        {"morvexerklaerung", "MorvexKMVDaten", "<Datenabholung/>", "", VUKO_OK, "", true},
        {"MorvexDatenabholung", "MorvexLohn2Daten", "<Datenabholung/>", "", VUKO_OK, "", true},
        {"MorvexLohn2", "DUeUmmelden", "<Meldung/>", "", VUKO_OK, "", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datenart);
        vuko::standin::resetXPathMapping();
        vuko::service::XPathMappingDaten daten;
        // The path assumes that the payload element is named like the data kind. This holds for
        // the two KapESt rows; elsewhere the entry matches nothing and the tax number stays empty.
        daten.pfade.emplace(BLOCK1 + "/" + f.datenart + "[1]/BuStNr[1]", FeldSchluessel(0, "BuStNr", 1, 1));
        mapping(f.datenart, f.zeitraumText, daten);
        ASSERT_EQ(lies(dokument(f.verfahren, f.datenart, {f.nutzdaten})), f.erwartet) << leser->getErrortext();
        // The list is not cleared between rows, so a size of one also proves that read() drops the
        // cases of the run before.
        ASSERT_EQ(liste.size(), 1u);
        EXPECT_EQ(fall(0).steuerFallId.steuerId.steuernummer, f.steuernummer);
        EXPECT_EQ(fall(0).steuerFallId.veranlagungszeitraum.getText(), f.zeitraumText);
        // The comparison is exact. "morvexerklaerung" in lower case is read without error but
        // yields STEUERFALL_ANMELDUNG.
        EXPECT_EQ(fall(0).steuerfallTyp, f.verfahren == "MorvexErklaerung" ? vuko::data::STEUERFALL_ERKLAERUNG
                                                                           : vuko::data::STEUERFALL_ANMELDUNG);
        EXPECT_EQ(wert(fall(0), FeldSchluessel(0, "EmpfaengerTyp", 1, 1)), "<fehlt>");
        if (f.zeitraumStandard) {
            // Compared with a default-constructed period, not with a fixed year, so the
            // expectation follows whatever the default is.
            EXPECT_EQ(fall(0).steuerFallId.veranlagungszeitraum.getJahr(), Veranlagungszeitraum().getJahr());
        }
    }
}

TEST_F(GenericReaderTest, KapEStAPeriodIsParsedByDay) {
    mapping("KapEStA", "20120315");
    ASSERT_EQ(lies(dokument("MorvexKapESt", "KapEStA", {"<KapEStA><AnmZtr>20120315</AnmZtr></KapEStA>"})), VUKO_OK);
    ASSERT_EQ(liste.size(), 1u);
    const Veranlagungszeitraum& vz = fall(0).steuerFallId.veranlagungszeitraum;
    EXPECT_EQ(vz.getJahr(), 2012);
    EXPECT_EQ(vz.getTag(), 15);
    EXPECT_FALSE(vz.isUngueltig());
}

// For these kinds Nutzdaten itself is the payload root. Its children are then ordinary elements:
// Meldung keeps its art attribute, unlike zm in the ZMDO test, and the sibling Zusatz is stored
// too, unlike Anderes in LookAheadAfterThePayload.
TEST_F(GenericReaderTest, DUeKindsTakeNutzdatenAsPayloadRootAndStoreTheFirstChildsAttributes) {
    mapping("DUeAnmelden", "");
    ASSERT_EQ(lies(dokument("MorvexLohn2", "DUeAnmelden",
                            {"<Meldung art=\"neu\"><Name> Muster </Name></Meldung><Zusatz>z</Zusatz>"})),
              VUKO_OK)
        << leser->getErrortext();
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(pfadWert(fall(0), BLOCK1 + "/Meldung[1]/@art"), "neu");
    EXPECT_EQ(pfadWert(fall(0), BLOCK1 + "/Meldung[1]/Name[1]"), "Muster");
    EXPECT_EQ(pfadWert(fall(0), BLOCK1 + "/Zusatz[1]"), "z");
    EXPECT_EQ(fall(0).steuerFallId.steuerId.steuernummer, "");
}

TEST_F(GenericReaderTest, APrefixedSiblingIsStoredUnderItsOwnPath) {
    // The prefixed element is the second Feld among its siblings, counted by local name.
    mapping("DUeAnmelden", "");
    ASSERT_EQ(lies(dokument("MorvexLohn2", "DUeAnmelden",
                            {"<Meldung><Feld>a</Feld><Kz403>b</Kz403><j:Feld xmlns:j=\"urn:x\">c</j:Feld></Meldung>"})),
              VUKO_OK)
        << leser->getErrortext();
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(pfadWert(fall(0), BLOCK1 + "/Meldung[1]/Feld[1]"), "a");
    EXPECT_EQ(pfadWert(fall(0), BLOCK1 + "/Meldung[1]/Kz403[1]"), "b");
    EXPECT_EQ(pfadWert(fall(0), BLOCK1 + "/Meldung[1]/Feld[2]"), "c");
    // Kz403 comes directly before the prefixed element. The value c must not be filed under that
    // neighbour's name as a second Kz403.
    EXPECT_EQ(pfadWert(fall(0), BLOCK1 + "/Meldung[1]/Kz403[2]"), "<fehlt>");
}

TEST_F(GenericReaderTest, RunFailuresBeforeAnyCase) {
    struct Fall {
        std::string name;
        std::string xml;
        vuko_fehlercode erwartet;
        std::string textEnde;
    };
    std::string ohneHeader = dokument("MorvexKapESt", "KapEStA", {"<KapEStA/>"});
    // Cuts from the start tag, searched without its closing bracket so that attributes do not
    // matter, to the end of the closing tag, whose length is 17.
    ohneHeader.erase(ohneHeader.find("<TransferHeader"),
                     ohneHeader.find("</TransferHeader>") + 17 - ohneHeader.find("<TransferHeader"));
    // An empty textEnde means that just the beginning of the error text is checked; otherwise the
    // whole text has to match, in spite of the field's name.
    const std::vector<Fall> faelle = {
        {"UStVA", dokument("MorvexAnmeldung", "UStVA", {"<x/>"}), VUKO_IO_READER_NICHT_ZUSTAENDIG,
         "\nF\374r die gefundene Datenart 'UStVA' gibt es keine Komponente zum Auslesen des Veranlagungszeitraums.\n"},  // nFür
        {"ohne AnmZtr", dokument("MorvexKapESt", "KapEStA", {"<KapEStA><BuStNr>1</BuStNr></KapEStA>"}), VUKO_XML_FEHLER,
         "\nVeranlagungszeitraum nicht gefunden oder fehlerhaft! \n"},
        {"leere Datenart", dokument("MorvexKapESt", "", {"<KapEStA/>"}), VUKO_XML_FEHLER,
         "\nDatenart nicht gefunden oder leer!\n"},
        {"ohne TransferHeader", ohneHeader, VUKO_XML_FEHLER, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The case added here must be gone afterwards: read() empties the list even if the run
        // fails before it creates a case.
        liste.add(vuko::data::VUkOSteuerFallFactory::getFactory()->createSteuerFall(vuko::data::STEUERFALL_ANMELDUNG));
        EXPECT_EQ(lies(f.xml), f.erwartet);
        EXPECT_EQ(liste.size(), 0u);
        const std::string text = leser->getErrortext();
        if (f.textEnde.empty()) {
            EXPECT_EQ(text.find("\nFehler im Generischen Reader: "), 0u) << text;
        } else {
            EXPECT_EQ(text, f.textEnde);
        }
    }
}

// --- blocks ------------------------------------------------------------------------------------

TEST_F(GenericReaderTest, NoMappingServiceDeletesTheCaseAndWithdrawsIt) {
    // No mapping was registered, so the lookup fails after the case has been created.
    ASSERT_EQ(lies(dokument("MorvexKapESt", "KapEStA", {"<KapEStA><AnmZtr>20120315</AnmZtr></KapEStA>"})),
              VUKO_IO_READER_NICHT_ZUSTAENDIG);
    EXPECT_EQ(liste.size(), 0u);
    // The error text stays at its initial line break; the reason is found in the return code and
    // in the log record checked below.
    EXPECT_EQ(leser->getErrortext(), "\n");
    EXPECT_EQ(ergebnis.anzahlSetSteuerfall(), 1);
    EXPECT_EQ(ergebnis.anzahlClearSteuerfall(), 1);
    // The case no longer exists, so the result object must not go on pointing to it. That is why
    // one set is matched by one clear.
    EXPECT_EQ(ergebnis.aktuellerFall(), nullptr);
    bool protokolliert = false;
    for (const auto& r : vuko::standin::logRecordsOf("vuko.xml.readers.generic")) {
        if (r.level == vuko::logger::Level::Protocol &&
            r.context ==
                std::string(
                    "VUkOXPathMappingService wurde nicht gefunden. Unterfalllart:KapEStA Veranlagungszeitraum: ") +
                    "20120315") {
            protokolliert = true;
        }
    }
    EXPECT_TRUE(protokolliert);
}

TEST_F(GenericReaderTest, AThrowingMappingServiceIsNotThisReadersDocument) {
    // The exception leads to the same code and the same withdrawal as a missing service, but its
    // message does reach the error text.
    vuko::standin::setXPathMappingWerfer([] { throw std::runtime_error("Dienst kaputt"); });
    ASSERT_EQ(lies(dokument("MorvexKapESt", "KapEStA", {"<KapEStA><AnmZtr>2012</AnmZtr></KapEStA>"})),
              VUKO_IO_READER_NICHT_ZUSTAENDIG);
    EXPECT_EQ(liste.size(), 0u);
    EXPECT_EQ(leser->getErrortext(), "\nDienst kaputt\n");
    EXPECT_EQ(ergebnis.anzahlClearSteuerfall(), 1);
}

TEST_F(GenericReaderTest, ANullCaseFromTheFactoryEndsTheRun) {
    vuko::standin::setFactoryNullFuer(vuko::data::STEUERFALL_ANMELDUNG, true);
    mapping("KapEStInvStG", "2012");
    ASSERT_EQ(lies(dokument("MorvexKapESt", "KapEStInvStG", {"<KapEStInvStG><AnmZtr>2012</AnmZtr></KapEStInvStG>"})),
              VUKO_XML_FEHLER);
    const std::string text = leser->getErrortext();
    // The failure is reported twice, once with the case id where the creation fails and once with
    // the reader's general prefix. The text after each beginning is left open, hence find()
    // instead of a full comparison.
    EXPECT_NE(text.find("\nSteuerfallfeldwerteobjekterzeugung fehlgeschlagen. SteuerFallId:"), std::string::npos);
    EXPECT_NE(text.find("\nFehler im Generischen Reader: Steuerfallfeldwerteobjekterzeugung fehlgeschlagen."),
              std::string::npos);
    EXPECT_EQ(liste.size(), 0u);
}

TEST_F(GenericReaderTest, AValueRefusedUnderBothKeysEndsTheBlockAndTheCaseIsKept) {
    const std::string b = BLOCK1 + "/KapEStA[1]/";
    // A is mapped to the key that B would have as its path, and B is mapped to that same key. A
    // stores "1" there. For B the mapped key is taken, and the fallback to its own path is the
    // same key, so "2" is refused twice and the block ends.
    vuko::service::XPathMappingDaten daten;
    daten.pfade.emplace(b + "A[1]", FeldSchluessel(0, b + "B[1]", 1, 1));
    daten.pfade.emplace(b + "B[1]", FeldSchluessel(0, b + "B[1]", 1, 1));
    daten.pfade.emplace(b + "BuStNr[1]", FeldSchluessel(0, "BuStNr", 1, 1));
    mapping("KapEStA", "20120315", daten);
    ASSERT_EQ(
        lies(dokument("MorvexKapESt", "KapEStA",
                      {"<KapEStA><AnmZtr>20120315</AnmZtr><BuStNr>9</BuStNr><A>1</A><B>2</B><C>3</C></KapEStA>"})),
        VUKO_XML_FEHLER);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(leser->getErrortext(),
              "\nEin Wert konnte unter dem Namen nicht in den Steuerfall geschrieben werden: " + b + "B[1]\n");
    EXPECT_EQ(pfadWert(fall(0), b + "B[1]"), "1");
    // C follows the refused value and is no longer read, while BuStNr came before it and still
    // supplies the tax number.
    EXPECT_EQ(pfadWert(fall(0), b + "C[1]"), "<fehlt>");
    EXPECT_EQ(fall(0).steuerFallId.steuerId.steuernummer, "9");
}

TEST_F(GenericReaderTest, LookAheadAfterThePayload) {
    struct Fall {
        std::string nutzdaten;
        vuko_fehlercode erwartet;
        std::string text;
    };
    // The reader looks past the end of the payload element. A second element of the same name is
    // an error, whereas another name is skipped without an error and without storing its content.
    // The case already read stays in the list in both rows.
    const std::vector<Fall> faelle = {
        {"<KapEStA><AnmZtr>20120315</AnmZtr></KapEStA><KapEStA/>", VUKO_IO_READER_MEHRERE_STEUERFAELLE,
         "\nKapEStA kam mehr als einmal vor.\n"},
        {"<KapEStA><AnmZtr>20120315</AnmZtr></KapEStA><Anderes><x>1</x></Anderes>", VUKO_OK, "\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.nutzdaten);
        mapping("KapEStA", "20120315");
        EXPECT_EQ(lies(dokument("MorvexKapESt", "KapEStA", {f.nutzdaten})), f.erwartet);
        EXPECT_EQ(leser->getErrortext(), f.text);
        ASSERT_EQ(liste.size(), 1u);
        EXPECT_EQ(pfadWert(fall(0), BLOCK1 + "/Anderes[1]/x[1]"), "<fehlt>");
    }
    // A second Nutzdaten in the same block.
    std::string xml = dokument("MorvexKapESt", "KapEStA", {"<KapEStA><AnmZtr>20120315</AnmZtr></KapEStA>"});
    // A replace of length 0 inserts: the second Nutzdaten lands just before the end of the first
    // block. The mapping registered in the loop still applies.
    xml.replace(xml.find("</Nutzdatenblock>"), 0, "<Nutzdaten><KapEStA/></Nutzdaten>");
    EXPECT_EQ(lies(xml), VUKO_IO_READER_MEHRFACHE_NUTZDATEN);
    EXPECT_EQ(leser->getErrortext(), "\nNutzdaten kam mehr als einmal vor.\n");
}

TEST_F(GenericReaderTest, AnEmptyPayloadRootEndsItsPayload) {
    mapping("MorvexErklaerungDaten", "");
    ASSERT_EQ(lies(dokument("MorvexDatenabholung", "MorvexErklaerungDaten",
                            {"<Datenabholung/>", "<Datenabholung><Anfrage>x</Anfrage></Datenabholung>"})),
              VUKO_OK)
        << leser->getErrortext();
    ASSERT_EQ(liste.size(), 2u);
    // The empty first root has no fields of its own. A reader that searched on for a child element
    // would take over content from the second block.
    EXPECT_EQ(vuko::standin::feldWerte(fall(0)).size(), 0u);
    EXPECT_EQ(pfadWert(fall(1), BLOCK2 + "/Datenabholung[1]/Anfrage[1]"), "x");
}

// An empty Nutzdaten ends its payload: the next block never becomes fields of this case.
TEST_F(GenericReaderTest, AnEmptyNutzdatenEndsItsPayload) {
    struct Fall {
        std::string verfahren;
        std::string datenart;
        std::string zweiter;
        std::string pfad;
    };
    // Two kinds are needed because their payload roots differ: an element below Nutzdaten for the
    // first, Nutzdaten itself for the second.
    const std::vector<Fall> tabelle = {
        {"MorvexDatenabholung", "MorvexErklaerungDaten", "<Datenabholung><Anfrage>x</Anfrage></Datenabholung>",
         BLOCK2 + "/Datenabholung[1]/Anfrage[1]"},
        {"MorvexLohn2", "DUeAnmelden", "<Meldung><Name>x</Name></Meldung>", BLOCK2 + "/Meldung[1]/Name[1]"},
    };
    for (const Fall& f : tabelle) {
        for (const std::string& leer : {std::string("<Nutzdaten/>"), std::string("<Nutzdaten></Nutzdaten>")}) {
            SCOPED_TRACE(f.datenart + " " + leer);
            liste.clear();
            mapping(f.datenart, "");
            std::string xml = dokument(f.verfahren, f.datenart, {"", f.zweiter});
            // dokument() writes the long form, which is 23 characters long. The first match is the
            // first block, as the second one has content. Both spellings of an empty element must
            // behave alike.
            xml.replace(xml.find("<Nutzdaten></Nutzdaten>"), 23, leer);
            ASSERT_EQ(lies(xml), VUKO_OK) << leser->getErrortext();
            // An empty block still counts as a case, it merely carries no payload fields.
            ASSERT_EQ(liste.size(), 2u);
            for (const auto& w : vuko::standin::feldWerte(fall(0))) {
                EXPECT_EQ(w.schluessel.getName().find("Nutzdatenblock[2]"), std::string::npos)
                    << w.schluessel.getName();
            }
            EXPECT_EQ(pfadWert(fall(1), f.pfad), "x");
        }
    }
}

TEST_F(GenericReaderTest, ATruncatedSecondBlockIsFaultyXmlAndTheFirstCaseStays) {
    mapping("MorvexErklaerungDaten", "");
    std::string xml = dokument("MorvexDatenabholung", "MorvexErklaerungDaten",
                               {"<Datenabholung><A>1</A></Datenabholung>", "<Datenabholung><A>2</A><B>"});
    // Cuts everything after the last "<B>", so the document ends inside an open element of the
    // second block.
    xml.erase(xml.rfind("<B>") + 3);
    EXPECT_EQ(lies(xml), VUKO_XML_FEHLERHAFTER_INHALT);
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(pfadWert(fall(0), BLOCK1 + "/Datenabholung[1]/A[1]"), "1");
    // A was complete before the break, so its value stays in the second case although the run
    // reports faulty XML.
    EXPECT_EQ(pfadWert(fall(1), BLOCK2 + "/Datenabholung[1]/A[1]"), "2");
    EXPECT_NE(leser->getErrortext(), "\n");
}

TEST_F(GenericReaderTest, ABlockWithoutPayloadHeaderAtTheEnd) {
    mapping("MorvexErklaerungDaten", "");
    std::string xml = dokument("MorvexDatenabholung", "MorvexErklaerungDaten", {"<Datenabholung/>"});
    // Inserted before the end of DatenTeil, so the block without a NutzdatenHeader comes last and
    // the first block has already been read.
    xml.replace(xml.find("</DatenTeil>"), 0, "<Nutzdatenblock><Nutzdaten/></Nutzdatenblock>");
    EXPECT_EQ(lies(xml), VUKO_XML_FEHLER);
    // The faulty block adds no case; the one from the first block is kept.
    EXPECT_EQ(liste.size(), 1u);
    EXPECT_NE(leser->getErrortext().find("\nFehler im Generischen Reader: "), std::string::npos);
}

TEST_F(GenericReaderTest, SecretValuesAreNotWrittenToTheDebugLog) {
    // Debug output is off the normal path, so it is switched on for the loggers to make the reader
    // write its value records at all.
    vuko::standin::setAllDebugEnabled(true);
    vuko::service::XPathMappingDaten daten;
    // Passwort is stored under a mapped key and TransportSchluessel under its path, so the masking
    // is tried for both ways of storing.
    daten.pfade.emplace(BLOCK1 + "/Datenabholung[1]/Passwort[1]", FeldSchluessel(0, "PASSWORT", 1, 1));
    mapping("MorvexErklaerungDaten", "", daten);
    ASSERT_EQ(lies(dokument("MorvexDatenabholung", "MorvexErklaerungDaten",
                            {"<Datenabholung><Passwort>Geheim123</Passwort><TransportSchluessel>"
                             "Schluessel42</TransportSchluessel></Datenabholung>"})),
              VUKO_OK);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(wert(fall(0), FeldSchluessel(0, "PASSWORT", 1, 1)), "Geheim123");
    bool laenge = false;
    // Looks through the records of all loggers, not just the reader's own.
    for (const auto& r : vuko::standin::logRecords()) {
        EXPECT_EQ(r.text.find("Geheim123"), std::string::npos) << r.text;
        EXPECT_EQ(r.text.find("Schluessel42"), std::string::npos) << r.text;
        // "Geheim123" has 9 characters: the log gives the length in place of the value.
        if (r.text.find("<9 Zeichen>") != std::string::npos) laenge = true;
    }
    EXPECT_TRUE(laenge);
}

// --- schema checking ------------------------------------------------------------------------------

class GenericReaderSchemaTest : public GenericReaderTest {
protected:
    std::string datenabholung() {
        return dokument("MorvexDatenabholung", "MorvexErklaerungDaten",
                        {"<Datenabholung version=\"4\"><Anfrage max=\"5\"/></Datenabholung>"});
    }
};

TEST_F(GenericReaderSchemaTest, AValidDocumentIsRead) {
    mapping("MorvexErklaerungDaten", "");
    ASSERT_EQ(lies(datenabholung(), true), VUKO_OK) << leser->getErrortext();
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_TRUE(ergebnis.befunde().empty());
    EXPECT_EQ(pfadWert(fall(0), BLOCK1 + "/Datenabholung[1]/Anfrage[1]/@max"), "5");
}

TEST_F(GenericReaderSchemaTest, AnInvalidDocumentGivesSchemaErrorAndAFinding) {
    mapping("MorvexErklaerungDaten", "");
    std::string xml = datenabholung();
    // Exchanges 7 characters for 7, so the limit broken by max="0" is the one difference from the
    // valid document.
    xml.replace(xml.find("max=\"5\""), 7, "max=\"0\"");
    ASSERT_EQ(lies(xml, true), VUKO_XML_SCHEMAFEHLER) << leser->getErrortext();
    // A schema error does not remove the case. It stays in the list next to the finding.
    ASSERT_EQ(liste.size(), 1u);
    ASSERT_EQ(ergebnis.befunde().size(), 1u);
    EXPECT_EQ(ergebnis.befunde()[0].ergebnis.getNummer(), 10180);
    // rfind() with position 0 tests for a beginning: the finding is named by a path at or below
    // the payload element.
    EXPECT_EQ(ergebnis.befunde()[0].name.rfind(BLOCK1 + "/Datenabholung[1]", 0), 0u) << ergebnis.befunde()[0].name;
    // The switch left off: no validation.
    ergebnis.reset();
    EXPECT_EQ(lies(xml, false), VUKO_OK);
}

TEST_F(GenericReaderSchemaTest, AnErrorInTheFirstBlockStopsTheRun) {
    mapping("MorvexErklaerungDaten", "");
    const std::string xml = dokument("MorvexDatenabholung", "MorvexErklaerungDaten",
                                     {"<Datenabholung version=\"4\"><Anfrage max=\"0\"/></Datenabholung>",
                                      "<Datenabholung version=\"4\"><Anfrage max=\"5\"/></Datenabholung>"});
    EXPECT_EQ(lies(xml, true), VUKO_XML_SCHEMAFEHLER);
    // The second block is valid but is never turned into a case, because the run ends after the
    // block with the error.
    EXPECT_EQ(liste.size(), 1u);
}

TEST_F(GenericReaderSchemaTest, AKindWithoutEmbeddedSchemaFails) {
    // Registered so that a missing mapping cannot be the cause of the failure.
    mapping("ZMDO", "201242");
    ASSERT_EQ(lies(dokument("MorvexExtern", "ZMDO", {zm("DE1", "2", "2012")}), true), VUKO_XML_FEHLER);
    const std::string text = leser->getErrortext();
    // The grammar name is the data kind followed by the extractor's value (the year).
    EXPECT_EQ(text.find("\nFehler im Generischen Reader: Entity 'ZMDO2012' konnte nicht aufgel\366st werden.\n"),
              0u)  // aufgelöst
        << text;
    EXPECT_EQ(liste.size(), 0u);
}

TEST_F(GenericReaderSchemaTest, DocumentDrivenFileAccessIsRefused) {
    const std::string verzeichnis = vuko_test::temporaryDirectory();
    const std::string datei = verzeichnis + "/geheim.txt";
    {
        // The inner block closes the stream, so the content is on disk before a reader runs.
        std::ofstream aus(datei);
        aus << "GEHEIMER_INHALT";
    }
    const std::string xsd = verzeichnis + "/anders.xsd";
    {
        std::ofstream aus(xsd);
        // This schema allows nothing but text in Morvex. If it were used, the otherwise valid
        // document would fail, which makes following the hint visible.
        aus << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:morvex:filing\">"
               "<xs:element name=\"Morvex\" type=\"xs:string\"/></xs:schema>";
    }
    mapping("MorvexErklaerungDaten", "");
    // Both settings are tried, since neither the hint nor the entity may have an effect with or
    // without validation.
    for (const bool schema : {false, true}) {
        SCOPED_TRACE(schema);
        // A schema-location hint is not followed: the embedded schema decides, the document is valid.
        std::string mitHinweis = datenabholung();
        // 25 is the length of the namespace declaration, which is written back with the hint added
        // behind it.
        mitHinweis.replace(mitHinweis.find("xmlns=\"urn:morvex:filing\""), 25,
                           "xmlns=\"urn:morvex:filing\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                           "xsi:schemaLocation=\"urn:morvex:filing file://" +
                               xsd + "\"");
        ergebnis.reset();
        EXPECT_EQ(lies(mitHinweis, schema), VUKO_OK) << leser->getErrortext();

        // An external entity naming a local file is never expanded.
        std::string mitEntity = datenabholung();
        // Inserted directly before the root element, because a DOCTYPE has to stand between the
        // XML declaration and the root.
        mitEntity.replace(mitEntity.find("<Morvex"), 0,
                          "<!DOCTYPE Morvex [<!ENTITY geheim SYSTEM \"file://" + datei + "\">]>");
        // The declaration alone would not show anything; the reference in X makes the parser deal
        // with the entity. 18 is the length of the Anfrage element that is written back.
        mitEntity.replace(mitEntity.find("<Anfrage max=\"5\"/>"), 18, "<Anfrage max=\"5\"/><X>&geheim;</X>");
        ergebnis.reset();
        // The reference ends the run as faulty content instead of being dropped silently.
        EXPECT_EQ(lies(mitEntity, schema), VUKO_XML_FEHLERHAFTER_INHALT) << leser->getErrortext();
        // Cases read before the error may remain in the list, so their values are searched for the
        // text of the file as well.
        for (auto it = liste.begin(); it != liste.end(); ++it) {
            for (const auto& w : vuko::standin::feldWerte(*(*it))) {
                EXPECT_EQ(w.wert.find("GEHEIMER_INHALT"), std::string::npos);
            }
        }
    }
}

}  // namespace
