#include "writers/MorvexFTinternXML.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/ucnv.h>
#include <xercesc/dom/DOM.hpp>

#include "support/TestPaths.h"
#include "tests/writers/MorvexFTinternTestHilfen.h"
#include "vukobasis/Bundesland.h"
#include "vukobasis/MTID.h"
#include "vukobasis/standin/Bundesland.h"
#include "vukobasis/standin/MTID.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/KompressionsTyp.h"
#include "vukoxml/MorvexXMLWriter.h"
#include "vukoxml/VerschluesselungsTyp.h"

using ftintern_test::beispielSatz;
using ftintern_test::setze;
using vuko::vukoxml::KodierungsStrategy;
using vuko::vukoxml::MorvexFTinternXML;
using vuko::vukoxml::MorvexXMLWriter;

namespace {

class MorvexFTinternXMLTest : public ::testing::Test {
protected:
    void SetUp() override {
        ftintern_test::standardZustand();
        verzeichnis = vuko_test::temporaryDirectory();
        datenDatei = verzeichnis + "/daten.nds.cry.bes";
        ftintern_test::schreibeDatei(datenDatei, ftintern_test::datenBytes(4));
    }

    // The text between the first <name ...> and its end tag; "" for <name .../>.
    static std::string elementText(const std::string& xml, const std::string& name) {
        // This matches a prefix: asking for "Daten" would also find "<DatenTeil". Pass a name that
        // no earlier element's name begins with.
        const std::size_t start = xml.find("<" + name);
        if (start == std::string::npos) {
            ADD_FAILURE() << "no element " << name;
            return std::string();
        }
        // Attributes are skipped by going to the end of the start tag, which assumes that no
        // attribute value contains '>'.
        const std::size_t ende = xml.find('>', start);
        if (xml[ende - 1] == '/') {
            return std::string();
        }
        // Takes the first end tag of that name, so an element nested in one of the same name would
        // be cut short.
        const std::size_t schluss = xml.find("</" + name + ">", ende);
        // For "<A>xy</A>", ende is 2 and schluss is 5, so two characters from index 3 are
        // returned: "xy".
        return xml.substr(ende + 1, schluss - ende - 1);
    }
    // Counts occurrences of muster, overlapping ones included, because the search resumes one
    // character after the last hit: "aa" occurs twice in "aaa".
    static std::size_t anzahl(const std::string& text, const std::string& muster) {
        std::size_t n = 0;
        for (std::size_t pos = text.find(muster); pos != std::string::npos; pos = text.find(muster, pos + 1)) {
            ++n;
        }
        return n;
    }

    std::string verzeichnis;
    // Path handed to the documents. Tests replace the file's content but keep the path.
    std::string datenDatei;
};

// One size of data file with the stored document expected for it. The Base64 length includes the
// '=' padding.
struct GoldenFall {
    std::size_t groesse;
    const char* fixture;
    std::size_t base64Zeichen;  // line feeds not counted
};

// The whole document through the writer, for data files around one encoding chunk.
TEST_F(MorvexFTinternXMLTest, GoldenDokumente) {
    // 8184 bytes are 2728 groups of three, so 2728 * 4 = 10912 characters without padding. One
    // byte more opens another group, which gives 10916 characters, the last two of them '='.
    const std::vector<GoldenFall> faelle = {
        {0, "writers/ftintern_dokument_0.xml", 0},
        {8184, "writers/ftintern_dokument_8184.xml", 10912},
        {8185, "writers/ftintern_dokument_8185.xml", 10916},
    };
    for (const GoldenFall& fall : faelle) {
        SCOPED_TRACE(fall.groesse);
        // Each pass has to draw the same ticket as the stored document holds. Without the reset,
        // the ticket would depend on how many documents were built before.
        vuko::standin::resetMtid();
        const std::string daten = ftintern_test::datenBytes(fall.groesse);
        ftintern_test::schreibeDatei(datenDatei, daten);
        std::unique_ptr<MorvexXMLWriter> writer(
            MorvexXMLWriter::erzeugeMorvexFTinternWriter(beispielSatz(), datenDatei, "send-Auth"));
        // An assertion rather than an expectation, because the pointer is dereferenced next.
        ASSERT_NE(writer, nullptr);
        std::string xml;
        ASSERT_EQ(writer->erzeugeXML(xml), 0);
        EXPECT_EQ(xml, vuko_test::readFixture(fall.fixture));

        // The comparison with the stored text would also accept a stored document that is itself
        // wrong, so the content is checked independently by parsing and decoding.
        const ftintern_test::GelesenesDokument gelesen = ftintern_test::parse(xml);
        EXPECT_EQ(gelesen.fehler, 0);
        EXPECT_EQ(gelesen.wurzelName, "Morvex");
        EXPECT_EQ(gelesen.wurzelNamespace, "urn:morvex:filing");
        ASSERT_EQ(gelesen.texte("NDatei").size(), 1u);
        const std::string ndatei = gelesen.texte("NDatei")[0];
        EXPECT_EQ(ftintern_test::base64Decode(ndatei), daten);
        EXPECT_EQ(ftintern_test::ohneZeilenumbrueche(ndatei).size(), fall.base64Zeichen);
        // Padding appears only when the last group is incomplete. This applies to sizes 0 and 8184
        // and skips 8185.
        if (fall.groesse % 3 == 0) {
            EXPECT_EQ(ndatei.find('='), std::string::npos);
        }
        ASSERT_EQ(gelesen.texte("BDatei").size(), 1u);
        const std::string beschreibung = ftintern_test::base64Decode(gelesen.texte("BDatei")[0]);
        // The description has the same length whatever the size of the data file.
        EXPECT_EQ(beschreibung.size(), 1602u);
        // The data file's size stands at offset 607 as 12 digits with leading zeros: 8185 becomes
        // "000000008185".
        EXPECT_EQ(beschreibung.substr(607, 12),
                  std::string(12 - std::to_string(fall.groesse).size(), '0') + std::to_string(fall.groesse));
    }
}

// A large data file: NDatei is one Base64 text of the whole file, in lines of 64 characters
// (the last one shorter) that decode, line by line, back to the file's bytes.
TEST_F(MorvexFTinternXMLTest, GrosseDateiZeilenweiseDekodiert) {
    // 67108864 bytes leave a remainder of 1 when divided by 3, so the last Base64 group carries a
    // single byte and two '='.
    const std::size_t groesse = 64u * 1024u * 1024u;
    std::string daten(groesse, '\0');
    // A fixed seed gives the same bytes on every run. The unsigned 32-bit arithmetic wraps around
    // by definition, which the generator relies on.
    std::uint32_t zufall = 12345;
    for (char& c : daten) {
        zufall = zufall * 1103515245u + 12345u;
        // Takes the top byte, since the low bits of such a generator repeat after short periods.
        c = static_cast<char>(zufall >> 24);
    }
    ftintern_test::schreibeDatei(datenDatei, daten);
    std::unique_ptr<MorvexXMLWriter> writer(
        MorvexXMLWriter::erzeugeMorvexFTinternWriter(beispielSatz(), datenDatei, "send-Auth"));
    std::string xml;
    ASSERT_EQ(writer->erzeugeXML(xml), 0);
    const std::string start = "<NDatei kodierung=\"base64\">";
    const std::size_t anfang = xml.find(start);
    ASSERT_NE(anfang, std::string::npos);
    const std::size_t ende = xml.find("</NDatei>", anfang);
    ASSERT_NE(ende, std::string::npos);
    // Compares the whole rest of the document, so nothing may follow the data, not even a line
    // feed before the end tag.
    EXPECT_EQ(xml.substr(ende), "</NDatei></FTDaten></Nutzdaten></Nutzdatenblock></DatenTeil></Morvex>");

    static const std::string ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // A direct lookup table, with -1 for characters outside the alphabet, because the loop below
    // visits about 89 million characters.
    int wert[256];
    std::fill(std::begin(wert), std::end(wert), -1);
    for (std::size_t i = 0; i < ALPHABET.size(); ++i)
        wert[static_cast<unsigned char>(ALPHABET[i])] = static_cast<int>(i);
    std::size_t zeilen = 0;
    std::size_t position = 0;  // in daten
    bool gleich = true;
    // Stops at the first difference, so a broken document gives one failure instead of millions.
    for (std::size_t zeile = anfang + start.size(); zeile < ende && gleich;) {
        std::size_t zeilenEnde = xml.find('\n', zeile);
        // The last line ends at the end tag and not at a line feed, so a search that finds
        // nothing, or something behind the tag, is cut back to the tag.
        if (zeilenEnde == std::string::npos || zeilenEnde > ende) zeilenEnde = ende;
        const std::size_t laenge = zeilenEnde - zeile;
        ++zeilen;
        if (zeilenEnde < ende) {
            ASSERT_EQ(laenge, 64u) << "Zeile " << zeilen;
        } else {
            ASSERT_LE(laenge, 64u);
            // The loop below reads four characters at a time. Whole groups keep it from running
            // into the end tag.
            ASSERT_EQ(laenge % 4, 0u);
        }
        for (std::size_t i = zeile; i < zeilenEnde; i += 4) {
            unsigned int block = 0;
            // Number of bytes the group yields: three, less one for each '='.
            int bytes = 3;
            for (std::size_t j = 0; j < 4; ++j) {
                const char c = xml[i + j];
                if (c == '=') {
                    --bytes;
                    // Padding still shifts in six zero bits, so that the bytes before it keep
                    // their place. "QQ==" yields the block 0x410000 and one byte, 0x41.
                    block <<= 6;
                    continue;
                }
                ASSERT_GE(wert[static_cast<unsigned char>(c)], 0) << "Zeile " << zeilen;
                block = (block << 6) | static_cast<unsigned int>(wert[static_cast<unsigned char>(c)]);
            }
            for (int b = 0; b < bytes && gleich; ++b) {
                // The bound is tested before the byte is read, so surplus decoded bytes count as a
                // difference and daten is not read past its end.
                gleich =
                    position < daten.size() && static_cast<char>((block >> (16 - 8 * b)) & 0xFF) == daten[position];
                ++position;
            }
        }
        // Steps over the line feed. After the last line this lands behind ende and ends the loop.
        zeile = zeilenEnde + 1;
    }
    // position has already moved past the byte that differed, so the message counts bytes from 1.
    EXPECT_TRUE(gleich) << "Byte " << position;
    // Catches a text that decodes correctly but stops too early, which the comparison in the loop
    // can't notice.
    EXPECT_EQ(position, groesse);
    // The text has 89478488 characters: 1398101 full lines and one of 24 characters, hence the +
    // 1. It would be one too many for a size that is a multiple of 48 bytes.
    EXPECT_EQ(zeilen, (groesse + 2) / 3 * 4 / 64 + 1);
}

// An output encoding the encodings are not written straight into takes the serialiser's
// way: the same document but for its declaration.
TEST_F(MorvexFTinternXMLTest, AndereAusgabeKodierungGleichesDokument) {
    // 24652 bytes, so the data spans several chunks of 8184 bytes and ends in an incomplete group.
    ftintern_test::schreibeDatei(datenDatei, ftintern_test::datenBytes(3 * 8184 + 100));
    vuko::standin::resetMtid();
    const std::string latin9 = MorvexFTinternXML(beispielSatz(), datenDatei, "send-Auth").toXmlString();
    vuko::standin::resetMtid();
    MorvexFTinternXML dokument(beispielSatz(), datenDatei, "send-Auth");
    dokument.setOutputEncoding("ISO-8859-1");
    const std::string latin1 = dokument.toXmlString();
    // The declaration is the first line. Both texts are compared from their own first line feed
    // on, because the encoding names differ in length.
    const std::size_t deklaration = latin9.find('\n');
    EXPECT_EQ(latin1.substr(0, latin1.find('\n')), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>");
    // Equal bytes can be expected although the encodings differ, since the umlauts and the sharp s
    // of the record have the same codes in ISO-8859-1 and ISO-8859-15.
    EXPECT_EQ(latin1.substr(latin1.find('\n')), latin9.substr(deklaration));
}

TEST_F(MorvexFTinternXMLTest, DateienWerdenVollstaendigKodiert) {
    // Covers no data, bytes that text handling tends to change, and sizes at and just past chunk
    // limits. The explicit length 4 keeps the leading zero byte from ending the string.
    const std::vector<std::string> inhalte = {
        std::string(),
        std::string("\x00\x0D\x0A\377", 4),
        ftintern_test::datenBytes(8184),
        ftintern_test::datenBytes(8185),
        ftintern_test::datenBytes(3 * 8184 + 1),
    };
    for (const std::string& daten : inhalte) {
        SCOPED_TRACE(daten.size());
        ftintern_test::schreibeDatei(datenDatei, daten);
        const MorvexFTinternXML dokument(beispielSatz(), datenDatei, "send-NoSig");
        const std::string xml = dokument.toXmlString();
        const ftintern_test::GelesenesDokument gelesen = ftintern_test::parse(xml);
        EXPECT_EQ(gelesen.fehler, 0);
        // at(0) throws if the element is missing, so the test fails there instead of reading past
        // an empty vector. The description is generated a second time here and has to equal the
        // one embedded.
        EXPECT_EQ(ftintern_test::base64Decode(gelesen.texte("BDatei").at(0)),
                  dokument.erzeugeBeschreibungsInformationen());
        EXPECT_EQ(ftintern_test::base64Decode(gelesen.texte("NDatei").at(0)), daten);
        // One attribute each on BDatei and NDatei. Base64 text contains no quotation marks, so the
        // data can't add a hit.
        EXPECT_EQ(anzahl(xml, "kodierung=\"base64\""), 2u);
    }
}

// Without data the element stays, with its encoding attribute, and is written as an empty tag.
TEST_F(MorvexFTinternXMLTest, LeereDateiGibtLeeresNDatei) {
    ftintern_test::schreibeDatei(datenDatei, "");
    const MorvexFTinternXML dokument(beispielSatz(), datenDatei, "send-Auth");
    const std::string xml = dokument.toXmlString();
    EXPECT_NE(xml.find("<NDatei kodierung=\"base64\"/></FTDaten>"), std::string::npos);
}

TEST_F(MorvexFTinternXMLTest, DatenartAusDemCodeDesDatensatzes) {
    for (const auto& fall : std::vector<std::pair<std::string, std::string>>{{"VV", "VVAM"}, {"ZD", "KFZD"}}) {
        SCOPED_TRACE(fall.first);
        MorvexDatensatzV07 satz = beispielSatz();
        setze(satz, 45, fall.first);
        const MorvexFTinternXML dokument(satz, datenDatei, "send-Auth");
        EXPECT_EQ(dokument.getDatenart(), fall.second);
        EXPECT_EQ(elementText(dokument.toXmlString(), "DatenArt"), fall.second);
    }
    MorvexDatensatzV07 satz = beispielSatz();
    // The code is matched with regard to case, and an unknown one gives a fallback name instead of
    // an error.
    setze(satz, 45, "vv");
    EXPECT_EQ(MorvexFTinternXML(satz, datenDatei, "send-Auth").getDatenart(), "UNBEKANNT");
}

// Checks the getters straight after construction, before anything is serialised.
TEST_F(MorvexFTinternXMLTest, WerteDesDokumentsAusDemDatensatz) {
    MorvexDatensatzV07 satz = beispielSatz();
    setze(satz, 256, "         ");
    const MorvexFTinternXML dokument(satz, datenDatei, "send-Auth");
    EXPECT_EQ(dokument.getVerfahren(), "MorvexFTintern");
    EXPECT_EQ(dokument.getTestmerker(), "         ");
    // The getter still gives this placeholder, whereas the serialised document carries the product
    // version, as KopfwerteImDokument shows.
    EXPECT_EQ(dokument.getVersionClient(), "VERSIONCLIENT_NICHT_ANGEGEBEN");
    EXPECT_EQ(dokument.getTransferTicket(), "");
    EXPECT_EQ(dokument.getVorgang(), "send-Auth");
    // The product name is empty here although the record holds "PRODUKT". Only the manufacturer
    // number is available at this point.
    EXPECT_EQ(dokument.getHersteller().produktName, "");
    EXPECT_EQ(dokument.getHersteller().produktVersion, "");
    EXPECT_EQ(dokument.getHersteller().herstellerId, "74931");
    // The supplier texts are taken with the blanks of their fields.
    EXPECT_EQ(dokument.getDatenlieferant().getName(), std::string(satz.satz + 87, 45));
    // Offsets into satz are 0-based, as in setze. The field is 30 bytes wide, from 132 up to the
    // postcode at 162.
    EXPECT_EQ(dokument.getDatenlieferant().getStrasse(), std::string(satz.satz + 132, 30));
    EXPECT_EQ(dokument.getDatenlieferant().getPlz(), "80331");
    EXPECT_EQ(dokument.getDatenlieferant().getOrt(), std::string(satz.satz + 167, 29));
    EXPECT_EQ(dokument.getDatenKodierung(), KodierungsStrategy::BASE64);
}

TEST_F(MorvexFTinternXMLTest, DerDatensatzWirdKopiert) {
    // The record lives on the heap so that it can be destroyed before the document is serialised.
    std::unique_ptr<MorvexDatensatzV07> satz(new MorvexDatensatzV07(beispielSatz()));
    const MorvexFTinternXML dokument(*satz, datenDatei, "send-Auth");
    // Changing the code first makes a kept reference show up as a wrong DatenArt, even if the
    // freed memory still held its old content.
    setze(*satz, 45, "XX");
    satz.reset();
    EXPECT_EQ(elementText(dokument.toXmlString(), "DatenArt"), "VVAM");
}

TEST_F(MorvexFTinternXMLTest, KopfwerteImDokument) {
    const MorvexFTinternXML dokument(beispielSatz(), datenDatei, "send-Auth");
    const std::string xml = dokument.toXmlString();
    // The four numbers come from the product version that standardZustand sets.
    EXPECT_EQ(elementText(xml, "VersionClient"), "17.4.6.64001");
    // An empty transfer ticket leaves the element out altogether, unlike the empty product
    // version, which is written as an empty tag.
    EXPECT_EQ(xml.find("<TransferTicket"), std::string::npos);
    EXPECT_NE(xml.find("<Empfaenger id=\"L\"><Ziel>BY</Ziel></Empfaenger>"), std::string::npos);
    EXPECT_NE(xml.find("<Empfaenger id=\"F\">9198</Empfaenger>"), std::string::npos);
    EXPECT_EQ(elementText(xml, "ProduktName"), "PRODUKT");
    EXPECT_NE(xml.find("<ProduktVersion/>"), std::string::npos);
    EXPECT_EQ(elementText(xml, "HerstellerID"), "74931");
    EXPECT_EQ(elementText(xml, "Testmerker"), "700000004");
    EXPECT_NE(xml.find("<SigUser>"), std::string::npos);
    EXPECT_NE(xml.find("<FTDaten version=\"1\"><BDatei kodierung=\"base64\">"), std::string::npos);
    EXPECT_EQ(MorvexFTinternXML::CONST_VERSION_FT_DATEN, "1");
}

TEST_F(MorvexFTinternXMLTest, Produktname) {
    // Blanks and tabs are removed at both ends and kept inside. The last case fills all ten bytes
    // from 246 to 255 and shows that the test marker starting at 256 is not drawn in.
    const std::vector<std::pair<std::string, std::string>> faelle = {
        {"          ", "<ProduktName/>"},
        {"AB        ", "<ProduktName>AB</ProduktName>"},
        {"  A B\t   ", "<ProduktName>A B</ProduktName>"},
        {"ZEHNZEICHN", "<ProduktName>ZEHNZEICHN</ProduktName>"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.first);
        MorvexDatensatzV07 satz = beispielSatz();
        setze(satz, 246, fall.first);
        const MorvexFTinternXML dokument(satz, datenDatei, "send-Auth");
        EXPECT_NE(dokument.toXmlString().find(fall.second), std::string::npos);
    }
}

TEST_F(MorvexFTinternXMLTest, EmpfaengerNachBundesland) {
    // The first two digits of tax office 2301 select state 23, whose short name becomes the L
    // recipient. The F recipient keeps the full number.
    vuko::standin::setBundeslandKurzName(23, "NI");
    MorvexDatensatzV07 satz = beispielSatz();
    setze(satz, 5, "2301");
    const std::string xml = MorvexFTinternXML(satz, datenDatei, "send-Auth").toXmlString();
    EXPECT_NE(xml.find("<Empfaenger id=\"L\"><Ziel>NI</Ziel></Empfaenger>"), std::string::npos);
    EXPECT_NE(xml.find("<Empfaenger id=\"F\">2301</Empfaenger>"), std::string::npos);
}

// The procedure name decides whether the signature user is written; "send-Auth" in
// KopfwerteImDokument has one.
TEST_F(MorvexFTinternXMLTest, OhneSignaturKeinSigUser) {
    const std::string xml = MorvexFTinternXML(beispielSatz(), datenDatei, "send-NoSig").toXmlString();
    EXPECT_EQ(xml.find("<SigUser"), std::string::npos);
    EXPECT_EQ(elementText(xml, "Vorgang"), "send-NoSig");
}

TEST_F(MorvexFTinternXMLTest, Nutzdatenticket) {
    // The constructor takes the first value and each erzeugeNutzdatenTicket call the next. Neither
    // these calls nor serialising may replace the document's own ticket.
    vuko::standin::setMtidNaechsteWerte({"TICKET-A-0000000000000000000000A", "NEU-1", "NEU-2"});
    const MorvexFTinternXML dokument(beispielSatz(), datenDatei, "send-Auth");
    EXPECT_EQ(dokument.getNutzdatenTicket(), "TICKET-A-0000000000000000000000A");
    EXPECT_EQ(dokument.erzeugeNutzdatenTicket(), "NEU-1");
    EXPECT_EQ(dokument.erzeugeNutzdatenTicket(), "NEU-2");
    const std::string xml = dokument.toXmlString();
    EXPECT_EQ(dokument.getNutzdatenTicket(), "TICKET-A-0000000000000000000000A");
    EXPECT_EQ(elementText(xml, "NutzdatenTicket"), "TICKET-A-0000000000000000000000A");
    // The description file carries the same ticket.
    EXPECT_EQ(dokument.erzeugeBeschreibungsInformationen().substr(31 + 256, 32), "TICKET-A-0000000000000000000000A");
}

// A zero byte pads a record field: it ends that field's text, never the texts joined
// from the fields behind it, and it is never refused as a character.
TEST_F(MorvexFTinternXMLTest, NullbyteEndetNurDenTextSeinesFeldes) {
    MorvexDatensatzV07 satz = beispielSatz();
    // The length is passed because a zero byte would otherwise end the literal: seven letters and
    // two zero bytes.
    setze(satz, 87, std::string("Steuerb\0\0", 9));
    setze(satz, 256, std::string("0\0\0\0\0\0\0\0\0", 9));
    // The zero byte lands on the U of the fixture's "PRODUKT", so the name has to end as "PROD".
    setze(satz, 246, std::string("PROD\0", 5));
    std::unique_ptr<MorvexXMLWriter> writer(
        MorvexXMLWriter::erzeugeMorvexFTinternWriter(satz, datenDatei, "send-Auth"));
    std::string xml;
    ASSERT_EQ(writer->erzeugeXML(xml), 0);
    const ftintern_test::GelesenesDokument gelesen = ftintern_test::parse(xml);
    EXPECT_EQ(gelesen.fehler, 0);
    // The supplier text occurs twice in the document. Its parts are joined by semicolons, empty
    // parts included, and the expected bytes are UTF-8.
    EXPECT_EQ(gelesen.texte("DatenLieferant"),
              std::vector<std::string>(2, "Steuerb;Hauptstra\303\237e 5;;;;80331;M\303\274nchen;;;"));
    EXPECT_EQ(gelesen.texte("Testmerker"), std::vector<std::string>{"0"});
    EXPECT_EQ(gelesen.texte("ProduktName"), std::vector<std::string>{"PROD"});
}

// Every byte in the record's product name: refused naming the element, or written and
// read back as ICU reads the byte in ISO-8859-15 (blanks at the ends are the field's padding).
TEST_F(MorvexFTinternXMLTest, JedesByteImProduktnamen) {
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const char byte = static_cast<char>(b);
        MorvexDatensatzV07 satz = beispielSatz();
        // Fills the ten-byte field exactly. P and Q enclose the byte, so a blank or tab is tested
        // as a character and not trimmed as padding.
        setze(satz, 246, std::string("P") + byte + "Q       ");
        std::unique_ptr<MorvexXMLWriter> writer(
            MorvexXMLWriter::erzeugeMorvexFTinternWriter(satz, datenDatei, "send-Auth"));
        // Drops messages from creating the writer and from earlier passes, so a hit below can only
        // come from this serialisation.
        vuko::standin::clearLogRecords();
        std::string xml;
        // A refusal is accepted for whatever byte causes it, but only if a log message names the
        // element's path.
        if (writer->erzeugeXML(xml) != 0) {
            bool genannt = false;
            for (const auto& r : vuko::standin::logRecords()) {
                genannt = genannt || r.text.find("NutzdatenHeader/Hersteller/ProduktName") != std::string::npos;
            }
            EXPECT_TRUE(genannt);
            continue;
        }
        const ftintern_test::GelesenesDokument gelesen = ftintern_test::parse(xml);
        ASSERT_EQ(gelesen.fehler, 0);
        std::string erwartet = "P";
        // A zero byte ends the field's text, so only "P" remains and the Q behind it is dropped.
        if (b != 0) {
            char utf8[8] = {};
            UErrorCode status = U_ZERO_ERROR;
            // The source length 1 is given because the byte has no terminator. Eight bytes of
            // output suffice: 0xA4, the euro sign, becomes three bytes in UTF-8.
            const int32_t laenge = ucnv_convert("UTF-8", "ISO-8859-15", utf8, sizeof utf8, &byte, 1, &status);
            ASSERT_TRUE(U_SUCCESS(status));
            erwartet += std::string(utf8, static_cast<std::size_t>(laenge)) + "Q";
        }
        EXPECT_EQ(gelesen.texte("ProduktName"), std::vector<std::string>{erwartet});
    }
}

// Serialising must not leave elements behind in the document, or the second text would hold a
// repeated header or ticket.
TEST_F(MorvexFTinternXMLTest, ZweimalSerialisiertGibtDasselbeDokument) {
    const MorvexFTinternXML dokument(beispielSatz(), datenDatei, "send-Auth");
    const std::string erstes = dokument.toXmlString();
    const std::string zweites = dokument.toXmlString();
    EXPECT_EQ(anzahl(erstes, "<TransferHeader "), 1u);
    EXPECT_EQ(zweites, erstes);
    EXPECT_EQ(anzahl(zweites, "<NutzdatenTicket>" + dokument.getNutzdatenTicket() + "</NutzdatenTicket>"), 1u);
}

TEST_F(MorvexFTinternXMLTest, DatendateiWirdBeiJederSerialisierungGelesen) {
    // The document keeps the path, not the content, so a file replaced between two calls shows up
    // in the second text.
    const MorvexFTinternXML dokument(beispielSatz(), datenDatei, "send-Auth");
    const std::string erstes = dokument.toXmlString();
    // Other bytes of the length the description file states.
    ftintern_test::schreibeDatei(datenDatei, "wxyz");
    const std::string zweites = dokument.toXmlString();
    EXPECT_EQ(ftintern_test::base64Decode(ftintern_test::parse(erstes).texte("NDatei").at(0)),
              ftintern_test::datenBytes(4));
    const std::vector<std::string> texte = ftintern_test::parse(zweites).texte("NDatei");
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(ftintern_test::base64Decode(texte[0]), "wxyz");
}

TEST_F(MorvexFTinternXMLTest, KodierungBase64ErneutGesetzt) {
    MorvexFTinternXML dokument(beispielSatz(), datenDatei, "send-Auth");
    // Setting the same encoding again must neither add a second attribute nor encode the data
    // twice.
    dokument.setDatenKodierung(KodierungsStrategy::BASE64);
    EXPECT_EQ(dokument.getDatenKodierung(), KodierungsStrategy::BASE64);
    const std::string xml = dokument.toXmlString();
    EXPECT_EQ(anzahl(xml, "kodierung=\"base64\""), 2u);
    EXPECT_EQ(ftintern_test::base64Decode(ftintern_test::parse(xml).texte("NDatei").at(0)),
              ftintern_test::datenBytes(4));
}

TEST_F(MorvexFTinternXMLTest, DeskriptorenGehenInDenTransferHeader) {
    MorvexFTinternXML dokument(beispielSatz(), datenDatei, "send-Auth");
    dokument.setKompression(KompressionsTyp("KEINE", "none"));
    dokument.setVerschluesselung(VerschluesselungsTyp("OFFEN", "none"));
    const std::string xml = dokument.toXmlString();
    EXPECT_EQ(elementText(xml, "Kompression"), "KEINE");
    EXPECT_EQ(elementText(xml, "Verschluesselung"), "OFFEN");
}

TEST_F(MorvexFTinternXMLTest, EncodedElementAusBeliebigemStrom) {
    const MorvexFTinternXML dokument(beispielSatz(), datenDatei, "send-Auth");
    std::istringstream eingabe("vorlauf:Inhalt");
    // Skips "vorlauf:", so encoding has to start at the stream's current position and not at its
    // beginning.
    eingabe.ignore(8);
    xercesc::DOMElement* element = dokument.erzeugeEncodedElement("Probe", KodierungsStrategy::BASE64, eingabe);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(ftintern_test::alsText(element->getLocalName()), "Probe");
    EXPECT_EQ(ftintern_test::alsText(element->getNamespaceURI()), "urn:morvex:filing");
    EXPECT_EQ(ftintern_test::alsText(element->getAttribute(u"kodierung")), "base64");
    EXPECT_EQ(element->getAttributes()->getLength(), 1u);
    // "Inhalt" has six bytes, which give eight characters without padding.
    EXPECT_EQ(ftintern_test::alsText(element->getTextContent()), "SW5oYWx0");
    // The element is returned detached; placing it in the tree is left to the caller.
    EXPECT_EQ(element->getParentNode(), nullptr);
}

TEST_F(MorvexFTinternXMLTest, EigenerLogger) {
    // Has to come before construction, because the constructor already writes two of the expected
    // lines.
    vuko::standin::setAllDebugEnabled(true);
    std::string kategorie;
    {
        // The inner block destroys the document before the log is read, so that the destructor's
        // line is included. kategorie is declared outside because it is needed afterwards.
        MorvexFTinternXML dokument(beispielSatz(), datenDatei, "send-Auth");
        kategorie = "MorvexFTInternXML(ClientID=" + std::to_string(dokument.getClientID()) + ")";
        ASSERT_NE(dokument.getLogger(), nullptr);
        EXPECT_EQ(dokument.getLogger()->getCategory(), kategorie);
        dokument.toXmlString();
    }
    std::vector<std::string> texte;
    for (const vuko::logger::LogRecord& record : vuko::standin::logRecordsOf(kategorie)) {
        texte.push_back(record.text);
    }
    // The stand-in logger writes the trace kind in front of the trace text.
    const std::vector<std::string> erwartet = {
        "construct MorvexFTInternXML",
        "constructed MorvexFTInternXML",
        "Erzeuge Datenteil",
        "Erzeuge Nutzdatenblock",
        "Erzeuge NutzdatenHeader",
        "Erzeugung NutzdatenHeader abgeschlossen!",
        "Erzeuge Nutzdaten Element",
        "Erzeuge FTDdaten Element",
        "Erzeuge BDatei Element",
        "Erzeuge Beschreibungsdatei",
        "BDatei Element erzeugt",
        "Erzeuge kodiertes Element ->BDatei<- Encoding: base64",
        "Erzeugung abgeschlossen!",
        "Erzeuge NDatei Element",
        "NDatei Element erzeugt",
        "Erzeuge kodiertes Element ->NDatei<- Encoding: base64",
        "Erzeugung abgeschlossen!",
        "FTDdaten Element erfolgreich erzeugt!",
        "Nutzdaten Element erfolgreich erzeugt!",
        "Nutzdatenblock erfolgreich erzeugt!",
        "Datenteil erfolgreich erzeugt!",
        "destruct MorvexFTInternXML",
    };
    // Compares wording, order and number of lines, so a changed trace text or an additional trace
    // call in the document class has to be carried over to the list.
    EXPECT_EQ(texte, erwartet);
}

TEST_F(MorvexFTinternXMLTest, OhneDebugKeineZeilen) {
    std::string kategorie;
    {
        const MorvexFTinternXML dokument(beispielSatz(), datenDatei, "send-Auth");
        kategorie = "MorvexFTInternXML(ClientID=" + std::to_string(dokument.getClientID()) + ")";
        dokument.toXmlString();
    }
    // Debug output is off by default after SetUp, so construction, serialising and destruction
    // together leave no record.
    EXPECT_TRUE(vuko::standin::logRecordsOf(kategorie).empty());
}

TEST_F(MorvexFTinternXMLTest, OhneLoggerGleichesDokument) {
    const std::string mitLogger = [this] {
        vuko::standin::resetMtid();
        return MorvexFTinternXML(beispielSatz(), datenDatei, "send-Auth").toXmlString();
    }();
    vuko::standin::resetMtid();
    // The logger's category contains the client id, so a probe document is built just to learn it.
    // The document under test must get the same id, or the blocked category would not be its own.
    std::unique_ptr<MorvexFTinternXML> probe(new MorvexFTinternXML(beispielSatz(), datenDatei, "send-Auth"));
    const std::string kategorie = "MorvexFTInternXML(ClientID=" + std::to_string(probe->getClientID()) + ")";
    probe.reset();
    vuko::standin::setLoggerUnavailable(kategorie, true);
    // Debug output is switched on so that the trace calls are not skipped merely because they are
    // disabled, with no logger present.
    vuko::standin::setAllDebugEnabled(true);
    // The probe has drawn a ticket too, so the sequence is reset once more to make both texts
    // comparable.
    vuko::standin::resetMtid();
    const MorvexFTinternXML dokument(beispielSatz(), datenDatei, "send-Auth");
    EXPECT_EQ(dokument.getLogger(), nullptr);
    EXPECT_EQ(dokument.toXmlString(), mitLogger);
}

}  // namespace
