/*
 * Checks the choice between two Xerces scanners, and that the cheaper choice loses nothing. A
 * table pins what wellFormedScanSuffices answers for single documents. Then walk runs one document
 * through a named scanner while a Recorder turns each event into text, so that two scanners can be
 * compared as strings, over the fixtures and over randomly damaged copies of them. The last tests
 * go through VukoXMLParser itself and read its error log, for the cases where the scanners alone
 * do not settle the refusal.
 */
#include "parsing/ScannerChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLPScanToken.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "support/TestPaths.h"
#include "tests/parsing/ParserTestSupport.h"
#include "vukoxml/VukoXMLParser.h"
#include "vukoxml/XercesClient.h"

using vuko::vukoxml::parser::wellFormedScanSuffices;

namespace {

bool suffices(const std::string& xml) { return wellFormedScanSuffices(xml.data(), xml.size()); }

// True means the well-formedness scanner may read the document, false sends it to the full one.
// The answer may err only towards false: "<!x" inside a CDATA section is mere text, yet it counts
// as a markup declaration here.
TEST(ScannerChoiceTest, TheFullScannerReadsWhatOnlyItReportsAlike) {
    struct Row {
        const char* what;
        std::string xml;
        bool expected;
    };
    // Rows with NUL bytes give their length explicitly, since a std::string built from the bare
    // literal would end at the first NUL.
    const std::vector<Row> rows = {
        {"plain", "<?xml version=\"1.0\"?><a x=\"1\">t!</a>", true},
        {"no declaration", "<a/>", true},
        {"comment", "<a><!-- c --></a>", true},
        {"CDATA section", "<a><![CDATA[x < y]]></a>", true},
        {"markup declaration inside a CDATA section", "<a><![CDATA[<!x]]></a>", false},
        {"DOCTYPE", "<?xml version=\"1.0\"?>\n<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", false},
        {"DOCTYPE after a comment", "<!-- c --><!DOCTYPE a><a/>", false},
        {"misspelt DOCTYPE", "<!doctype a><a/>", false},
        {"malformed comment", "<a><!-x--></a>", false},
        {"malformed CDATA", "<a><![CDATA x]]></a>", false},
        {"markup declaration cut at the end", "<a/><!", false},
        {"comment start cut at the end", "<a/><!-", false},
        {"byte-order mark of UTF-8", "\357\273\277<a/>", true},
        {"byte-order mark of UTF-16", std::string("\377\376<\0a\0/\0>\0", 10), false},
        {"UTF-16 without a mark", std::string("<\0?\0x\0m\0l\0", 10), false},
        {"EBCDIC", "\x4C\x6F\247\224\223", false},
        {"NUL byte", std::string("<a>\0</a>", 8), false},
        {"empty", "", true},
        {"declared ISO-8859-15", "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a/>", true},
        {"declared utf-8 in single quotes", "<?xml version='1.0' encoding = 'utf-8' ?><a/>", true},
        {"declared windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a/>", true},
        {"declared UTF-7", "<?xml version=\"1.0\" encoding=\"UTF-7\"?>+ADw-a/+AD4-", false},
        {"declared EBCDIC after an ASCII start", "<?xml version=\"1.0\" encoding=\"IBM037\"?>\x4C\x81\x61\x6E", false},
        {"declared name not known", "<?xml version=\"1.0\" encoding=\"KLINGONISCH\"?><a/>", false},
        {"declaration without an end", "<?xml version=\"1.0\" encoding=\"UTF-8\"", false},
        {"declaration without an encoding", "<?xml version=\"1.0\"?><a/>", true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.expected, suffices(row.xml)) << row.what;
    }
}

// Every event and report of one parse as text, so that two parses compare as strings.
class Recorder : public xercesc::DefaultHandler {
public:
    std::string trace;

    // The locator belongs to the scanner and is good only while events are being delivered, so
    // place() must not be called once the parse is over.
    void setDocumentLocator(const xercesc::Locator* const at) override { locator = at; }
    // The element "<a x="1">" at the start of a document is recorded as "<|a|a
    // |x|x=1/CDATA>@1:10": namespace, local name and qualified name, then the attributes with
    // their type, then the place just after the tag.
    void startElement(const XMLCh* const uri, const XMLCh* const local, const XMLCh* const qname,
                      const xercesc::Attributes& attrs) override {
        trace += "<" + text(uri) + "|" + text(local) + "|" + text(qname);
        for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
            trace += " " + text(attrs.getURI(i)) + "|" + text(attrs.getLocalName(i)) + "|" + text(attrs.getQName(i)) +
                     "=" + text(attrs.getValue(i)) + "/" + text(attrs.getType(i));
        }
        trace += ">" + place();
    }
    void endElement(const XMLCh* const uri, const XMLCh* const local, const XMLCh* const qname) override {
        trace += "</" + text(uri) + "|" + text(local) + "|" + text(qname) + ">" + place();
    }
    // The characters come with a length and need not be terminated, while text() stops at a NUL,
    // hence the copy. Each call writes its own "T(...)", so equal traces also mean that the text
    // was delivered in the same pieces.
    void characters(const XMLCh* const chars, const XMLSize_t length) override {
        trace += "T(" + text(std::u16string(chars, length).c_str()) + ")";
    }
    void ignorableWhitespace(const XMLCh* const, const XMLSize_t length) override {
        trace += "W" + std::to_string(length);
    }
    void processingInstruction(const XMLCh* const target, const XMLCh* const data) override {
        trace += "?" + text(target) + " " + text(data);
    }
    void startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) override {
        trace += "+" + text(prefix) + "=" + text(uri);
    }
    void endPrefixMapping(const XMLCh* const prefix) override { trace += "-" + text(prefix); }
    // The three reports are recorded and do not throw. The fatalError of DefaultHandler would
    // throw, and the trace would then show "[thrown]" in place of the message and its position.
    void warning(const xercesc::SAXParseException& e) override { report("W", e); }
    void error(const xercesc::SAXParseException& e) override { report("E", e); }
    void fatalError(const xercesc::SAXParseException& e) override { report("F", e); }

private:
    const xercesc::Locator* locator = nullptr;

    // Null gives an empty string. Units from 0x80 up become numbers, such as "&#228;" for 228, so
    // traces stay plain ASCII in failure messages; a surrogate pair gives two such numbers.
    static std::string text(const XMLCh* s) {
        std::string out;
        for (; s != nullptr && *s != 0; ++s) {
            out += *s < 0x80 ? std::string(1, static_cast<char>(*s)) : "&#" + std::to_string(*s) + ";";
        }
        return out;
    }
    std::string place() const {
        return locator == nullptr
                   ? std::string()
                   : "@" + std::to_string(locator->getLineNumber()) + ":" + std::to_string(locator->getColumnNumber());
    }
    // A report reads "[F 1:12 message]", with the kind, line and column first. outcome() looks for
    // the bracket, and the reserved-namespace test below takes the parts out by position, so the
    // layout must stay as it is.
    void report(const char* kind, const xercesc::SAXParseException& e) {
        trace += std::string("[") + kind + " " + std::to_string(e.getLineNumber()) + ":" +
                 std::to_string(e.getColumnNumber()) + " " + text(e.getMessage()) + "]";
    }
};

// A walk over the document as the library's non-validating parser makes it, with the named scanner.
std::string walk(const std::string& xml, const XMLCh* scanner) {
    Recorder recorder;
    xercesc::SecurityManager security;
    security.setEntityExpansionLimit(1000);
    // The reader keeps plain pointers to the recorder and the security manager. Both are declared
    // before it and are therefore destroyed after it.
    std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
    reader->setContentHandler(&recorder);
    reader->setErrorHandler(&recorder);
    // Validation together with the dynamic feature validates only documents that bring a grammar.
    // With validation alone, a document without a DOCTYPE would be reported for its undeclared
    // elements.
    reader->setFeature(xercesc::XMLUni::fgSAX2CoreValidation, true);
    reader->setFeature(xercesc::XMLUni::fgXercesDynamic, true);
    reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, true);
    reader->setFeature(xercesc::XMLUni::fgXercesSchema, false);
    reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpacePrefixes, false);
    reader->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
    reader->setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
    reader->setFeature(xercesc::XMLUni::fgXercesLoadSchema, false);
    reader->setProperty(xercesc::XMLUni::fgXercesSecurityManager, &security);
    reader->setProperty(xercesc::XMLUni::fgXercesScannerName, const_cast<XMLCh*>(scanner));
    // The input source refers to the bytes of xml without copying them, so the string must stay
    // unchanged until the loop below has ended.
    xercesc::MemBufInputSource input(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), "doc");
    xercesc::XMLPScanToken token;
    try {
        // The body is empty because the handlers do the work during each step. The token ties
        // every parseNext to the parseFirst before it, and the loop ends at the end of the
        // document or after a fatal error.
        for (bool more = reader->parseFirst(input, token); more; more = reader->parseNext(token)) {
        }
    } catch (const xercesc::SAXException&) {
        // The mark starts with a bracket like a report does, so outcome() counts a thrown
        // exception as a refusal too.
        recorder.trace += "[thrown]";
    } catch (const xercesc::XMLException&) {
        recorder.trace += "[thrown]";
    }
    return recorder.trace;
}

// Every checked-in XML fixture, and random faults made in some of them.
std::vector<std::pair<std::string, std::string>> corpus() {
    std::vector<std::pair<std::string, std::string>> documents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(vuko_test::fixturePath(""))) {
        if (entry.is_regular_file() && entry.path().extension() == ".xml") {
            const std::string relative = std::filesystem::relative(entry.path(), vuko_test::fixturePath("")).string();
            documents.emplace_back(relative, vuko_test::readFixture(relative));
        }
    }
    // Directory iteration has no fixed order. All edits draw from one random sequence, so without
    // sorting the same seed would damage the documents differently from machine to machine.
    std::sort(documents.begin(), documents.end());
    // Some pieces do harm only in combination: with p and q both bound to "u", the attributes p:x
    // and q:x are the same one twice, which shows only once the prefixes are resolved.
    static const char* const pieces[] = {"<",
                                         ">",
                                         "&",
                                         "\"",
                                         "'",
                                         "=",
                                         ":",
                                         "/",
                                         "<x:a>",
                                         "xmlns:x=\"u\"",
                                         " a=\"1\"",
                                         "&#0;",
                                         "&#x41;",
                                         "&amp;",
                                         "&e;",
                                         "]]>",
                                         "<?p d?>",
                                         "<!-- c -->",
                                         "\n",
                                         "\r\n",
                                         "\t",
                                         "\304",
                                         "\303\244",
                                         "xml:lang=\"de\"",
                                         " xmlns=\"\"",
                                         " xmlns:y=\"\"",
                                         "</a>",
                                         "<a/>",
                                         " b=\"2\" b=\"3\"",
                                         " xmlns:p=\"u\"",
                                         " xmlns:q=\"u\"",
                                         " p:x=\"1\"",
                                         " q:x=\"2\"",
                                         "<p:a>",
                                         "</p:a>",
                                         " xml:a=\"1\"",
                                         " xmlns:xml=\"u\"",
                                         " xmlns:xmlns=\"u\"",
                                         "<xmlns:a/>",
                                         " x=\"&lt;\"",
                                         " x=\"a\tb\"",
                                         "<?xml version=\"1.0\"?>",
                                         "<xml:a>",
                                         "</xml:a>",
                                         " xmlns:xml=\"http://www.w3.org/XML/1998/namespace\"",
                                         " xmlns=\"http://www.w3.org/2000/xmlns/\"",
                                         " xmlns:p=\"http://www.w3.org/2000/xmlns/\"",
                                         "&#xD800;",
                                         "&#1;",
                                         "<a:b:c>",
                                         " a:b:c=\"1\"",
                                         "<:a>",
                                         " :a=\"1\"",
                                         "\357\277\276",
                                         "\364\220\200\200",
                                         "\300\200",
                                         "]]",
                                         "<?xml-stylesheet x?>",
                                         "<?XML x?>",
                                         " standalone=\"yes\"",
                                         " xmlns:p=\"http://www.w3.org/XML/1998/namespace\"",
                                         " xmlns:x=\"http&#58;//www.w3.org/2000/xmlns/\""};
    std::mt19937 random(20270105);
    // SCANNER_ROUNDS sets the number of damaged copies per fixture for longer or shorter runs. A
    // value that does not start with a number gives 0, which leaves just the fixtures.
    static const int ROUNDS = std::getenv("SCANNER_ROUNDS") ? std::atoi(std::getenv("SCANNER_ROUNDS")) : 40;
    // Counted before the loop because the loop appends to the same vector; otherwise damaged
    // copies would be damaged again and the loop would feed itself.
    const std::size_t fixtures = documents.size();
    for (std::size_t d = 0; d < fixtures; ++d) {
        // These are copies, not references, since emplace_back below may reallocate the vector and
        // move its strings.
        const std::string base = documents[d].second;
        const std::string name = documents[d].first;
        // An empty base has no position to edit. Fixtures meant for the full scanner are left out
        // as starting points, though an edit can still turn a copy into such a document.
        if (base.empty() || !suffices(base)) continue;
        for (int round = 0; round < ROUNDS; ++round) {
            std::string xml = base;
            const int edits = 1 + static_cast<int>(random() % 3);
            // An edit can leave nothing, as when the text is cut at position 0, and the next
            // position would then be taken modulo zero.
            for (int e = 0; e < edits && !xml.empty(); ++e) {
                const std::size_t at = random() % xml.size();
                switch (random() % 3) {
                    // The position is below the size, so a piece lands before some existing byte
                    // and never after the last one. An erase that reaches past the end is clipped
                    // by std::string.
                    case 0: xml.insert(at, pieces[random() % (sizeof pieces / sizeof *pieces)]); break;
                    case 1: xml.erase(at, 1 + random() % 4); break;
                    default: xml.resize(at); break;
                }
            }
            documents.emplace_back(name + " #" + std::to_string(round), xml);
        }
    }
    return documents;
}

// How an element in the namespace of namespace declarations starts in a trace.
const char* const XMLNS_ELEMENT = "<http://www.w3.org/2000/xmlns/|";

// A prefix's binding to the namespace of namespace declarations or of the xml prefix in a trace.
const std::regex RESERVED_BINDING(
    "\\+([^=<>|]+)=(http://www\\.w3\\.org/2000/xmlns/|http://www\\.w3\\.org/XML/1998/namespace)");

// What a walk's trace shows up to its first report of an error, and whether it has one.
struct Outcome {
    std::string events;
    bool failed;
    bool operator==(const Outcome& other) const { return events == other.events && failed == other.failed; }
};

// The trace "<|a|a>@1:4[F 1:9 ...]" gives the events "<|a|a>@1:4" and failed set. Message and
// position of the report are dropped, because the two scanners may name different faults of one
// tag. With no bracket, substr up to npos keeps the whole trace.
Outcome outcome(const std::string& trace) {
    const std::size_t report = trace.find("[");
    return Outcome{trace.substr(0, report), report != std::string::npos};
}

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << o.events << (o.failed ? " [refused]" : "");
}

// Where the choice falls on the well-formedness scanner, both of the platform's scanners give the
// same events at the same places and refuse the same documents there. A start tag with more than
// one fault may get another of them named, or the same at another column: the well-formedness
// scanner judges its attributes as it meets them (the table below shows such tags).
TEST(ScannerChoiceTest, WhereTheChoiceFallsOnTheWellFormednessScannerBothScannersReadAlike) {
    vuko::vukoxml::xerces::XercesClient platform;
    std::size_t compared = 0;
    for (const auto& document : corpus()) {
        // Asked again for every document, since the random edits may have changed the answer that
        // held for the fixture.
        if (!suffices(document.second)) continue;
        ++compared;
        const std::string full = walk(document.second, xercesc::XMLUni::fgIGXMLScanner);
        const std::string wellFormed = walk(document.second, xercesc::XMLUni::fgWFXMLScanner);
        const Outcome a = outcome(full);
        const Outcome b = outcome(wellFormed);
        std::smatch binding;
        // The exception is kept narrow: the full scanner must have failed, its events must open
        // the other trace, and the first reserved binding must stand exactly where it stopped. For
        // a root that binds p to a reserved namespace, the full scanner has no events and the
        // binding is at position 0. The prefix xml is left out because it may be bound to its own
        // namespace.
        if (!(a == b) && std::regex_search(b.events, binding, RESERVED_BINDING) && binding[1] != "xml" && a.failed &&
            b.events.compare(0, a.events.size(), a.events) == 0 &&
            static_cast<std::size_t>(binding.position(0)) == a.events.size()) {
            // A prefix bound to a reserved namespace: the full scanner refuses it where it is
            // declared, the well-formedness scanner passes it on (the parser's handler refuses it).
            continue;
        }
        if (a.events.find(XMLNS_ELEMENT) != std::string::npos && !(a == b)) {
            // An element with the prefix "xmlns" is not namespace-well-formed: only the
            // well-formedness scanner refuses it, where it stands.
            EXPECT_TRUE(b.failed) << document.first;
            // The shorter trace must be the beginning of the longer one and end right where the
            // xmlns element starts. For "<xmlns:a/>" alone it is empty and that position is 0.
            EXPECT_EQ(0u, a.events.find(b.events)) << document.first;
            EXPECT_EQ(a.events.find(XMLNS_ELEMENT), b.events.size()) << document.first;
            continue;
        }
        EXPECT_EQ(a, b) << document.first;
        if (!a.failed) {
            EXPECT_EQ(full, wellFormed) << document.first;
        }
    }
    // Keeps the test from passing on next to nothing, for instance if no fixtures were found or
    // the choice had turned to the full scanner for nearly everything.
    EXPECT_GT(compared, 1000u);
}

TEST(ScannerChoiceTest, WhereTheScannersDiffer) {
    struct Row {
        const char* xml;
        const char* full;
        const char* wellFormed;
    };
    // In the first row the well-formedness scanner stops at column 12, just after the second "b=",
    // while the full scanner reads the whole tag before it looks for duplicates and so meets the
    // missing equal sign at column 17 first. In the third row nothing else is wrong, and it names
    // the duplicate at column 17, after the tag's end.
    const std::vector<Row> rows = {
        {"<a b=\"1\" b=\"2\" c/>", "[F 1:17 equal sign expected]",
         "[F 1:12 attribute 'b' is already specified for element 'a']"},
        {"<a b=\"1\" xmlns:y=\"\" c/>", "[F 1:22 equal sign expected]",
         "[F 1:20 invalid namespace value in prefix-namespace mapping 'xmlns:y']"},
        {"<a b=\"1\" b=\"2\"/>", "[F 1:17 attribute 'b' is already specified for element 'a']",
         "[F 1:12 attribute 'b' is already specified for element 'a']"},
        // An element with the prefix "xmlns" is refused by the well-formedness scanner only.
        {"<xmlns:a/>", "<http://www.w3.org/2000/xmlns/|a|xmlns:a>@1:11</http://www.w3.org/2000/xmlns/|a|xmlns:a>@1:11",
         "[F 1:9 element 'xmlns:a' cannot have 'xmlns' as its prefix]"},
    };
    vuko::vukoxml::xerces::XercesClient platform;
    for (const Row& row : rows) {
        // Whole traces are compared here, not outcomes, so the message texts of Xerces and the
        // columns are part of what is pinned.
        EXPECT_EQ(row.full, walk(row.xml, xercesc::XMLUni::fgIGXMLScanner)) << row.xml;
        EXPECT_EQ(row.wellFormed, walk(row.xml, xercesc::XMLUni::fgWFXMLScanner)) << row.xml;
    }
}

// A DOCTYPE written in other bytes than ASCII ones is refused as one written in them.
TEST(ScannerChoiceTest, ADoctypeInAnEncodingThatHidesItsMarkupIsRefused) {
    vuko::vukoxml::xerces::XercesClient platform;
    // <!DOCTYPE a [<!ENTITY e "x">]> <a>&e;</a>
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-7\"?>\n+ADw-+ACE-DOCTYPE a +AFs-+ADw-+ACE-ENTITY e +ACI-x+ACI-+AD4-+AF0-+AD4-\n"
        "+ADw-a+AD4-+ACY-e;+ADw-/a+AD4-";
    VukoXMLParser parser;
    // The bytes hold no "<!" at all, so a search for markup declarations cannot notice the
    // DOCTYPE. The declared encoding name is what rules out the well-formedness scanner, and the
    // refusal has to come after decoding.
    parser.setDocument(xml, "t.xml");
    vuko_test::walkAll(parser);
    EXPECT_NE(std::string::npos, parser.getErrorLog().find(VukoXMLParser::DOCTYPE_REFUSED)) << parser.getErrorLog();
}

// A parser whose document goes to the well-formedness scanner refuses a prefix bound to a
// reserved namespace with the full scanner's text and place, and takes the bindings allowed.
TEST(ScannerChoiceTest, AReservedNamespaceBoundToAPrefixIsRefusedAsTheFullScannerRefusesIt) {
    vuko::vukoxml::xerces::XercesClient platform;
    const std::vector<std::string> refused = {
        "<a xmlns:p=\"http://www.w3.org/2000/xmlns/\"/>",
        "<a><b xmlns:p=\"http&#58;//www.w3.org/2000/xmlns/\" x=\"1\">t</b></a>",
        "<a xmlns:p=\"http://www.w3.org/XML/1998/namespace\"/>",
        "<?xml version=\"1.0\"?>\n<a>\n  <p:b xmlns:p=\"http://www.w3.org/XML/1998/namespace\"/></a>",
    };
    for (const std::string& xml : refused) {
        SCOPED_TRACE(xml);
        // If the choice fell on the full scanner, that scanner would refuse the binding by itself
        // and the comparison would say nothing about the parser's own handler.
        ASSERT_TRUE(suffices(xml));
        // "[F line:column message]" of the full scanner.
        const std::string full = walk(xml, xercesc::XMLUni::fgIGXMLScanner);
        const std::size_t report = full.find("[F ");
        ASSERT_NE(std::string::npos, report);
        const std::size_t colon = full.find(':', report);
        const std::size_t blank = full.find(' ', colon);
        // From "[F 1:5 abc]" this takes line "1", column "5" and the message "abc": the size is 11
        // and the blank is at 6, so 11 - 6 - 2 = 3 characters leave out the closing bracket. It
        // relies on the report being the last thing in the trace. The colon is searched from the
        // report onwards because places such as "@1:4" may come before it.
        const std::string expected =
            "EC(1000): Fataler Fehler: t.xml in Zeile " + full.substr(report + 3, colon - report - 3) + " in Spalte " +
            full.substr(colon + 1, blank - colon - 1) + ": '" + full.substr(blank + 1, full.size() - blank - 2) + "'\n";
        VukoXMLParser parser;
        parser.setDocument(xml, "t.xml");
        vuko_test::walkAll(parser);
        EXPECT_EQ(expected, parser.getErrorLog());
        // The refusal must end the document; a second fatal report for the same binding would fail
        // here.
        EXPECT_EQ(1, parser.getFatalErrors());
    }
    VukoXMLParser parser;
    // Binding xml to its own namespace is legal, as is any ordinary prefix beside it, so the
    // refusal must look at the prefix as well as the namespace.
    parser.setDocument("<xml:a xmlns:xml=\"http://www.w3.org/XML/1998/namespace\" xmlns:p=\"urn:p\"/>", "t.xml");
    vuko_test::walkAll(parser);
    EXPECT_EQ("", parser.getErrorLog());
}

}  // namespace
