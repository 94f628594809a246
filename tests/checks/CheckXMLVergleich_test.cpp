// CheckXML and the validator against the peers on the same document and schema pairs:
// xmllint (when installed) and a bare Xerces-C validating parse set up with the same
// grammar settings, the platform being the oracle for what the wrapper may change.
#include "vukoxml/CheckXML.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/common/Grammar.hpp>

#include "support/Peer.h"
#include "support/TestPaths.h"
#include "vukoxml/VukoXmlValidator.h"
#include "vukoxml/XercesClient.h"

namespace {

// The verdicts expected from CheckXML for these pairs. The second code covers a faulty document
// and also a schema whose own declarations are wrong, such as one with an undefined type.
const int GUELTIG = 0;
const int SCHEMAFEHLER = 610301200;

std::string vergleich(const std::string& name) { return vuko_test::fixturePath("parsing/vergleich/" + name); }

// Gives the root element without an XML declaration, so that a pair can choose declaration,
// byte-order mark and encoding for itself.
std::string text(const std::string& inhalt) { return "<Text xmlns=\"urn:test:vergleich\">" + inhalt + "</Text>"; }

std::string utf8Deklaration(const std::string& rest) { return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + rest; }

// A text of Latin-1 characters as UTF-16 with byte-order mark.
std::string utf16(const std::string& latin1, bool bigEndian) {
    // FE FF marks big-endian and FF FE little-endian. For a text without a declaration this mark
    // is what tells a parser the byte order.
    std::string out = bigEndian ? "\376\377" : "\377\376";
    for (char c : latin1) {
        // Latin-1 codes equal the first 256 Unicode code points, so a zero byte beside the
        // character is the whole conversion: E4 becomes E4 00 in little-endian and 00 E4 in
        // big-endian. A NUL becomes two zero bytes.
        const char units[2] = {bigEndian ? '\0' : c, bigEndian ? c : '\0'};
        // The explicit length of 2 is needed because one byte of the pair is zero and would end a
        // C string.
        out.append(units, 2);
    }
    return out;
}

// Binary mode and an explicit size keep the bytes exactly as built, including NULs, byte-order
// marks and line ends. The peers must read the same bytes as the wrapper.
void schreibe(const std::string& pfad, const std::string& bytes) {
    std::ofstream out(pfad.c_str(), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// xmllint's verdict on a file: true when it validates.
bool xmllintGueltig(const std::string& schema, const std::string& datei) {
    // The single quotes let the paths hold blanks. With --nonet xmllint fetches nothing from the
    // network, so its verdict depends on local files.
    const std::string befehl = "xmllint --noout --nonet --schema '" + schema + "' '" + datei + "' >/dev/null 2>&1";
    // Any exit status other than 0 counts as a refusal. A schema that xmllint cannot compile
    // therefore gives false just as an invalid document does, which is what the pairs with faulty
    // schemas expect.
    return vuko_test::runCommand(befehl) == 0;
}

// Counts whatever Xerces reports and throws nothing, so reporting alone does not break off the
// load or the parse. A warning weighs as much as an error, because the verdict is whether anything
// was reported.
class Zaehler : public xercesc::ErrorHandler {
public:
    void warning(const xercesc::SAXParseException&) override { ++probleme; }
    void error(const xercesc::SAXParseException&) override { ++probleme; }
    void fatalError(const xercesc::SAXParseException&) override { ++probleme; }
    // Left empty on purpose of the count: one handler serves both the loading of the schema and
    // the parse after it, and errors found in the schema must still be counted at the end.
    void resetErrors() override {}
    int probleme = 0;
};

// The JDK's verdicts on pairs of schema and document file, from one run of a small
// validator program (javax.xml.validation) compiled here; empty when there is no JDK.
std::vector<bool> jdkGueltig(const std::vector<std::pair<std::string, std::string>>& paare,
                             const std::string& verzeichnis) {
    std::vector<bool> urteile;
    // Compiling needs javac and running needs java, so both must be there. The empty result makes
    // the caller skip the comparison instead of failing.
    if (!vuko_test::peerInstalled("javac") || !vuko_test::peerInstalled("java")) {
        return urteile;
    }
    const std::string quelle = vuko_test::fixturePath("checks/PaarPruefer.java");
    if (vuko_test::runCommand("javac -d '" + verzeichnis + "' '" + quelle + "' >/dev/null 2>&1") != 0) {
        // ADD_FAILURE marks the test as failed but does not leave the function, hence the return.
        // The caller then sees an empty list and compares nothing more.
        ADD_FAILURE() << "javac failed";
        return urteile;
    }
    std::string liste;
    for (const auto& paar : paare) {
        // One pair per line, schema and document separated by a tab, so neither path may hold a
        // tab or a line break.
        liste += paar.first + "\t" + paar.second + "\n";
    }
    schreibe(verzeichnis + "/paare.txt", liste);
    // The program reads the list from standard input and its verdicts go to a file. One start of
    // the Java machine serves the whole list.
    const std::string befehl = "java -cp '" + verzeichnis + "' PaarPruefer < '" + verzeichnis + "/paare.txt' > '" +
                               verzeichnis + "/urteile.txt' 2>/dev/null";
    if (vuko_test::runCommand(befehl) != 0) {
        ADD_FAILURE() << "java failed";
        return urteile;
    }
    std::ifstream in((verzeichnis + "/urteile.txt").c_str());
    std::string zeile;
    while (std::getline(in, zeile)) {
        // A line counts as valid only if it is exactly this word. Verdicts are matched to pairs by
        // position, so the program must answer one line per pair in the order given.
        urteile.push_back(zeile == "gueltig");
    }
    return urteile;
}

// A bare Xerces-C validating parse with the validator's grammar settings; the platform
// itself opens the schema files. True when nothing was reported.
bool xercesGueltig(const std::string& schema, const std::string& dokument, const char* kodierung) {
    // Declared before the reader and so destroyed after it; Xerces objects must not outlive the
    // initialised platform.
    vuko::vukoxml::xerces::XercesClient client;
    std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
    Zaehler zaehler;
    reader->setErrorHandler(&zaehler);
    reader->setFeature(xercesc::XMLUni::fgSAX2CoreValidation, true);
    // With the dynamic feature off, the document is validated even if it names no grammar itself.
    reader->setFeature(xercesc::XMLUni::fgXercesDynamic, false);
    reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, true);
    reader->setFeature(xercesc::XMLUni::fgXercesSchema, true);
    reader->setFeature(xercesc::XMLUni::fgXercesSchemaFullChecking, true);
    reader->setFeature(xercesc::XMLUni::fgXercesCacheGrammarFromParse, true);
    // Makes the parse look up the grammar that loadGrammar cached before. Without it the preloaded
    // schema would play no part in the verdict.
    reader->setFeature(xercesc::XMLUni::fgXercesUseCachedGrammarInParse, true);
    // Keeps the parse from loading schemas that the document names in xsi:schemaLocation. The pair
    // with the foreign hint is expected to fail because of this.
    reader->setFeature(xercesc::XMLUni::fgXercesLoadSchema, false);
    reader->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
    XMLCh* ort = xercesc::XMLString::transcode(schema.c_str());
    // The last argument puts the grammar into the cache. Problems in the schema go to the same
    // counter, so a schema with errors gives false even if the document would pass.
    reader->loadGrammar(ort, xercesc::Grammar::SchemaGrammarType, true);
    xercesc::XMLString::release(&ort);
    // The source refers to the caller's bytes without copying them, so the document must live
    // until the parse is over. The size is passed along, so a NUL does not end the input.
    xercesc::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(dokument.data()), dokument.size(), "dokument");
    if (kodierung != nullptr) {
        XMLCh* name = xercesc::XMLString::transcode(kodierung);
        // An encoding set here takes precedence over what the parser would detect from the bytes.
        // The source keeps its own copy of the name, so the transcoded one can be released at
        // once.
        quelle.setEncoding(name);
        xercesc::XMLString::release(&name);
    }
    reader->parse(quelle);
    return zaehler.probleme == 0;
}

// One pair and what the peers say about it.
struct Paar {
    const char* name;
    std::string schema;
    std::string dokument;
    // The one verdict that wrapper, validator and peers are all held to. The initialiser lists in
    // paare() stop after schemaStelle; the two flags below keep their defaults there and are set
    // afterwards.
    bool gueltig;
    // Where a schema error stands: "<schema> in Zeile <n>"; empty for document errors.
    std::string schemaStelle;
    // The library decodes a text without declaration as ISO-8859-15: xmllint gets that
    // declaration, the bare parse that input encoding.
    bool ohneDeklaration = false;
    // The wrapper refuses what the platform lets pass (and xmllint with it): a NUL after the
    // root element, which is not well-formed XML (the JDK's verdict).
    bool nulNachWurzel = false;
};

// Builds the same pairs in the same order on every call. The test relies on that when it calls
// this a second time and matches the JDK's verdicts by index.
std::vector<Paar> paare() {
    // The pairs for this schema turn on a length of four characters, counted after decoding: four
    // umlauts and sharp s take 8 bytes in UTF-8 and pass, and one more character is refused. The
    // pair beyond U+FFFF has two characters, which make four UTF-16 units, so it passes by either
    // way of counting.
    const std::string textSchema = vergleich("text.xsd");
    const std::string kette = vergleich("kette/haupt.xsd");
    // An opening tag only; the pairs add content and closing tag. The number 12 is accepted and
    // the word zwoelf is refused.
    const std::string wert = "<Wert xmlns=\"urn:test:vergleich\">";
    std::vector<Paar> p = {
        {"gueltig", textSchema, utf8Deklaration(text("\303\244\303\266\303\274\303\237")), true, ""},
        {"zu lang", textSchema, utf8Deklaration(text("\303\244\303\266\303\274\303\237x")), false, ""},
        {"unbekanntes Element", textSchema, utf8Deklaration("<Anderes xmlns=\"urn:test:vergleich\"/>"), false, ""},
        {"nicht wohlgeformt", textSchema, utf8Deklaration(text("ab") + "<"), false, ""},
        {"undefinierter Typ", vergleich("undefinierter-typ.xsd"), utf8Deklaration(text("ab")), false,
         vergleich("undefinierter-typ.xsd") + " in Zeile 6"},
        {"falsche Facette", vergleich("falsche-facette.xsd"), utf8Deklaration(text("ab")), false,
         vergleich("falsche-facette.xsd") + " in Zeile 7"},
        {"fehlendes include", vergleich("fehlendes-include.xsd"), utf8Deklaration(text("ab")), false,
         vergleich("fehlendes-include.xsd") + " in Zeile 6"},
        {"eingebetteter Name ohne Datei", vergleich("eingebetteter-name.xsd"), utf8Deklaration(text("ab")), false,
         vergleich("eingebetteter-name.xsd") + " in Zeile 6"},
        {"Kette mit Koeder, falsch", kette, utf8Deklaration(wert + "zwoelf</Wert>"), false, ""},
        {"Kette mit Koeder, richtig", kette, utf8Deklaration(wert + "12</Wert>"), true, ""},
        {"import ohne Ort", vergleich("import-ohne-ort.xsd"), utf8Deklaration(text("beliebig lang")), true, ""},
        {"fremder Hinweis", textSchema,
         utf8Deklaration("<Frei xmlns=\"urn:test:frei\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                         "xsi:schemaLocation=\"urn:test:frei " +
                         vergleich("frei.xsd") + "\"/>"),
         false, ""},
        {"Latin-9 ohne Deklaration", textSchema, text("\344\366\374\337"), true, ""},
        {"Latin-9 ohne Deklaration, zu lang", textSchema, text("\344\366\374\337\244"), false, ""},
        {"UTF-8 mit BOM", textSchema, "\357\273\277" + utf8Deklaration(text("\303\244\303\266\303\274\303\237")), true,
         ""},
        {"UTF-8 mit BOM ohne Deklaration, zu lang", textSchema,
         "\357\273\277" + text("\303\244\303\266\303\274\303\237\342\202\254"), false, ""},
        {"UTF-16LE", textSchema, utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + text("\344\366\374\337"), false),
         true, ""},
        {"UTF-16BE, zu lang", textSchema, utf16(text("\344\366\374\337x"), true), false, ""},
        {"UTF-16LE mit NUL nach der Wurzel", textSchema, utf16(text("ab") + std::string(1, '\0'), false), false, ""},
        {"Zeichen ausserhalb Latin-9", textSchema, utf8Deklaration(text("\305\201\303\263d\305\272")), true, ""},
        {"Zeichen ausserhalb Latin-9, zu lang", textSchema, utf8Deklaration(text("\305\201\303\263d\305\272\305\201")),
         false, ""},
        {"Zeichenreferenzen ausserhalb Latin-9", textSchema,
         "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>" + text("&#x141;&#xF3;d&#x17A;"), true, ""},
        {"Zeichen jenseits U+FFFF", textSchema, utf8Deklaration(text("\360\237\230\200&#x1F600;")), true, ""},
        {"Latin-9 mit Deklaration", textSchema,
         "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n" + text("\344\366\374\244"), true, ""},
        {"Latin-9 mit Deklaration, zu lang", textSchema,
         "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n" + text("\344\366\374\244\275"), false, ""},
    };
    // The NUL is added as a string of length 1, because a literal converted to std::string would
    // end at it.
    Paar nul{"NUL nach der Wurzel", textSchema, utf8Deklaration(text("ab")) + std::string(1, '\0'), false, ""};
    nul.nulNachWurzel = true;
    p.push_back(nul);
    Paar nulUndMehr{"NUL und Markup nach der Wurzel", textSchema,
                    utf8Deklaration(text("ab")) + std::string(1, '\0') + "<Text/>", false, ""};
    nulUndMehr.nulNachWurzel = true;
    p.push_back(nulUndMehr);
    for (Paar& paar : p) {
        const std::string name = paar.name;
        // The flag hangs on the pair's name: the first 24 characters are compared, which takes in
        // the variant ending in "zu lang". Renaming such a pair changes how the peers are fed. The
        // pairs with a byte-order mark stay out, since the mark already settles their encoding.
        paar.ohneDeklaration = paar.ohneDeklaration || name.compare(0, 24, "Latin-9 ohne Deklaration") == 0;
        paar.nulNachWurzel = paar.nulNachWurzel || name == "UTF-16LE mit NUL nach der Wurzel";
    }
    return p;
}

class CheckXMLVergleichTest : public ::testing::Test {
protected:
    // CheckXML's code and message.
    int check(int art, const std::string& xml, const std::string& schema, std::string& meldung) {
        // Starts as null so that a call that hands back no message shows up in the result text.
        // c_str() ends at the first NUL, so a text holding one cannot be checked whole in mode 0.
        char* out = nullptr;
        const int code = CheckXML(art, xml.c_str(), schema.c_str(), &out);
        meldung = out != nullptr ? out : "<null>";
        // The caller owns the array. It is released with delete[] after the message has been
        // copied.
        delete[] out;
        return code;
    }
};

TEST_F(CheckXMLVergleichTest, EveryPairGetsThePeersVerdict) {
    const bool mitXmllint = vuko_test::peerInstalled("xmllint");
    const std::string verzeichnis = vuko_test::temporaryDirectory();
    std::vector<std::pair<std::string, std::string>> peerPaare;
    int nummer = 0;
    for (const Paar& paar : paare()) {
        SCOPED_TRACE(paar.name);
        // The number gives each pair a file of its own. The files must stay as written until the
        // JDK run after the loop reads them.
        const std::string datei = verzeichnis + "/paar" + std::to_string(++nummer) + ".xml";
        schreibe(datei, paar.dokument);
        const int erwartet = paar.gueltig ? GUELTIG : SCHEMAFEHLER;
        std::string meldung;

        // Mode 1: the file as it is.
        EXPECT_EQ(check(1, datei, paar.schema, meldung), erwartet) << meldung;
        if (!paar.gueltig) {
            // Document errors name the checked file, schema errors the schema file and its line.
            // The search for "Fehler: " also finds "Fataler Fehler: ", so fatal errors are covered
            // too.
            const std::string stelle = paar.schemaStelle.empty() ? datei + " in Zeile" : paar.schemaStelle;
            EXPECT_NE(meldung.find("Fehler: " + stelle), std::string::npos) << meldung;
        }
        // Mode 0: the same text, where a C string can hold it.
        if (paar.dokument.find('\0') == std::string::npos) {
            EXPECT_EQ(check(0, paar.dokument, paar.schema, meldung), erwartet) << meldung;
            if (!paar.gueltig) {
                // In mode 0 there is no path, and messages call the document XML-File instead.
                const std::string stelle = paar.schemaStelle.empty() ? "XML-File in Zeile" : paar.schemaStelle;
                EXPECT_NE(meldung.find("Fehler: " + stelle), std::string::npos) << meldung;
            }
        }
        // The validator itself.
        {
            // The second call names no schema and must still reach the same verdict, so it rests
            // on what the first call left in this validator. It gets the bytes as a std::string,
            // so the pairs with a NUL are included.
            VukoXmlValidator validator;
            EXPECT_EQ(validator.checkXML(datei, paar.schema) == 0, paar.gueltig) << validator._parser.getErrorLog();
            EXPECT_EQ(validator.checkXMLFromString(paar.dokument, "nochmal") == 0, paar.gueltig)
                << validator._parser.getErrorLog();
        }
        // The peers.
        const char* kodierung = paar.ohneDeklaration ? "ISO-8859-15" : nullptr;
        if (!paar.nulNachWurzel) {
            EXPECT_EQ(xercesGueltig(paar.schema, paar.dokument, kodierung), paar.gueltig);
        }
        std::string peerDatei = datei;
        if (paar.ohneDeklaration) {
            peerDatei = datei + ".deklariert.xml";
            // Without a declaration the peers would read the bytes as UTF-8, where E4 F6 is
            // malformed. The declaration goes in front of unchanged bytes, in a second file, so
            // that the wrapper's input stays as it was.
            schreibe(peerDatei, "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>" + paar.dokument);
        }
        if (mitXmllint && !paar.nulNachWurzel) {
            EXPECT_EQ(xmllintGueltig(paar.schema, peerDatei), paar.gueltig);
        }
        // Added for every pair without a condition, so that an index here is also the index in
        // paare().
        peerPaare.push_back(std::make_pair(paar.schema, peerDatei));
    }
    // The JDK agrees on every pair, the NUL after the root included.
    const std::vector<bool> jdk = jdkGueltig(peerPaare, verzeichnis);
    if (!jdk.empty()) {
        const std::vector<Paar> alle = paare();
        // Checked before the loop, because a shorter list of verdicts would be read past its end.
        ASSERT_EQ(jdk.size(), alle.size());
        for (std::size_t i = 0; i < alle.size(); ++i) {
            EXPECT_EQ(jdk[i], alle[i].gueltig) << alle[i].name;
        }
    }
}

// On POSIX systems a folder can be opened for reading and only the read itself fails, so opening
// alone does not tell a folder from a file. The code must be that of an unusable schema, not that
// of schema errors.
TEST_F(CheckXMLVergleichTest, ASchemaPathThatIsAFolderIsRefused) {
    const std::string ordner = vergleich("kette");
    std::string meldung;
    EXPECT_EQ(check(0, utf8Deklaration(text("ab")), ordner, meldung), 610001222);
    EXPECT_EQ(meldung, "Ausnahme beim Validieren: Schema '" + ordner +
                           "' konnte nicht geladen werden.\nEC(1000): Fehler: " + ordner + ": 'Schemadokument '" +
                           ordner + "' konnte nicht ge\303\266ffnet werden'");
    const std::string datei = vuko_test::temporaryDirectory() + "/ordner.xml";
    schreibe(datei, utf8Deklaration(text("ab")));
    // The document is readable and valid in form, so the refusal can come only from the schema
    // path.
    EXPECT_EQ(check(1, datei, ordner, meldung), 610001222);
    // A folder as the document is refused as unreadable.
    EXPECT_EQ(check(1, ordner, vergleich("text.xsd"), meldung), 610001222);
    EXPECT_EQ(meldung, "Ausnahme beim Validieren: " + ordner + " konnte nicht gelesen werden");
}

}  // namespace
