#ifndef VUKOXML_PLATFORM_CONVERTERCACHE_H
#define VUKOXML_PLATFORM_CONVERTERCACHE_H

#include <string>

#include <unicode/ucnv.h>

// The cached ICU converter for an encoding name (exactly as spelt), reset and ready for a
// new conversion; null with a failure status when it cannot be opened. Converters stay
// open until the process ends. Their from-Unicode callback is substituteEveryCharacter.
UConverter* getConverter(const std::string& name, UErrorCode& status);

// The substituting from-Unicode callback of the cached converters: every character the code
// page lacks becomes its substitution character, default-ignorable ones included.
void substituteEveryCharacter(const void* context, UConverterFromUnicodeArgs* args, const UChar* units, int32_t length,
                              UChar32 codePoint, UConverterCallbackReason reason, UErrorCode* status);

#endif
