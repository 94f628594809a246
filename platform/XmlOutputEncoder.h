#ifndef VUKOXML_PLATFORM_XMLOUTPUTENCODER_H
#define VUKOXML_PLATFORM_XMLOUTPUTENCODER_H

#include <cstddef>
#include <cstdint>
#include <string>

#include <unicode/ucnv.h>

namespace vuko {
namespace vukoxml {

// Writes serialised XML, held as UTF-16, in a code page of ICU. A character that the code
// page cannot hold becomes one character reference where XML allows one (character data
// and attribute values; a CDATA section is closed and reopened around it), characters
// beyond U+FFFF included. Anywhere else (names, comments, processing instructions) such a
// character makes the conversion fail, so that every output reads back.
class XmlOutputEncoder {
public:
    explicit XmlOutputEncoder(const std::string& encoding);
    ~XmlOutputEncoder();
    XmlOutputEncoder(const XmlOutputEncoder&) = delete;
    XmlOutputEncoder& operator=(const XmlOutputEncoder&) = delete;

    // False when ICU has no converter for the encoding, or when the encoding is a Unicode
    // form, which holds every character and needs no references.
    bool servesEncoding() const;

    // Converts length units of text into out. False, with out emptied, when a character
    // could not be written; refusedCharacter() then tells which.
    bool encode(const char16_t* text, std::size_t length, std::string& out);

    std::uint32_t refusedCharacter() const;

private:
    bool canEncode(std::uint32_t codePoint);
    bool splitCdataSections(const char16_t* text, std::size_t length, std::u16string& rewritten);

    UConverter* converter;
    bool unicodeForm;
    std::uint32_t refused;
};

}  // namespace vukoxml
}  // namespace vuko

#endif
