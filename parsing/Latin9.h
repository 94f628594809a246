#ifndef VUKOXML_PARSING_LATIN9_H
#define VUKOXML_PARSING_LATIN9_H

#include <cstddef>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

struct UConverter;

namespace vuko {
namespace vukoxml {
namespace parser {

// The content handler's conversion of parser text (UTF-16) into ISO-8859-15: one converter
// opened with the handler, never per text; a character the encoding lacks stops it.
class Latin9 {
public:
    // Throws VukoException when the converter cannot be opened.
    Latin9();
    ~Latin9();
    Latin9(const Latin9&) = delete;
    Latin9& operator=(const Latin9&) = delete;

    // Converts length units into out; false with the first character ISO-8859-15 cannot hold,
    // whose code point is then in refused.
    bool convert(const XMLCh* text, std::size_t length, std::string& out, unsigned& refused);
    // ISO-8859-15 bytes as UTF-16, through the same converter.
    std::u16string widen(const std::string& text);
    // The ISO-8859-15 byte of a character, -1 when the encoding has none.
    static int direct(XMLCh c);

private:
    UConverter* converter;
};

}  // namespace parser
}  // namespace vukoxml
}  // namespace vuko

#endif
