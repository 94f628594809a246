#ifndef VUKOXML_PLATFORM_LIMITEDINPUTSOURCE_H
#define VUKOXML_PLATFORM_LIMITEDINPUTSOURCE_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include <xercesc/framework/MemBufInputSource.hpp>

namespace vuko {
namespace vukoxml {

// Limits on the markup of a document, checked on its bytes as the parser reads them, so
// that a start tag with too many attributes or an overlong attribute value is refused before
// the parser holds it (its cost per attribute is a multiple of the bytes).
struct MarkupLimits {
    std::size_t maxAttributesPerElement;
    std::size_t maxAttributeValueBytes;
    // Called when a limit is passed, with the reason and the 1-based line and column of the
    // byte; it must throw (it ends the parse).
    std::function<void(const std::string& reason, unsigned long line, unsigned long column)> refuse;
};

// For each of 64 bytes, one bit where it is '<' (open), '>' (close), '>', '=' or a quote (tag:
// what changes the state inside a tag), and '=', a quote, '!' or '?' (stop: what a window
// passed at once must not hold). The scan takes them 16 bytes at a time where SSE2 is there;
// the plain loop is its reference and the form used elsewhere.
struct MarkupMasks {
    std::uint64_t open;
    std::uint64_t close;
    std::uint64_t tag;
    std::uint64_t stop;
};
MarkupMasks markupMasks(const XMLByte* window);
MarkupMasks markupMasksPlain(const XMLByte* window);

// A memory input source whose stream applies the limits to documents in an ASCII-compatible
// encoding, UTF-16 and UTF-32 (told by their first bytes; there a value counts in code units).
// An EBCDIC document is passed through: the parsers check its start tags.
class LimitedMemBufInputSource : public xercesc::MemBufInputSource {
public:
    LimitedMemBufInputSource(const XMLByte* bytes, XMLSize_t length, const XMLCh* bufferId, MarkupLimits limits);
    xercesc::BinInputStream* makeStream() const override;

private:
    const XMLByte* bytes;
    XMLSize_t length;
    MarkupLimits limits;
};

}  // namespace vukoxml
}  // namespace vuko

#endif
