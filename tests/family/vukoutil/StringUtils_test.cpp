#include "vukoutil/StringUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>

namespace vu = vuko::vukoutil;

namespace {

struct NumberCase {
    const char* text;
    long value;
};

TEST(StringUtilsTest, String2LongAndString2IntNeverThrow) {
    const NumberCase cases[] = {
        {"42", 42},
        {"-17", -17},
        {"+8", 8},
        {"  12", 12},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"0x1F", 0},
        {"007", 7},
        {"99999999999999999999999", LONG_MAX},
        {"-99999999999999999999999", LONG_MIN},
        {"999999999999999999", 999999999999999999L},
        {"9223372036854775807", LONG_MAX},
        {"9223372036854775808", LONG_MAX},
        {"000000000000000000042", 42},
        {"0", 0},
        {"1 2", 1},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(vu::string2Long(c.text), c.value) << c.text;
    }
    EXPECT_EQ(vu::string2Int("123"), 123);
    EXPECT_EQ(vu::string2Int("kein Wert"), 0);
    EXPECT_EQ(vu::string2Int("3000000000"), INT_MAX);
    EXPECT_EQ(vu::string2Int("-3000000000"), INT_MIN);
}

TEST(StringUtilsTest, NumberTexts) {
    EXPECT_EQ(vu::int2String(-5), "-5");
    EXPECT_EQ(vu::int2String(0), "0");
    EXPECT_EQ(vu::long2String(1234567890123L), "1234567890123");
    EXPECT_EQ(vu::bool2String(true), "true");
    EXPECT_EQ(vu::bool2String(false), "false");
}

TEST(StringUtilsTest, IsNumeric) {
    for (const char* yes : {"0", "123", "-1", "+77", "0007"}) EXPECT_TRUE(vu::isNumeric(yes)) << yes;
    // Stricter than string2Long(): blanks, a lone sign and trailing characters are refused here,
    // although the conversion would accept them.
    for (const char* no : {"", "-", "+", "1.5", " 1", "1 ", "12a", "--1", "1-"}) EXPECT_FALSE(vu::isNumeric(no)) << no;
    EXPECT_TRUE(vu::isOnlyDigits("0123"));
    EXPECT_FALSE(vu::isOnlyDigits("-1"));
    EXPECT_FALSE(vu::isOnlyDigits(""));
}

TEST(StringUtilsTest, Trim) {
    EXPECT_EQ(vu::trim("  a b \t\n"), "a b");
    EXPECT_EQ(vu::trim("xxaxbxx", "x"), "axb");
    EXPECT_EQ(vu::trim("", " "), "");
    EXPECT_EQ(vu::trim("   ", " "), "");
    // An empty set of characters trims nothing.
    EXPECT_EQ(vu::trim("abc", ""), "abc");
    std::string text = "..wert..";
    vu::inPlaceTrim(text, ".");
    EXPECT_EQ(text, "wert");
}

TEST(StringUtilsTest, SplitString) {
    struct Case {
        const char* separator;
        const char* text;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        {",", "12,34", "12", "34"}, {",", "1,2,3", "1", "2,3"}, {",", "1234", "1234", ""}, {",", ",34", "", "34"},
        {",", "12,", "12", ""},     {"::", "a::b", "a", "b"},   {"", "abc", "abc", ""},    {",", "", "", ""},
    };
    for (const Case& c : cases) {
        std::string left = "old", right = "old";
        vu::splitString(c.separator, c.text, left, right);
        EXPECT_EQ(left, c.left) << c.text;
        EXPECT_EQ(right, c.right) << c.text;
    }
    // The text may be one of the outputs.
    std::string value = "a,b";
    std::string rest;
    vu::splitString(",", value, value, rest);
    EXPECT_EQ(value, "a");
    EXPECT_EQ(rest, "b");
}

TEST(StringUtilsTest, ReplacePattern) {
    EXPECT_EQ(vu::replacePattern("a.b.c", ".", ","), "a,b,c");
    // Replacement runs from left to right without overlap: the first two letters become "b" and
    // the third stays.
    EXPECT_EQ(vu::replacePattern("aaa", "aa", "b"), "ba");
    EXPECT_EQ(vu::replacePattern("abc", "", "x"), "abc");
    EXPECT_EQ(vu::replacePattern("abc", "abc", ""), "");
    // Inserted text is not searched again, otherwise this call would never end.
    EXPECT_EQ(vu::replacePattern("aa", "a", "aa"), "aaaa");
}

TEST(StringUtilsTest, CaseHelpers) {
    EXPECT_EQ(vu::compareIgnoreCase("ESt", "est"), 0);
    EXPECT_LT(vu::compareIgnoreCase("a", "B"), 0);
    EXPECT_GT(vu::compareIgnoreCase("ab", "A"), 0);
    EXPECT_EQ(vu::toupper("stra\337e1"), "STRA\337E1");  // bytes beyond ASCII are kept (straße1, STRAßE1)
    EXPECT_EQ(vu::tolower("\304BC"), "\304bc");          // ÄBC, Äbc
}

TEST(StringUtilsTest, FormatLeftAndRight) {
    EXPECT_EQ(vu::formatLeft("ab", 5), "ab   ");
    EXPECT_EQ(vu::formatRight("ab", 5), "   ab");
    EXPECT_EQ(vu::formatRight("7", 3, "0"), "007");
    // Padding uses the first character of the fill text. An empty fill text, as in the next check,
    // gives blanks.
    EXPECT_EQ(vu::formatLeft("7", 3, "xyz"), "7xx");
    EXPECT_EQ(vu::formatLeft("7", 3, ""), "7  ");
    EXPECT_EQ(vu::formatLeft("abc", 3), "abc");
    EXPECT_EQ(vu::formatRight("", 2), "  ");
    // A text wider than the field throws and is not cut.
    EXPECT_THROW(vu::formatLeft("abcd", 3), std::length_error);
    EXPECT_THROW(vu::formatRight("abcd", 3), std::length_error);
}

TEST(StringUtilsTest, FormatNumeric) {
    EXPECT_EQ(vu::formatNumeric("7", 2), "07");
    EXPECT_EQ(vu::formatNumeric("2024", 4), "2024");
    // Unlike the two padding helpers, a text that is too long loses its leading characters:
    // "12345" at width 2 keeps "45".
    EXPECT_EQ(vu::formatNumeric("12345", 2), "45");
    EXPECT_EQ(vu::formatNumeric("", 3), "000");
    EXPECT_EQ(vu::formatNumeric("5", 0), "");
}

TEST(StringUtilsTest, FormattedStringIsCut) {
    EXPECT_EQ(vu::getFormattedString(10, "%s-%d", "ab", 12), "ab-12");
    // The size counts the terminating zero, so 4 leaves room for three characters.
    EXPECT_EQ(vu::getFormattedString(4, "%s", "abcdef"), "abc");
}

}  // namespace
