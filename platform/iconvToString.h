#ifndef VUKOXML_PLATFORM_ICONVTOSTRING_H
#define VUKOXML_PLATFORM_ICONVTOSTRING_H

#include <string>

// The conversion of iconv_string (same cached converters, same failures, statuses and
// error records) with the output in a string instead of a doubled C buffer; used where the
// library itself wants a string. Returns 0 on success, else the positive ICU status
// (converted is then empty or holds what was converted before the failure). With endAtNul
// the input ends at its first U+0000, whatever the source code page. Strict, a byte the
// source does not hold, a sequence cut off at the end and a character the target cannot
// hold end the conversion with ICU's failure status instead of a substitute.
int iconvToString(const std::string& toEncoding, const std::string& fromEncoding, const char* begin, const char* end,
                  std::string& converted, bool endAtNul = false, bool strict = false);

#endif
