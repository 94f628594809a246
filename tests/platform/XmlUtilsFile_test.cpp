/*
 * Runs the path check and the file reader of XmlUtils against real files in a temporary directory.
 * A test writes its input byte for byte, calls XmlUtils, then checks the result or exception text
 * and what was logged. Log records outlive a single test, so the fixture clears them before each
 * one.
 */
#include "vukoxml/XmlUtils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/TestPaths.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoException.h"

using vuko::logger::Level;
using vuko::logger::Logger;
using vuko::logger::LogRecord;

namespace {

const char* const XMLUTILS_CATEGORY = "vuko.xml.util.xmlutils";

// Binary mode keeps \r\n and the explicit size keeps NUL bytes. The stream closes on return, so
// the reader sees the complete file.
void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

class XmlUtilsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        vuko::standin::resetLoggers();
        dir = vuko_test::temporaryDirectory();
    }
    std::string dir;
};

TEST_F(XmlUtilsFileTest, CheckPathJoinsWithoutSeparator) {
    writeFile(dir + "/b.xml", "x");
    EXPECT_TRUE(XmlUtils::checkPath("b.xml", dir + "/"));
    // Without the slash the joined name is the directory name followed directly by b.xml, which
    // does not exist.
    EXPECT_FALSE(XmlUtils::checkPath("b.xml", dir));
    EXPECT_TRUE(XmlUtils::checkPath(dir + "/b.xml", ""));
    EXPECT_FALSE(XmlUtils::checkPath("missing.xml", dir + "/"));
    EXPECT_TRUE(vuko::standin::logRecords().empty());
}

TEST_F(XmlUtilsFileTest, FileToStringKeepsEveryByte) {
    // The length is passed because the literal alone would end at its first NUL, after one byte.
    const std::string content("a\0b\377\200\0\r\nende", 11);
    writeFile(dir + "/bytes.bin", content);
    std::string read = XmlUtils::fileToString(dir + "/bytes.bin");
    EXPECT_EQ(read.size(), content.size());
    EXPECT_EQ(read, content);
}

TEST_F(XmlUtilsFileTest, FileToStringRecordsWithDebugOn) {
    vuko::standin::setAllDebugEnabled(true);
    writeFile(dir + "/small.xml", "<a/>");
    EXPECT_EQ(XmlUtils::fileToString(dir + "/small.xml"), "<a/>");
    std::vector<std::string> texts;
    // Debug is on for all loggers, so the category filter keeps foreign records out.
    for (const LogRecord& record : vuko::standin::logRecordsOf(XMLUTILS_CATEGORY)) texts.push_back(record.text);
    const std::vector<std::string> expected = {"enter XmlUtils::fileToString", "Read 4 bytes",
                                               "leave XmlUtils::fileToString"};
    EXPECT_EQ(texts, expected);
}

TEST_F(XmlUtilsFileTest, EmptyFileGivesTheExceptionAfterItsErrorRecord) {
    const std::string path = dir + "/empty.xml";
    writeFile(path, "");
    try {
        XmlUtils::fileToString(path);
        FAIL() << "no exception";
    } catch (const VukoFileAccessException& e) {
        // An octal escape ends after three digits, so the f after \366 stays a letter.
        EXPECT_EQ(e.toString(), path + " konnte nicht ge\366ffnet werden");  // geöffnet
        EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
    }
    std::vector<LogRecord> records = vuko::standin::logRecordsOf(XMLUTILS_CATEGORY);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, Level::Error);
    EXPECT_EQ(records[0].text, "Could not read file: " + path);
}

// Same message as for an empty file, but no error record.
TEST_F(XmlUtilsFileTest, MissingFileGivesTheExceptionWithoutRecord) {
    const std::string path = dir + "/missing.xml";
    try {
        XmlUtils::fileToString(path);
        FAIL() << "no exception";
    } catch (const VukoFileAccessException& e) {
        EXPECT_EQ(e.toString(), path + " konnte nicht ge\366ffnet werden");  // geöffnet
    }
    EXPECT_TRUE(vuko::standin::logRecordsOf(XMLUTILS_CATEGORY).empty());
}

TEST_F(XmlUtilsFileTest, InstanceCarriesNothing) {
    XmlUtils utils;
    XmlUtils* copy = new XmlUtils(utils);
    delete copy;
    SUCCEED();
}

}  // namespace
