#include "vukoxml/version.h"

#define VUKOXML_TEXT_OF(x) #x
#define VUKOXML_TEXT(x) VUKOXML_TEXT_OF(x)

extern "C" {

const char* vukoxml_version() {
    return VUKOXML_TEXT(VUKOXML_VERSION_MAJOR) "." VUKOXML_TEXT(VUKOXML_VERSION_MINOR) "." VUKOXML_TEXT(
        VUKOXML_VERSION_PATCH);
}

int vukoxml_version_number() { return VUKOXML_VERSION; }
}
