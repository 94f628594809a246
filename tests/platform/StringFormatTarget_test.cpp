#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/StringFormatTarget.h"
#include "platform/XmlOutputEncoder.h"

namespace {

using vuko::vukoxml::StringFormatTarget;
using vuko::vukoxml::XmlOutputEncoder;

// The bytes of text as UTF-16 in the machine's byte order, as Xerces writes them.
std::string bytesOf(const std::u16string& text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

// Writes bytes to target in pieces of the given sizes, in turn (the last size repeats).
void writeInPieces(StringFormatTarget& target, const std::string& bytes, const std::vector<std::size_t>& sizes) {
    std::size_t at = 0;
    for (std::size_t i = 0; at < bytes.size(); ++i) {
        const std::size_t size = std::min(sizes[std::min(i, sizes.size() - 1)], bytes.size() - at);
        target.writeChars(reinterpret_cast<const XMLByte*>(bytes.data() + at), size, nullptr);
        at += size;
    }
}

TEST(StringFormatTargetTest, BytesGoOntoTheEndOfTheString) {
    std::string out = "<?xml?>";
    StringFormatTarget target(out);
    writeInPieces(target, std::string("<a>\0\377</a>", 9), {1, 4});
    target.finish();
    EXPECT_EQ(out, std::string("<?xml?><a>\0\377</a>", 16));
}

// Units cut between two writes, pieces smaller and larger than what the target collects:
// the encoder gets the text whole.
TEST(StringFormatTargetTest, UnitsGoThroughTheEncoderWhole) {
    std::u16string text = u"<a>";
    std::string expected = "<a>";
    while (text.size() < 70000) {
        text += u"x\U0001F600\u20AC";
        expected += "x&#x1F600;\244";
    }
    text += u"</a>";
    expected += "</a>";
    const std::string bytes = bytesOf(text);
    const std::vector<std::vector<std::size_t>> pieces = {{1}, {3}, {2, 5}, {7, 40001}, {bytes.size()}};
    for (const std::vector<std::size_t>& sizes : pieces) {
        SCOPED_TRACE(sizes.back());
        XmlOutputEncoder encoder("ISO-8859-15");
        std::string out = "vorher";
        ASSERT_TRUE(encoder.begin(out));
        StringFormatTarget target(encoder);
        writeInPieces(target, bytes, sizes);
        target.finish();
        EXPECT_TRUE(encoder.finish());
        EXPECT_EQ(out, "vorher" + expected);
    }
}

TEST(StringFormatTargetTest, OddByteAtTheEndIsNoUnit) {
    XmlOutputEncoder encoder("ISO-8859-15");
    std::string out;
    ASSERT_TRUE(encoder.begin(out));
    StringFormatTarget target(encoder);
    writeInPieces(target, bytesOf(u"<a>\u0100</a>") + "<", {3});
    target.finish();
    EXPECT_TRUE(encoder.finish());
    EXPECT_EQ(out, "<a>&#x100;</a>");
}

}  // namespace
