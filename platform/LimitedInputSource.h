#ifndef VUKOXML_PLATFORM_LIMITEDINPUTSOURCE_H
#define VUKOXML_PLATFORM_LIMITEDINPUTSOURCE_H

#include <cstddef>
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

// A memory input source whose stream applies the limits to documents in an ASCII-compatible
// encoding (a UTF-16 or UTF-32 document, told by its first bytes, is passed through unchecked).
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
