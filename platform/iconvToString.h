#ifndef VUKOXML_PLATFORM_ICONVTOSTRING_H
#define VUKOXML_PLATFORM_ICONVTOSTRING_H

#include <string>

// The conversion of iconv_string (same cached converters, same failures, statuses and
// error records) with the output in a string instead of a doubled C buffer; used where the
// library itself wants a string. Returns 0 on success, else the positive ICU status
// (converted is then empty or holds what was converted before the failure).
int iconvToString(const std::string& toEncoding, const std::string& fromEncoding, const char* begin, const char* end,
                  std::string& converted);

#endif
