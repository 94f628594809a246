/*
 * Checks the XmlUtils helpers that work on strings: the base string check, character replacement,
 * manufacturer lookup, data supplier text and the conversion of paths to file URIs. Most tests
 * walk a table of inputs and expected results, with text given as single ISO-8859 bytes written in
 * octal. The manufacturer test also reads back what the security provider was asked, and the trace
 * test reads the log records. The last test goes furthest: it opens a real file through the
 * produced URI and then lets Xerces load a schema and a document the same way.
 */
#include "vukoxml/XmlUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>

#include "platform/StrX.h"
#include "support/TestPaths.h"
#include "vukobasis/DatenLieferant.h"
#include "vukobasis/SecurityProvider.h"
#include "vukobasis/standin/SecurityProvider.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/XercesClient.h"

namespace {

using vuko::logger::Level;
using vuko::logger::Logger;

// Loggers and security provider hold state outside the fixture, so they are reset before a test
// and again after it; otherwise manufacturer numbers or debug switches set here would reach later
// tests.
class XmlUtilsOtherTest : public ::testing::Test {
protected:
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetSecurityProvider();
    }
    void TearDown() override {
        vuko::standin::resetSecurityProvider();
        vuko::standin::resetLoggers();
    }
};

// --- checkBaseStringSType ------------------------------------------------------------------

TEST_F(XmlUtilsOtherTest, BaseStringLengthAndBlanks) {
    // The rows pin the length to 1 to 42 characters and refuse space, tab, line feed and carriage
    // return at either end, while a space inside passes.
    const std::vector<std::pair<std::string, bool>> table = {
        {"", false},
        {"a", true},
        {std::string(42, 'a'), true},
        {std::string(43, 'a'), false},
        {" a", false},
        {"a ", false},
        {"\ta", false},
        {"a\n", false},
        {"a\r", false},
        {"a b", true},
        {"M\374ller-L\374denscheidt Stra\337e 5", true},  // Müller-Lüdenscheidt, Straße
        {"\344\366\374\337", true},                       // äöüß
        {"\240a\240", true},                              // a no-break space at either end is no blank here
        {"Preis \244", false},                            // the euro sign
        {"100%", true},
        {"a/b (c), d; e: f?", true},
        {"{x}", true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE("'" + row.first + "'");
        EXPECT_EQ(XmlUtils::checkBaseStringSType(row.first), row.second);
    }
    EXPECT_TRUE(vuko::standin::logRecords().empty());
}

TEST_F(XmlUtilsOtherTest, BaseStringTableOfAllBytes) {
    // Everything below 0x20, 0x7F, 0x80-0x9F and these are refused; the rest is allowed.
    const std::string refused =
        std::string("$+<=>^|~`") + "\242\243\244\245\251\254\255\256\257\260\261\262\263\271\327\367";
    int allowed = 0;
    for (int value = 0; value < 256; ++value) {
        const char c = static_cast<char>(value);
        const bool expected =
            value >= 0x20 && value != 0x7F && !(value >= 0x80 && value <= 0x9F) && refused.find(c) == std::string::npos;
        SCOPED_TRACE(value);
        // The byte stands between two letters so that the rule on leading and trailing blanks
        // cannot interfere: 0x20 is allowed here although it is refused at an end.
        EXPECT_EQ(XmlUtils::checkBaseStringSType(std::string("x") + c + "x"), expected);
        allowed += expected ? 1 : 0;
    }
    // Guards the expectation itself: 256 bytes less 32 below 0x20, less 0x7F, less 32 from 0x80 to
    // 0x9F, less the 25 listed in refused, leaves 166.
    EXPECT_EQ(allowed, 166);
}

// --- replaceCharacters ------------------------------------------------------------------------

TEST_F(XmlUtilsOtherTest, ReplaceCharacters) {
    struct Row {
        std::string text;
        std::string set;
        std::string replacement;
        std::string result;
    };
    // Each character of the set is replaced on its own, by the whole replacement string. In the
    // sixth row the backslash and the slash each become " . ", giving "C: . x . y". A text shorter
    // than the set comes back unchanged even if it holds a listed character; one of equal length
    // is processed, as "abc" with set "abc" shows.
    const std::vector<Row> table = {
        {"1.234,56", ".,", "", "123456"},
        {".", ".,", "", "."},  // shorter than the set: unchanged
        {"-12", "-", "", "12"},
        {"a-b-c", "-", "--", "a--b--c"},  // the replacement is not replaced again
        {"a.b", ".", "..", "a..b"},
        {"C:\\x/y", "\\/", " . ", "C: . x . y"},
        {"", ".", "x", ""},
        {"abc", "", "x", "abc"},
        {"abc", "xyz", "-", "abc"},
        {"ab", "abc", "-", "ab"},  // shorter than the set
        {"abc", "abc", "", ""},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.text + " / " + row.set);
        EXPECT_EQ(XmlUtils::replaceCharacters(row.text, row.set, row.replacement), row.result);
    }
}

// --- Manufacturer and data supplier ---------------------------------------------------------

TEST_F(XmlUtilsOtherTest, FormProgramManufacturerIsAskedAsKindFour) {
    vuko::standin::setHerstellerNummern(SecurityProvider::HERSTELLER_FORMULARPROGRAMM, {74931});
    EXPECT_TRUE(XmlUtils::isMorvexFormular("74931"));
    EXPECT_EQ(vuko::standin::letzteHerstellerNummer(), 74931);
    EXPECT_EQ(vuko::standin::letzteHerstellerArt(), 4);
    EXPECT_FALSE(XmlUtils::isMorvexFormular("12345"));
    EXPECT_FALSE(XmlUtils::isMorvexFormular("keine Zahl"));
    // Text that is no number does not skip the lookup: the provider is asked with number 0, which
    // is why the count below is 3 and not 2.
    EXPECT_EQ(vuko::standin::letzteHerstellerNummer(), 0);
    EXPECT_EQ(vuko::standin::anzahlHerstellerAnfragen(), 3);
}

TEST_F(XmlUtilsOtherTest, DataSupplierText) {
    EXPECT_EQ(XmlUtils::getDatenlieferant(""), "Powered by VUkO");
    EXPECT_EQ(XmlUtils::getDatenlieferant("Irgendwer"), "Powered by VUkO");
}

TEST_F(XmlUtilsOtherTest, DataSupplierInSemicolonForm) {
    DatenLieferant lieferant(" Muster GmbH\t", "Hauptstra\337e 5\r\n", "\n12345 ",
                             "  Neustadt an der Weinstra\337e ");  // Hauptstraße, Weinstraße
    lieferant.setEmail(" info@muster.example ");
    lieferant.setTelefon("\t0123 456789");
    // The result has ten fields and therefore nine semicolons, whether or not a field is filled.
    // Blanks, tabs and line ends around a value are trimmed, but those inside stay. Empty fields
    // keep their place, so the postcode is the sixth field and the e-mail address the tenth.
    EXPECT_EQ(
        XmlUtils::formatiereDatenlieferantAlsXMLString(lieferant),
        "Muster GmbH;Hauptstra\337e 5;;;;12345;Neustadt an der Weinstra\337e;;0123 456789;info@muster.example");  // Hauptstraße,
                                                                                                                  // Weinstraße
    EXPECT_EQ(XmlUtils::formatiereDatenlieferantAlsXMLString(DatenLieferant()), ";;;;;;;;;");
    // Values made up of whitespace alone end up like unset ones.
    EXPECT_EQ(XmlUtils::formatiereDatenlieferantAlsXMLString(DatenLieferant(" \t", "\r\n", "", " ")), ";;;;;;;;;");
}

// --- convertPathtoURI ---------------------------------------------------------------------------

TEST_F(XmlUtilsOtherTest, PathsBecomeFileUris) {
    const std::vector<std::pair<std::string, std::string>> table = {
        {"/tmp/a.xml", "file:////tmp/a.xml"},
        {"a.xml", "file:///a.xml"},
        {"/tmp/a b.xml", "file:////tmp/a%20b.xml"},
        // ISO-8859-1 input, UTF-8 in the URI, unescaped: Xerces opens the characters, not
        // their escapes.
        {"/tmp/M\374ller.xml", "file:////tmp/M\303\274ller.xml"},                          // Müller
        {"/tmp/Gr\374\337e \244.xml", "file:////tmp/Gr\303\274\303\237e%20\302\244.xml"},  // Grüße, €
        {"/tmp/100%.xml", "file:////tmp/100%25.xml"},
        {"/tmp/a#b?c.xml", "file:////tmp/a%23b%3Fc.xml"},
        {"/tmp/[x]{y}.xml", "file:////tmp/%5Bx%5D%7By%7D.xml"},
        {"C:\\Daten\\a.xml", "file:///C:%5CDaten%5Ca.xml"},
        {"/tmp/a-b_c.d~e!$&'()*+,;=:@.xml", "file:////tmp/a-b_c.d~e!$&'()*+,;=:@.xml"},
        {"", "file:///"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.first);
        EXPECT_EQ(XmlUtils::convertPathtoURI(row.first), row.second);
    }
    EXPECT_TRUE(vuko::standin::logRecordsOf("vuko.xml.util.xmlutils").empty());
}

TEST_F(XmlUtilsOtherTest, PathUriTraces) {
    // Debug is switched on for this logger alone. The first traced message already shows the
    // prefixed but still unescaped URI.
    vuko::standin::setDebugEnabled(*Logger::getInstance("vuko.xml.util.xmlutils"), true);
    XmlUtils::convertPathtoURI("/tmp/a b.xml");
    std::vector<std::string> texts;
    for (const auto& record : vuko::standin::logRecordsOf("vuko.xml.util.xmlutils")) {
        texts.push_back(record.text);
    }
    EXPECT_EQ(texts,
              (std::vector<std::string>{"enter XmlUtils::convertPathtoURI", "Convert Input(file:////tmp/a b.xml)",
                                        "Create URI", "Get output", "Convert output",
                                        "Ergebnis: file:////tmp/a%20b.xml", "leave XmlUtils::convertPathtoURI"}));
}

// Undoes the percent-encoding of a file URI's path, as RFC 3986 reads it.
std::string decodedPath(const std::string& uri) {
    std::string path = uri.substr(std::string("file://").size());
    std::string decoded;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // The bound i + 2 < size admits an escape that ends the string; a percent sign with fewer
        // than two characters after it is copied as it is.
        if (path[i] == '%' && i + 2 < path.size()) {
            decoded.push_back(static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            decoded.push_back(path[i]);
        }
    }
    return decoded;
}

TEST_F(XmlUtilsOtherTest, UriOfAPathWithBlankAndUmlautNamesTheFile) {
    // On disk the directory name is UTF-8; the caller hands the path in ISO-8859-1.
    const std::string base = vuko_test::temporaryDirectory();
    const std::string onDisk = base + "/Mein Ordner \303\244";
    std::filesystem::create_directories(onDisk);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read below.
    std::ofstream(onDisk + "/daten.xml") << "<A>gefunden</A>";
    const std::string uri = XmlUtils::convertPathtoURI(base + "/Mein Ordner \344/daten.xml");  // ä
    EXPECT_EQ(uri, "file:///" + base + "/Mein%20Ordner%20\303\244/daten.xml");
    std::ifstream file(decodedPath(uri));
    ASSERT_TRUE(file.good()) << decodedPath(uri);
    std::stringstream content;
    content << file.rdbuf();
    EXPECT_EQ(content.str(), "<A>gefunden</A>");

    // Xerces itself loads a schema and a document through such URIs.
    std::ofstream(onDisk + "/schema.xsd")
        << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"A\" type=\"xs:string\"/>"
           "</xs:schema>";
    const std::string schemaUri = XmlUtils::convertPathtoURI(base + "/Mein Ordner \344/schema.xsd");  // ä
    // Xerces needs its platform initialised before a parser is built, so the client comes first;
    // being destroyed in reverse order, it also outlives the parser.
    vuko::vukoxml::xerces::XercesClient client;
    xercesc::XercesDOMParser parser;
    parser.setLoadExternalDTD(false);
    parser.setDoNamespaces(true);
    parser.setDoSchema(true);
    parser.setValidationScheme(xercesc::XercesDOMParser::Val_Always);
    XMLCh* schemaText = nullptr;
    transcodeToXMLCh(&schemaText, schemaUri);
    // The holder frees the array at the end of the test, while the raw pointer stays usable for
    // the call below.
    std::unique_ptr<XMLCh[]> schemaHolder(schemaText);
    // The last argument puts the grammar into the parser's cache. The document names no schema
    // itself, so validation depends on this cached grammar and on the switch that follows.
    ASSERT_NE(parser.loadGrammar(schemaText, xercesc::Grammar::SchemaGrammarType, true), nullptr) << schemaUri;
    parser.useCachedGrammarInParse(true);
    XMLCh* documentText = nullptr;
    transcodeToXMLCh(&documentText, uri);
    std::unique_ptr<XMLCh[]> documentHolder(documentText);
    parser.parse(documentText);
    // Validation is always on, so zero errors means that the document was opened and that element
    // A was found in the cached schema.
    ASSERT_EQ(parser.getErrorCount(), 0u) << uri;
    ASSERT_NE(parser.getDocument(), nullptr);
    EXPECT_EQ(std::u16string(parser.getDocument()->getDocumentElement()->getTextContent()), u"gefunden");
}

}  // namespace
