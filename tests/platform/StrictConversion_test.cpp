// Strict and substituting conversions: what strict conversion reports as done decodes back
// to its input, and what it cannot keep is refused with the character named; substitution
// substitutes and never drops; a NUL ends a text where it is a character, not a byte.
#include <gtest/gtest.h>

#include <iconv.h>

#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <unicode/ucnv.h>
#include <unicode/utf16.h>

#include "platform/iconvToString.h"
#include "support/IcuText.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/XmlUtils.h"

namespace {

using vuko_test::utf8Of;

// ICU's own decoding of bytes into UTF-16, substituting, flushed.
std::u16string decoded(const std::string& name, const std::string& bytes) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name.c_str(), &status);
    if (U_FAILURE(status)) {
        return u"(failed)";
    }
    std::u16string units(bytes.size() + 16, u'\0');
    const int32_t length =
        ucnv_toUChars(converter, reinterpret_cast<UChar*>(&units[0]), static_cast<int32_t>(units.size()), bytes.data(),
                      static_cast<int32_t>(bytes.size()), &status);
    ucnv_close(converter);
    return U_SUCCESS(status) ? units.substr(0, static_cast<std::size_t>(length)) : u"(failed)";
}

// ICU's own encoding of UTF-16, stopping at the first character the code page lacks; empty
// then. Default-ignorable characters ICU lets pass as nothing.
std::string encoded(const std::string& name, const std::u16string& text) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name.c_str(), &status);
    if (U_FAILURE(status)) {
        return std::string();
    }
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    std::string bytes(text.size() * 8 + 16, '\0');
    const int32_t length =
        ucnv_fromUChars(converter, &bytes[0], static_cast<int32_t>(bytes.size()),
                        reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()), &status);
    ucnv_close(converter);
    return U_SUCCESS(status) ? bytes.substr(0, static_cast<std::size_t>(length)) : std::string();
}

std::size_t codePoints(const std::u16string& text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!U16_IS_TRAIL(text[i])) ++count;
    }
    return count;
}

std::string hexOf(char32_t c) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "U+%04X", static_cast<unsigned int>(c));
    return digits;
}

std::u16string utf16Of(char32_t c) {
    std::u16string units;
    if (c >= 0x10000) {
        units += static_cast<char16_t>(U16_LEAD(c));
        units += static_cast<char16_t>(U16_TRAIL(c));
    } else {
        units += static_cast<char16_t>(c);
    }
    return units;
}

// Default-ignorable characters, the soft hyphen, a CJK ideograph and a character beyond
// U+FFFF: what code pages most often lack.
const char32_t PROBES[] = {0x200B, 0xFEFF, 0x2060, 0xE0001, 0x00AD, 0x4E00, 0x1F600};

std::vector<std::string> icuNames() {
    std::vector<std::string> names;
    for (int32_t i = 0; i < ucnv_countAvailable(); ++i) {
        names.push_back(ucnv_getAvailableName(i));
    }
    return names;
}

// For every code page ICU opens: a character between two letters is kept (the output
// decodes back to the input) or refused with a text naming it, the position and both
// encodings; in substitution it is kept or substituted, never dropped.
TEST(StrictConversionTest, EveryCharacterIsKeptOrRefusedAndSubstitutionNeverDrops) {
    int refusals = 0;
    int kept = 0;
    for (const std::string& name : icuNames()) {
        if (encoded(name, u"ab").empty()) {
            continue;  // a code page without Latin letters
        }
        for (char32_t probe : PROBES) {
            SCOPED_TRACE(name + " " + hexOf(probe));
            const std::u16string text = u"a" + utf16Of(probe) + u"b";
            const std::string input = utf8Of(text);
            std::string out;
            std::string failure;
            const int status =
                iconvToStringStrict(name, "UTF-8", input.data(), input.data() + input.size(), out, failure);
            if (status == 0) {
                EXPECT_TRUE(decoded(name, out) == text);
                EXPECT_TRUE(failure.empty());
                ++kept;
            } else {
                EXPECT_TRUE(out.empty());
                EXPECT_NE(failure.find("Zeichen " + hexOf(probe) + " an Byte 1 "), std::string::npos) << failure;
                EXPECT_EQ(failure.rfind("Konvertierung von 'UTF-8' nach '" + name + "': ", 0), 0u) << failure;
                ++refusals;
            }
            std::string substituted;
            EXPECT_EQ(iconvToString(name, "UTF-8", input.data(), input.data() + input.size(), substituted), 0);
            if (status == 0) {
                EXPECT_EQ(substituted, out);
            } else if (name != "x11-compound-text") {
                // ICU's compound text writes what it lacks without asking the callback; only
                // the strict conversion, which reads its output back, sees that.
                EXPECT_EQ(codePoints(decoded(name, substituted)), 3u) << name;
            }
        }
    }
    std::printf("kept %d, refused %d\n", kept, refusals);
    EXPECT_GT(refusals, 0);
    EXPECT_GT(kept, 0);
}

// Where glibc iconv refuses a conversion, the strict conversion refuses it too: characters
// the target lacks, and a multibyte sequence cut off at the end of the input.
TEST(StrictConversionTest, RefusesWhereGlibcIconvRefuses) {
    std::set<std::string> names;
    for (const std::string& icuName : icuNames()) {
        UErrorCode status = U_ZERO_ERROR;
        for (const char* standard : {"MIME", "IANA"}) {
            status = U_ZERO_ERROR;
            const char* name = ucnv_getStandardName(icuName.c_str(), standard, &status);
            if (U_SUCCESS(status) && name != nullptr) names.insert(name);
        }
    }
    int both = 0;
    int glibcRefused = 0;
    int tableDifferences = 0;
    for (const std::string& name : names) {
        iconv_t toTarget = iconv_open(name.c_str(), "UTF-8");
        if (toTarget == reinterpret_cast<iconv_t>(-1)) {
            continue;
        }
        iconv_t fromTarget = iconv_open("UTF-8", name.c_str());
        ++both;
        auto glibc = [](iconv_t cd, const std::string& input) {
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            std::string in = input;
            std::string out(in.size() * 8 + 32, '\0');
            char* inPtr = &in[0];
            std::size_t inLeft = in.size();
            char* outPtr = &out[0];
            std::size_t outLeft = out.size();
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) return false;
            return iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
        };
        for (char32_t probe : PROBES) {
            SCOPED_TRACE(name + " " + hexOf(probe));
            const std::string input = utf8Of(u"a" + utf16Of(probe) + u"b");
            std::string out;
            std::string failure;
            const int status =
                iconvToStringStrict(name, "UTF-8", input.data(), input.data() + input.size(), out, failure);
            if (!glibc(toTarget, input)) {
                ++glibcRefused;
                // Kept only where ICU's table holds the character (the tables differ for a few
                // code pages): then it was written as bytes of its own and reads back.
                if (status == 0) {
                    EXPECT_GT(out.size(), encoded(name, u"ab").size()) << "kept what glibc refuses";
                    EXPECT_TRUE(decoded(name, out) == u"a" + utf16Of(probe) + u"b");
                    ++tableDifferences;
                } else {
                    EXPECT_NE(failure.find(hexOf(probe)), std::string::npos) << failure;
                }
            }
            // The character's bytes cut before their end, at the very end of the input.
            const std::string whole = encoded(name, u"a" + utf16Of(probe));
            const std::string single = encoded(name, u"a");
            if (fromTarget != reinterpret_cast<iconv_t>(-1) && !whole.empty() && !single.empty() &&
                whole.size() > single.size() + 1) {
                const std::string cut = whole.substr(0, whole.size() - 1);
                // ICU takes a single shift of ISO-2022-JP-2 cut off at the end as complete.
                if (!glibc(fromTarget, cut) && name != "ISO-2022-JP-2") {
                    ++glibcRefused;
                    EXPECT_NE(iconvToStringStrict("UTF-8", name, cut.data(), cut.data() + cut.size(), out, failure), 0)
                        << "kept a cut sequence glibc refuses";
                }
            }
        }
        iconv_close(toTarget);
        if (fromTarget != reinterpret_cast<iconv_t>(-1)) iconv_close(fromTarget);
    }
    std::printf("encodings both know: %d, refusals of glibc: %d, of which ICU holds the character: %d\n", both,
                glibcRefused, tableDifferences);
    EXPECT_GT(both, 50);
}

struct Refusal {
    const char* name;
    std::string to;
    std::string from;
    std::string input;
    std::string text;
};

// The texts of strict refusals.
TEST(StrictConversionTest, RefusalTexts) {
    const std::vector<Refusal> rows = {
        {"cut at the end", "UTF-8", "UTF-8", "\x61\344\270",
         "Konvertierung von 'UTF-8' nach 'UTF-8': unvollst\344ndige Bytefolge E4 B8 an Byte 1 in 'UTF-8'"},
        {"lone trailing surrogate", "UTF-8", "UTF-16LE", std::string("a\0\x3D\330", 4),
         "Konvertierung von 'UTF-16LE' nach 'UTF-8': unvollst\344ndige Bytefolge 3D D8 an Byte 2 in 'UTF-16LE'"},
        {"odd last byte", "UTF-8", "UTF-16BE", std::string("\0a\0", 3),
         "Konvertierung von 'UTF-16BE' nach 'UTF-8': unvollst\344ndige Bytefolge 00 an Byte 2 in 'UTF-16BE'"},
        {"illegal byte", "ISO-8859-15", "UTF-8", "ab\377",
         "Konvertierung von 'UTF-8' nach 'ISO-8859-15': ung\374ltige Bytefolge FF an Byte 2 in 'UTF-8'"},
        {"lacking", "ISO-8859-15", "UTF-8", "x\344\270\200",
         "Konvertierung von 'UTF-8' nach 'ISO-8859-15': Zeichen U+4E00 an Byte 1 ist in 'ISO-8859-15' nicht "
         "darstellbar"},
        {"default-ignorable", "ISO-8859-15", "UTF-8", "x\363\240\200\201",
         "Konvertierung von 'UTF-8' nach 'ISO-8859-15': Zeichen U+E0001 an Byte 1 ist in 'ISO-8859-15' nicht "
         "darstellbar"},
        {"written as nothing", "x11-compound-text", "UTF-8", "x\340\244\225y",
         "Konvertierung von 'UTF-8' nach 'x11-compound-text': Zeichen U+0915 an Byte 1 geht in 'x11-compound-text' "
         "verloren"},
        {"unknown target", "keine-solche-Kodierung", "UTF-8", "x",
         "Konvertierung von 'UTF-8' nach 'keine-solche-Kodierung': kein Konverter f\374r 'keine-solche-Kodierung' "
         "(U_FILE_ACCESS_ERROR)"},
    };
    for (const Refusal& row : rows) {
        SCOPED_TRACE(row.name);
        std::string out = "alt";
        std::string failure;
        EXPECT_NE(
            iconvToStringStrict(row.to, row.from, row.input.data(), row.input.data() + row.input.size(), out, failure),
            0);
        EXPECT_EQ(failure, row.text);
        EXPECT_EQ(out, "");
    }
    // What is whole converts.
    const std::string text = "a\303\244\342\202\254";
    std::string out;
    std::string failure;
    EXPECT_EQ(iconvToStringStrict("ISO-8859-15", "UTF-8", text.data(), text.data() + text.size(), out, failure), 0);
    EXPECT_EQ(out, "a\344\244");
    EXPECT_EQ(failure, "");
}

// A NUL ends the text where it is a character: in SCSU, BOCU-1, double-byte EBCDIC and
// UTF-16 a zero byte may belong to another character, and UTF-7 writes NUL without one.
TEST(StrictConversionTest, TextEndsAtTheFirstNulCharacter) {
    for (const char* name : {"SCSU", "BOCU-1", "ibm-930", "UTF-16LE", "UTF-16BE", "UTF-7", "GB18030", "UTF-8"}) {
        SCOPED_TRACE(name);
        const std::u16string before =
            std::string(name) == "ibm-930" ? u"\u4E00\u4E01\u65E5\u672C x" : u"\u4E00\u4E01\u65E5\u672C x \u00E4";
        const std::u16string text = before + u'\0' + u"rest";
        const std::string bytes = encoded(name, text);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(XmlUtils::convertStringEncoding("UTF-8", name, TRANSLIT_SUBSTITUTE, encoded(name, before)),
                  utf8Of(before));
        EXPECT_EQ(XmlUtils::convertStringEncoding("UTF-8", name, TRANSLIT_SUBSTITUTE, bytes), utf8Of(before));
        std::string out;
        std::string failure;
        EXPECT_EQ(iconvToStringStrict("UTF-8", name, bytes.data(), bytes.data() + bytes.size(), out, failure, true), 0);
        EXPECT_EQ(out, utf8Of(before));
    }
}

// Random texts with NULs, as in the test before, against the plain reference: decode the
// whole input, cut at the first U+0000, encode.
TEST(StrictConversionTest, NulSearchAgreesWithDecodingEverything) {
    std::mt19937 random(4711);
    const char16_t alphabet[] = {u'a', u'\0', u'\u00E4', u'\u4E00', u'\u65E5', u'<', u'\u0416', u'\u20AC', u' '};
    for (const char* name : {"SCSU", "BOCU-1", "ibm-930", "UTF-16LE", "UTF-7", "Shift_JIS", "ISO-2022-JP"}) {
        for (int round = 0; round < 200; ++round) {
            std::u16string text;
            const int length = static_cast<int>(random() % 24);
            for (int i = 0; i < length; ++i) text += alphabet[random() % (sizeof alphabet / sizeof alphabet[0])];
            const std::string bytes = encoded(name, text);
            if (bytes.empty()) continue;
            std::u16string reference = decoded(name, bytes);
            reference = reference.substr(0, reference.find(u'\0'));
            SCOPED_TRACE(std::string(name) + " " + utf8Of(text));
            EXPECT_EQ(XmlUtils::convertStringEncoding("UTF-8", name, TRANSLIT_SUBSTITUTE, bytes), utf8Of(reference));
        }
    }
}

}  // namespace
