#include "vukoxml/XmlUtils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/TestPaths.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoException.h"

using vuko::logger::Logger;

// The class logger is fetched once per process, so this runs in a process of its own in
// which the category is unavailable from the start.
TEST(XmlUtilsNullLoggerTest, OperationsBehaveTheSameAndWriteNothing) {
    vuko::standin::resetLoggers();
    vuko::standin::setLoggerUnavailable("vuko.xml.util.xmlutils", true);
    vuko::standin::setAllDebugEnabled(true);
    const std::string dir = vuko_test::temporaryDirectory();
    {
        std::ofstream(dir + "/empty.xml", std::ios::binary);
        std::ofstream(dir + "/a.xml", std::ios::binary) << "<a>\344</a>";  // ä
    }
    EXPECT_TRUE(XmlUtils::checkPath("a.xml", dir + "/"));
    EXPECT_EQ(XmlUtils::fileToString(dir + "/a.xml"), "<a>\344</a>");  // ä
    EXPECT_THROW(XmlUtils::fileToString(dir + "/empty.xml"), VukoFileAccessException);
    EXPECT_EQ(XmlUtils::convertXmlEncoding("UTF-8", "<a>\344</a>", "ISO-8859-15"), "<a>\303\244</a>");  // ä
    std::string error;
    EXPECT_FALSE(XmlUtils::checkXmlEncoding("<a/>", error, "^[Ii][Ss][Oo]-8859-15$"));
    EXPECT_FALSE(XmlUtils::hasXmlEncoding("<a/>"));
    for (const vuko::logger::LogRecord& record : vuko::standin::logRecords()) {
        EXPECT_NE(record.category, "vuko.xml.util.xmlutils") << record.text;
    }
}
