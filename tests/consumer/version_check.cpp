// Built against the installed package: its version macros must be the package's version
// (PACKAGE_* come from the CMake package, or from pkg-config). It calls into the library so
// that starting it shows the installed library and the family libraries beside it load.

#include <cstdio>
#include <cstdlib>

#include "vukoxml/iconv_string.h"
#include "vukoxml/version.h"

static_assert(VUKOXML_VERSION_MAJOR == PACKAGE_MAJOR, "VUKOXML_VERSION_MAJOR is not the package's");
static_assert(VUKOXML_VERSION_MINOR == PACKAGE_MINOR, "VUKOXML_VERSION_MINOR is not the package's");
static_assert(VUKOXML_VERSION_PATCH == PACKAGE_PATCH, "VUKOXML_VERSION_PATCH is not the package's");
static_assert(VUKOXML_VERSION == PACKAGE_MAJOR * 10000 + PACKAGE_MINOR * 100 + PACKAGE_PATCH,
              "VUKOXML_VERSION is not the package's");

int main() {
    const char text[] = "M\374ller";
    char* ergebnis = nullptr;
    unsigned long laenge = 0;
    const int status = iconv_string("UTF-8", "ISO-8859-15", text, text + sizeof text - 1, &ergebnis, &laenge);
    // The library loaded is the one the headers belong to.
    const bool gut = status == 0 && ergebnis != nullptr && laenge == 7 && vukoxml_version_number() == VUKOXML_VERSION;
    std::free(ergebnis);
    std::printf("vukoxml %d.%d.%d (%s loaded) %s\n", VUKOXML_VERSION_MAJOR, VUKOXML_VERSION_MINOR,
                VUKOXML_VERSION_PATCH, vukoxml_version(), gut ? "loaded" : "conversion or version failed");
    return gut ? 0 : 1;
}
