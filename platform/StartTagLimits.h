#ifndef VUKOXML_PLATFORM_STARTTAGLIMITS_H
#define VUKOXML_PLATFORM_STARTTAGLIMITS_H

#include <cstddef>
#include <functional>
#include <string>

#include <xercesc/framework/XMLAttr.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/util/RefVectorOf.hpp>

#include "parsing/NameTable.h"

namespace vuko {
namespace vukoxml {

// The refusal texts of the markup limits, the same from the byte scan and from the parsers.
std::string tooManyAttributesText(std::size_t maxAttributes);
std::string valueTooLongText(std::size_t maxValueBytes);

// The limits every parser of the library applies to each start tag the parser hands out,
// whatever the document's encoding (the byte scan checks only ASCII-compatible documents, and
// never names): attributes per element, the length of a value (in characters, which is its
// bytes in ISO-8859-15 and never more than its bytes in UTF-8), the length of element and
// attribute names in UTF-8 bytes, and the distinct names of one document.
class StartTagLimits {
public:
    // Longest element or attribute name; a filing's names have a few dozen bytes.
    static const std::size_t MAX_NAME_BYTES = 50000;
    // Most distinct element and attribute names (with prefix) in one document: a filing uses a
    // few hundred, one element may carry ten thousand attributes.
    static const std::size_t MAX_DISTINCT_NAMES = 50000;

    // refuse is called with the reason of the first limit a start tag passes; it must throw.
    StartTagLimits(std::size_t maxAttributes, std::size_t maxValueBytes,
                   std::function<void(const std::string&)> refuse);

    // A start tag as the SAX2 reader and as the DOM parser hand it out.
    void check(const XMLCh* qname, const xercesc::Attributes& attributes);
    // A namespace declaration, which the SAX2 reader hands out before its start tag and not
    // among the attributes: an attribute "xmlns" or "xmlns:" and the prefix, counted with the
    // tag's attributes (by the next checkCount). Its name, when the document declares it for
    // the first time, is the document's distinctNames-th distinct name; returns whether it was.
    bool checkDeclaration(const XMLCh* prefix, const XMLCh* uri, std::size_t distinctNames);
    // The same for a parser whose names this object keeps (check above).
    void checkDeclaration(const XMLCh* prefix, const XMLCh* uri);
    void check(const XMLCh* qname, const xercesc::RefVectorOf<xercesc::XMLAttr>& attributes, XMLSize_t count);

    // A new document: no names seen yet.
    void reset();

    // The pieces of check, for a parser that keeps the document's names in a table of its own:
    // the attribute count (with the declarations before it), a value, and a name the document uses for the first time,
    // which is its distinctNames-th distinct name.
    void checkCount(XMLSize_t count);
    void checkValue(const XMLCh* value);
    // A value of that many characters.
    void checkValueLength(std::size_t length);
    void checkFirstUse(const XMLCh* name, std::size_t distinctNames);

private:
    void checkName(const XMLCh* name);

    std::size_t maxAttributes;
    std::size_t maxValueBytes;
    std::function<void(const std::string&)> refuse;
    // The names of the document so far; looked up by view, so a name met again costs no copy.
    vuko::vukoxml::parser::NameTable names;
    // Declarations handed out for the coming start tag.
    XMLSize_t declarations = 0;
};

}  // namespace vukoxml
}  // namespace vuko

#endif
