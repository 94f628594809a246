#ifndef VUKOXML_PLATFORM_XMLZEICHEN_H
#define VUKOXML_PLATFORM_XMLZEICHEN_H

#include <cstddef>
#include <string>

#include "vukoxml/VukoException.h"

namespace vuko {
namespace vukoxml {

// A text holds a byte that XML 1.0 cannot carry in any form, not even as a character
// reference. Code 610301001; the message names the byte and where it stands.
class UngueltigesXmlZeichen : public ::VukoException {
public:
    UngueltigesXmlZeichen(unsigned char zeichen, const std::string& ort);
    ~UngueltigesXmlZeichen() noexcept override;
};

// The position of the first such byte (0x00-0x08, 0x0B, 0x0C, 0x0E-0x1F) in a text of an
// ASCII-compatible encoding (UTF-8, ISO-8859-15); npos when there is none.
std::size_t findeUngueltigesXmlZeichen(const std::string& text);

// Throws UngueltigesXmlZeichen for the first such byte of text; ort says where the text
// stands ("Feld 0102", "Element Name").
inline void pruefeXmlZeichen(const std::string& text, const char* art, const std::string& name) {
    const std::size_t position = findeUngueltigesXmlZeichen(text);
    if (position != std::string::npos) {
        throw UngueltigesXmlZeichen(static_cast<unsigned char>(text[position]), std::string(art) + " " + name);
    }
}

}  // namespace vukoxml
}  // namespace vuko

#endif
