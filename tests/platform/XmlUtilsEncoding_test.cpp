/*
 * Pins down how XmlUtils finds, checks and changes the encoding named in an XML declaration, in
 * strings and in files. The string tests go from finding the declaration, through matching its
 * name against a pattern, to converting the text and rewriting the name. The file tests write and
 * read whole documents and compare raw bytes. A failure can show as a false result, as a
 * VukoException with code and text, or as a record in the log, and the tests fix which of these
 * applies. The log outlives a single test, so the fixture resets it before each one.
 */
#include "vukoxml/XmlUtils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TestPaths.h"
#include "support/Peer.h"
#include "vukoutil/FileUtils.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoException.h"

using vuko::logger::Level;
using vuko::logger::Logger;
using vuko::logger::LogRecord;

namespace {

const char* const XMLUTILS_CATEGORY = "vuko.xml.util.xmlutils";
// The anchors make the whole name count: without the final $, ISO-8859-15 followed by a blank
// would pass. The expected messages repeat this pattern word for word, so a change here has to be
// made there too.
const char* const LATIN9_PATTERN = "^[Ii][Ss][Oo]-8859-15$";

// Copies the records whose level is exactly the given one and keeps the order in which
// logRecordsOf returns them, which the check of the last error record relies on.
std::vector<LogRecord> recordsAt(Level level) {
    std::vector<LogRecord> result;
    for (const LogRecord& record : vuko::standin::logRecordsOf(XMLUTILS_CATEGORY)) {
        if (record.level == level) result.push_back(record);
    }
    return result;
}

// Binary mode keeps the bytes as they are on disk, which the byte comparisons need. A file that
// cannot be opened reads as an empty string, with no error of its own.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class XmlUtilsEncodingTest : public ::testing::Test {
protected:
    // Records left by an earlier test would spoil the exact counts of error records below.
    void SetUp() override { vuko::standin::resetLoggers(); }
};

// found and encoding are separate answers. A text with a byte-order mark but no declaration has
// found false, yet the mark still supplies the name UTF-8. A row without a name expects the
// message that no encoding information was found.
struct DeclarationRow {
    const char* name;
    std::string xml;
    bool found;
    std::string encoding;  // the name checkXmlEncoding reports when it does not match
};

// Declarations as the XML grammar writes them, and only at the start of the text (after a
// byte-order mark, which names the encoding itself).
TEST_F(XmlUtilsEncodingTest, DeclarationIsFoundAsTheGrammarWritesItAtTheStart) {
    // The length is passed because the constructor that takes only a pointer stops at the first
    // zero byte, which would leave just the opening bracket. The literal is broken before each
    // digit, since \0 followed directly by 1 would be read as a single octal escape.
    const std::string utf16le("<\0?\0x\0m\0l\0 \0v\0e\0r\0s\0i\0o\0n\0=\0'\0"
                              "1\0.\0"
                              "0\0'\0 \0e\0n\0c\0o\0d\0i\0n\0g\0"
                              "=\0'\0U\0T\0F\0-\0"
                              "1\0"
                              "6\0'\0?\0>\0<\0a\0/\0>\0",
                              78);
    const DeclarationRow rows[] = {
        {"double quotes", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", true, "UTF-8"},
        {"single quotes", "<?xml version='1.0' encoding='UTF-8'?><a/>", true, "UTF-8"},
        {"mixed quotes", "<?xml version='1.0' encoding=\"UTF-8\"?><a/>", true, "UTF-8"},
        {"value opens and closes differently", "<?xml version=\"1.0\" encoding='UTF-8\"?><a/>", true, "UTF-8"},
        {"split over lines", "<?xml\nversion=\"1.0\"\n\tencoding=\"UTF-8\"?><a/>", true, "UTF-8"},
        {"blanks around equals", "<?xml version=\"1.0\" encoding = \"UTF-8\"?><a/>", true, "UTF-8"},
        {"blanks, tabs and line ends around both", "<?xml version \t= '1.0' encoding\r\n=\n'UTF-8' ?><a/>", true,
         "UTF-8"},
        {"two-digit version", "<?xml version=\"1.10\" encoding=\"UTF-8\"?><a/>", true, "UTF-8"},
        {"byte-order mark decides", "\357\273\277<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a/>", true, "UTF-8"},
        {"byte-order mark alone", "\357\273\277<a/>", false, "UTF-8"},
        {"UTF-16 without mark", utf16le, true, "UTF-16"},
        {"UTF-16 with mark", "\377\376" + utf16le, true, "UTF-16LE"},
        {"on the second line", "<!-- x -->\n<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", false, ""},
        {"in a CDATA section", "<a><![CDATA[\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>]]></a>", false, ""},
        {"without encoding", "<?xml version=\"1.0\"?><a/>", false, ""},
        {"upper-case XML", "<?XML version=\"1.0\" encoding=\"UTF-8\"?><a/>", false, ""},
        {"leading blank", " <?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", false, ""},
        {"empty text", "", false, ""},
    };
    for (const DeclarationRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(XmlUtils::hasXmlEncoding(row.xml), row.found);
        // The old text shows that error is overwritten and not merely left alone.
        std::string error = "alt";
        // No row matches the pattern, not even the one declaring ISO-8859-15: its byte-order mark
        // makes the encoding UTF-8, and that name is checked and reported. Likewise the UTF-16
        // text is reported as UTF-16LE with a mark, but by its declared name UTF-16 without one.
        EXPECT_FALSE(XmlUtils::checkXmlEncoding(row.xml, error, LATIN9_PATTERN));
        if (!row.encoding.empty()) {
            EXPECT_EQ(error, "Das gefundene Encoding '" + row.encoding +
                                 "' der Datei entspricht nicht dem gesuchten Muster '^[Ii][Ss][Oo]-8859-15$' !");
        } else {
            EXPECT_EQ(error,
                      "Keine Kodierungsinformationen im XML-Dokument gefunden! Erwarte ^[Ii][Ss][Oo]-8859-15$ !");
        }
    }
}

struct PatternRow {
    std::string encoding;
    bool accepted;
};

TEST_F(XmlUtilsEncodingTest, CheckXmlEncodingAgainstTheLatin9Pattern) {
    // The name is matched as written, without trimming, so a trailing blank is refused. ISO-8859-1
    // is refused as well, although the accepted name begins with it.
    const PatternRow rows[] = {
        {"ISO-8859-15", true},   {"iso-8859-15", true}, {"Iso-8859-15", true}, {"ISO-8859-1", false},
        {"ISO-8859-15 ", false}, {"UTF-8", false},      {"", false},
    };
    for (const PatternRow& row : rows) {
        SCOPED_TRACE(row.encoding);
        // Each row expects exactly one error record or none, so the records of the row before have
        // to go first.
        vuko::standin::clearLogRecords();
        const std::string xml = "<?xml version=\"1.0\" encoding=\"" + row.encoding + "\"?>\n<a/>";
        std::string error = "alt";
        EXPECT_EQ(XmlUtils::checkXmlEncoding(xml, error, LATIN9_PATTERN), row.accepted);
        if (row.accepted) {
            // Success clears the old text, so an empty error goes with a true result.
            EXPECT_EQ(error, "");
            EXPECT_TRUE(recordsAt(Level::Error).empty());
        } else {
            const std::string expected = "Das gefundene Encoding '" + row.encoding +
                                         "' der Datei entspricht nicht dem gesuchten Muster '^[Ii][Ss][Oo]-8859-15$' !";
            EXPECT_EQ(error, expected);
            std::vector<LogRecord> errors = recordsAt(Level::Error);
            // The same sentence goes to the caller and to the log, and to the log only once.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].text, expected);
        }
    }
}

TEST_F(XmlUtilsEncodingTest, CheckXmlEncodingDebugRecords) {
    vuko::standin::setAllDebugEnabled(true);
    // The declaration takes 44 characters, so the 80 characters in the log record are the
    // declaration and 36 of the 100 x.
    const std::string xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>" + std::string(100, 'x');
    std::string error;
    ASSERT_TRUE(XmlUtils::checkXmlEncoding(xml, error, LATIN9_PATTERN));
    std::vector<std::string> texts;
    // Records of every level are collected, so the comparison fixes the number and order of the
    // messages; one more log line on this path would fail the test.
    for (const LogRecord& record : vuko::standin::logRecordsOf(XMLUTILS_CATEGORY)) texts.push_back(record.text);
    const std::vector<std::string> expected = {
        "enter XmlUtils::checkXmlEncoding",
        "checkXmlEncoding: Dokument liegt im richtigen Encoding vor.",
        "Die ersten 80 Zeichen:\n" + xml.substr(0, 80),
    };
    EXPECT_EQ(texts, expected);
}

TEST_F(XmlUtilsEncodingTest, InvalidCallerPatternPassesTheRegexError) {
    std::string error;
    // A pattern that cannot be compiled surfaces as an exception, not as a false result.
    // std::regex_error derives from std::runtime_error, so this check accepts it.
    EXPECT_THROW(XmlUtils::checkXmlEncoding("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", error, "([a"),
                 std::runtime_error);
}

struct ConvertRow {
    const char* name;
    std::string target;
    std::string xml;
    std::string expected;
};

TEST_F(XmlUtilsEncodingTest, ConvertXmlEncodingTable) {
    // Names are compared by exact spelling, so utf-8 is rewritten to UTF-8. With an equal name
    // nothing is converted, which the byte \377 shows: it cannot occur in UTF-8, yet comes back
    // untouched. The quotes and blanks of the declaration stay as they were.
    const ConvertRow rows[] = {
        {"latin9 to utf8", "UTF-8", "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a>\344\244</a>",  // ä€
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\303\244\342\202\254</a>"},
        {"utf8 to latin9", "ISO-8859-15", "<?xml version='1.0' encoding='UTF-8'?><a>\303\266</a>",
         "<?xml version='1.0' encoding='ISO-8859-15'?><a>\366</a>"},  // ö
        {"lower-case name is rewritten", "UTF-8", "<?xml version=\"1.0\" encoding=\"utf-8\"?><a>\303\274</a>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\303\274</a>"},
        {"identical name returns the text", "UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\377</a>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\377</a>"},
        {"blanks around equals", "UTF-8", "<?xml version = '1.0' encoding = 'ISO-8859-15' ?><a>\344</a>",  // ä
         "<?xml version = '1.0' encoding = 'UTF-8' ?><a>\303\244</a>"},
        {"only the first declaration", "UTF-8",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>"},
    };
    for (const ConvertRow& row : rows) {
        SCOPED_TRACE(row.name);
        // ISO-8859-15 is only the fallback for a text without a declaration; were it used for the
        // rows declared as UTF-8, each umlaut would be taken for two characters.
        EXPECT_EQ(XmlUtils::convertXmlEncoding(row.target, row.xml, "ISO-8859-15"), row.expected);
    }
    EXPECT_TRUE(recordsAt(Level::Error).empty());

    // A declaration after other text is none: the text is taken in the assumed encoding.
    EXPECT_EQ(
        XmlUtils::convertXmlEncoding("UTF-8", "<!-- \337 -->\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a/>",  // ß
                                     "ISO-8859-15"),
        "<!-- \303\237 -->\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a/>");
}

TEST_F(XmlUtilsEncodingTest, ConvertXmlEncodingWithoutDeclarationAssumesTheGivenEncoding) {
    EXPECT_EQ(XmlUtils::convertXmlEncoding("UTF-8", "<a>\344</a>", "ISO-8859-15"), "<a>\303\244</a>");  // ä
    // Falling back is logged as an error but does not stop the conversion: the result is complete,
    // and this record is the only sign that an encoding was assumed.
    std::vector<LogRecord> errors = recordsAt(Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "Keine Kodierungsinformationen im XML-Dokument gefunden! Nehme ISO-8859-15 an!");

    // Assumed and target equal: the text comes back unchanged.
    EXPECT_EQ(XmlUtils::convertXmlEncoding("UTF-8", "<a>\377</a>", "UTF-8"), "<a>\377</a>");
}

TEST_F(XmlUtilsEncodingTest, ConvertXmlEncodingUnchangedPathRecords) {
    vuko::standin::setAllDebugEnabled(true);
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>";
    EXPECT_EQ(XmlUtils::convertXmlEncoding("UTF-8", xml, "ISO-8859-15"), xml);
    std::vector<std::string> texts;
    for (const LogRecord& record : vuko::standin::logRecordsOf(XMLUTILS_CATEGORY)) texts.push_back(record.text);
    // At 42 characters the text is shorter than the 80 that are logged, so the record holds all of
    // it. The umlaut in the last message is a single byte, written in octal because the c after it
    // is a hex digit and would be drawn into a hex escape.
    const std::vector<std::string> expected = {
        "enter XmlUtils::convertXmlEncoding", "convertXmlEncoding: Dokument liegt im richtigen Encoding vor.",
        "Die ersten 80 Zeichen:\n" + xml,
        "convertXmlEncoding: Gebe Original zur\374ck.",  // zurück
    };
    EXPECT_EQ(texts, expected);
}

TEST_F(XmlUtilsEncodingTest, ConvertXmlEncodingWithUnknownDeclaredEncodingThrows) {
    try {
        // The last argument is a usable encoding, but it must not stand in for a declared name
        // that has no converter.
        XmlUtils::convertXmlEncoding("UTF-8", "<?xml version=\"1.0\" encoding=\"no-such-code-page\"?><a/>", "UTF-8");
        FAIL() << "no exception";
    } catch (const VukoException& e) {
        EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
        EXPECT_EQ(e.toString(), "Konvertierung von 'no-such-code-page' nach 'UTF-8': kein Konverter f\374r "
                                "'no-such-code-page' (U_FILE_ACCESS_ERROR)");
    }
}

TEST_F(XmlUtilsEncodingTest, ConvertStringEncodingTable) {
    struct Row {
        const char* name;
        std::string target;
        std::string source;
        std::string text;
        std::string expected;
    };
    // Rows give the target before the source, as the function takes them. U+0100, written
    // \304\200, becomes the substitute byte \x1A. In the NUL row three bytes go in, but the result
    // ends before the NUL character. This concerns the character, not each zero byte: UTF-16 text,
    // which is full of them, is converted whole further down.
    const Row rows[] = {
        {"latin9 to utf8", "UTF-8", "ISO-8859-15", "\344\366\374\337\244",
         "\303\244\303\266\303\274\303\237\342\202\254"},  // äöüß€
        {"utf8 to latin9", "ISO-8859-15", "UTF-8", "\303\244\303\266\303\274\303\237\342\202\254",
         "\344\366\374\337\244"},  // äöüß€
        {"unrepresentable", "ISO-8859-15", "UTF-8", "\304\200", "\x1A"},
        {"empty", "UTF-8", "no-such-code-page", "", ""},
        {"nul in the middle", "UTF-8", "ISO-8859-15", std::string("\344\0\366", 3), "\303\244"},  // ä, 0ö
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(XmlUtils::convertStringEncoding(row.target, row.source, TRANSLIT_SUBSTITUTE, row.text), row.expected);
    }
    // Byte \244 is the currency sign U+00A4 in ISO-8859-1 but the euro sign in ISO-8859-15. The
    // two helpers use different code pages, so one does not undo the other for this byte.
    EXPECT_EQ(XmlUtils::convertLatin1ToUTF8("\244\344"), "\302\244\303\244");
    EXPECT_EQ(XmlUtils::convertUTF8ToLatin9("\342\202\254"), "\244");  // €
}

TEST_F(XmlUtilsEncodingTest, ConvertStringEncodingLargeText) {
    std::string latin9;
    for (int i = 0; i < 400000; ++i) latin9 += "\344\244 ";  // ä€
    std::string utf8 = XmlUtils::convertStringEncoding("UTF-8", "ISO-8859-15", TRANSLIT_NONE, latin9);
    // Each round is 3 bytes in ISO-8859-15 and 6 in UTF-8: 2 for the umlaut, 3 for the euro sign
    // and 1 for the blank. So 1200000 bytes grow to 2400000.
    EXPECT_EQ(utf8.size(), 400000u * 6);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two strings of more than a
    // megabyte each.
    EXPECT_TRUE(XmlUtils::convertStringEncoding("ISO-8859-15", "UTF-8", TRANSLIT_NONE, utf8) == latin9);
}

TEST_F(XmlUtilsEncodingTest, ConvertStringEncodingUnknownNames) {
    for (const char* name : {"no-such-code-page", ""}) {
        SCOPED_TRACE(name);
        try {
            XmlUtils::convertStringEncoding(name, "UTF-8", TRANSLIT_SUBSTITUTE, "abc");
            FAIL() << "no exception";
        } catch (const VukoException& e) {
            EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
            // Here the target lacks a converter, while in the test of the unknown declared name it
            // is the source. Both messages name source before target, and the last part names the
            // one that is missing.
            EXPECT_EQ(e.toString(), "Konvertierung von 'UTF-8' nach '" + std::string(name) +
                                        "': kein Konverter f\374r '" + name + "' (" +
                                        (*name != 0 ? "U_FILE_ACCESS_ERROR" : "U_ILLEGAL_ARGUMENT_ERROR") + ")");
        }
    }
}

TEST_F(XmlUtilsEncodingTest, Latin9FileRoundTrip) {
    const std::string original = vuko_test::readFixture("platform/latin9_document.xml");
    // The expected result of reading the ISO-8859-15 file, and later also of writing the text in
    // UTF-8.
    const std::string utf8 = vuko_test::readFixture("platform/latin9_document_utf8.xml");

    std::string xml = "alt";
    ASSERT_TRUE(XmlUtils::readXmlStringFromFile(vuko_test::fixturePath("platform/latin9_document.xml"), xml));
    EXPECT_EQ(xml, utf8);

    const std::string dir = vuko_test::temporaryDirectory();
    // Without an encoding argument the text, held in memory as UTF-8, comes out byte for byte like
    // the ISO-8859-15 fixture.
    ASSERT_TRUE(XmlUtils::writeXmlStringToFile(dir + "/latin9.xml", xml));
    EXPECT_EQ(readFile(dir + "/latin9.xml"), original);

    std::string again;
    ASSERT_TRUE(XmlUtils::readXmlStringFromFile(dir + "/latin9.xml", again));
    EXPECT_EQ(again, utf8);

    ASSERT_TRUE(XmlUtils::writeXmlStringToFile("UTF-8", dir + "/utf8.xml", xml));
    EXPECT_EQ(readFile(dir + "/utf8.xml"), utf8);
    EXPECT_TRUE(recordsAt(Level::Error).empty());
}

// Files in UTF-16 and UTF-32 (with and without byte-order mark) and UTF-8 with a mark are
// read whole into UTF-8; they are written whole in UTF-16, while UTF-32, which common
// readers do not recognise, is refused as the serialiser refuses it. A document without
// declaration holding a declaration-like line in a CDATA section is taken in the assumed
// encoding.
TEST_F(XmlUtilsEncodingTest, FilesInAnyEncodingAreReadAndWrittenWhole) {
    // The same content is kept in two encodings: \374, \337 and \244 are one byte each in
    // ISO-8859-15, but two, two and three bytes in UTF-8.
    const std::string body = "<a>Gr\374\337e \244 <![CDATA[x]]></a>";  // Grüße
    const std::string bodyUtf8 = "<a>Gr\303\274\303\237e \342\202\254 <![CDATA[x]]></a>";
    const std::string dir = vuko_test::temporaryDirectory();
    struct Row {
        const char* encoding;  // written in, and named in the declaration
        std::string mark;      // what the file starts with
    };
    // The names without a byte order start with a mark, here a little-endian one. Those ending in
    // LE or BE have no mark and begin with the opening bracket in their own byte order.
    const std::vector<Row> table = {
        {"UTF-16", std::string("\377\376<\0", 4)}, {"UTF-16LE", std::string("<\0?\0", 4)},
        {"UTF-16BE", std::string("\0<\0?", 4)},    {"UTF-32", std::string("\377\376\0\0", 4)},
        {"UTF-32LE", std::string("<\0\0\0", 4)},   {"UTF-32BE", std::string("\0\0\0<", 4)},
        {"IBM1140", "\x4C\x6F\247\224"},
    };
    // A text long enough that a cut at the first zero byte could not go unnoticed.
    std::string long8859 = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n" + body;
    std::string longUtf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + bodyUtf8;
    for (const Row& row : table) {
        SCOPED_TRACE(row.encoding);
        const std::string path = dir + "/" + row.encoding + ".xml";
        // Comparing the first six characters catches UTF-32, UTF-32LE and UTF-32BE alike.
        if (std::string(row.encoding).compare(0, 6, "UTF-32") == 0) {
            try {
                XmlUtils::writeXmlStringToFile(row.encoding, path, long8859);
                // ADD_FAILURE notes the miss and lets the rest of the row run, where FAIL would
                // leave the test.
                ADD_FAILURE() << "no exception";
            } catch (const VukoException& e) {
                EXPECT_EQ(e.getCode(), VUKO_XERCES_AUSNAHME);
                EXPECT_EQ(e.toString(), "writeXmlStringToFile: Im Encoding '" + std::string(row.encoding) +
                                            "' geschriebenes XML kann nicht wieder gelesen werden (kein Leser "
                                            "findet die Deklaration)");
            }
            // The writer refuses UTF-32, so the file is put together by hand, with a declaration
            // naming its encoding. The reading checks below then apply to these rows as well.
            const std::string declared =
                "<?xml version=\"1.0\" encoding=\"" + std::string(row.encoding) + "\"?>\n" + body;
            ASSERT_TRUE(vuko::vukoutil::writeString2File(
                path, XmlUtils::convertStringEncoding(row.encoding, "ISO-8859-15", TRANSLIT_SUBSTITUTE, declared)));
        } else {
            // The text declares ISO-8859-15, and the writer has to replace that name with the
            // target's, as the decoded text below shows.
            ASSERT_TRUE(XmlUtils::writeXmlStringToFile(row.encoding, path, long8859));
        }
        const std::string written = readFile(path);
        EXPECT_EQ(written.substr(0, row.mark.size()), row.mark);
        // Decoding the whole file, not just its start, would reveal a text that was cut short. The
        // byte-order mark is not part of the decoded text.
        EXPECT_EQ(XmlUtils::convertStringEncoding("ISO-8859-15", row.encoding, TRANSLIT_SUBSTITUTE, written),
                  "<?xml version=\"1.0\" encoding=\"" + std::string(row.encoding) + "\"?>\n" + body);
        std::string xml;
        ASSERT_TRUE(XmlUtils::readXmlStringFromFile(path, xml));
        EXPECT_EQ(xml, longUtf8);
        // Where iconv is installed it decodes the file independently, so an error made alike in
        // writing and in reading back cannot hide.
        if (vuko_test::peerInstalled("iconv") && std::string(row.encoding) != "IBM1140") {
            std::string decoded;
            EXPECT_EQ(
                vuko_test::runPeer(std::string("iconv -f ") + row.encoding + " -t ISO-8859-15 {}", written, decoded),
                0);
            EXPECT_EQ(decoded, "<?xml version=\"1.0\" encoding=\"" + std::string(row.encoding) + "\"?>\n" + body);
        }
    }

    // UTF-8 with a mark, with and without declaration: read as UTF-8.
    for (const std::string& text : {"\357\273\277" + longUtf8, "\357\273\277" + bodyUtf8}) {
        const std::string path = dir + "/mark.xml";
        ASSERT_TRUE(vuko::vukoutil::writeString2File(path, text));
        std::string xml;
        ASSERT_TRUE(XmlUtils::readXmlStringFromFile(path, xml));
        // Reading leaves the three bytes of the mark in place, unlike the conversion that follows.
        EXPECT_EQ(xml, text);
        // Converting to ISO-8859-15 drops the mark. The mark also outranks the assumed encoding,
        // or each umlaut would come out as two characters. The size tells the two texts apart: the
        // one without a declaration is exactly three bytes longer than bodyUtf8, the other longer
        // still.
        EXPECT_EQ(
            XmlUtils::convertXmlEncoding("ISO-8859-15", text, "ISO-8859-15"),
            text.size() > bodyUtf8.size() + 3 ? "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n" + body : body);
    }

    // No declaration; a declaration-like line inside a CDATA section decides nothing.
    const std::string cdata = "<a><![CDATA[\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\344]]></a>";  // nä
    ASSERT_TRUE(vuko::vukoutil::writeString2File(dir + "/cdata.xml", cdata));
    std::string xml;
    ASSERT_TRUE(XmlUtils::readXmlStringFromFile(dir + "/cdata.xml", xml));
    // \344 has become \303\244, so the text was taken as ISO-8859-15, and the line inside the
    // section keeps its UTF-8 name because it is content.
    EXPECT_EQ(xml, "<a><![CDATA[\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\303\244]]></a>");
}

// What a file cannot hold, or bytes its declared encoding does not have, are failures, not
// substitutes.
TEST_F(XmlUtilsEncodingTest, FileConversionsThatLoseCharactersFail) {
    const std::string dir = vuko_test::temporaryDirectory();
    // U+0141 has no place in ISO-8859-15, the euro sign none in IBM037, U+200B none in
    // either (ICU would let it pass as converted to nothing). The refusal names the character,
    // where it stands in the text as converted (its declaration naming the target) and both
    // encodings.
    struct Refused {
        const char* target;
        std::string xml;
        std::string text;
    };
    const std::string utf8Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    // Offsets count from zero. A declaration naming ISO-8859-15 takes 44 bytes, and 3 more for the
    // opening tag give 47; the x before U+200B makes it 48. The first text has no declaration of
    // its own, yet its 42 is made up of 39 bytes for one naming IBM037 and 3 for the tag.
    const std::vector<Refused> refused = {
        {"IBM037", "<a>\244</a>",
         "Konvertierung von 'ISO-8859-15' nach 'IBM037': Zeichen U+20AC an Byte 42 ist in 'IBM037' nicht darstellbar"},
        {"ISO-8859-15", utf8Declaration + "<a>\305\201</a>",
         "Konvertierung von 'UTF-8' nach 'ISO-8859-15': Zeichen U+0141 an Byte 47 ist in 'ISO-8859-15' nicht "
         "darstellbar"},
        {"ISO-8859-15", utf8Declaration + "<a>x\342\200\213y</a>",
         "Konvertierung von 'UTF-8' nach 'ISO-8859-15': Zeichen U+200B an Byte 48 ist in 'ISO-8859-15' nicht "
         "darstellbar"},
    };
    for (const Refused& row : refused) {
        SCOPED_TRACE(row.text);
        try {
            XmlUtils::writeXmlStringToFile(row.target, dir + "/refused.xml", row.xml);
            ADD_FAILURE() << "no exception";
        } catch (const VukoException& e) {
            EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
            EXPECT_EQ(e.toString(), row.text);
        }
    }
    // A UTF-16 file cut in the middle of a unit, a UTF-16BE file holding a lone surrogate and
    // a file of nothing but a byte-order mark: false, with the reason in the log.
    const std::string cut("\377\376<\0a\0/\0>", 9);
    // \330\0 is the lead surrogate D800, followed by an opening bracket where a trail surrogate
    // would have to stand. Three units come before it, hence byte 6 again.
    const std::string lone("\376\377\0<\0a\0>\330\0\0<\0/\0a\0>", 18);
    const std::string path = dir + "/bad.xml";
    // \377\376 alone counts as the mark of UTF-16LE, but with two zero bytes after it as that of
    // UTF-32LE. The longer mark therefore has to be tried before the shorter one.
    const std::vector<std::pair<std::string, std::string>> unreadable = {
        {cut, "Konvertierung von 'UTF-16LE' nach 'UTF-8': unvollst\344ndige Bytefolge 3E an Byte 6 in 'UTF-16LE'"},
        {lone, "Konvertierung von 'UTF-16BE' nach 'UTF-8': ung\374ltige Bytefolge D8 00 an Byte 6 in 'UTF-16BE'"},
        {"\357\273\277", "Die Datei enth\344lt nach der Byte-Order-Mark (UTF-8) nichts"},
        {"\376\377", "Die Datei enth\344lt nach der Byte-Order-Mark (UTF-16BE) nichts"},
        {"\377\376", "Die Datei enth\344lt nach der Byte-Order-Mark (UTF-16LE) nichts"},
        {std::string("\377\376\0\0", 4), "Die Datei enth\344lt nach der Byte-Order-Mark (UTF-32LE) nichts"},
        {std::string("\0\0\376\377", 4), "Die Datei enth\344lt nach der Byte-Order-Mark (UTF-32BE) nichts"},
    };
    for (const auto& row : unreadable) {
        vuko::standin::resetLoggers();
        ASSERT_TRUE(vuko::vukoutil::writeString2File(path, row.first));
        std::string xml = "alt";
        EXPECT_FALSE(XmlUtils::readXmlStringFromFile(path, xml));
        // The old content is gone after a failure, so a caller cannot mistake the previous
        // document for this one.
        EXPECT_EQ(xml, "");
        const std::vector<LogRecord> errors = recordsAt(Level::Error);
        ASSERT_FALSE(errors.empty());
        // Only the last record is compared, so a row may log other errors before the one that
        // gives the reason.
        EXPECT_EQ(errors.back().text, "readXmlStringFromFile: " + path + ": " + row.second);
    }
    // The lenient string conversion still substitutes, as before.
    EXPECT_EQ(XmlUtils::convertXmlEncoding("ISO-8859-15", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\305\201</a>",
                                           "UTF-8"),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a>\x1A</a>");
}

TEST_F(XmlUtilsEncodingTest, WriteWithoutDeclarationWritesTheTextUnchanged) {
    const std::string dir = vuko_test::temporaryDirectory();
    // The assumed encoding and the one written are both ISO-8859-15 here, so \344 passes through
    // as it is, and only the log tells of the missing declaration.
    ASSERT_TRUE(XmlUtils::writeXmlStringToFile(dir + "/plain.xml", "<a>\344</a>"));  // ä
    EXPECT_EQ(readFile(dir + "/plain.xml"), "<a>\344</a>");                          // ä
    std::vector<LogRecord> errors = recordsAt(Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "Keine Kodierungsinformationen im XML-Dokument gefunden! Nehme ISO-8859-15 an!");
}

TEST_F(XmlUtilsEncodingTest, FilesThatCannotBeReadOrWritten) {
    const std::string dir = vuko_test::temporaryDirectory();
    std::string xml = "alt";
    EXPECT_FALSE(XmlUtils::readXmlStringFromFile(dir + "/missing.xml", xml));
    EXPECT_EQ(xml, "");
    // A path that cannot be written gives false, whereas a character the target cannot hold raises
    // a VukoException, as the test of lost characters shows.
    EXPECT_FALSE(XmlUtils::writeXmlStringToFile(dir + "/no/such/dir/x.xml", "<a/>"));
}

// readXmlStringFromFile never throws: a failure of the utility (reading a directory raises
// a standard exception there) and an empty file give false with the reason in the log.
TEST_F(XmlUtilsEncodingTest, ReadFailuresGiveFalseWithTheirReasonLogged) {
    const std::string dir = vuko_test::temporaryDirectory();
    std::string xml = "alt";
    EXPECT_FALSE(XmlUtils::readXmlStringFromFile(dir, xml));
    EXPECT_EQ(xml, "");
    std::vector<LogRecord> errors = recordsAt(Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 tests for a prefix. The end of the message is left open and is printed
    // if the check fails.
    EXPECT_EQ(errors[0].text.rfind("readXmlStringFromFile: " + dir + ": Lesefehler: " + dir, 0), 0u) << errors[0].text;

    // The record of the directory has to go, so that the count of one below belongs to the empty
    // file.
    vuko::standin::resetLoggers();
    ASSERT_TRUE(vuko::vukoutil::writeString2File(dir + "/empty.xml", ""));
    xml = "alt";
    EXPECT_FALSE(XmlUtils::readXmlStringFromFile(dir + "/empty.xml", xml));
    EXPECT_EQ(xml, "");
    errors = recordsAt(Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    // An empty file counts as one that could not be read, and its message lacks the function name
    // that starts the other read errors.
    EXPECT_EQ(errors[0].text, "Could not read file: " + dir + "/empty.xml");
}

}  // namespace
