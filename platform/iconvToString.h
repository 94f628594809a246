#ifndef VUKOXML_PLATFORM_ICONVTOSTRING_H
#define VUKOXML_PLATFORM_ICONVTOSTRING_H

#include <string>

// The conversion of iconv_string (same cached converters, same failures, statuses and
// error records) with the output in a string instead of a doubled C buffer; used where the
// library itself wants a string. Returns 0 on success, else the positive ICU status
// (converted is then empty or holds what was converted before the failure). With endAtNul
// the input ends at its first U+0000 character, whatever the source code page. Bytes the
// source does not hold, a sequence cut off at the end and characters the target lacks
// become substitution characters; nothing is dropped.
int iconvToString(const std::string& toEncoding, const std::string& fromEncoding, const char* begin, const char* end,
                  std::string& converted, bool endAtNul = false);

// The strict conversion that every path of the library uses where nothing may be lost:
// the same converters, but a byte the source does not hold, a sequence cut off at the end,
// a character the target lacks and a character the target writes as nothing (or as another
// character) are refused. Returns 0 with the whole output, or the positive ICU status with
// converted empty and failure naming both encodings, the character (U+XXXX) or bytes, and
// the byte position in the input.
int iconvToStringStrict(const std::string& toEncoding, const std::string& fromEncoding, const char* begin,
                        const char* end, std::string& converted, std::string& failure, bool endAtNul = false);

// The text for a failed (substituting) conversion with that status: both encodings, and
// which of them has no converter where that is the cause.
std::string conversionFailureText(const std::string& toEncoding, const std::string& fromEncoding, int status);

#endif
