#include "vukoxml/XmlUtils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TestPaths.h"
#include "vukoutil/Logger.h"
#include "vukoxml/VukoException.h"

using vuko::logger::Level;
using vuko::logger::LogRecord;
using vuko::logger::Logger;

namespace {

const char* const XMLUTILS_CATEGORY = "vuko.xml.util.xmlutils";
const char* const LATIN9_PATTERN = "^[Ii][Ss][Oo]-8859-15$";

std::vector<LogRecord> recordsAt(Level level) {
    std::vector<LogRecord> result;
    for (const LogRecord& record : Logger::recordsOf(XMLUTILS_CATEGORY)) {
        if (record.level == level) result.push_back(record);
    }
    return result;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class XmlUtilsEncodingTest : public ::testing::Test {
protected:
    void SetUp() override { Logger::reset(); }
};

struct DeclarationRow {
    const char* name;
    std::string xml;
    bool found;
    std::string encoding;  // the name checkXmlEncoding reports when it does not match
};

TEST_F(XmlUtilsEncodingTest, DeclarationIsFoundOnlyInItsExactForm) {
    const DeclarationRow rows[] = {
        {"double quotes", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", true, "UTF-8"},
        {"mixed quotes", "<?xml version='1.0' encoding=\"UTF-8\"?><a/>", true, "UTF-8"},
        {"value opens and closes differently", "<?xml version=\"1.0\" encoding='UTF-8\"?><a/>", true, "UTF-8"},
        {"on the second line", "<!-- x -->\n<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", true, "UTF-8"},
        {"split over lines", "<?xml\nversion=\"1.0\"\n\tencoding=\"UTF-8\"?><a/>", true, "UTF-8"},
        {"without encoding", "<?xml version=\"1.0\"?><a/>", false, ""},
        {"two-digit version", "<?xml version=\"1.10\" encoding=\"UTF-8\"?><a/>", false, ""},
        {"blanks around equals", "<?xml version=\"1.0\" encoding = \"UTF-8\"?><a/>", false, ""},
        {"upper-case XML", "<?XML version=\"1.0\" encoding=\"UTF-8\"?><a/>", false, ""},
        {"leading blank", " <?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", false, ""},
        {"byte-order mark", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", false, ""},
        {"empty text", "", false, ""},
    };
    for (const DeclarationRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(XmlUtils::hasXmlEncoding(row.xml), row.found);
        std::string error = "alt";
        EXPECT_FALSE(XmlUtils::checkXmlEncoding(row.xml, error, LATIN9_PATTERN));
        if (row.found) {
            EXPECT_EQ(error, "Das gefundene Encoding '" + row.encoding +
                                 "' der Datei entspricht nicht dem gesuchten Muster '^[Ii][Ss][Oo]-8859-15$' !");
        } else {
            EXPECT_EQ(error, "Keine Kodierungsinformationen im XML-Dokument gefunden! Erwarte ^[Ii][Ss][Oo]-8859-15$ !");
        }
    }
}

struct PatternRow {
    std::string encoding;
    bool accepted;
};

TEST_F(XmlUtilsEncodingTest, CheckXmlEncodingAgainstTheLatin9Pattern) {
    const PatternRow rows[] = {
        {"ISO-8859-15", true}, {"iso-8859-15", true}, {"Iso-8859-15", true},
        {"ISO-8859-1", false}, {"ISO-8859-15 ", false}, {"UTF-8", false}, {"", false},
    };
    for (const PatternRow& row : rows) {
        SCOPED_TRACE(row.encoding);
        Logger::clearRecords();
        const std::string xml = "<?xml version=\"1.0\" encoding=\"" + row.encoding + "\"?>\n<a/>";
        std::string error = "alt";
        EXPECT_EQ(XmlUtils::checkXmlEncoding(xml, error, LATIN9_PATTERN), row.accepted);
        if (row.accepted) {
            EXPECT_EQ(error, "");
            EXPECT_TRUE(recordsAt(Level::Error).empty());
        } else {
            const std::string expected = "Das gefundene Encoding '" + row.encoding +
                                         "' der Datei entspricht nicht dem gesuchten Muster '^[Ii][Ss][Oo]-8859-15$' !";
            EXPECT_EQ(error, expected);
            std::vector<LogRecord> errors = recordsAt(Level::Error);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].text, expected);
        }
    }
}

TEST_F(XmlUtilsEncodingTest, CheckXmlEncodingDebugRecords) {
    Logger::setAllDebugEnabled(true);
    const std::string xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>" + std::string(100, 'x');
    std::string error;
    ASSERT_TRUE(XmlUtils::checkXmlEncoding(xml, error, LATIN9_PATTERN));
    std::vector<std::string> texts;
    for (const LogRecord& record : Logger::recordsOf(XMLUTILS_CATEGORY)) texts.push_back(record.text);
    const std::vector<std::string> expected = {
        "enter XmlUtils::checkXmlEncoding",
        "checkXmlEncoding: Dokument liegt im richtigen Encoding vor.",
        "Die ersten 80 Zeichen:\n" + xml.substr(0, 80),
    };
    EXPECT_EQ(texts, expected);
}

TEST_F(XmlUtilsEncodingTest, InvalidCallerPatternPassesTheRegexError) {
    std::string error;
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
    const ConvertRow rows[] = {
        {"latin9 to utf8", "UTF-8", "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a>ä€</a>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA4\xE2\x82\xAC</a>"},
        {"utf8 to latin9", "ISO-8859-15", "<?xml version='1.0' encoding='UTF-8'?><a>\xC3\xB6</a>",
         "<?xml version='1.0' encoding='ISO-8859-15'?><a>ö</a>"},
        {"lower-case name is rewritten", "UTF-8", "<?xml version=\"1.0\" encoding=\"utf-8\"?><a>\xC3\xBC</a>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xBC</a>"},
        {"identical name returns the text", "UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xFF</a>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xFF</a>"},
        {"text before the declaration stays", "UTF-8", "<!-- ß -->\n<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<a/>",
         "<!-- \xC3\x9F -->\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a/>"},
        {"only the first declaration", "UTF-8",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>"},
    };
    for (const ConvertRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(XmlUtils::convertXmlEncoding(row.target, row.xml, "ISO-8859-15"), row.expected);
    }
    EXPECT_TRUE(recordsAt(Level::Error).empty());
}

TEST_F(XmlUtilsEncodingTest, ConvertXmlEncodingWithoutDeclarationAssumesTheGivenEncoding) {
    EXPECT_EQ(XmlUtils::convertXmlEncoding("UTF-8", "<a>ä</a>", "ISO-8859-15"), "<a>\xC3\xA4</a>");
    std::vector<LogRecord> errors = recordsAt(Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "Keine Kodierungsinformationen im XML-Dokument gefunden! Nehme ISO-8859-15 an!");

    // Assumed and target equal: the text comes back unchanged.
    EXPECT_EQ(XmlUtils::convertXmlEncoding("UTF-8", "<a>\xFF</a>", "UTF-8"), "<a>\xFF</a>");
}

TEST_F(XmlUtilsEncodingTest, ConvertXmlEncodingUnchangedPathRecords) {
    Logger::setAllDebugEnabled(true);
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>";
    EXPECT_EQ(XmlUtils::convertXmlEncoding("UTF-8", xml, "ISO-8859-15"), xml);
    std::vector<std::string> texts;
    for (const LogRecord& record : Logger::recordsOf(XMLUTILS_CATEGORY)) texts.push_back(record.text);
    const std::vector<std::string> expected = {
        "enter XmlUtils::convertXmlEncoding",
        "convertXmlEncoding: Dokument liegt im richtigen Encoding vor.",
        "Die ersten 80 Zeichen:\n" + xml,
        "convertXmlEncoding: Gebe Original zurück.",
    };
    EXPECT_EQ(texts, expected);
}

TEST_F(XmlUtilsEncodingTest, ConvertXmlEncodingWithUnknownDeclaredEncodingThrows) {
    try {
        XmlUtils::convertXmlEncoding("UTF-8", "<?xml version=\"1.0\" encoding=\"no-such-code-page\"?><a/>", "UTF-8");
        FAIL() << "no exception";
    } catch (const VukoException& e) {
        EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
        EXPECT_EQ(e.toString().rfind("uconv_string(rc: 4): ", 0), 0u) << e.toString();
        EXPECT_NE(e.toString().find(" errno: "), std::string::npos);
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
    const Row rows[] = {
        {"latin9 to utf8", "UTF-8", "ISO-8859-15", "äöüß€", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xE2\x82\xAC"},
        {"utf8 to latin9", "ISO-8859-15", "UTF-8", "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xE2\x82\xAC", "äöüß€"},
        {"unrepresentable", "ISO-8859-15", "UTF-8", "\xC4\x80", "\x1A"},
        {"empty", "UTF-8", "no-such-code-page", "", ""},
        {"nul in the middle", "UTF-8", "ISO-8859-15", std::string("ä\0ö", 3), "\xC3\xA4"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(XmlUtils::convertStringEncoding(row.target, row.source, TRANSLIT_SUBSTITUTE, row.text),
                  row.expected);
    }
    EXPECT_EQ(XmlUtils::convertLatin1ToUTF8("\xA4\xE4"), "\xC2\xA4\xC3\xA4");
    EXPECT_EQ(XmlUtils::convertUTF8ToLatin9("\xE2\x82\xAC"), "€");
}

TEST_F(XmlUtilsEncodingTest, ConvertStringEncodingLargeText) {
    std::string latin9;
    for (int i = 0; i < 400000; ++i) latin9 += "ä€ ";
    std::string utf8 = XmlUtils::convertStringEncoding("UTF-8", "ISO-8859-15", TRANSLIT_NONE, latin9);
    EXPECT_EQ(utf8.size(), 400000u * 6);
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
            const std::string prefix = std::string("uconv_string(rc: ") + (*name != 0 ? "4" : "1") + "): ";
            EXPECT_EQ(e.toString().rfind(prefix, 0), 0u) << e.toString();
        }
    }
}

TEST_F(XmlUtilsEncodingTest, Latin9FileRoundTrip) {
    const std::string original = vuko_test::readFixture("platform/latin9_document.xml");
    const std::string utf8 = vuko_test::readFixture("platform/latin9_document_utf8.xml");

    std::string xml = "alt";
    ASSERT_TRUE(XmlUtils::readXmlStringFromFile(vuko_test::fixturePath("platform/latin9_document.xml"), xml));
    EXPECT_EQ(xml, utf8);

    const std::string dir = vuko_test::temporaryDirectory();
    ASSERT_TRUE(XmlUtils::writeXmlStringToFile(dir + "/latin9.xml", xml));
    EXPECT_EQ(readFile(dir + "/latin9.xml"), original);

    std::string again;
    ASSERT_TRUE(XmlUtils::readXmlStringFromFile(dir + "/latin9.xml", again));
    EXPECT_EQ(again, utf8);

    ASSERT_TRUE(XmlUtils::writeXmlStringToFile("UTF-8", dir + "/utf8.xml", xml));
    EXPECT_EQ(readFile(dir + "/utf8.xml"), utf8);
    EXPECT_TRUE(recordsAt(Level::Error).empty());
}

TEST_F(XmlUtilsEncodingTest, WriteWithoutDeclarationWritesTheTextUnchanged) {
    const std::string dir = vuko_test::temporaryDirectory();
    ASSERT_TRUE(XmlUtils::writeXmlStringToFile(dir + "/plain.xml", "<a>ä</a>"));
    EXPECT_EQ(readFile(dir + "/plain.xml"), "<a>ä</a>");
    std::vector<LogRecord> errors = recordsAt(Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "Keine Kodierungsinformationen im XML-Dokument gefunden! Nehme ISO-8859-15 an!");
}

TEST_F(XmlUtilsEncodingTest, FilesThatCannotBeReadOrWritten) {
    const std::string dir = vuko_test::temporaryDirectory();
    std::string xml = "alt";
    EXPECT_FALSE(XmlUtils::readXmlStringFromFile(dir + "/missing.xml", xml));
    EXPECT_EQ(xml, "");
    EXPECT_FALSE(XmlUtils::writeXmlStringToFile(dir + "/no/such/dir/x.xml", "<a/>"));
}

TEST_F(XmlUtilsEncodingTest, ReadFailureOfTheUtilityBecomesVukoException) {
    // Reading a directory fails inside the utility library with a standard exception.
    const std::string dir = vuko_test::temporaryDirectory();
    std::string xml = "alt";
    try {
        XmlUtils::readXmlStringFromFile(dir, xml);
        FAIL() << "no exception";
    } catch (const VukoException& e) {
        EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
        EXPECT_EQ(e.toString().rfind("Lesefehler: " + dir, 0), 0u) << e.toString();
    }
    EXPECT_EQ(xml, "");
}

}  // namespace
