/*
 * Fixes the value of "now" to test the default constructor and the formatters, then feeds
 * parseTimeStamp valid and invalid stamps and reads the outcome back through getFormatted.
 */
#include "vukoutil/VukoDate.h"
#include "vukoutil/standin/VukoDate.h"

#include <gtest/gtest.h>

#include <string>

using vuko::util::date::parseTimeStamp;
using vuko::util::date::VukoDate;

namespace {

TEST(VukoDateTest, FixedNowIsWhatTheDefaultConstructorGives) {
    vuko::standin::setFixedNow(VukoDate(2024, 2, 29, 13, 5, 9));
    VukoDate now;
    EXPECT_EQ(now.getFormatted(), "29.02.2024 13:05:09");
    EXPECT_EQ(now.getFormatted("%Y%m%d%H%M%S"), "20240229130509");
    EXPECT_EQ(now.getDate().getFormat_Y() + now.getDate().getFormat_m() + now.getDate().getFormat_d(), "20240229");
    EXPECT_EQ(now.getTime().getFormat_H() + now.getTime().getFormat_M() + now.getTime().getFormat_S(), "130509");
    // The checks above are EXPECTs, so a failed one still gets here and the fixed time does not
    // leak into later tests.
    vuko::standin::clearFixedNow();
    EXPECT_GE(VukoDate().getDate().getYear(), 2024);
}

TEST(VukoDateTest, ParseTimeStampAcceptsValidStamps) {
    VukoDate date(2000, 1, 1);
    ASSERT_TRUE(parseTimeStamp("20240229235959", date));
    EXPECT_EQ(date.getFormatted(), "29.02.2024 23:59:59");
    ASSERT_TRUE(parseTimeStamp("20000229000000", date));
    EXPECT_EQ(date.getFormatted("%Y-%m-%d"), "2000-02-29");
}

TEST(VukoDateTest, ParseTimeStampRefusesInvalidStampsAndKeepsTheDate) {
    // The signed and the blank-led stamps are fourteen characters long, so a length check alone
    // would let them through; 1900 is divisible by 100 but not by 400 and has no 29 February.
    const char* invalid[] = {
        "",
        "2024022923595",
        "202402292359590",
        "2024022923595a",
        "-2024022923595",
        "20230229120000",
        "19000229120000",
        "20241301120000",
        "20240001120000",
        "20240100120000",
        "20240431120000",
        "20240101240000",
        "20240101126000",
        "20240101120060",
        " 2024010112000",
    };
    for (const char* stamp : invalid) {
        // A parse that stored the year before finding a bad month would show in the check below.
        VukoDate date(1999, 12, 31, 1, 2, 3);
        EXPECT_FALSE(parseTimeStamp(stamp, date)) << stamp;
        EXPECT_EQ(date.getFormatted(), "31.12.1999 01:02:03") << stamp;
    }
}

}  // namespace
