#ifndef VUKO_TESTS_SUPPORT_UNBEGINNABLETEXTS_H
#define VUKO_TESTS_SUPPORT_UNBEGINNABLETEXTS_H

#include <string>
#include <vector>

namespace vuko_test {

// Texts on which the reader cannot even begin: an encoding name it cannot take, cut off and
// followed by the given root element, and a UCS-4 text whose first character is beyond Unicode.
inline std::vector<std::string> textsTheReaderCannotBegin(const std::string& rootElement) {
    return {
        std::string("<?xml version=\"1.0\" encoding=\"\204\""),
        std::string("<?xml version=\"1.0\" encoding=\"\204\"?>") + rootElement,
        std::string("\x00\x00\376\377\x7F\377\377\377\x00\x00\x00<\x00\x00\x00"
                    "a\x00\x00\x00/\x00\x00\x00>",
                    24),
    };
}

}  // namespace vuko_test

#endif
