// Cut, reordered and odd documents through the reading entry and the readers' own entries:
// a reader's 0 means every case and field is in the list, anything else is a failure or a
// finding the caller sees.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "readers/anmst/AnmstTestDokument.h"
#include "readers/est/EstNdsTestDokumente.h"
#include "readers/est/EstXmlReaderTestSupport.h"
#include "readers/generic/GenericReaderTestSupport.h"
#include "readers/selection/FortsetzungVergleich.h"
#include "readers/selection/SelectionTestSupport.h"
#include "readers/selection/XMLReaderImplGeneric.h"
#include "support/Peer.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkODatensatzReaderService.h"
#include "vukobasis/VUkOSteuerFallBase.h"
#include "vukobasis/VUkOXPathMappingService.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkODatensatzReaderService.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukobasis/standin/VUkOXPathMappingService.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/EstNdsXmlReader.h"
#include "vukoxml/EstXmlReader.h"
#include "vukoxml/VUkOXMLReaderAdapter.h"
#include "vukoxml/VukoAmnstXmlReader.h"
#include "vukoxml/VukoGenericXmlReader.h"
#include "vukoxml/VukoXMLReader.h"

using vuko::xml::VUkOXMLReaderAdapter;

namespace {

// Selects the entry direktLesen calls. The adapter chooses its reader by itself, so the two can
// differ: mds_mit_eingabetyp_nds asks the NDS entry, which refuses with 610301104, while the
// adapter's run ends with status 0.
enum Leser { ANMST, NDS, MDS, GENERISCH };

// The rows in zeilen() fill these fields by position. Several neighbours are plain numbers, so two
// swapped values would still compile; keep the order when a field is added. befund comes last with
// a default, which lets rows without an expected finding leave it out.
struct Zeile {
    std::string name;
    std::string xml;
    Leser leser;                  // whose own entry is asked
    vuko::xml::input_type_t typ;  // input type of the adapter
    long rcDirekt;                // result of the reader's own entry
    int status;                   // leseDatensaetze
    long codeAdapter;             // the adapter's kept code (through leseTransferHeader)
    std::size_t faelle;           // cases in the list after the adapter's run
    long felder;                  // fields of all those cases
    long befund = 0;              // a finding the collector must hold (0: not asked)
};

// GoogleTest finds this through the namespace of Zeile, so it must stay next to the type. Without
// it a parameter would be printed as raw bytes.
void PrintTo(const Zeile& z, std::ostream* os) { *os << z.name; }

// xmllint as peer on well-formedness: 1 well-formed, 0 not, -1 when xmllint is not installed.
int xmllintWohlgeformt(const std::string& xml) {
    // The answer -1 is kept apart from 0 so that the caller can skip the comparison on a machine
    // without the tool instead of failing.
    if (!vuko_test::peerInstalled("xmllint")) return -1;
    std::string ausgabe;
    // Only the exit status counts: --noout suppresses the document's output and --nonet keeps the
    // tool from loading anything over the network.
    return vuko_test::runPeer("xmllint --noout --nonet {}", xml, ausgabe) == 0 ? 1 : 0;
}

// The rows whose documents are not well-formed XML.
const std::set<std::string> NICHT_WOHLGEFORMT = {"anmst_nach_block_abgeschnitten",
                                                 "anmst_nach_nutzdaten_abgeschnitten",
                                                 "anmst_nach_anmeldungssteuern_abgeschnitten",
                                                 "anmst_kaputtes_markup_nach_block",
                                                 "anmst_doppeltes_attribut_nach_block",
                                                 "anmst_doppeltes_attribut_im_fall",
                                                 "nds_nach_block_abgeschnitten",
                                                 "mds_nach_block_abgeschnitten",
                                                 "generisch_nach_block_abgeschnitten",
                                                 "generisch_kaputtes_markup_nach_block"};

// The document with every element in the filing namespace under the prefix m.
std::string mitPraefix(std::string xml) {
    // The document must contain this declaration: replace throws std::out_of_range when find
    // returns npos.
    const std::string standard = "xmlns=\"urn:morvex:filing\"";
    xml.replace(xml.find(standard), standard.size(), "xmlns:m=\"urn:morvex:filing\"");
    std::string aus;
    // Copies the text and puts m: behind the opening of each tag: <Jahr>7</Jahr> becomes
    // <m:Jahr>7</m:Jahr>. Attribute names stay as they are.
    for (std::string::size_type i = 0; i < xml.size(); ++i) {
        aus += xml[i];
        // Leaves declarations, processing instructions and the start of comments alone, and a <
        // that is the last byte. Any other < counts as the start of a tag, so the input must not
        // hold one inside a comment or CDATA section.
        if (xml[i] != '<' || i + 1 >= xml.size() || xml[i + 1] == '?' || xml[i + 1] == '!') continue;
        // For an end tag the slash has to come before the prefix. It is copied here and stepped
        // over, otherwise the next round would copy it again.
        if (xml[i + 1] == '/') {
            aus += '/';
            ++i;
        }
        aus += "m:";
    }
    return aus;
}

// Keeps everything up to and including the first ende: from <a>1</a><b/> with </a> it finds
// position 4, adds 4 and keeps the eight bytes <a>1</a>. ende must occur in xml, because npos plus
// a length wraps to a small number.
std::string bis(const std::string& xml, const std::string& ende) { return xml.substr(0, xml.find(ende) + ende.size()); }

// Replaces the first occurrence only. An alt that does not occur makes replace throw
// std::out_of_range, so a row whose change no longer fits its document cannot quietly test the
// unchanged text.
std::string ersetze(std::string text, const std::string& alt, const std::string& neu) {
    text.replace(text.find(alt), alt.size(), neu);
    return text;
}

// Advance returns.
const std::string DOK_ANMST = anmst_test::dokument();
// Wraps the content in a case, a return, a block and a document, so rows built with it differ only
// in the innermost part.
std::string anmstFall(const std::string& inhalt) {
    return anmst_test::dokument(anmst_test::block(anmst_test::anmeldung(anmst_test::steuerfall(inhalt))));
}
// Year and period go in as raw text, without padding or checking, which is what lets a row pass 7
// or 02011. The key figures follow the tax number as ready-made markup.
std::string anmstArt(const std::string& jahr, const std::string& zeitraum, const std::string& kennzahlen) {
    return anmstFall(anmst_test::art("<Jahr>" + jahr + "</Jahr><Zeitraum>" + zeitraum +
                                     "</Zeitraum><Steuernummer>9198011310010</Steuernummer>" + kennzahlen));
}

// NDS declarations.
const std::string FELD_NDS = "<Vordruck name=\"ESt1A\" lfdNr=\"1\"><Feld nr=\"0101\" index=\"1\" wert=\"a\"/>"
                             "<Feld nr=\"0102\" index=\"2\" wert=\"b\"><Kz usb=\"3\"/></Feld></Vordruck>";
// Built from FELD_NDS, which must stay defined above it, since objects in one file are initialised
// in order. Its two Feld elements are the 2 fields the row nds_ganz expects; the Kz element inside
// the second is not counted as a field of its own.
const std::string DOK_NDS = estnds_test::dokument(estnds_test::erklaerung(FELD_NDS));
// One form with the number 1 around the given fields. nds_lfdnr_ueber_int replaces exactly the
// text lfdNr="1", so this spelling has to stay.
std::string ndsVordruck(const std::string& inhalt) {
    return estnds_test::dokument(
        estnds_test::erklaerung("<Vordruck name=\"ESt1A\" lfdNr=\"1\">" + inhalt + "</Vordruck>"));
}
// The older layout: NDSV opening record and NDSD forms of Daten fields.
std::string ndsAlt(const std::string& daten) {
    // Turns the current opening record into the older one. Element and attribute names both
    // change, and start and end tag need a replacement each. The first one matches the whole start
    // tag, so it throws if vorsatz() spells that tag differently.
    std::string vorsatz = estnds_test::vorsatz();
    vorsatz = ersetze(vorsatz, "<Vorsatz unterfallart=\"10\" ordNrArt=\"S\" vorgang=\"01\">",
                      "<NDSV Unterfallart=\"10\" OrdNrArt=\"S\" Vorgang=\"01\">");
    vorsatz = ersetze(vorsatz, "</Vorsatz>", "</NDSV>");
    // The record and the form go straight into the document, without the declaration element that
    // erklaerung puts around the newer layout.
    return estnds_test::dokument(vorsatz + "<NDSD lfdNr=\"1\">" + daten + "</NDSD>");
}
// Varies only the first block. The second always holds a complete declaration with its own header,
// so a reader that runs on past the first block would find usable fields there, and the expected
// empty list would show it.
std::string ndsZweiBloecke(const std::string& ersteNutzdaten) {
    const std::string block2 = "<Nutzdatenblock>" + estnds_test::nutzdatenHeader() + "<Nutzdaten>" +
                               estnds_test::erklaerung(FELD_NDS) + "</Nutzdaten></Nutzdatenblock>";
    return ersetze(estnds_test::dokument(ersteNutzdaten), "</Nutzdatenblock>", "</Nutzdatenblock>" + block2);
}

// MDS declarations.
const std::string DOK_MDS = mds_test::felderDokument(mds_test::FELD_STANDARD + "<Usb nr=\"2\">" +
                                                     "<Feld nr=\"11\" index=\"1\" lfdNr=\"1\" wert=\"x\"/></Usb>");
std::string mdsZweiBloecke() {
    // The second block is complete, while the first gets an empty declaration. A reader that
    // carried on into the second block would deliver its field under the first block's header.
    const std::string block2 = "<Nutzdatenblock>" + mds_test::NDH_STANDARD + "<Nutzdaten><Jahressteuererklaerung>" +
                               mds_test::VORSATZ_STANDARD + mds_test::FELD_STANDARD +
                               "</Jahressteuererklaerung></Nutzdaten></Nutzdatenblock>";
    std::string xml = mds_test::dokument("", "", "", block2);
    // mds_test::dokument writes the empty declaration as a start and an end tag. This turns it
    // into a single empty-element tag, the form nds_leere_erklaerung uses as well.
    return ersetze(xml, "<Jahressteuererklaerung version=\"1\"></Jahressteuererklaerung>",
                   "<Jahressteuererklaerung version=\"1\"/>");
}

// Generic documents.
const std::string ABHOLUNG = "<Datenabholung><Abholung><Id>1</Id><Art>x</Art></Abholung></Datenabholung>";
// Takes one string per block. The second name is the one SetUp hands to nurLeeresMapping. With
// ABHOLUNG as the only block, its Id and Art are the 2 fields the row generisch_ganz expects.
std::string generisch(const std::vector<std::string>& bloecke) {
    return generic_test::dokument("MorvexDatenabholung", "MorvexErklaerungDaten", bloecke);
}

// Rows that ask the NDS entry run the adapter with I2, all others with I0.
const auto I0 = vuko::xml::INPUT_TYPE_UNBEKANNT;
const auto I2 = vuko::xml::INPUT_TYPE_NDS;

// The expected values follow a pattern worth keeping in new rows. Status 0 goes with code 0.
// Status 3 goes with 610301107, a case that stays in the list and a named finding. Status 1 is a
// failure, where the list may be empty or still hold the case read so far, as the three anmst rows
// cut after a block show. nds_feld_ausserhalb_vordruck has two different codes because the adapter
// goes on to another reader after the NDS entry's refusal.
std::vector<Zeile> zeilen() {
    // The large numbers are chosen to look valid when cut to 32 bits: 4294967297 is 2^32 + 1 and
    // -4294967295 is -2^32 + 1, both of which wrap to 1, while 4294967296 wraps to 0. A wrapped
    // value would thus be stored without notice, so these rows expect 0 fields as well as the
    // finding. In anmst_steuerzeichen_roh the escape \205 is octal and ends after three digits:
    // the value becomes 125, the byte 0x85 and 00.
    return {
        // The documents as written read whole.
        {"anmst_ganz", DOK_ANMST, ANMST, I0, 0, 0, 0, 1, 8},
        {"nds_ganz", DOK_NDS, NDS, I2, 0, 0, 0, 1, 2},
        {"mds_ganz", DOK_MDS, MDS, I0, 0, 0, 0, 1, 2},
        {"generisch_ganz", generisch({ABHOLUNG}), GENERISCH, I0, 0, 0, 0, 1, 2},

        // Cut or broken after a block: the parser's fatal error is looked at.
        {"anmst_nach_block_abgeschnitten", bis(DOK_ANMST, "</Nutzdatenblock>"), ANMST, I0, 610301006, 1, 610301006, 1,
         8},
        {"anmst_nach_nutzdaten_abgeschnitten", bis(DOK_ANMST, "</Nutzdaten>"), ANMST, I0, 610301006, 1, 610301006, 1,
         8},
        {"anmst_nach_anmeldungssteuern_abgeschnitten", bis(DOK_ANMST, "</Anmeldungssteuern>"), ANMST, I0, 610301006, 1,
         610301006, 1, 8},
        {"anmst_kaputtes_markup_nach_block", ersetze(DOK_ANMST, "</DatenTeil>", "<</DatenTeil>"), ANMST, I0, 610301006,
         1, 610301006, 1, 8},
        {"anmst_doppeltes_attribut_nach_block",
         ersetze(DOK_ANMST, "</DatenTeil>", "<Nutzdatenblock a=\"1\" a=\"2\"/></DatenTeil>"), ANMST, I0, 610301006, 1,
         610301006, 1, 8},
        // The NDS entry hands over its case whatever the code; status 1 tells the caller.
        {"nds_nach_block_abgeschnitten", bis(DOK_NDS, "</Nutzdatenblock>"), NDS, I2, 610301006, 1, 610301006, 1, 2},
        {"mds_nach_block_abgeschnitten", bis(DOK_MDS, "</Nutzdatenblock>"), MDS, I0, 610301006, 1, 610301006, 0, 0},
        {"generisch_nach_block_abgeschnitten", bis(generisch({ABHOLUNG}), "</Nutzdatenblock>"), GENERISCH, I0,
         610301006, 1, 610301006, 1, 2},
        {"generisch_kaputtes_markup_nach_block", ersetze(generisch({ABHOLUNG}), "</DatenTeil>", "<</DatenTeil>"),
         GENERISCH, I0, 610301006, 1, 610301006, 1, 2},
        {"anmst_doppeltes_attribut_im_fall", anmstFall(anmst_test::faelle("<Kz81 a=\"1\" a=\"2\">1</Kz81>")), ANMST, I0,
         610301006, 1, 610301006, 0, 0},

        // Numbers beyond the int range are findings, never stored under a wrapped number.
        {"nds_index_ueber_int", ndsVordruck("<Feld nr=\"0101\" index=\"4294967297\" wert=\"a\"/>"), NDS, I2, 610301107,
         3, 610301107, 1, 0, 9984},
        {"nds_index_unter_int", ndsVordruck("<Feld nr=\"0101\" index=\"-4294967295\" wert=\"a\"/>"), NDS, I2, 610301107,
         3, 610301107, 1, 0, 9989},
        {"nds_usb_ueber_int", ndsVordruck("<Feld nr=\"0101\" index=\"1\" wert=\"a\"><Kz usb=\"4294967296\"/></Feld>"),
         NDS, I2, 610301107, 3, 610301107, 1, 0, 10076},
        {"nds_lfdnr_ueber_int",
         ersetze(ndsVordruck("<Feld nr=\"0101\" index=\"1\" wert=\"a\"/>"), "lfdNr=\"1\"", "lfdNr=\"4294967297\""), NDS,
         I2, 610301107, 3, 610301107, 1, 0, 9984},
        {"alt_feldindex_ueber_int",
         ndsAlt("<Daten><Feldnummer>0101</Feldnummer><Feldindex>4294967297</Feldindex><Wert>a</Wert></Daten>"), NDS, I2,
         610301107, 3, 610301107, 1, 0, 9984},
        {"alt_usb_ueber_int",
         ndsAlt("<Daten><Feldnummer>0101</Feldnummer><Feldindex>1</Feldindex><Wert>a</Wert>"
                "<Untersachbereich>4294967296</Untersachbereich></Daten>"),
         NDS, I2, 610301107, 3, 610301107, 1, 0, 10076},
        {"alt_lfdnr_ueber_int",
         ersetze(ndsAlt("<Daten><Feldnummer>0101</Feldnummer><Feldindex>1</Feldindex><Wert>a</Wert></Daten>"),
                 "lfdNr=\"1\"", "lfdNr=\"4294967297\""),
         NDS, I2, 610301107, 3, 610301107, 1, 0, 9984},
        {"alt_ganz", ndsAlt("<Daten><Feldnummer>0101</Feldnummer><Feldindex>1</Feldindex><Wert>a</Wert></Daten>"), NDS,
         I2, 0, 0, 0, 1, 1},

        // An empty declaration ends its block: the next block is never read under its header.
        {"nds_leere_erklaerung", ndsZweiBloecke("<Jahressteuererklaerung/>"), NDS, I2, 610301006, 1, 610301006, 0, 0},
        {"mds_leere_erklaerung", mdsZweiBloecke(), MDS, I0, 610301006, 1, 610301006, 0, 0},

        // An MDS document with input type 2 is read by the MDS reader.
        {"mds_mit_eingabetyp_nds", DOK_MDS, NDS, I2, 610301104, 0, 0, 1, 2},

        // Two declarations in one NDS block: never the last one alone.
        {"nds_zwei_erklaerungen",
         estnds_test::dokument(estnds_test::erklaerung(FELD_NDS) + estnds_test::erklaerung(FELD_NDS)), NDS, I2,
         610301105, 1, 610301105, 0, 0},
        {"nds_zwei_bloecke", ndsZweiBloecke(estnds_test::erklaerung(FELD_NDS)), NDS, I2, 610301110, 1, 610301110, 0, 0},

        // Malformed period and numbers of an advance return are findings.
        {"anmst_zeitraum_eine_ziffer", anmstArt("2011", "7", "<Kz81>1</Kz81>"), ANMST, I0, 610301107, 3, 610301107, 1,
         8, 75},
        {"anmst_jahr_fuenf_ziffern", anmstArt("02011", "07", "<Kz81>1</Kz81>"), ANMST, I0, 610301107, 3, 610301107, 1,
         8, 60},
        {"anmst_kennzahl_sechs_ziffern", anmstArt("2011", "07", "<Kz81>1</Kz81><Kz123456>2</Kz123456>"), ANMST, I0,
         610301107, 3, 610301107, 1, 8, 100},

        // Elements are known by namespace and local name, whatever the prefix.
        {"anmst_praefix", mitPraefix(DOK_ANMST), ANMST, I0, 0, 0, 0, 1, 8},
        {"nds_praefix", mitPraefix(DOK_NDS), NDS, I2, 0, 0, 0, 1, 2},
        {"mds_praefix", mitPraefix(DOK_MDS), MDS, I0, 0, 0, 0, 1, 2},
        {"generisch_praefix", mitPraefix(generisch({ABHOLUNG})), GENERISCH, I0, 0, 0, 0, 1, 2},
        {"anmst_fremder_namensraum",
         anmstFall(anmst_test::faelle("<Kz81>1</Kz81><x:Kz83 xmlns:x=\"urn:fremd\">2</x:Kz83>")), ANMST, I0, 610301006,
         1, 610301006, 0, 0},

        // Nothing is passed over without notice.
        {"anmst_mandant_unbekanntes_kind",
         anmstFall("<Mandant><Name>M</Name><Fax>1</Fax></Mandant>" + anmst_test::faelle()), ANMST, I0, 610301006, 1,
         610301006, 0, 0},
        {"anmst_kennzahl_mit_kindelement", anmstFall(anmst_test::faelle("<Kz81>12<b/>500</Kz81>")), ANMST, I0,
         610301006, 1, 610301006, 0, 0},
        // (the MDS reader then refuses the Feld without lfdNr)
        {"nds_feld_ausserhalb_vordruck",
         estnds_test::dokument(estnds_test::erklaerung("<Feld nr=\"0109\" index=\"1\" wert=\"c\"/>" + FELD_NDS)), NDS,
         I2, 610301104, 1, 610301006, 0, 0},

        // Control bytes 127-159 in a value are refused.
        {"anmst_steuerzeichen_85", anmstFall(anmst_test::faelle("<Kz81>1&#x85;2</Kz81>")), ANMST, I0, 610301107, 3,
         610301107, 1, 8, 130},
        {"anmst_steuerzeichen_7f", anmstFall(anmst_test::faelle("<Kz81>1&#x7F;2</Kz81>")), ANMST, I0, 610301107, 3,
         610301107, 1, 8, 130},
        {"anmst_steuerzeichen_roh", ersetze(DOK_ANMST, "12500", "125\20500"), ANMST, I0, 610301014, 1, 610301014, 0, 0},
        {"anmst_steuerzeichen_neben_befund", anmstArt("2011", "13", "<Kz81>1&#x85;2</Kz81>"), ANMST, I0, 610301107, 3,
         610301107, 1, 8, 130},
        {"anmst_steuerzeichen_im_lieferanten",
         anmst_test::dokument(anmst_test::block(anmst_test::anmeldung(
             anmst_test::steuerfall(), "UStVA",
             anmst_test::lieferant("<Name>L&#x85;</Name><Strasse>W</Strasse><PLZ>1</PLZ><Ort>O</Ort>")))),
         ANMST, I0, 610301107, 3, 610301107, 1, 8, 130},
        {"nds_steuerzeichen_im_vorsatz",
         estnds_test::dokument(estnds_test::erklaerung(
             FELD_NDS, ersetze(estnds_test::vorsatz(), "<AbsName>Name", "<AbsName>Na&#x9F;me"))),
         NDS, I2, 610301152, 1, 610301152, 0, 0},
        {"mds_steuerzeichen_9f",
         mds_test::felderDokument("<Feld nr=\"10\" index=\"1\" lfdNr=\"1\" wert=\"a&#x9F;b\"/>"), MDS, I0, 610301152, 1,
         610301152, 0, 0},
        {"nds_steuerzeichen_85", ndsVordruck("<Feld nr=\"0101\" index=\"1\" wert=\"a&#x85;b\"/>"), NDS, I2, 610301152,
         1, 610301152, 0, 0},
    };
}

// Keeps the results of a reader's own entry and of the adapter apart, and checks after each test
// that no case is left alive. Tests written with TEST_F share this fixture but must not call
// GetParam, which is valid only in TEST_P tests.
class LeserVollstaendigTest : public ::testing::TestWithParam<Zeile> {
protected:
    void SetUp() override {
        selectiontest::frischeDienste();
        selectiontest::nurLeeresMapping("MorvexErklaerungDaten", "");
        // Taken last, so that it is the baseline for whatever the test itself creates.
        lebendVorher = vuko::standin::anzahlSteuerfaelleLebend();
    }
    void TearDown() override {
        // The lists are members and would otherwise hold their cases until the fixture is
        // destroyed, which is after the count below. They have to be emptied first.
        liste.clear();
        direkt.clear();
        vuko::standin::resetXPathMapping();
        EXPECT_EQ(lebendVorher, vuko::standin::anzahlSteuerfaelleLebend());
        EXPECT_EQ(0, pe.anzahlToteFaelle());
        EXPECT_EQ(0, peDirekt.anzahlToteFaelle());
    }

    // Calls the entry of the row's reader without the adapter and returns its code. Cases and
    // findings go to direkt and peDirekt; procedure and data type are filled in and dropped.
    long direktLesen(const Zeile& z) {
        VukoXMLTransferheader* header = nullptr;
        std::string verfahren, datenart;
        long rc = 0;
        switch (z.leser) {
            case ANMST:
                rc = vuko::xml::reader::VukoAmnstXmlReader::readFromString(z.xml, direkt, &header, verfahren, datenart,
                                                                           peDirekt);
                break;
            case NDS:
                rc = vuko::xml::EstNdsXmlReader::readFromString(z.xml, direkt, &header, verfahren, datenart, peDirekt);
                break;
            case MDS:
                rc = vuko::xml::EstXmlReader::readFromString(z.xml, direkt, &header, verfahren, datenart, peDirekt);
                break;
            // The generic reader is an object that exists only for this statement, so its error
            // text is gone afterwards. ParserFehlerNennenCodeUndMeldung therefore creates its own
            // one.
            case GENERISCH: rc = vuko::xml::reader::getGenericReader(z.xml)->read(direkt, peDirekt); break;
        }
        // The header belongs to the caller. It is still null after the generic reader, which is
        // not given it, and deleting null does nothing.
        delete header;
        return rc;
    }

    // Sums the stored fields over all cases, so a row with several cases would state the total. An
    // empty list gives 0.
    static long felder(const vuko::data::SteuerfallListe& l) {
        long n = 0;
        for (const vuko::data::VUkOSteuerFallBase* fall : l)
            n += static_cast<long>(vuko::standin::feldWerte(*fall).size());
        return n;
    }

    // liste and pe belong to the adapter's run, direkt and peDirekt to the reader's own entry.
    vuko::data::SteuerfallListe liste;
    vuko::data::SteuerfallListe direkt;
    AufzeichnendesPruefErgebnis pe;
    AufzeichnendesPruefErgebnis peDirekt;
    long lebendVorher = 0;
};

}  // namespace

// Checks the row's document with the outside tool, then through the reader's own entry, then
// through the adapter, so a failure shows which of the three views is off.
TEST_P(LeserVollstaendigTest, StatusCodeUndInhalt) {
    const Zeile& z = GetParam();
    const int peer = xmllintWohlgeformt(z.xml);
    if (peer >= 0) {
        // A row with broken markup needs its name in NICHT_WOHLGEFORMT, and a well-formed one must
        // not be there. A forgotten entry shows only where xmllint is installed.
        EXPECT_EQ(NICHT_WOHLGEFORMT.count(z.name) == 0, peer == 1) << "xmllint";
    }
    EXPECT_EQ(z.rcDirekt, direktLesen(z)) << VukoXMLReader::getLastErrors();

    std::unique_ptr<VUkOXMLReaderAdapter> adapter = selectiontest::adapter(z.xml, z.typ);
    EXPECT_EQ(z.status, adapter->leseDatensaetze(liste, pe)) << VukoXMLReader::getLastErrors();
    std::unique_ptr<VukoXMLTransferheader> kopie;
    // Has to follow leseDatensaetze, because the code asked for here is the one kept from that
    // run.
    EXPECT_EQ(z.codeAdapter, static_cast<long>(selectiontest::leseHeaderKopie(*adapter, kopie)));
    EXPECT_EQ(z.faelle, liste.size());
    EXPECT_EQ(z.felder, felder(liste));
    // Status 0 with a finding, or status 3 without one, would leave the caller unable to tell what
    // happened. For status 1 no number of findings is demanded.
    if (z.status == 0) {
        EXPECT_TRUE(pe.befunde().empty());
    }
    if (z.status == 3) {
        EXPECT_FALSE(pe.befunde().empty());
    }
    if (z.befund != 0) {
        bool gefunden = false;
        // Looks through all findings, since the expected one need not be alone or first.
        // anmst_steuerzeichen_neben_befund, for instance, combines period 13 with a control
        // character and asks for 130 only.
        for (const auto& b : pe.befunde()) gefunden = gefunden || b.ergebnis.getNummer() == z.befund;
        EXPECT_TRUE(gefunden) << z.befund;
    }
}

// Continuing the header reading's walk gives what reading the document from its start gives.
TEST_P(LeserVollstaendigTest, FortgesetztWieVomAnfang) { fortsetzungvergleich::pruefeBeideWege(GetParam().xml); }

// The row name becomes part of the test name, so it must be unique and consist of letters, digits
// and underscores; GoogleTest rejects anything else.
INSTANTIATE_TEST_SUITE_P(Dokumente, LeserVollstaendigTest, ::testing::ValuesIn(zeilen()),
                         [](const ::testing::TestParamInfo<Zeile>& zeile) { return zeile.param.name; });

// Log texts name the reader that ran: an advance return is never logged as an income-tax file.
TEST_F(LeserVollstaendigTest, ProtokollNenntDenLeserDerLief) {
    // Debugging is on so that debug messages are searched too.
    vuko::standin::setAllDebugEnabled(true);
    // The repeated attribute breaks the markup in the start tag of the transfer header, so the
    // parser already stumbles while the header is read.
    const std::string kaputt =
        ersetze(DOK_ANMST, "<TransferHeader version=\"8\">", "<TransferHeader version=\"8\" version=\"8\">");
    for (const std::string& xml : {DOK_ANMST, kaputt}) {
        // Starts each document with an empty log; otherwise the messages of the first would count
        // for the second.
        vuko::standin::clearLogRecords();
        std::unique_ptr<VUkOXMLReaderAdapter> adapter = selectiontest::adapter(xml, I0);
        adapter->leseDatensaetze(liste, pe);
        liste.clear();
        bool kopfLeser = false;
        for (const vuko::logger::LogRecord& r : vuko::standin::logRecords()) {
            EXPECT_EQ(std::string::npos, (r.text + r.context).find("EST Nds-XML-File")) << r.text << r.context;
            kopfLeser = kopfLeser || (r.text + r.context).find("Header XML-File") != std::string::npos;
        }
        // The parser's finding in the header names the header reading.
        EXPECT_EQ(xml == kaputt, kopfLeser);
    }
}

// A document cut after its last block keeps the parser's reason, with its place, as the last-errors text.
TEST_F(LeserVollstaendigTest, AbgeschnittenesDokumentNenntDenGrund) {
    VukoXMLTransferheader* header = nullptr;
    std::string verfahren, datenart;
    // The row anmst_nach_block_abgeschnitten makes the same call and expects 610301006, so this
    // constant and that number have to agree.
    EXPECT_EQ(VUKO_XML_FEHLERHAFTER_INHALT,
              vuko::xml::reader::VukoAmnstXmlReader::readFromString(bis(DOK_ANMST, "</Nutzdatenblock>"), direkt,
                                                                    &header, verfahren, datenart, peDirekt));
    delete header;
    // Looks for the input name and the words leading to the line number, but not for the number
    // itself, so changes to the test document do not disturb it.
    EXPECT_NE(std::string::npos, VukoXMLReader::getLastErrors().find("Fataler Fehler: AnmstNds XML-File in Zeile"))
        << VukoXMLReader::getLastErrors();
}

namespace {

// A document the parser rejects, and what the message must contain about it. erwarteParserOrt
// checks eingabe and grund, and the test calls the entry that leser selects.
struct ParserFehler {
    std::string name;
    std::string xml;
    Leser leser;
    std::string eingabe;  // the input name the reader gives the parser
    std::string grund;    // part of the parser's message
};

// 300 nested elements, opened and closed.
std::string tief() {
    // 300 levels are more than the 256 named in the expected message. Each element is closed
    // again, so depth is the only thing wrong with the text.
    std::string x;
    for (int i = 0; i < 300; ++i) x += "<x>";
    for (int i = 0; i < 300; ++i) x += "</x>";
    return x;
}

std::vector<ParserFehler> parserFehler() {
    const std::string gen = generisch({ABHOLUNG});
    std::vector<ParserFehler> zeilen;
    // One entry per reader, from which the loop below makes three failures each, nine rows in all.
    // The deep nesting is prepared here because its place depends on the reader: an additional
    // block for anmst, the declaration for mds, the Nutzdaten element for the generic one.
    const struct {
        const char* name;
        std::string xml;
        Leser leser;
        const char* eingabe;
        std::string zuTief;  // the nesting where the reader walks into it
    } dokumente[] = {
        {"anmst", DOK_ANMST, ANMST, "AnmstNds XML-File",
         ersetze(DOK_ANMST, "</DatenTeil>", "<Nutzdatenblock>" + tief() + "</Nutzdatenblock></DatenTeil>")},
        {"mds", DOK_MDS, MDS, "EST XML-File",
         ersetze(DOK_MDS, "</Jahressteuererklaerung>", tief() + "</Jahressteuererklaerung>")},
        {"generisch", gen, GENERISCH, "Xml-Eingabedaten", ersetze(gen, "</Nutzdaten>", tief() + "</Nutzdaten>")}};
    for (const auto& d : dokumente) {
        const std::string n = d.name;
        zeilen.push_back({n + "_zu_tief", d.zuTief, d.leser, d.eingabe, "tiefer als 256 Ebenen"});
        // For this failure and the next, grund is only an apostrophe: the message must quote
        // something after the place, but its wording is left open.
        zeilen.push_back({n + "_abgeschnitten", bis(d.xml, "<Nutzdaten>"), d.leser, d.eingabe, "'"});
        // The second < cannot begin an element name, so the markup is broken right behind the
        // opening tag.
        zeilen.push_back(
            {n + "_kaputtes_markup", ersetze(d.xml, "<Nutzdaten>", "<Nutzdaten><<"), d.leser, d.eingabe, "'"});
    }
    return zeilen;
}

}  // namespace

// A reader failure the parser causes is faulty XML, and the caller can read the parser's
// message with its line and column, from the reader's own entry and through the adapter.
// The parser's place and reason in a failure text.
void erwarteParserOrt(const ParserFehler& f, const std::string& text) {
    // The column and the reason are searched from this position on, so they have to come after the
    // place and cannot be matched by an earlier part of the text. If the place is missing, one
    // failure is reported and the rest is skipped.
    const std::string::size_type ort = text.find("Fataler Fehler: " + f.eingabe + " in Zeile ");
    EXPECT_NE(std::string::npos, ort) << text;
    if (ort != std::string::npos) {
        EXPECT_NE(std::string::npos, text.find(" in Spalte ", ort)) << text;
        EXPECT_NE(std::string::npos, text.find(f.grund, ort)) << text;
    }
}

// Follows each failure through up to three layers: the reader's own entry, for the generic reader
// also the candidate class, and finally the adapter.
TEST_F(LeserVollstaendigTest, ParserFehlerNennenCodeUndMeldung) {
    for (const ParserFehler& f : parserFehler()) {
        // Names the row in each failure message, including those raised inside erwarteParserOrt.
        SCOPED_TRACE(f.name);
        // The reader's own entry; the generic reader keeps its failure in its error text.
        VukoXMLReader::setLastErrors("vorher");
        if (f.leser == GENERISCH) {
            boost::shared_ptr<vuko::xml::reader::VukoGenericXmlReader> leser =
                vuko::xml::reader::getGenericReader(f.xml);
            EXPECT_EQ(610301006, leser->read(direkt, peDirekt));
            erwarteParserOrt(f, leser->getErrortext());
        } else {
            // direktLesen uses only xml and leser. The number fields without a default stay unset
            // here and must not be read.
            Zeile z;
            z.xml = f.xml;
            z.leser = f.leser;
            EXPECT_EQ(610301006, direktLesen(z));
            erwarteParserOrt(f, VukoXMLReader::getLastErrors());
        }
        // direkt is shared by all rows and by the candidate below, so it is emptied after each
        // use.
        direkt.clear();

        // The candidate the adapter runs hands that text on as its error text.
        if (f.leser == GENERISCH) {
            vuko::xml::XMLReaderImpl<vuko::xml::reader::VukoGenericXmlReader> kandidat;
            VukoXMLTransferheader* header = nullptr;
            EXPECT_EQ(610301006, kandidat.leseSteuerfaelle(f.xml, direkt, header, peDirekt, false));
            erwarteParserOrt(f, kandidat.getFehlertext());
            direkt.clear();
        }

        // The reader's own entry may just have left a text with the same place in it. Overwriting
        // that makes sure the message checked below comes from the adapter's run.
        VukoXMLReader::setLastErrors("vorher");
        std::unique_ptr<VUkOXMLReaderAdapter> adapter(VUkOXMLReaderAdapter::createAdapter(I0, f.xml));
        EXPECT_EQ(1, adapter->leseDatensaetze(liste, pe));
        erwarteParserOrt(f, VukoXMLReader::getLastErrors());
        // The copy is handed over to the caller, who deletes it. If none was made, the pointer
        // stays null and the delete has no effect.
        VukoXMLTransferheader* kopie = nullptr;
        EXPECT_EQ(610301006, static_cast<long>(adapter->leseTransferHeader(kopie)));
        delete kopie;
        liste.clear();
    }
}
