#ifndef VUKOXML_TESTS_SUPPORT_DATENABHOLUNG_H
#define VUKOXML_TESTS_SUPPORT_DATENABHOLUNG_H

#include <string>

namespace vuko_test {

// The payload of a data-collection request, which the embedded schemas accept.
const char* const DATENABHOLUNG =
    "<Nutzdaten><Datenabholung version=\"4\"><Abholung id=\"ab123cdefghijkmnopqrstuvwxyz0123\"/></Datenabholung>"
    "</Nutzdaten>";

// A data-collection document: every payload of a written filing document replaced by
// nutzdaten, headers kept as the writers wrote them, so that the embedded schemas judge
// the headers.
inline std::string alsDatenabholung(std::string dokument, const std::string& nutzdaten = DATENABHOLUNG) {
    std::string::size_type start = 0;
    while ((start = dokument.find("<Nutzdaten>", start)) != std::string::npos) {
        const std::string::size_type ende = dokument.find("</Nutzdaten>", start);
        dokument.replace(start, ende + 12 - start, nutzdaten);
        start += nutzdaten.size();
    }
    return dokument;
}

}  // namespace vuko_test

#endif
