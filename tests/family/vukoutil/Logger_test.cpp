#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using vuko::logger::Level;
using vuko::logger::Logger;
using vuko::logger::LogRecord;

namespace {

class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override { vuko::standin::resetLoggers(); }
    void TearDown() override { vuko::standin::resetLoggers(); }
};

TEST_F(LoggerTest, SameCategorySameLogger) {
    Logger* a = Logger::getInstance("vuko.test.a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Logger::getInstance("vuko.test.a"), a);
    EXPECT_NE(Logger::getInstance("vuko.test.b"), a);
    EXPECT_EQ(a->getCategory(), "vuko.test.a");

    // Categories of one length with the same first and last byte, asked for in turn.
    const std::vector<std::string> namen = {"vuko.test.xa", "vuko.test.ya", "vuko.test.za", "v", "", "vuko.test.xa."};
    std::vector<Logger*> logger;
    for (const std::string& name : namen) logger.push_back(Logger::getInstance(name));
    // Repeated rounds in mixed order show that a lookup does not depend on which category was
    // asked for before.
    for (int runde = 0; runde < 3; ++runde) {
        for (std::size_t i = 0; i < namen.size(); ++i) {
            Logger* l = Logger::getInstance(namen[i]);
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l, logger[i]) << namen[i];
            EXPECT_EQ(l->getCategory(), namen[i]);
        }
    }
}

TEST_F(LoggerTest, DefaultLevelsAndSwitches) {
    Logger* logger = Logger::getInstance("vuko.test.levels");
    EXPECT_FALSE(logger->isDebugEnabled());
    EXPECT_TRUE(logger->isInfoEnabled());
    EXPECT_TRUE(logger->isErrorEnabled());
    vuko::standin::setDebugEnabled(*logger, true);
    vuko::standin::setErrorEnabled(*logger, false);
    vuko::standin::setInfoEnabled(*logger, false);
    EXPECT_TRUE(logger->isDebugEnabled());
    EXPECT_FALSE(logger->isErrorEnabled());
    EXPECT_FALSE(logger->isInfoEnabled());
    // The reset puts the switches back but keeps the logger objects: the pointer fetched earlier
    // is still used below.
    vuko::standin::resetLoggers();
    EXPECT_FALSE(logger->isDebugEnabled());
    EXPECT_TRUE(logger->isErrorEnabled());
    EXPECT_TRUE(logger->isInfoEnabled());
}

TEST_F(LoggerTest, AllDebugReachesExistingAndLaterLoggers) {
    Logger* before = Logger::getInstance("vuko.test.before");
    // Acts on loggers that exist already and is remembered for those created afterwards.
    vuko::standin::setAllDebugEnabled(true);
    EXPECT_TRUE(before->isDebugEnabled());
    EXPECT_TRUE(Logger::getInstance("vuko.test.created.later")->isDebugEnabled());
    vuko::standin::setAllDebugEnabled(false);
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

    const std::vector<LogRecord> records = vuko::standin::logRecordsOf("vuko.test.records");
    ASSERT_EQ(records.size(), 11u);
    const struct {
        Level level;
        const char* text;
    } expected[] = {
        {Level::Debug, "d"},
        {Level::Info, "i"},
        {Level::Error, "e"},
        {Level::Trace, "enter f"},
        {Level::Trace, "leave f"},
        {Level::Trace, "construct c"},
        {Level::Trace, "constructed c"},
        {Level::Trace, "destruct c"},
        {Level::Protocol, "Text"},
        {Level::Protocol, "T2"},
        {Level::Protocol, ""},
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
    EXPECT_EQ(vuko::standin::logRecords().size(), 12u);

    vuko::standin::clearLogRecords();
    EXPECT_TRUE(vuko::standin::logRecords().empty());
}

TEST_F(LoggerTest, UnavailableCategoryGivesNullUntilSwitchedBack) {
    Logger* logger = Logger::getInstance("vuko.test.gone");
    vuko::standin::setLoggerUnavailable("vuko.test.gone", true);
    EXPECT_EQ(Logger::getInstance("vuko.test.gone"), nullptr);
    EXPECT_NE(Logger::getInstance("vuko.test.other"), nullptr);
    // Switching the category back yields the same object as before, so unavailability hides a
    // logger and does not destroy it.
    vuko::standin::setLoggerUnavailable("vuko.test.gone", false);
    EXPECT_EQ(Logger::getInstance("vuko.test.gone"), logger);

    // Here the category is blocked before its logger was ever requested, and resetLoggers() lifts
    // the block.
    vuko::standin::setLoggerUnavailable("vuko.test.never", true);
    EXPECT_EQ(Logger::getInstance("vuko.test.never"), nullptr);
    vuko::standin::resetLoggers();
    EXPECT_NE(Logger::getInstance("vuko.test.never"), nullptr);
}

TEST_F(LoggerTest, KeepsTheNewestRecordsUpToTheLimit) {
    Logger* logger = Logger::getInstance("vuko.test.bounded");
    // Writes the numbers 0 to maxLogRecords + 4. The five oldest, "0" to "4", are dropped, so the
    // list starts with "5".
    for (std::size_t i = 0; i < vuko::standin::maxLogRecords + 5; ++i) {
        logger->info(std::to_string(i));
    }
    ASSERT_EQ(vuko::standin::logRecords().size(), vuko::standin::maxLogRecords);
    EXPECT_EQ(vuko::standin::logRecords().front().text, "5");
    EXPECT_EQ(vuko::standin::logRecords().back().text, std::to_string(vuko::standin::maxLogRecords + 4));

    // After the oldest were dropped and the records cleared, new records come in order and
    // carry only their own texts (none of those written before).
    vuko::standin::clearLogRecords();
    EXPECT_TRUE(vuko::standin::logRecords().empty());
    Logger* other = Logger::getInstance("vuko.test.bounded.other");
    other->protocol("ctx", 7, "t", 8);
    logger->info("");
    // Copies the records, so the checks below work on a fixed snapshot. Both iterators must come
    // from the same container, which logRecords() therefore has to return by reference.
    const std::vector<vuko::logger::LogRecord> kept(vuko::standin::logRecords().begin(),
                                                    vuko::standin::logRecords().end());
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].category, "vuko.test.bounded.other");
    EXPECT_EQ(kept[0].level, vuko::logger::Level::Protocol);
    EXPECT_EQ(kept[0].text, "t");
    EXPECT_EQ(kept[0].context, "ctx");
    EXPECT_EQ(kept[0].number, 7);
    EXPECT_EQ(kept[0].code, 8);
    EXPECT_EQ(kept[1].category, "vuko.test.bounded");
    EXPECT_EQ(kept[1].text, "");
    // An info record has no context. "ctx" from the record before it must not show up here.
    EXPECT_EQ(kept[1].context, "");
    ASSERT_EQ(vuko::standin::logRecordsOf("vuko.test.bounded").size(), 1u);
    EXPECT_EQ(vuko::standin::logRecordsOf("vuko.test.bounded")[0].level, vuko::logger::Level::Info);
}

// A record written into a slot that held a shorter or longer text before carries exactly its own
// text and context, for lengths on both sides of what a slot holds in itself.
TEST_F(LoggerTest, ReusedRecordsCarryTextsOfAnyLength) {
    Logger* logger = Logger::getInstance("vuko.test.lengths");
    const std::size_t laengen[] = {0, 1, 23, 24, 25, 47, 48, 49, 100, 300};
    // Builds n characters that run through seven letters from c on: text(9, 'a') is "abcdefgab".
    // Different start letters make leftovers of an earlier record visible.
    auto text = [](std::size_t n, char c) {
        std::string t;
        for (std::size_t i = 0; i < n; ++i) t += static_cast<char>(c + i % 7);
        return t;
    };
    // Each length follows each other one, itself included, which gives 100 pairs of old and new
    // text.
    for (std::size_t vorher : laengen) {
        for (std::size_t jetzt : laengen) {
            vuko::standin::clearLogRecords();
            logger->protocol(text(vorher, 'k'), 1, text(vorher, 'a'), 2);
            // Three characters longer than the first text, so the two old records differ in length
            // as well.
            logger->info(text(vorher + 3, 'p'));
            // Clearing between the two rounds lets the second pair of records take the places of
            // the first.
            vuko::standin::clearLogRecords();
            logger->protocol(text(jetzt, 'K'), 3, text(jetzt, 'A'), 4);
            logger->info(text(jetzt, 'q'));
            const auto& kept = vuko::standin::logRecords();
            ASSERT_EQ(kept.size(), 2u);
            EXPECT_EQ(kept[0].text, text(jetzt, 'A')) << vorher << " " << jetzt;
            EXPECT_EQ(kept[0].context, text(jetzt, 'K')) << vorher << " " << jetzt;
            EXPECT_EQ(kept[1].text, text(jetzt, 'q')) << vorher << " " << jetzt;
            // The second record held no context in either round, while its neighbour had one.
            EXPECT_EQ(kept[1].context, "") << vorher << " " << jetzt;
        }
    }
}

// VUKO_LOG_STDERR names the lowest level printed to standard error (in any case, "off" for
// none); read at start and by reset(). Another value prints nothing but a line naming the valid ones.
struct StderrFall {
    const char* wert;  // null: the variable is not set
    std::size_t ab;    // the first of the five lines below that is printed (5: none)
    bool warnt;        // the value is named as no level
};

// Ordered from the lowest level to the highest, in the same order as the calls in the test below.
// The index ab relies on this.
const char* const ZEILEN[] = {
    "TRACE vuko.test.stderr: enter f\n",
    "DEBUG vuko.test.stderr: d\n",
    "INFO vuko.test.stderr: i\n",
    "ERROR vuko.test.stderr: e\n",
    "PROTOCOL vuko.test.stderr: Text (Kontext, 99, 610301001)\n",
};

class LoggerStderr : public ::testing::TestWithParam<StderrFall> {
protected:
    void TearDown() override {
        // The variable has to go before the reset, because the reset reads it. The other way
        // round, later tests would still print to standard error.
        unsetenv("VUKO_LOG_STDERR");
        vuko::standin::resetLoggers();
    }
};

TEST_P(LoggerStderr, PrintsRecordsAtOrAboveTheLevel) {
    const StderrFall& fall = GetParam();
    if (fall.wert != nullptr) {
        setenv("VUKO_LOG_STDERR", fall.wert, 1);
    } else {
        unsetenv("VUKO_LOG_STDERR");
    }
    testing::internal::CaptureStderr();
    vuko::standin::resetLoggers();
    Logger* logger = Logger::getInstance("vuko.test.stderr");
    logger->traceEnter("f");
    logger->debug("d");
    logger->info("i");
    logger->error("e");
    logger->protocol("Kontext", 99, "Text", 610301001);
    std::string erwartet;
    if (fall.warnt) {
        erwartet = "VUKO_LOG_STDERR='" + std::string(fall.wert) +
                   "' is no level; valid: trace, debug, info, error, protocol (that level and the ones after it), "
                   "off\n";
    }
    for (std::size_t i = fall.ab; i < 5; ++i) erwartet += ZEILEN[i];
    EXPECT_EQ(testing::internal::GetCapturedStderr(), erwartet);
    EXPECT_EQ(vuko::standin::logRecords().size(), 5u);  // every record is kept, printed or not
}

INSTANTIATE_TEST_SUITE_P(Stufen, LoggerStderr,
                         ::testing::Values(StderrFall{nullptr, 5, false}, StderrFall{"", 5, false},
                                           StderrFall{"off", 5, false}, StderrFall{"OFF", 5, false},
                                           StderrFall{"laut", 5, true}, StderrFall{"errors", 5, true},
                                           StderrFall{"trace", 0, false}, StderrFall{"debug", 1, false},
                                           StderrFall{"info", 2, false}, StderrFall{"error", 3, false},
                                           StderrFall{"ERROR", 3, false}, StderrFall{"Protocol", 4, false},
                                           StderrFall{"protocol", 4, false}));

TEST_F(LoggerTest, DebugOnStderrSwitchesDebugOn) {
    // Asking for debug output on standard error also turns isDebugEnabled() on, so callers that
    // test the switch first do produce their messages.
    setenv("VUKO_LOG_STDERR", "debug", 1);
    vuko::standin::resetLoggers();
    EXPECT_TRUE(Logger::getInstance("vuko.test.stderr.debug")->isDebugEnabled());
    // Unset first and reset afterwards, so that debug is off again for the check below and for
    // later tests.
    unsetenv("VUKO_LOG_STDERR");
    vuko::standin::resetLoggers();
    EXPECT_FALSE(Logger::getInstance("vuko.test.stderr.debug")->isDebugEnabled());
}

}  // namespace
