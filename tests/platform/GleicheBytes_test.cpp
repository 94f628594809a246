#include "platform/GleicheBytes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

namespace {

using vuko::vukoxml::gleicheBytes;
using vuko::vukoxml::gleicherText;

// A heap block of exactly n bytes: a read past either end is seen by the address checks.
std::unique_ptr<char[]> block(const std::string& text) {
    std::unique_ptr<char[]> b(new char[text.size() == 0 ? 1 : text.size()]);
    text.copy(b.get(), text.size());
    return b;
}

// Every length around the eight-byte steps, equal and with one byte changed at each place,
// against the library's comparison.
TEST(GleicheBytes, AgreesWithMemcmpAtEveryLengthAndPlace) {
    for (std::size_t n = 0; n <= 41; ++n) {
        std::string a;
        for (std::size_t i = 0; i < n; ++i) a += static_cast<char>('A' + i % 26);
        const auto x = block(a);
        const auto y = block(a);
        EXPECT_TRUE(gleicheBytes(x.get(), y.get(), n)) << n;
        for (std::size_t at = 0; at < n; ++at) {
            for (const unsigned char anders : {0x00, 0x80, 0xFF}) {
                std::string b = a;
                b[at] = static_cast<char>(anders);
                const auto z = block(b);
                EXPECT_EQ(std::memcmp(x.get(), z.get(), n) == 0, gleicheBytes(x.get(), z.get(), n))
                    << "length " << n << ", byte " << at;
            }
        }
    }
}

TEST(GleicheBytes, TextsOfOtherLengthDiffer) {
    EXPECT_TRUE(gleicherText("", ""));
    EXPECT_TRUE(gleicherText("urn:morvex:filing", "urn:morvex:filing"));
    EXPECT_FALSE(gleicherText("urn:morvex:filing", "urn:morvex:filing:headerbasis"));
    EXPECT_FALSE(gleicherText("urn:morvex:filing", "urn:morvex:filinG"));
    EXPECT_FALSE(gleicherText(std::string("Kz\0", 3), "Kz"));
}

}  // namespace
