// Every exported function that returns a code returns one when an allocation fails in the
// first call of a process, while the XML platform is not yet started: each point runs in a
// child process of its own (this process never starts the platform). The child fails the Nth
// allocation of its first call, then makes a clean call that must give the clean result; a
// signal or an exit of the child is a failure.

#include <gtest/gtest.h>
#include <unicode/ucnv.h>
#include <unicode/utypes.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <sstream>
#include <string>

#include "support/Child.h"
#include "tests/AllocationInjection.h"
#include "tests/AllocationEntries.h"
#include "vukoxml/XercesClient.h"

namespace {

using allocation::Entry;
using allocation::Outcome;

std::string describe(const Outcome& o) { return std::to_string(o.code) + "\n" + o.output; }

class AllocationFailureColdTest : public allocation::SweepTest {};

TEST_P(AllocationFailureColdTest, EachAllocationOfTheFirstCallFails) {
    const Entry& entry = GetParam();
    allocation::failAt = 0;
    const vuko_test::ChildResult clean = vuko_test::inChild([&entry] {
        const Outcome o = entry.call();
        return std::to_string(allocation::counted) + "\n" + describe(o);
    });
    ASSERT_TRUE(clean.ended) << clean.how;
    const std::size_t cut = clean.report.find('\n');
    ASSERT_NE(std::string::npos, cut);
    const long total = std::atol(clean.report.substr(0, cut).c_str());
    const std::string reference = clean.report.substr(cut + 1);
    ASSERT_GT(total, 0);
    // A sweep tries about budget points: every stride-th allocation fails.
    const long budget = allocation::pointBudget("VUKO_ALLOCATION_COLD_POINTS", 120);
    const long stride = (total + budget - 1) / budget;
    long failuresSeen = 0;
    long brokenStarts = 0;
    for (long n = 1; n <= total; n += stride) {
        const vuko_test::ChildResult child = vuko_test::inChild([&entry, n] {
            Outcome failed{0, ""};
            const std::string escaped = allocation::callFailing(entry, n, failed);
            // Two failures the platform never takes back: one inside Xerces' own start
            // leaves its start count taken and its statics half made (Xerces can then
            // neither start again nor terminate, and the library refuses every later call
            // with a code); one while ICU maps its data file for the first time makes ICU
            // refuse every converter from that file for the life of the process.
            bool broken = false;
            try {
                vuko::vukoxml::xerces::XercesClient probe;
            } catch (const std::runtime_error&) {
                broken = true;
            }
            UErrorCode status = U_ZERO_ERROR;
            UConverter* converter = ucnv_open("ISO-8859-15", &status);
            if (converter != nullptr) {
                ucnv_close(converter);
            }
            broken = broken || status == U_FILE_ACCESS_ERROR;
            const Outcome after = entry.call();
            return (escaped.empty() ? std::string(broken ? "broken" : "-") : "escaped " + escaped) + "\n" +
                   describe(after) + "\n\x1f" + describe(failed);
        });
        ASSERT_TRUE(child.ended) << "allocation " << n << " of " << total << ": " << child.how;
        const std::size_t line = child.report.find('\n');
        const std::size_t split = child.report.find("\n\x1f");
        ASSERT_NE(std::string::npos, split);
        const std::string escaped = child.report.substr(0, line);
        const std::string after = child.report.substr(line + 1, split - line - 1);
        const std::string failed = child.report.substr(split + 2);
        if (escaped == "broken") {
            ++brokenStarts;
            EXPECT_NE(0, std::atol(after.c_str())) << "clean call after a broken start, allocation " << n;
            continue;
        }
        EXPECT_EQ("-", escaped) << "allocation " << n << " of " << total;
        EXPECT_EQ(reference, after) << "clean call after allocation " << n << " of " << total;
        if (failed != reference) {
            EXPECT_NE(0, std::atol(failed.c_str())) << "allocation " << n << " of " << total << ": " << failed;
            ++failuresSeen;
        }
    }
    EXPECT_GT(failuresSeen, 0);
    std::cout << entry.name << ": " << total << " allocations, every " << stride << ". tried, " << failuresSeen
              << " gave a code, " << brokenStarts << " left Xerces' start half made or ICU without its data"
              << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Entries, AllocationFailureColdTest, ::testing::ValuesIn(allocation::coldEntries()),
                         allocation::entryName);

}  // namespace
