// Each named limit of the start tags just under and just over, in ISO-8859-15, UTF-8 and
// UTF-16, through the parsing entry points: the byte scan refuses ASCII-compatible documents,
// the parsers' own check everything else and the names, with the same text.

#include "platform/StartTagLimits.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/IcuText.h"
#include "support/TestPaths.h"
#include "vukoutil/VukoException.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/CheckXML.h"
#include "vukoxml/VukoXMLNutzdatenHeader.h"
#include "vukoxml/VukoXMLParser.h"
#include "vukoxml/VukoXMLReader.h"
#include "vukoxml/VukoXMLTransferheader.h"
#include "vukoxml/XPathEvaluator.h"
#include "vukoxml/XercesClient.h"

namespace {

using vuko::vukoxml::StartTagLimits;

// Taken from the parser's own constants, so the documents and expected texts below follow when a
// limit changes.
const std::size_t ATTRIBUTES = VukoXMLParser::MAX_ATTRIBUTES_PER_ELEMENT;
const std::size_t VALUE = VukoXMLParser::MAX_ATTRIBUTE_VALUE_BYTES;

// The body of a document (ASCII) that has n of what the limit counts.
struct Limit {
    std::string name;
    // The largest count still accepted: body(max) has to pass and body(max + 1) has to be refused.
    std::size_t max;
    std::string reason;
    // The argument is the exact count, with fixed parts such as the root's name or the prefix
    // "xmlns:" included in it, so that one step more passes only this limit.
    std::function<std::string(std::size_t)> body;
};

// Every body keeps "x" as the whole text of R, because the XPathEvaluator entry compares that
// text. The prefix case subtracts the six bytes of "xmlns:" from n, so n must not be below 6, or
// the unsigned difference wraps.
std::vector<Limit> limits() {
    return {
        {"Attribute", ATTRIBUTES, vuko::vukoxml::tooManyAttributesText(ATTRIBUTES),
         [](std::size_t n) {
             std::string xml = "<R";
             // The names are numbered because a repeated attribute name would make the document
             // ill-formed and hide the limit behind another error.
             for (std::size_t i = 0; i < n; ++i) xml += " a" + std::to_string(i) + "=\"v\"";
             return xml + ">x</R>";
         }},
        {"Wert", VALUE, vuko::vukoxml::valueTooLongText(VALUE),
         [](std::size_t n) { return "<R a=\"" + std::string(n, 'v') + "\">x</R>"; }},
        {"Name", StartTagLimits::MAX_NAME_BYTES,
         "Name laenger als " + std::to_string(StartTagLimits::MAX_NAME_BYTES) + " Bytes",
         [](std::size_t n) { return "<R>x<" + std::string(n, 'n') + "/></R>"; }},
        {"Namen", StartTagLimits::MAX_DISTINCT_NAMES,
         "mehr als " + std::to_string(StartTagLimits::MAX_DISTINCT_NAMES) + " verschiedene Namen in einem Dokument",
         [](std::size_t n) {
             std::string xml = "<R>x";
             // Starts at 1 because R is already one name: n = 3 gives R, e1 and e2.
             for (std::size_t i = 1; i < n; ++i) xml += "<e" + std::to_string(i) + "/>";
             return xml + "</R>";
         }},
        // A namespace declaration is an attribute named "xmlns:" and its prefix, also where no
        // name uses the prefix, and counts with the distinct names.
        {"Praefix", StartTagLimits::MAX_NAME_BYTES,
         "Name laenger als " + std::to_string(StartTagLimits::MAX_NAME_BYTES) + " Bytes",
         [](std::size_t n) { return "<R xmlns:" + std::string(n - 6, 'p') + "=\"urn:x\">x</R>"; }},
        {"Namensraeume", StartTagLimits::MAX_DISTINCT_NAMES,
         "mehr als " + std::to_string(StartTagLimits::MAX_DISTINCT_NAMES) + " verschiedene Namen in einem Dokument",
         [](std::size_t n) {
             // R, e and the declarations, 5,000 to an element
             std::string xml = "<R>x";
             // R and e are the first two names, so i starts at 2. The inner loop advances i for
             // both loops: n = 5003 puts p2 to p5001 on the first element and p5002 on the second.
             // Spreading them keeps the attribute limit from being reached first, as declarations
             // count as attributes too.
             for (std::size_t i = 2; i < n;) {
                 xml += "<e";
                 for (int k = 0; k < 5000 && i < n; ++k, ++i) xml += " xmlns:p" + std::to_string(i) + "=\"urn:x\"";
                 xml += "/>";
             }
             return xml + "</R>";
         }},
    };
}

// The document in an encoding: its declaration and body, in UTF-16 little-endian with its mark.
std::string encoded(const std::string& encoding, const std::string& body) {
    const std::string text = "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>" + body;
    if (encoding != "UTF-16") {
        return text;
    }
    // The byte order mark FF FE, written in octal.
    std::string wide = "\377\376";
    // A zero high byte after each character is right only for ASCII, which is why the bodies stay
    // ASCII: 'R' becomes 52 00.
    for (char c : text) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

std::string inFile(const std::string& xml) {
    const std::string path = vuko_test::temporaryDirectory() + "/limit.xml";
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before a caller opens it. Each call overwrites the same file, so the path serves one
    // document at a time.
    std::ofstream(path, std::ios::binary) << xml;
    return path;
}

// An entry point: whether it refused the document with the reason (its code and text).
struct Entry {
    // Also compared in the tests to skip an entry that cannot take an encoding, so a renamed entry
    // must be renamed there too.
    std::string name;
    std::function<bool(const std::string& xml, const std::string& reason)> refuses;
};

std::vector<Entry> entries() {
    // With art 0 the input is the document itself, with art 1 the path of a file.
    const auto checkXml = [](int art, const std::string& input, const std::string& reason) {
        char* text = nullptr;
        const int code =
            CheckXML(art, input.c_str(), vuko_test::fixturePath("parsing/validator_liste.xsd").c_str(), &text);
        // A std::string must not be built from a null pointer, and the copy has to be made before
        // the buffer is deleted.
        const std::string message = text != nullptr ? text : "";
        delete[] text;
        // Both must match. A failure with another code or text counts as not refused, so the case
        // just under a limit shows only that this limit was not the cause.
        return code == 610301200 && message.find(reason) != std::string::npos;
    };
    return {
        {"readFromString",
         [](const std::string& xml, const std::string& reason) {
             // Null at the start, so the deletes below are harmless when a refused document yields
             // no headers.
             VukoXMLTransferheader* th = nullptr;
             VukoXMLNutzdatenHeader* ndh = nullptr;
             const long code = VukoXMLReader::readFromString(xml, &th, &ndh);
             delete th;
             delete ndh;
             return code == 610301006 && VukoXMLReader::getLastErrors().find(reason) != std::string::npos;
         }},
        {"CheckXMLText",
         [checkXml](const std::string& xml, const std::string& reason) { return checkXml(0, xml, reason); }},
        {"CheckXMLFile",
         [checkXml](const std::string& xml, const std::string& reason) { return checkXml(1, inFile(xml), reason); }},
        {"VukoXMLParser",
         [](const std::string& xml, const std::string& reason) {
             VukoXMLParser parser;
             parser.setDocument(xml, "t");
             // Goes on until a step returns false, since the tag that passes the limit may come
             // late in the document.
             for (bool more = parser.parseFirst(); more;) more = parser.parseNext();
             return parser.getFatalErrors() == 1 && parser.getErrorLog().find(reason) != std::string::npos;
         }},
        {"XPathEvaluator",
         [](const std::string& xml, const std::string& reason) {
             // Records left by an earlier entry could hold the same reason and would be found
             // below.
             vuko::standin::clearLogRecords();
             vuko::vukoxml::XPathEvaluator evaluator(xml.data(), static_cast<unsigned long>(xml.size()));
             try {
                 // Without an exception the text of R decides: any result but "x" counts as
                 // refused, so the case just under a limit must also deliver the right value.
                 return evaluator.extrahiereXPath("/R") != "x";
             } catch (const vuko::exception::VukoException&) {
                 // The reason is looked for in the log records, not in the exception.
                 for (const auto& record : vuko::standin::logRecords()) {
                     if (record.text.find(reason) != std::string::npos) return true;
                 }
                 return false;
             }
         }},
    };
}

TEST(StartTagLimitsTest, EachLimitJustUnderAndJustOverInEveryEncodingAndEntry) {
    vuko::standin::resetLoggers();
    for (const Limit& limit : limits()) {
        for (const std::string encoding : {"ISO-8859-15", "UTF-8", "UTF-16"}) {
            const std::string under = encoded(encoding, limit.body(limit.max));
            // The same body with one more of the counted thing, so the limit alone separates the
            // two documents.
            const std::string over = encoded(encoding, limit.body(limit.max + 1));
            for (const Entry& entry : entries()) {
                SCOPED_TRACE(limit.name + " " + encoding + " " + entry.name);
                // Only the text entry is skipped: CheckXMLFile hands over a path, so zero bytes in
                // the file do not cut it short.
                if (encoding == "UTF-16" && entry.name == "CheckXMLText") {
                    continue;  // a text ends at its first NUL byte
                }
                EXPECT_FALSE(entry.refuses(under, limit.reason));
                EXPECT_TRUE(entry.refuses(over, limit.reason));
            }
        }
    }
}

// The byte scan does not read EBCDIC: there the parsers count a tag's namespace declarations
// with its attributes, as the scan does elsewhere.
TEST(StartTagLimitsTest, InEbcdicDeclarationsCountWithTheAttributes) {
    vuko::vukoxml::xerces::XercesClient client;
    vuko::standin::resetLoggers();
    UErrorCode status = U_ZERO_ERROR;
    UConverter* ebcdic = ucnv_open("ibm-37", &status);
    ASSERT_TRUE(U_SUCCESS(status));
    // ATTRIBUTES / 2 declarations come on top of the given attributes. Neither group passes the
    // limit alone, so a refusal shows that the two are added up.
    const auto document = [ebcdic](std::size_t attributes) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"IBM037\"?><R";
        for (std::size_t i = 0; i < ATTRIBUTES / 2; ++i) xml += " xmlns:p" + std::to_string(i) + "=\"urn:x\"";
        for (std::size_t i = 0; i < attributes; ++i) xml += " a" + std::to_string(i) + "=\"v\"";
        xml += ">x</R>";
        // Widening char by char is correct because the text is ASCII; the converter then turns it
        // into EBCDIC bytes.
        return vuko_test::icuEncoded(ebcdic, std::u16string(xml.begin(), xml.end()));
    };
    // Subtracting the half, not halving again, makes the sum exact for odd limits too: 5 would
    // give 2 + 3, and 2 + 4 just over.
    const std::string under = document(ATTRIBUTES - ATTRIBUTES / 2);
    const std::string over = document(ATTRIBUTES - ATTRIBUTES / 2 + 1);
    // The lambda holds this pointer, so both documents are built before the converter is closed.
    ucnv_close(ebcdic);
    for (const Entry& entry : entries()) {
        if (entry.name == "readFromString") {
            continue;  // refuses EBCDIC documents as a whole
        }
        SCOPED_TRACE(entry.name);
        EXPECT_FALSE(entry.refuses(under, vuko::vukoxml::tooManyAttributesText(ATTRIBUTES)));
        EXPECT_TRUE(entry.refuses(over, vuko::vukoxml::tooManyAttributesText(ATTRIBUTES)));
    }
}

// A name counts its UTF-8 bytes: two for U+00E4, three for U+20AC, four for a pair of
// surrogates; the distinct names count once each, and a new document starts the count again.
TEST(StartTagLimitsTest, NamesCountTheirUtf8BytesAndDistinctNamesOnce) {
    // Declared first and so destroyed last, after the Xerces vector below.
    vuko::vukoxml::xerces::XercesClient client;
    // The handler throws the reason as a string, which ends the check at once and lets the lambda
    // below return it; "" means accepted.
    StartTagLimits limits(3, 8, [](const std::string& reason) { throw reason; });
    // Empty, so that each call checks and counts the element name alone.
    xercesc::RefVectorOf<xercesc::XMLAttr> none(1);
    const auto check = [&](const std::u16string& name) {
        try {
            limits.check(name.c_str(), none, 0);
            return std::string();
        } catch (const std::string& reason) {
            return reason;
        }
    };
    // The number is written out here, so this test notices a changed limit, unlike those that
    // build the text from the constant.
    const std::string tooLong = "Name laenger als 50000 Bytes";
    struct Case {
        std::u16string name;
        std::string refusal;
    };
    const std::size_t max = StartTagLimits::MAX_NAME_BYTES;
    // With 50000 bytes, 25000 times U+00E4 fills the limit exactly; 16666 times U+20AC gives
    // 49998, so two more letters fit and a third does not. Counting UTF-16 units would accept all
    // the refused names but the plain one.
    const std::vector<Case> cases = {
        {std::u16string(max, u'n'), ""},
        {std::u16string(max + 1, u'n'), tooLong},
        {std::u16string(max / 2, u'\u00E4'), ""},
        {std::u16string(max / 2, u'\u00E4') + u"n", tooLong},
        {std::u16string(max / 3, u'\u20AC') + u"nn", ""},
        {std::u16string(max / 3, u'\u20AC') + u"nnn", tooLong},
    };
    // Built by appending, since the fill constructor repeats one unit and a pair needs two: 12500
    // pairs are 50000 bytes in 25000 units.
    std::u16string pairs;
    for (std::size_t i = 0; i < max / 4; ++i) pairs += u"\U0001F600";
    for (const Case& c : cases) {
        limits.reset();
        EXPECT_EQ(c.refusal, check(c.name)) << c.name.size();
    }
    limits.reset();
    EXPECT_EQ("", check(pairs));
    limits.reset();
    EXPECT_EQ(tooLong, check(pairs + u"n"));

    limits.reset();
    const std::string tooMany =
        "mehr als " + std::to_string(StartTagLimits::MAX_DISTINCT_NAMES) + " verschiedene Namen in einem Dokument";
    // Fills the count exactly to the limit. After that a known name still passes, a new one is
    // refused, and the same new one passes after reset().
    for (std::size_t i = 0; i < StartTagLimits::MAX_DISTINCT_NAMES; ++i) {
        const std::string number = std::to_string(i);
        ASSERT_EQ("", check(u"ea" + std::u16string(number.begin(), number.end())));
    }
    EXPECT_EQ("", check(u"ea0"));  // seen before
    EXPECT_EQ(tooMany, check(u"neu"));
    limits.reset();
    EXPECT_EQ("", check(u"neu"));
}

}  // namespace
