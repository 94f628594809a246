#include "vukoutil/BaseEncode.h"

#include <gtest/gtest.h>

#include <string>

using vuko::vukoutil::BaseEncode;

namespace {

std::string encode(const std::string& bytes, int lineLength) {
    const std::size_t size = BaseEncode::Base64EncodedLength(bytes.size(), lineLength);
    // One guard byte shows that nothing is written beyond the announced length.
    std::string out(size + 1, '#');
    int n = BaseEncode::Base64Encode(&out[0], reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<int>(bytes.size()), lineLength);
    // The return value is the number of characters written, line feeds included, and has to equal
    // the announced length.
    EXPECT_EQ(static_cast<std::size_t>(n), size) << bytes.size() << " bytes, lines of " << lineLength;
    EXPECT_EQ(out[size], '#');
    out.resize(static_cast<std::size_t>(n));
    return out;
}

TEST(BaseEncodeTest, Padding) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) EXPECT_EQ(encode(c.in, 64), c.out) << c.in;
    EXPECT_EQ(encode(std::string("\377\376\x00", 3), 64), "//4A");
}

TEST(BaseEncodeTest, LinesAreSeparatedByLineFeedsWithNoneAtTheEnd) {
    // 48 bytes give exactly one full line of 64 characters.
    const std::string line48(48, 'a');
    const std::string full = encode(line48, 64);
    EXPECT_EQ(full.size(), 64u);
    EXPECT_EQ(full.find('\n'), std::string::npos);

    const std::string twoLines = encode(line48 + "a", 64);
    EXPECT_EQ(twoLines, full + "\nYQ==");

    const std::string threeLines = encode(line48 + line48 + line48, 64);
    EXPECT_EQ(threeLines, full + "\n" + full + "\n" + full);

    EXPECT_EQ(encode("foobar", 4), "Zm9v\nYmFy");
    // A line length of 0 means no line breaks at all.
    EXPECT_EQ(encode("foobar", 0), "Zm9vYmFy");
}

TEST(BaseEncodeTest, EncodedLengthIncludesTheLineBreaks) {
    EXPECT_EQ(BaseEncode::Base64EncodedLength(0, 64), 0u);
    EXPECT_EQ(BaseEncode::Base64EncodedLength(48, 64), 64u);
    // The 49th byte starts a second line: 64 characters, one line feed and a padded group of 4
    // give 69.
    EXPECT_EQ(BaseEncode::Base64EncodedLength(49, 64), 64u + 1 + 4);
    // A chunk of 8184 bytes: 10912 characters in 171 lines.
    EXPECT_EQ(BaseEncode::Base64EncodedLength(8184, 64), 10912u + 170);
    EXPECT_EQ(encode(std::string(8184, 'x'), 64).size(), 10912u + 170);
}

}  // namespace
