// Every exported function that returns a code returns one when an allocation fails, in a
// warm process (the platform already started): this executable replaces the C allocation
// functions and operator new, runs each entry point once to count its allocations, then once
// for every N with the Nth allocation failing, each time followed by a clean call that must
// give the clean result.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/AllocationInjection.h"
#include "tests/AllocationEntries.h"

namespace {

using allocation::Entry;
using allocation::Outcome;

class AllocationFailureTest : public allocation::SweepTest {};

// No exception may escape; the result is a failure code or the reference result with the
// reference output; the clean call after it gives the reference result again.
TEST_P(AllocationFailureTest, EveryAllocationFailsInTurn) {
    const Entry& entry = GetParam();
    allocation::failAt = 0;
    // The first call starts what the entry keeps for later calls; the reference is a warm call.
    entry.call();
    const Outcome reference = entry.call();
    const long total = allocation::counted;
    ASSERT_GE(reference.code, 0) << reference.output;
    ASSERT_GT(total, 0);
    // A sweep tries about budget points: every stride-th allocation fails.
    const long budget = allocation::pointBudget("VUKO_ALLOCATION_POINTS", 1500);
    const long stride = (total + budget - 1) / budget;
    long failuresSeen = 0;
    for (long n = 1; n <= total; n += stride) {
        vuko::standin::clearLogRecords();
        Outcome outcome{0, ""};
        const std::string escaped = allocation::callFailing(entry, n, outcome);
        if (!escaped.empty()) {
            ADD_FAILURE() << "allocation " << n << " of " << total << ": exception escaped: " << escaped;
            continue;
        }
        if (outcome.code == reference.code) {
            EXPECT_EQ(reference.output, outcome.output) << "allocation " << n << " of " << total;
        } else {
            EXPECT_NE(0, outcome.code) << "allocation " << n << " of " << total << ": " << outcome.output;
            ++failuresSeen;
        }
        const Outcome clean = entry.call();
        EXPECT_EQ(reference.code, clean.code) << "clean call after allocation " << n << " of " << total;
        EXPECT_EQ(reference.output, clean.output) << "clean call after allocation " << n << " of " << total;
    }
    // The failures must have reached the calls at all.
    EXPECT_GT(failuresSeen, 0);
    std::cout << entry.name << ": " << total << " allocations, every " << stride << ". tried, " << failuresSeen
              << " gave a code" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Entries, AllocationFailureTest, ::testing::ValuesIn(allocation::entries()),
                         allocation::entryName);

}  // namespace
