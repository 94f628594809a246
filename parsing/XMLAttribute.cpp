/*
 * Keeps the four strings of one XML attribute, filled by a constructor or replaced together by
 * assign.
 */
#include "vukoxml/XMLAttribute.h"

namespace vuko {
namespace vukoxml {
namespace parser {

XMLAttribute::XMLAttribute(const std::string& uriText, const std::string& localNameText, const std::string& qNameText,
                           const std::string& valueText)
    : uri(uriText), localName(localNameText), qName(qNameText), value(valueText) {}

XMLAttribute::XMLAttribute(const XMLAttribute& other)
    : uri(other.uri), localName(other.localName), qName(other.qName), value(other.value) {}

XMLAttribute::~XMLAttribute() {}

// The getters return references into the object, so a later assign changes the text seen through
// them.
const std::string& XMLAttribute::getUri() const { return uri; }
const std::string& XMLAttribute::getLocalName() const { return localName; }
const std::string& XMLAttribute::getQname() const { return qName; }
const std::string& XMLAttribute::getValue() const { return value; }

void XMLAttribute::assign(const std::string& uriText, const std::string& localNameText, const std::string& qNameText,
                          const std::string& valueText) {
    // Fields are overwritten in turn, so no argument may refer to one written earlier: passing "b"
    // as uriText and getUri() as valueText stores "b" in value.
    uri = uriText;
    localName = localNameText;
    qName = qNameText;
    value = valueText;
}

}  // namespace parser
}  // namespace vukoxml
}  // namespace vuko
