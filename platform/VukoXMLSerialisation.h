#ifndef VUKOXML_PLATFORM_VUKOXMLSERIALISATION_H
#define VUKOXML_PLATFORM_VUKOXMLSERIALISATION_H

#include <string>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace vuko {
namespace vukoxml {

// VukoXML::erzeugeXMLFromDOMElement onto the end of out, which is never copied: the same
// text and the same exceptions, and after an exception out is as it was.
void appendXMLFromDOMElement(xercesc::DOMElement* element, const std::string& encoding, bool xmlDeclaration,
                             std::string& out);

// The same with an XML declaration (ASCII text) in front, written in the same encoding as
// the element, behind the byte-order mark the encoding writes, if any.
void appendXMLFromDOMElement(xercesc::DOMElement* element, const std::string& encoding, bool xmlDeclaration,
                             const std::string& declaration, std::string& out);

}  // namespace vukoxml
}  // namespace vuko

#endif
