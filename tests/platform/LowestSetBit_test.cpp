/*
 * Checks lowestSetBit against known places and against lowestSetBitPlain, using single bits, runs
 * of ones from each place upward and seeded random masks.
 */
#include "platform/LowestSetBit.h"

#include <random>

#include <gtest/gtest.h>

using vuko::vukoxml::lowestSetBit;
using vuko::vukoxml::lowestSetBitPlain;

TEST(LowestSetBitTest, EveryPlaceAndRandomMasksAgreeWithTheBitByBitCount) {
    for (unsigned place = 0; place < 64; ++place) {
        const std::uint64_t bit = std::uint64_t(1) << place;
        EXPECT_EQ(lowestSetBitPlain(bit), place);
        EXPECT_EQ(lowestSetBit(bit), place);
        EXPECT_EQ(lowestSetBit(~std::uint64_t(0) << place), place);
    }
    std::mt19937_64 random(7);
    for (int i = 0; i < 10000; ++i) {
        const std::uint64_t mask = random() << (random() % 64);
        // The shift can push out the last set bit, and zero has no lowest one.
        if (mask == 0) continue;
        EXPECT_EQ(lowestSetBit(mask), lowestSetBitPlain(mask)) << mask;
    }
}
