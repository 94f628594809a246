#ifndef VUKOXML_ICONV_STRING_H
#define VUKOXML_ICONV_STRING_H

#include <string>

#include "vukoxml/vukoxml_export.h"

// Converts the bytes [begin, end) from fromEncoding into toEncoding through cached ICU
// converters. On return *result is a calloc'ed buffer of twice the converted length whose
// start holds the converted bytes (release it with free), and *length the converted length.
// Bytes the source does not hold, a sequence cut off at the end and characters the target
// lacks (default-ignorable ones included) become substitution characters; none is dropped
// (except by ICU's x11-compound-text, which writes what it lacks as nothing without telling).
// Returns 0 on success, else the positive ICU status (UErrorCode); *result stays null when
// a converter cannot be opened.
VUKOXML_EXPORT int iconv_string(const std::string& toEncoding, const std::string& fromEncoding, const char* begin,
                                const char* end, char** result, unsigned long* length);

#endif
