// Every text vukoxml takes or gives is ISO-8859-15 bytes. This program's literals are UTF-8
// (the compilers' default for string literals), so they cross into the library through
// latin9() and come back for the terminal through utf8(). A caller whose texts are UTF-8
// does the same, with one call of iconv_string at the boundary.

#ifndef VUKOXML_EXAMPLES_LATIN9TEXT_H
#define VUKOXML_EXAMPLES_LATIN9TEXT_H

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "vukoxml/iconv_string.h"

static_assert(sizeof("ü") == 3, "the examples expect UTF-8 string literals: compile them without -fexec-charset");

namespace beispiel {

// Converts text between two encodings; throws when it cannot.
inline std::string umkodieren(const std::string& nach, const std::string& von, const std::string& text) {
    char* ergebnis = nullptr;
    unsigned long laenge = 0;
    const int status = iconv_string(nach, von, text.data(), text.data() + text.size(), &ergebnis, &laenge);
    std::string umkodiert = status == 0 && ergebnis != nullptr ? std::string(ergebnis, laenge) : std::string();
    std::free(ergebnis);
    if (status != 0) {
        throw std::runtime_error("cannot convert \"" + text + "\" from " + von + " to " + nach);
    }
    return umkodiert;
}

// UTF-8 in, ISO-8859-15 out: what the library expects.
inline std::string latin9(const std::string& utf8Text) { return umkodieren("ISO-8859-15", "UTF-8", utf8Text); }

// ISO-8859-15 in (a document, a failure text), UTF-8 out: what the terminal shows.
inline std::string utf8(const std::string& latin9Text) { return umkodieren("UTF-8", "ISO-8859-15", latin9Text); }

// "result code: 0 (success)", or the code with "(failure)".
inline std::string ergebnisText(int code) {
    return "result code: " + std::to_string(code) + (code == 0 ? " (success)" : " (failure)");
}

}  // namespace beispiel

#endif
