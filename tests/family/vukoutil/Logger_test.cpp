#include "vukoutil/Logger.h"

#include <gtest/gtest.h>

#include <string>

using vuko::logger::Level;
using vuko::logger::LogRecord;
using vuko::logger::Logger;

namespace {

class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override { Logger::reset(); }
    void TearDown() override { Logger::reset(); }
};

TEST_F(LoggerTest, SameCategorySameLogger) {
    Logger* a = Logger::getInstance("vuko.test.a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Logger::getInstance("vuko.test.a"), a);
    EXPECT_NE(Logger::getInstance("vuko.test.b"), a);
    EXPECT_EQ(a->getCategory(), "vuko.test.a");
}

TEST_F(LoggerTest, DefaultLevelsAndSwitches) {
    Logger* logger = Logger::getInstance("vuko.test.levels");
    EXPECT_FALSE(logger->isDebugEnabled());
    EXPECT_TRUE(logger->isInfoEnabled());
    EXPECT_TRUE(logger->isErrorEnabled());
    logger->setDebugEnabled(true);
    logger->setErrorEnabled(false);
    logger->setInfoEnabled(false);
    EXPECT_TRUE(logger->isDebugEnabled());
    EXPECT_FALSE(logger->isErrorEnabled());
    EXPECT_FALSE(logger->isInfoEnabled());
    Logger::reset();
    EXPECT_FALSE(logger->isDebugEnabled());
    EXPECT_TRUE(logger->isErrorEnabled());
    EXPECT_TRUE(logger->isInfoEnabled());
}

TEST_F(LoggerTest, AllDebugReachesExistingAndLaterLoggers) {
    Logger* before = Logger::getInstance("vuko.test.before");
    Logger::setAllDebugEnabled(true);
    EXPECT_TRUE(before->isDebugEnabled());
    EXPECT_TRUE(Logger::getInstance("vuko.test.created.later")->isDebugEnabled());
    Logger::setAllDebugEnabled(false);
    EXPECT_FALSE(before->isDebugEnabled());
}

TEST_F(LoggerTest, EveryCallIsRecordedInOrder) {
    Logger* logger = Logger::getInstance("vuko.test.records");
    logger->debug("d");
    logger->info("i");
    logger->error("e");
    logger->traceEnter("f");
    logger->traceLeave("f");
    logger->traceConstruct("c");
    logger->traceConstructed("c");
    logger->traceDestruct("c");
    logger->protocol("Kontext", 99, "Text", 610301001);
    logger->protocol(std::string("K2"), 99, std::string("T2"), 99);
    logger->protocol(nullptr, 99, nullptr, 0);
    Logger::getInstance("vuko.test.other")->error("elsewhere");

    const std::vector<LogRecord> records = Logger::recordsOf("vuko.test.records");
    ASSERT_EQ(records.size(), 11u);
    const struct {
        Level level;
        const char* text;
    } expected[] = {
        {Level::Debug, "d"},          {Level::Info, "i"},           {Level::Error, "e"},
        {Level::Trace, "enter f"},    {Level::Trace, "leave f"},    {Level::Trace, "construct c"},
        {Level::Trace, "constructed c"}, {Level::Trace, "destruct c"}, {Level::Protocol, "Text"},
        {Level::Protocol, "T2"},      {Level::Protocol, ""},
    };
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].category, "vuko.test.records");
        EXPECT_EQ(records[i].level, expected[i].level) << i;
        EXPECT_EQ(records[i].text, expected[i].text) << i;
    }
    EXPECT_EQ(records[8].context, "Kontext");
    EXPECT_EQ(records[8].number, 99);
    EXPECT_EQ(records[8].code, 610301001);
    EXPECT_EQ(records[9].context, "K2");
    EXPECT_EQ(records[9].code, 99);
    EXPECT_EQ(Logger::records().size(), 12u);

    Logger::clearRecords();
    EXPECT_TRUE(Logger::records().empty());
}

TEST_F(LoggerTest, UnavailableCategoryGivesNullUntilSwitchedBack) {
    Logger* logger = Logger::getInstance("vuko.test.gone");
    Logger::setUnavailable("vuko.test.gone", true);
    EXPECT_EQ(Logger::getInstance("vuko.test.gone"), nullptr);
    EXPECT_NE(Logger::getInstance("vuko.test.other"), nullptr);
    Logger::setUnavailable("vuko.test.gone", false);
    EXPECT_EQ(Logger::getInstance("vuko.test.gone"), logger);

    Logger::setUnavailable("vuko.test.never", true);
    EXPECT_EQ(Logger::getInstance("vuko.test.never"), nullptr);
    Logger::reset();
    EXPECT_NE(Logger::getInstance("vuko.test.never"), nullptr);
}

}  // namespace
