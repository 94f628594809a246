#include "platform/KodierungsStrategy.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

#include "platform/KodierungsStrategyBase64.h"
#include "vukoutil/BaseEncode.h"
#include "vukoutil/vuko_fehlercode.h"

using vuko::vukoxml::KodierungsStrategy;
using vuko::vukoxml::KodierungsStrategyBase64;

namespace {

// Base64 decoding written independently of the encoder; line breaks are skipped.
std::string decodeBase64(const std::string& text) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned value = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '\n') continue;
        if (c == '=') break;
        std::string::size_type digit = alphabet.find(c);
        if (digit == std::string::npos) throw std::invalid_argument(std::string("not Base64: ") + c);
        // Older bits may run off the top of value, since no more than the lowest bits are still
        // needed. For "QQ==", Q is 16: the second Q makes 1040 with 12 bits, 1040 >> 4 is 65
        // ('A'), and the 4 bits left over are dropped at the '='.
        value = (value << 6) | static_cast<unsigned>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((value >> bits) & 0xFF));
        }
    }
    return bytes;
}

std::string encodeWithUtility(const std::string& bytes) {
    // The buffer gets the announced length for lines of 64 characters and is cut below to the
    // count the encoder returns, so no filler zeros reach a comparison.
    std::string out(vuko::vukoutil::BaseEncode::Base64EncodedLength(bytes.size(), 64), '\0');
    int n = vuko::vukoutil::BaseEncode::Base64Encode(&out[0], reinterpret_cast<const unsigned char*>(bytes.data()),
                                                     static_cast<int>(bytes.size()), 64);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// The same size gives the same bytes, and a shorter sample is a prefix of a longer one. The
// unsigned arithmetic wraps by definition, and bits 16 to 23 are taken because the low bits of
// such a generator repeat quickly.
std::string sampleBytes(std::size_t size) {
    std::string bytes(size, '\0');
    unsigned state = 12345u;
    for (char& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<char>(state >> 16);
    }
    return bytes;
}

// The caller owns the strategy. In a call such as base64()->encode(...) it lives until the end of
// the full expression, long enough for the encoding.
std::unique_ptr<KodierungsStrategy> base64() {
    return std::unique_ptr<KodierungsStrategy>(KodierungsStrategy::selectByID(KodierungsStrategy::BASE64));
}

// Output buffer that counts flushes.
class FlushCountingBuf : public std::stringbuf {
public:
    int syncs = 0;

protected:
    // Reached through ostream::flush(), which calls pubsync() on the buffer.
    int sync() override {
        ++syncs;
        return std::stringbuf::sync();
    }
};

// Input that yields some bytes and then fails (a read error, not the end of the input).
class FailingInputBuf : public std::streambuf {
public:
    explicit FailingInputBuf(std::size_t goodBytes) : data(sampleBytes(goodBytes)) {
        // The read area spans the object's own string, so the good bytes are served without
        // underflow(); the first request beyond them throws.
        setg(&data[0], &data[0], &data[0] + data.size());
    }

protected:
    // An istream read function catches this exception and sets badbit, rethrowing it only if the
    // stream's exception mask asks for that. The encoder therefore meets it as a stream state.
    int_type underflow() override { throw std::runtime_error("read error"); }

private:
    std::string data;
};

// Output that accepts a limited number of bytes.
class LimitedOutputBuf : public std::streambuf {
public:
    explicit LimitedOutputBuf(std::size_t limit) : room(limit) {}
    std::string written;

protected:
    // No write area is ever set, so each character arrives here and is counted singly. Returning
    // eof when the room is used up makes the ostream set badbit.
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        if (room == 0) return traits_type::eof();
        --room;
        written.push_back(traits_type::to_char_type(c));
        return c;
    }

private:
    std::size_t room;
};

TEST(KodierungsStrategyTest, SelectByID) {
    std::unique_ptr<KodierungsStrategy> strategy = base64();
    ASSERT_NE(strategy, nullptr);
    EXPECT_EQ(strategy->getName(), "base64");
    EXPECT_EQ(strategy->getId(), 1);
    EXPECT_NE(dynamic_cast<KodierungsStrategyBase64*>(strategy.get()), nullptr);
    // 0 and 2 are the direct neighbours of the valid id 1; an unknown id gives null, not an
    // exception.
    for (int id : {0, 2, -1, 64}) {
        EXPECT_EQ(KodierungsStrategy::selectByID(static_cast<KodierungsStrategy::ID>(id)), nullptr) << id;
    }
}

class Base64EncodeTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Base64EncodeTest, ChunksJoinIntoTheEncodingOfTheWholeInput) {
    const std::size_t size = GetParam();
    const std::string bytes = sampleBytes(size);
    std::istringstream input(bytes);
    std::ostringstream output;
    ASSERT_EQ(base64()->encode(input, output), 0);
    const std::string text = output.str();

    // Exactly the utility's encoding of the whole input: the lines run on across the
    // chunks of 8184 bytes, every line but the last has 64 characters.
    EXPECT_EQ(text, encodeWithUtility(bytes));
    EXPECT_EQ(decodeBase64(text), bytes);
    std::istringstream zeilen(text);
    std::string zeile;
    std::size_t gelesen = 0;
    while (std::getline(zeilen, zeile)) {
        gelesen += zeile.size() + 1;
        // The count includes one line break per line. It stays below the text's size until the
        // last line, where it equals the size with a closing break and exceeds it by one without.
        if (gelesen < text.size()) {
            EXPECT_EQ(zeile.size(), 64u) << gelesen;
        } else {
            EXPECT_LE(zeile.size(), 64u);
        }
    }
    // Padding can only close the text, never end a full chunk.
    std::string::size_type firstPad = text.find('=');
    if (firstPad != std::string::npos) {
        // One or two pads stand at size - 1 or size - 2. A text with a pad has at least four
        // characters, so the subtraction cannot wrap.
        EXPECT_GT(firstPad, text.size() - 3);
        EXPECT_NE(size % 3, 0u);
    }
}

// 8184 bytes fill 170 lines of 48 bytes and leave 24 on the next. With 8184 + 25 the second chunk
// completes that line and puts one byte on a new one; 2 * 8184 and 48 * 1000 end exactly on a full
// line.
INSTANTIATE_TEST_SUITE_P(Sizes, Base64EncodeTest,
                         ::testing::Values(0, 1, 2, 3, 8183, 8184, 8185, 8186, 8184 + 25, 8184 + 48, 2 * 8184,
                                           3 * 8184 + 7, 3 * 8184 + 100, 48 * 1000));

TEST(KodierungsStrategyTest, EmptyInputGivesEmptyTextAndFlushes) {
    std::istringstream input("");
    FlushCountingBuf buffer;
    std::ostream output(&buffer);
    EXPECT_EQ(base64()->encode(input, output), 0);
    EXPECT_EQ(buffer.str(), "");
    // The flush is due even when nothing was written, and exactly once.
    EXPECT_EQ(buffer.syncs, 1);
}

TEST(KodierungsStrategyTest, OneByteBeyondAFullChunkEndsInTwoPads) {
    std::string bytes(8185, 'A');
    std::istringstream input(bytes);
    std::ostringstream output;
    ASSERT_EQ(base64()->encode(input, output), 0);
    const std::string text = output.str();
    const std::string firstChunk = encodeWithUtility(bytes.substr(0, 8184));
    ASSERT_EQ(text.substr(0, firstChunk.size()), firstChunk);
    EXPECT_EQ(firstChunk.find('='), std::string::npos);
    // The first chunk stops after 32 characters of a line, so the last byte's four characters
    // follow without a line break.
    EXPECT_EQ(text.substr(firstChunk.size()), "QQ==");
}

TEST(KodierungsStrategyTest, InputThatIsAlreadyBadFails) {
    std::istringstream input("abc");
    input.setstate(std::ios::badbit);
    std::ostringstream output;
    EXPECT_EQ(base64()->encode(input, output), VUKO_ALLGEMEINER_FEHLER);
    EXPECT_EQ(output.str(), "");
}

TEST(KodierungsStrategyTest, InputWithFailBitFails) {
    std::istringstream input("abc");
    input.setstate(std::ios::failbit);
    std::ostringstream output;
    // A failbit set beforehand must not be mistaken for the end of the input, which would report
    // success.
    EXPECT_EQ(base64()->encode(input, output), VUKO_ALLGEMEINER_FEHLER);
}

TEST(KodierungsStrategyTest, ReadErrorMidwayFailsAndKeepsWhatWasWritten) {
    FailingInputBuf buffer(10000);
    std::istream input(&buffer);
    std::ostringstream output;
    EXPECT_EQ(base64()->encode(input, output), VUKO_ALLGEMEINER_FEHLER);
    const std::string firstChunk = encodeWithUtility(sampleBytes(10000).substr(0, 8184));
    // A prefix is compared, which leaves open what becomes of the 1816 good bytes read before the
    // error.
    EXPECT_EQ(output.str().substr(0, firstChunk.size()), firstChunk);
}

TEST(KodierungsStrategyTest, FailedOutputFails) {
    std::istringstream input(sampleBytes(100));
    std::ostringstream output;
    output.setstate(std::ios::badbit);
    EXPECT_EQ(base64()->encode(input, output), VUKO_ALLGEMEINER_FEHLER);
}

TEST(KodierungsStrategyTest, OutputThatFillsUpFailsAfterTheChunkThatFailed) {
    const std::string bytes = sampleBytes(3 * 8184);
    std::istringstream input(bytes);
    // The first chunk gives 10912 characters and 170 line breaks, 11082 bytes in total, so 918
    // bytes of room remain for the second.
    LimitedOutputBuf buffer(12000);  // room for the first chunk's text, not the second's
    std::ostream output(&buffer);
    EXPECT_EQ(base64()->encode(input, output), VUKO_ALLGEMEINER_FEHLER);
    // The third chunk was never read.
    EXPECT_EQ(input.tellg(), std::streampos(2 * 8184));
    EXPECT_EQ(buffer.written.substr(0, encodeWithUtility(bytes.substr(0, 8184)).size()),
              encodeWithUtility(bytes.substr(0, 8184)));
}

TEST(KodierungsStrategyTest, DecodeIsNotImplementedAndTouchesNothing) {
    std::istringstream input("QQ==");
    std::ostringstream output;
    EXPECT_EQ(base64()->decode(input, output), VUKO_NICHT_IMPLEMENTIERT);
    EXPECT_EQ(input.tellg(), std::streampos(0));
    EXPECT_TRUE(input.good());
    EXPECT_EQ(output.str(), "");
}

}  // namespace
