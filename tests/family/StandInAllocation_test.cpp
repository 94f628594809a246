// A failed allocation inside the stand-ins' keeping leaves nothing half made: a case's value is
// stored whole with its index entry or not at all, and a log record is kept whole or not at all,
// without dropping an older one. Every allocation of the call fails in turn.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <new>
#include <ostream>
#include <string>

#include "tests/AllocationInjection.h"
#include "vukobasis/VUkOAnmeldeSteuerFall.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"

namespace {

using vuko::data::anmst::VUkOAnmeldeSteuerFall;

// Runs the call with its n-th allocation failing; true when it threw std::bad_alloc.
bool scheitertBei(long n, const std::function<void()>& aufruf) {
    allocation::counted = 0;
    allocation::failAt = n;
    allocation::armed = true;
    bool geworfen = false;
    try {
        aufruf();
    } catch (const std::bad_alloc&) {
        geworfen = true;
    }
    allocation::armed = false;
    allocation::failAt = 0;
    return geworfen;
}

struct StoreFall {
    const char* name;
    std::size_t vorher;  // values stored before the call
    bool mitAlias;
};

void PrintTo(const StoreFall& f, std::ostream* os) { *os << f.name; }

class StoreAllocation : public ::testing::TestWithParam<StoreFall> {};

TEST_P(StoreAllocation, AFailedStoreLeavesNoValue) {
    const StoreFall& f = GetParam();
    vuko::standin::setAufrufeAufzeichnen(false);
    // Texts too long to be held in place, so that each is an allocation of its own.
    const FeldSchluessel neu(0, std::string(40, 'n'), 1, 1);
    const std::string wert(40, 'w');
    const std::string alias(40, 'a');
    long gescheitert = 0;
    for (long n = 1;; ++n) {
        VUkOAnmeldeSteuerFall fall;
        for (std::size_t i = 0; i < f.vorher; ++i) {
            ASSERT_TRUE(fall.setFeldWert(FeldSchluessel(0, "Kz" + std::to_string(i), 1, 1), "1", 0));
        }
        bool gespeichert = false;
        const bool geworfen = scheitertBei(n, [&] {
            gespeichert = f.mitAlias ? fall.setFeldWert(neu, wert, alias, 0) : fall.setFeldWert(neu, wert, 0);
        });
        if (!geworfen) {
            // n lies beyond the call's allocations: it stored the value.
            EXPECT_TRUE(gespeichert);
            EXPECT_TRUE(fall.hatFeldWert(neu));
            break;
        }
        ++gescheitert;
        SCOPED_TRACE("allocation " + std::to_string(n));
        EXPECT_FALSE(fall.hatFeldWert(neu));
        EXPECT_EQ(vuko::standin::feldWerte(fall).size(), f.vorher);
        // The next call stores it as if nothing had happened.
        EXPECT_TRUE(fall.setFeldWert(neu, wert, alias, 0));
        ASSERT_EQ(vuko::standin::feldWerte(fall).size(), f.vorher + 1);
        EXPECT_EQ(vuko::standin::feldWerte(fall).back().wert, wert);
        EXPECT_TRUE(fall.hatFeldWert(FeldSchluessel(0, "Kz0", 1, 1)) || f.vorher == 0);
    }
    EXPECT_GT(gescheitert, 0);
    vuko::standin::setAufrufeAufzeichnen(true);
}

INSTANTIATE_TEST_SUITE_P(Faelle, StoreAllocation,
                         ::testing::Values(StoreFall{"FirstValue", 0, false}, StoreFall{"SecondValue", 1, true},
                                           // the 65th value makes the store and its index grow
                                           StoreFall{"StoreGrows", 64, true}),
                         [](const ::testing::TestParamInfo<StoreFall>& p) { return std::string(p.param.name); });

struct LogFall {
    const char* name;
    std::size_t vorher;  // records kept before the call
};

void PrintTo(const LogFall& f, std::ostream* os) { *os << f.name; }

class LogAllocation : public ::testing::TestWithParam<LogFall> {};

TEST_P(LogAllocation, AFailedRecordIsNotKeptAndDropsNoOther) {
    const LogFall& f = GetParam();
    vuko::logger::Logger* logger = vuko::logger::Logger::getInstance("vuko.test.allocation.with.a.long.category");
    ASSERT_NE(logger, nullptr);
    const std::string kontext(40, 'k');
    const std::string text(40, 't');
    long gescheitert = 0;
    for (long n = 1;; ++n) {
        vuko::standin::clearLogRecords();
        for (std::size_t i = 0; i < f.vorher; ++i) logger->info(std::to_string(i));
        const bool geworfen = scheitertBei(n, [&] { logger->protocol(kontext, 7, text, 8); });
        const auto& kept = vuko::standin::logRecords();
        if (!geworfen) {
            ASSERT_FALSE(kept.empty());
            EXPECT_EQ(kept.back().context, kontext);
            break;
        }
        ++gescheitert;
        SCOPED_TRACE("allocation " + std::to_string(n));
        ASSERT_EQ(kept.size(), f.vorher);
        if (f.vorher != 0) {
            EXPECT_EQ(kept.front().text, "0");
            EXPECT_EQ(kept.back().text, std::to_string(f.vorher - 1));
        }
    }
    EXPECT_GT(gescheitert, 0);
    vuko::standin::clearLogRecords();
}

INSTANTIATE_TEST_SUITE_P(Faelle, LogAllocation,
                         ::testing::Values(LogFall{"FirstRecord", 0},
                                           LogFall{"AtTheBound", vuko::standin::maxLogRecords}),
                         [](const ::testing::TestParamInfo<LogFall>& p) { return std::string(p.param.name); });

}  // namespace
