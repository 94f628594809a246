#include "vukoxml/iconv_string.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include "platform/CBuffer.h"
#include "platform/ConverterCache.h"
#include "support/IcuText.h"
#include "support/Peer.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/XmlUtils.h"

using vuko::logger::Level;
using vuko::logger::Logger;

namespace {

const char* const ICONV_CATEGORY = "vuko.xml.util.iconv";

struct Conversion {
    int status;
    bool buffer;
    unsigned long length;
    std::string bytes;
};

// Runs iconv_string and checks the buffer contract: the converted bytes followed by as
// many zero bytes again.
Conversion convert(const std::string& to, const std::string& from, const std::string& input) {
    char* result = reinterpret_cast<char*>(0x1);
    unsigned long length = 12345;
    Conversion c;
    c.status = iconv_string(to, from, input.data(), input.data() + input.size(), &result, &length);
    c.buffer = result != nullptr;
    c.length = length;
    if (result != nullptr) {
        c.bytes.assign(result, length);
        for (unsigned long i = 0; i < length; ++i) {
            if (result[length + i] != 0) {
                ADD_FAILURE() << "non-zero byte after the converted bytes at " << i;
                break;
            }
        }
        std::free(result);
    }
    return c;
}

std::string repeat(const std::string& unit, std::size_t times) {
    std::string text;
    text.reserve(unit.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += unit;
    return text;
}

class IconvStringTest : public ::testing::Test {
protected:
    void SetUp() override { vuko::standin::resetLoggers(); }
};

struct Row {
    const char* name;
    std::string to;
    std::string from;
    std::string input;
    std::string expected;
};

TEST_F(IconvStringTest, ConversionTable) {
    const Row rows[] = {
        {"ascii", "ISO-8859-15", "UTF-8", "abc", "abc"},
        // "äöüß€" as Latin-9 bytes (the literal) and as UTF-8 bytes.
        {"latin9 to utf8", "UTF-8", "ISO-8859-15", "\344\366\374\337\244",
         "\303\244\303\266\303\274\303\237\342\202\254"},  // äöüß€
        {"utf8 to latin9", "ISO-8859-15", "UTF-8", "\303\244\303\266\303\274\303\237\342\202\254",
         "\344\366\374\337\244"},  // äöüß€
        // U+0100 has no place in Latin-9: ICU's substitution byte.
        {"unrepresentable", "ISO-8859-15", "UTF-8", "a\304\200z", "a\x1Az"},
        // 0xA4 is the euro sign in Latin-9 but the currency sign in Latin-1.
        {"latin1 currency", "UTF-8", "ISO-8859-1", "\244", "\302\244"},
        {"empty", "UTF-8", "ISO-8859-15", "", ""},
        // An incomplete sequence at the very end becomes U+FFFD, in Latin-9 the substitution byte.
        {"truncated end", "ISO-8859-15", "UTF-8", "ab\342\202", "ab\x1A"},
        {"truncated end to utf8", "UTF-8", "UTF-8", "\x61\344\270", "a\357\277\275"},
        {"odd last utf16 byte", "UTF-8", "UTF-16LE", std::string("a\0b", 3), "a\357\277\275"},
        {"lone trailing surrogate", "UTF-8", "UTF-16LE", std::string("a\0\x3D\330", 4), "a\357\277\275"},
        // A default-ignorable character the code page lacks is substituted, never dropped.
        {"zero width space", "ISO-8859-15", "UTF-8", "a\342\200\213b",
         "a\x1A"
         "b"},
        {"byte order mark inside", "ISO-8859-15", "UTF-8", "a\357\273\277b",
         "a\x1A"
         "b"},
        {"illegal inside", "ISO-8859-15", "UTF-8", "a\377b",
         "a\x1A"
         "b"},
        {"same names", "UTF-8", "UTF-8", "\303\244x", "\303\244x"},
        {"utf16", "UTF-16LE", "ISO-8859-15", "a\244", std::string("a\0\254\x20", 4)},                        // a€
        {"embedded nul", "UTF-8", "ISO-8859-15", std::string("a\0\344", 3), std::string("a\0\303\244", 4)},  // 0ä
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Conversion c = convert(row.to, row.from, row.input);
        EXPECT_EQ(c.status, 0);
        ASSERT_TRUE(c.buffer);
        EXPECT_EQ(c.length, row.expected.size());
        EXPECT_EQ(c.bytes, row.expected);
    }
    EXPECT_TRUE(vuko::standin::logRecordsOf(ICONV_CATEGORY).empty());
}

// ICU's own one-shot conversions, with its substitution callbacks and a flush at the end.
using vuko_test::icuEncoded;

std::u16string icuToUtf16(UConverter* converter, const std::string& bytes) {
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetToUnicode(converter);
    std::u16string text(bytes.size() * 2 + 32, u'\0');
    const int32_t n = ucnv_toUChars(converter, &text[0], static_cast<int32_t>(text.size()), bytes.data(),
                                    static_cast<int32_t>(bytes.size()), &status);
    return U_SUCCESS(status) ? text.substr(0, static_cast<std::size_t>(n)) : std::u16string(u"(failed)");
}

std::string utf8Of(const std::u16string& text) {
    std::string utf8(text.size() * 3 + 1, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(&utf8[0], static_cast<int32_t>(utf8.size()), &length, text.data(), static_cast<int32_t>(text.size()),
                &status);
    utf8.resize(static_cast<std::size_t>(length));
    return utf8;
}

bool isStateful(UConverterType type) {
    switch (type) {
        case UCNV_UTF7:
        case UCNV_IMAP_MAILBOX:
        case UCNV_ISO_2022:
        case UCNV_HZ:
        case UCNV_EBCDIC_STATEFUL:
        case UCNV_SCSU:
        case UCNV_BOCU1:
        case UCNV_ISCII: return true;
        default: return false;
    }
}

// A stateful target ends in its initial state: its output decodes back to the input, and
// the text handed out is the one ICU writes when it flushes at the end (no open shift
// run, no encoded U+0000 from a terminator).
TEST_F(IconvStringTest, StatefulTargetsAreFlushedAtTheEnd) {
    struct Fixed {
        const char* to;
        std::string utf8;
        std::string expected;
    };
    const std::vector<Fixed> fixed = {
        {"UTF-7", "a\303\244", "a+AOQ-"},
        {"IMAP-mailbox-name", "a\303\244", "a&AOQ-"},
        {"ISO-2022-JP", "a\346\227\245", "a\x1B$BF|\x1B(B"},
    };
    for (const Fixed& row : fixed) {
        SCOPED_TRACE(row.to);
        EXPECT_EQ(convert(row.to, "UTF-8", row.utf8).bytes, row.expected);
        EXPECT_EQ(XmlUtils::convertStringEncoding(row.to, "UTF-8", TRANSLIT_SUBSTITUTE, row.utf8), row.expected);
    }

    const std::vector<std::u16string> candidates = {u"\u00E4", u"\u20AC", u"\u65E5", u"\u672C",     u"\u0416",
                                                    u"\uD55C", u"\u03B1", u"\u0915", u"\U0001F600", u"\u00DF"};
    const bool uconv = vuko_test::peerInstalled("uconv");
    int checked = 0;
    for (int32_t i = 0; i < ucnv_countAvailable(); ++i) {
        const std::string name = ucnv_getAvailableName(i);
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(name.c_str(), &status);
        if (U_FAILURE(status)) {
            continue;
        }
        if (!isStateful(ucnv_getType(converter))) {
            ucnv_close(converter);
            continue;
        }
        // The characters this code page holds, each after a letter, the last one at the
        // very end, where a shift run would be left open.
        std::u16string text = u"<x>";
        for (const std::u16string& c : candidates) {
            const std::string bytes = icuEncoded(converter, c);
            if (!bytes.empty() && icuToUtf16(converter, bytes) == c) {
                text += u"a" + c;
            }
        }
        SCOPED_TRACE(name);
        const std::string input = utf8Of(text);
        const Conversion c = convert(name, "UTF-8", input);
        EXPECT_EQ(c.status, 0);
        EXPECT_EQ(c.bytes, icuEncoded(converter, text));
        EXPECT_EQ(icuToUtf16(converter, c.bytes), text);
        EXPECT_EQ(XmlUtils::convertStringEncoding(name, "UTF-8", TRANSLIT_SUBSTITUTE, input), c.bytes);
        // And back: what a source converter keeps back for the next byte (ISCII) comes out
        // at the end.
        EXPECT_EQ(convert("UTF-8", name, c.bytes).bytes, input);
        EXPECT_EQ(XmlUtils::convertStringEncoding("UTF-8", name, TRANSLIT_SUBSTITUTE, c.bytes), input);
        if (uconv) {
            std::string decoded;
            EXPECT_EQ(vuko_test::runPeer("uconv -f '" + name + "' -t UTF-8 {}", c.bytes, decoded), 0);
            EXPECT_EQ(decoded, input);
        }
        ucnv_close(converter);
        ++checked;
    }
    EXPECT_GT(checked, 10);
    if (vuko_test::peerInstalled("iconv")) {
        for (const char* name : {"UTF-7", "ISO-2022-JP", "ISO-2022-KR"}) {
            SCOPED_TRACE(std::string("iconv ") + name);
            const std::string input = name == std::string("ISO-2022-KR") ? "a\355\225\234" : "a\346\227\245";
            std::string decoded;
            EXPECT_EQ(vuko_test::runPeer(std::string("iconv -f ") + name + " -t UTF-8 {}",
                                         convert(name, "UTF-8", input).bytes, decoded),
                      0);
            EXPECT_EQ(decoded, input);
        }
    }
}

TEST_F(IconvStringTest, LargeLatin9TextConvertsCompletelyBothWays) {
    // Several MiB, so that the pivot fills many times, with umlauts and euro signs throughout.
    const std::string unit =
        "Gr\374\337e aus K\366ln: 12,50 \244 f\374r Ma\337 und B\344r; ";  // Grüße, Köln, €, für, Maß, Bär
    const std::string unitUtf8 =
        "Gr\303\274\303\237e aus K\303\266ln: 12,50 \342\202\254 f\303\274r Ma\303\237 und B\303\244r; ";
    const std::size_t times = 5 * 1024 * 1024 / unit.size();
    const std::string latin9 = repeat(unit, times);

    Conversion toUtf8 = convert("UTF-8", "ISO-8859-15", latin9);
    EXPECT_EQ(toUtf8.status, 0);
    EXPECT_EQ(toUtf8.length, unitUtf8.size() * times);
    EXPECT_TRUE(toUtf8.bytes == repeat(unitUtf8, times));

    Conversion back = convert("ISO-8859-15", "UTF-8", toUtf8.bytes);
    EXPECT_EQ(back.status, 0);
    EXPECT_EQ(back.length, latin9.size());
    EXPECT_TRUE(back.bytes == latin9);
}

TEST_F(IconvStringTest, EuroSignsBeyondOneOutputChunkConvertCompletely) {
    // 32,768 euro signs fill one pivot and need 98,304 output bytes; 2 MiB of them need
    // three bytes each as well. No character may be cut at a chunk end.
    for (std::size_t count : {std::size_t(21846), std::size_t(32768), std::size_t(2 * 1024 * 1024)}) {
        SCOPED_TRACE(count);
        Conversion c = convert("UTF-8", "ISO-8859-15", std::string(count, '\244'));
        EXPECT_EQ(c.status, 0);
        EXPECT_EQ(c.length, 3 * count);
        EXPECT_TRUE(c.bytes == repeat("\342\202\254", count));

        Conversion back = convert("ISO-8859-15", "UTF-8", c.bytes);
        EXPECT_EQ(back.status, 0);
        EXPECT_TRUE(back.bytes == std::string(count, '\244'));
    }
}

TEST_F(IconvStringTest, WideTargetBeyondSixteenThousandCharacters) {
    const std::size_t count = 40000;
    Conversion c = convert("UTF-32LE", "ISO-8859-15", std::string(count, 'x'));
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.length, 4 * count);
    EXPECT_TRUE(c.bytes == repeat(std::string("x\0\0\0", 4), count));
}

TEST_F(IconvStringTest, CharactersBeyondTheBasicPlaneAcrossPivotFills) {
    // U+1D11E takes four UTF-8 bytes and two UTF-16 units: pivot fills end between the two
    // halves of a pair somewhere in this text.
    const std::string clef = "\360\235\204\236";
    const std::string text = repeat("a" + clef, 50000);
    Conversion c = convert("UTF-16LE", "UTF-8", text);
    EXPECT_EQ(c.status, 0);
    EXPECT_TRUE(c.bytes == repeat(std::string("a\0\x34\330\x1E\335", 6), 50000));
    Conversion back = convert("UTF-8", "UTF-16LE", c.bytes);
    EXPECT_EQ(back.status, 0);
    EXPECT_TRUE(back.bytes == text);
}

TEST_F(IconvStringTest, OutputBeyondTheUsualSizeGoesOnInChunks) {
    // In SCSU one byte can stand for a character beyond the basic plane, which needs four
    // UTF-8 bytes: more output per input byte than any usual code page gives.
    const std::string clef = "\360\235\204\236";
    const std::string text = repeat(clef, 100000);
    Conversion compressed = convert("SCSU", "UTF-8", text);
    ASSERT_EQ(compressed.status, 0);
    ASSERT_LT(compressed.length, 130000u);
    Conversion back = convert("UTF-8", "SCSU", compressed.bytes);
    EXPECT_EQ(back.status, 0);
    EXPECT_EQ(back.length, text.size());
    EXPECT_TRUE(back.bytes == text);
}

struct UnknownRow {
    const char* name;
    std::string to;
    std::string from;
    int status;
    std::string record;
};

TEST_F(IconvStringTest, UnknownEncodingsGiveTheStatusAndOneRecordEachTime) {
    const UnknownRow rows[] = {
        {"unknown source", "UTF-8", "no-such-code-page", 4,
         "Eingangskonverter \"no-such-code-page\" konnte nicht erzeugt werden. uconv-Returncode: 4"},
        {"unknown target", "no-such-code-page", "UTF-8", 4,
         "Ausgangskonverter \"no-such-code-page\" konnte nicht erzeugt werden. uconv-Returncode: 4"},
        {"empty source name", "UTF-8", "", 1,
         "Eingangskonverter \"\" konnte nicht erzeugt werden. uconv-Returncode: 1"},
    };
    for (const UnknownRow& row : rows) {
        SCOPED_TRACE(row.name);
        for (int attempt = 0; attempt < 2; ++attempt) {
            vuko::standin::clearLogRecords();
            char* result = reinterpret_cast<char*>(0x1);
            unsigned long length = 77;
            const std::string input = "abc";
            int status = iconv_string(row.to, row.from, input.data(), input.data() + input.size(), &result, &length);
            EXPECT_EQ(status, row.status);
            EXPECT_EQ(result, nullptr);
            EXPECT_EQ(length, 77u);
            std::vector<vuko::logger::LogRecord> records = vuko::standin::logRecordsOf(ICONV_CATEGORY);
            ASSERT_EQ(records.size(), 1u);
            EXPECT_EQ(records[0].level, Level::Error);
            EXPECT_EQ(records[0].text, row.record);
        }
    }
}

TEST_F(IconvStringTest, NoRecordWhenErrorLevelIsOff) {
    vuko::standin::setErrorEnabled(*Logger::getInstance(ICONV_CATEGORY), false);
    char* result = nullptr;
    unsigned long length = 0;
    const std::string input = "abc";
    EXPECT_EQ(iconv_string("UTF-8", "no-such-code-page", input.data(), input.data() + 3, &result, &length), 4);
    EXPECT_TRUE(vuko::standin::logRecords().empty());
}

TEST_F(IconvStringTest, ConvertersAreCachedPerSpelling) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* upper = getConverter("UTF-8", status);
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(getConverter("UTF-8", status), upper);
    UConverter* lower = getConverter("utf-8", status);
    ASSERT_NE(lower, nullptr);
    EXPECT_NE(lower, upper);
    EXPECT_FALSE(U_FAILURE(status));

    status = U_ZERO_ERROR;
    EXPECT_EQ(getConverter("no-such-code-page", status), nullptr);
    EXPECT_TRUE(U_FAILURE(status));
}

TEST_F(IconvStringTest, HandedOutConvertersCarryNothingOver) {
    // A call that ends inside a multibyte sequence leaves state in the converter; the next
    // call starts afresh.
    EXPECT_EQ(convert("ISO-8859-15", "UTF-8", "x\342\202").bytes, "x\x1A");
    EXPECT_EQ(convert("ISO-8859-15", "UTF-8", "\254y").bytes, "\x1Ay");
}

TEST(CBufferTest, ChunksAreCopiedInOrder) {
    vuko::vukoxml::CBuffer head;
    EXPECT_EQ(head.size(), 0);
    EXPECT_EQ(head.append("abc", 3), 0);
    EXPECT_EQ(head.append("", 0), 0);
    vuko::vukoxml::CBuffer* last = head.appendChunk("de", 2);
    last = last->appendChunk("fgh", 3);
    EXPECT_EQ(last->size(), 0);
    EXPECT_EQ(head.size(), 8);

    char target[9] = "xxxxxxxx";
    EXPECT_EQ(head.copyTo(target, 7), -1);
    EXPECT_STREQ(target, "xxxxxxxx");
    EXPECT_EQ(head.copyTo(target, 8), 0);
    EXPECT_STREQ(target, "abcdefgh");
}

}  // namespace
