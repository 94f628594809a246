// Runs in a process of its own: the module logger is fetched on first use and kept.
#include "vukoxml/XmlModuleLogger.h"
#include "vukoutil/standin/Logger.h"

#include <gtest/gtest.h>

using vuko::logger::Logger;

namespace {

TEST(XmlModuleLoggerTest, NullLookupIsNotKeptAndTheFirstLoggerIsKept) {
    vuko::standin::resetLoggers();
    vuko::standin::setLoggerUnavailable("vuko.vukoxml", true);
    EXPECT_EQ(getXmlModuleLogger(), nullptr);
    vuko::standin::setLoggerUnavailable("vuko.vukoxml", false);
    Logger* logger = getXmlModuleLogger();
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(logger->getCategory(), "vuko.vukoxml");
    EXPECT_EQ(getXmlModuleLogger(), logger);
    // Once fetched, the pointer is kept even while the category is switched off.
    vuko::standin::setLoggerUnavailable("vuko.vukoxml", true);
    EXPECT_EQ(getXmlModuleLogger(), logger);
    vuko::standin::resetLoggers();
}

}  // namespace
