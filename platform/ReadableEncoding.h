#ifndef VUKOXML_PLATFORM_READABLEENCODING_H
#define VUKOXML_PLATFORM_READABLEENCODING_H

#include <string>

namespace vuko {
namespace vukoxml {

// Whether XML the library writes in an encoding reads back: the one rule of every writing
// path (serialiser, document writers, file functions, convertXmlEncoding).
struct EncodingVerdict {
    // A document written in it reads back to the same characters through the library's
    // own reader and through Xerces.
    bool readsBack = false;
    // Its markup comes out as the ASCII bytes, so that ASCII text can stand in front of it.
    bool ascii = false;
    // Why it does not read back (empty when it does).
    std::string reason;
};

// The verdict for an encoding name, as spelt; found by writing a small document in it and
// reading that back. A verdict that it reads back is kept for the life of the process.
EncodingVerdict readableEncoding(const std::string& name);

// The name as the XML grammar writes it in a declaration: a letter, then letters, digits
// and . _ -
bool isXmlEncodingName(const std::string& name);

}  // namespace vukoxml
}  // namespace vuko

#endif
