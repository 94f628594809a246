#ifndef VUKOXML_PLATFORM_CONVERTERCACHE_H
#define VUKOXML_PLATFORM_CONVERTERCACHE_H

#include <string>

#include <unicode/ucnv.h>

// The cached ICU converter for an encoding name (exactly as spelt), reset and ready for a
// new conversion; null with a failure status when it cannot be opened. Converters stay
// open until the process ends.
UConverter* getConverter(const std::string& name, UErrorCode& status);

#endif
