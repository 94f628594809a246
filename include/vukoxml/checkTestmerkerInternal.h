#ifndef VUKOXML_CHECKTESTMERKERINTERNAL_H
#define VUKOXML_CHECKTESTMERKERINTERNAL_H

#include <string>

#include "vukoxml/vukoxml_export.h"

// Whether the first two Testmerker elements of a filing text agree. The text is scanned, not
// parsed: elements are found by namespace and local name outside comments, CDATA and PIs.
// msg gets the common marker value, or the reason of a disagreement.
VUKOXML_EXPORT bool hasMatchingTestmerker(const std::string& xml, std::string& msg);

extern "C" {
// hasMatchingTestmerker on a NUL-terminated text. The capacity of msgBuf is the length of
// the NUL-terminated text it holds on entry; at most capacity - 1 characters are written.
VUKOXML_EXPORT bool checkTestmerkerInternal(const char* xml, char* msgBuf);
}

#endif
