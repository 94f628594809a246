#ifndef VUKOUTIL_STRINGUTILS_H
#define VUKOUTIL_STRINGUTILS_H

#include <string>

#include "vukoutil/vukoutil_export.h"

namespace vuko {
namespace vukoutil {

// The shared empty text; a true static so that references to it stay valid.
extern VUKOUTIL_EXPORT const std::string LEERER_STRING;

VUKOUTIL_EXPORT std::string int2String(int value);
VUKOUTIL_EXPORT std::string long2String(long value);
// The value of the leading sign and digits (after leading white space); 0 when there
// are none. Never throws; out-of-range values are clamped.
VUKOUTIL_EXPORT int string2Int(const std::string& text);
VUKOUTIL_EXPORT long string2Long(const std::string& text);
// "true" or "false".
VUKOUTIL_EXPORT std::string bool2String(bool value);

// An optional sign followed by one or more digits and nothing else.
VUKOUTIL_EXPORT bool isNumeric(const std::string& text);
// One or more digits and nothing else.
VUKOUTIL_EXPORT bool isOnlyDigits(const std::string& text);

// A copy without leading and trailing characters of the set.
VUKOUTIL_EXPORT std::string trim(const std::string& text, const std::string& characters = " \t\r\n");
VUKOUTIL_EXPORT void inPlaceTrim(std::string& text, const std::string& characters = " \t\r\n");

// Left gets the text before the first separator, right the text after it; without a
// separator left gets the whole text and right is empty.
VUKOUTIL_EXPORT void splitString(const std::string& separator, const std::string& text, std::string& left,
                                 std::string& right);
// Every occurrence of pattern replaced; an empty pattern changes nothing.
VUKOUTIL_EXPORT std::string replacePattern(const std::string& text, const std::string& pattern,
                                           const std::string& replacement);

// 0 when equal ignoring ASCII letter case, otherwise the sign of the first difference.
VUKOUTIL_EXPORT int compareIgnoreCase(const std::string& a, const std::string& b);
VUKOUTIL_EXPORT bool beginsWith(const std::string& text, const std::string& prefix);
// ASCII letters changed, every other byte kept.
VUKOUTIL_EXPORT std::string tolower(const std::string& text);
VUKOUTIL_EXPORT std::string toupper(const std::string& text);
// A pointer to the first occurrence of pattern inside text's buffer, or null.
VUKOUTIL_EXPORT const char* findStringPosition(const std::string& text, const std::string& pattern);

// Exactly width characters: the value left-aligned (formatLeft) or right-aligned
// (formatRight), filled with the first character of fill (a blank when fill is empty).
// A value longer than width throws std::length_error.
VUKOUTIL_EXPORT std::string formatLeft(const std::string& value, int width, const std::string& fill = " ");
VUKOUTIL_EXPORT std::string formatRight(const std::string& value, int width, const std::string& fill = " ");
// A number text brought to length: zeros in front, or the last length characters.
VUKOUTIL_EXPORT std::string formatNumeric(const std::string& text, int length);
// printf-style formatting into at most size - 1 characters.
VUKOUTIL_EXPORT std::string getFormattedString(int size, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace vukoutil
}  // namespace vuko

#endif
