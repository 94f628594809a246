/*
 * Converts between text and numbers and trims, splits, replaces, compares and pads strings, mostly
 * by returning new strings and leaving the arguments alone. The functions share no mutable state
 * apart from errno, which string2Long clears. string2Int narrows what string2Long yields,
 * inPlaceTrim writes back the result of trim, and formatLeft and formatRight both go through pad.
 * Letter case is handled for ASCII only and without the locale, so bytes of umlauts or multi-byte
 * characters pass through unchanged.
 */
#include "vukoutil/StringUtils.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace vuko {
namespace vukoutil {

const std::string LEERER_STRING;

std::string int2String(int value) { return std::to_string(value); }

std::string long2String(long value) { return std::to_string(value); }

long string2Long(const std::string& text) {
    // Cleared first, so that ERANGE found in errno afterwards comes from this call and not from an
    // earlier one.
    errno = 0;
    // Up to eighteen plain digits cannot overflow: read here, as strtol would read them.
    if (!text.empty() && text.size() <= 18) {
        long value = 0;
        bool ziffern = true;
        for (const char c : text) {
            // A sign, a blank or a trailing letter leaves the short path, and strtol starts again
            // from the beginning: "-12" gives -12 and "12a" gives 12.
            if (c < '0' || c > '9') {
                ziffern = false;
                break;
            }
            value = value * 10 + (c - '0');
        }
        if (ziffern) return value;
    }
    return std::strtol(text.c_str(), nullptr, 10);  // 0 without digits, clamped on overflow
}

int string2Int(const std::string& text) {
    long value = string2Long(text);
    // Clamps instead of wrapping: with a 64-bit long, "3000000000" becomes INT_MAX.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::string bool2String(bool value) { return value ? "true" : "false"; }

bool isOnlyDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

bool isNumeric(const std::string& text) {
    // An optional sign, then at least one digit and nothing else.
    std::size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

std::string trim(const std::string& text, const std::string& characters) {
    std::string::size_type first = text.find_first_not_of(characters);
    // Text made up only of the given characters, or empty text, ends here; past this point last is
    // never npos.
    if (first == std::string::npos) return std::string();
    std::string::size_type last = text.find_last_not_of(characters);
    return text.substr(first, last - first + 1);
}

void inPlaceTrim(std::string& text, const std::string& characters) { text = trim(text, characters); }

// Splits at the first separator only: "a=b=c" at "=" gives "a" and "b=c". Without a match, or with
// an empty separator, the whole text goes to left.
void splitString(const std::string& separator, const std::string& text, std::string& left, std::string& right) {
    std::string::size_type pos = separator.empty() ? std::string::npos : text.find(separator);
    if (pos == std::string::npos) {
        left = text;
        right.clear();
        return;
    }
    // Both parts are copied before either output is written, because left or right may be the same
    // object as text.
    std::string before = text.substr(0, pos);
    std::string after = text.substr(pos + separator.size());
    left = before;
    right = after;
}

std::string replacePattern(const std::string& text, const std::string& pattern, const std::string& replacement) {
    if (pattern.empty()) return text;
    std::string result;
    std::string::size_type start = 0;
    std::string::size_type pos;
    while ((pos = text.find(pattern, start)) != std::string::npos) {
        result.append(text, start, pos - start);
        result.append(replacement);
        // Continues behind the match, so inserted text is never searched again: replacing "a" by
        // "aa" still ends, and "aaa" with "aa" to "b" gives "ba".
        start = pos + pattern.size();
    }
    result.append(text, start, std::string::npos);
    return result;
}

namespace {
char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

int compareIgnoreCase(const std::string& a, const std::string& b) {
    std::string::size_type n = a.size() < b.size() ? a.size() : b.size();
    for (std::string::size_type i = 0; i < n; ++i) {
        // Compared as unsigned, so bytes from 0x80 up sort after ASCII even where char is signed.
        unsigned char ca = static_cast<unsigned char>(asciiLower(a[i]));
        unsigned char cb = static_cast<unsigned char>(asciiLower(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool beginsWith(const std::string& text, const std::string& prefix) {
    // compare shortens the range to the text's length, so a text shorter than the prefix is
    // unequal and an empty prefix matches.
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string tolower(const std::string& text) {
    std::string result(text);
    for (char& c : result) c = asciiLower(c);
    return result;
}

std::string toupper(const std::string& text) {
    std::string result(text);
    for (char& c : result) c = asciiUpper(c);
    return result;
}

const char* findStringPosition(const std::string& text, const std::string& pattern) {
    std::string::size_type pos = text.find(pattern);
    // The pointer refers to the buffer of text itself and is valid only while that string lives
    // unchanged.
    return pos == std::string::npos ? nullptr : text.c_str() + pos;
}

namespace {
std::string pad(const std::string& value, int width, const std::string& fill, bool left) {
    // The sign is tested before the cast, since a negative width would turn into a huge size. A
    // value as long as the field passes and gets no padding.
    if (width < 0 || value.size() > static_cast<std::string::size_type>(width)) {
        throw std::length_error("value longer than the field: " + value);
    }
    std::string padding(static_cast<std::string::size_type>(width) - value.size(), fill.empty() ? ' ' : fill[0]);
    return left ? value + padding : padding + value;
}
}  // namespace

std::string formatLeft(const std::string& value, int width, const std::string& fill) {
    return pad(value, width, fill, true);
}

std::string formatRight(const std::string& value, int width, const std::string& fill) {
    return pad(value, width, fill, false);
}

std::string formatNumeric(const std::string& text, int length) {
    if (length <= 0) return std::string();
    std::string::size_type n = static_cast<std::string::size_type>(length);
    // Keeps the rightmost characters: length 3 turns "12345" into "345" and "7" into "007".
    if (text.size() >= n) return text.substr(text.size() - n);
    return std::string(n - text.size(), '0') + text;
}

std::string getFormattedString(int size, const char* format, ...) {
    if (size <= 0 || format == nullptr) return std::string();
    std::vector<char> buffer(static_cast<std::size_t>(size), '\0');
    va_list args;
    va_start(args, format);
    // Writes at most size - 1 characters and a NUL, so longer output is cut: size 4 with "%d" and
    // 12345 gives "123".
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    return std::string(buffer.data());
}

}  // namespace vukoutil
}  // namespace vuko
