#ifndef VUKOXML_PLATFORM_XMLDECLARATION_H
#define VUKOXML_PLATFORM_XMLDECLARATION_H

#include <cstddef>
#include <string>

namespace vuko {
namespace vukoxml {

// What the start of an XML text says about its encoding, as a parser finds it: a byte-order
// mark, the byte pattern of "<?" in UTF-16, UTF-32 or EBCDIC, and the declaration at the
// very start (after the mark), with blanks around "=" and either quote as the XML grammar
// allows.
struct DeclaredEncoding {
    enum class Family { Ascii, Utf16LE, Utf16BE, Utf32LE, Utf32BE, Ebcdic };

    Family family = Family::Ascii;
    // The byte-order mark: its length and the encoding it stands for ("" without one).
    std::size_t markLength = 0;
    std::string markEncoding;
    // The declaration with an encoding, if there is one: the name, and for a text of the
    // ASCII family the byte positions of the name in the text.
    bool declared = false;
    std::string name;
    std::size_t nameBegin = 0;
    std::size_t nameEnd = 0;

    // Whether the text names its encoding (a mark decides where there is one).
    bool namesEncoding() const { return declared || !markEncoding.empty(); }
    std::string encoding() const { return !markEncoding.empty() ? markEncoding : name; }
    // The code page a decoder reads the text in: the mark's, the declared one or the family's.
    std::string decoder() const;
};

// The same for the text's first laenge bytes, as if only those were given.
DeclaredEncoding findDeclaredEncoding(const std::string& xml, std::size_t laenge = std::string::npos);

// Only the byte-order mark and the family of the first laenge bytes, without the declaration.
DeclaredEncoding findEncodingFamily(const std::string& xml, std::size_t laenge = std::string::npos);

}  // namespace vukoxml
}  // namespace vuko

#endif
