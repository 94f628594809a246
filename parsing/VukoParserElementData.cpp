#include "vukoxml/VukoParserElementData.h"

#include "platform/GleicheBytes.h"
#include "vukoutil/StringUtils.h"

using vuko::vukoxml::parser::XMLAttribute;

VukoParserElementData::VukoParserElementData() : XmlVukoObject(), leer(true), index(0) {}

VukoParserElementData::VukoParserElementData(const std::string& uriText, const std::string& nameText,
                                             const std::string& qnameText,
                                             const std::vector<XMLAttribute>& attributeList, long elementIndex)
    : XmlVukoObject(),
      leer(false),
      uri(uriText),
      name(nameText),
      qname(qnameText),
      attributes(attributeList),
      index(elementIndex) {}

VukoParserElementData::VukoParserElementData(const VukoParserElementData& other)
    : XmlVukoObject(other),
      leer(other.leer),
      uri(other.uri),
      name(other.name),
      qname(other.qname),
      attributes(other.attributes),
      index(other.index) {}

VukoParserElementData& VukoParserElementData::operator=(const VukoParserElementData& other) {
    if (this != &other) {
        XmlVukoObject::operator=(other);
        leer = other.leer;
        uri = other.uri;
        name = other.name;
        qname = other.qname;
        attributes = other.attributes;
        index = other.index;
    }
    return *this;
}

VukoParserElementData::~VukoParserElementData() {}

bool VukoParserElementData::isEmpty() const { return leer; }

const std::string& VukoParserElementData::getUri() const { return uri; }
const std::string& VukoParserElementData::getName() const { return name; }
const std::string& VukoParserElementData::getQname() const { return qname; }
long VukoParserElementData::getIndex() const { return index; }
const std::vector<XMLAttribute>& VukoParserElementData::getAttributes() const { return attributes; }

const XMLAttribute* VukoParserElementData::getAttribute(const std::string& attributeUri,
                                                        const std::string& localName) const {
    using vuko::vukoxml::gleicherText;
    for (const XMLAttribute& attribute : attributes) {
        if (gleicherText(attribute.localName, localName) && gleicherText(attribute.uri, attributeUri)) {
            return &attribute;
        }
    }
    return nullptr;
}

const std::string& VukoParserElementData::getAttribute(const std::string& attributeQname) const {
    // Asked for every field by name: the names are short, compared inline.
    for (const XMLAttribute& attribute : attributes) {
        if (vuko::vukoxml::gleicherText(attribute.qName, attributeQname)) {
            return attribute.value;
        }
    }
    return vuko::vukoutil::LEERER_STRING;
}
