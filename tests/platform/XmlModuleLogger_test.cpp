// Runs in a process of its own: the module logger is fetched on first use and kept.
#include "vukoxml/XmlModuleLogger.h"

#include <gtest/gtest.h>

using vuko::logger::Logger;

namespace {

TEST(XmlModuleLoggerTest, NullLookupIsNotKeptAndTheFirstLoggerIsKept) {
    Logger::reset();
    Logger::setUnavailable("vuko.vukoxml", true);
    EXPECT_EQ(getXmlModuleLogger(), nullptr);
    Logger::setUnavailable("vuko.vukoxml", false);
    Logger* logger = getXmlModuleLogger();
    ASSERT_NE(logger, nullptr);
    EXPECT_EQ(logger->getCategory(), "vuko.vukoxml");
    EXPECT_EQ(getXmlModuleLogger(), logger);
    // Once fetched, the pointer is kept even while the category is switched off.
    Logger::setUnavailable("vuko.vukoxml", true);
    EXPECT_EQ(getXmlModuleLogger(), logger);
    Logger::reset();
}

}  // namespace
