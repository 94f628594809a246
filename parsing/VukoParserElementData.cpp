#include "vukoxml/VukoParserElementData.h"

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
    for (const XMLAttribute& attribute : attributes) {
        if (attribute.getLocalName() == localName && attribute.getUri() == attributeUri) {
            return &attribute;
        }
    }
    return nullptr;
}

const std::string& VukoParserElementData::getAttribute(const std::string& attributeQname) const {
    for (const XMLAttribute& attribute : attributes) {
        if (attribute.getQname() == attributeQname) {
            return attribute.getValue();
        }
    }
    return vuko::vukoutil::LEERER_STRING;
}

void VukoParserElementData::refill(const std::string& uriText, const std::string& nameText,
                                   const std::string& qnameText, long elementIndex, std::size_t attributeCount) {
    leer = false;
    uri = uriText;
    name = nameText;
    qname = qnameText;
    index = elementIndex;
    if (attributes.size() > attributeCount) {
        attributes.erase(attributes.begin() + static_cast<std::ptrdiff_t>(attributeCount), attributes.end());
    }
    while (attributes.size() < attributeCount) {
        attributes.emplace_back(std::string(), std::string(), std::string(), std::string());
    }
}

void VukoParserElementData::setAttribute(std::size_t position, const std::string& uriText, const std::string& localName,
                                         const std::string& qnameText, const std::string& value) {
    attributes.at(position).assign(uriText, localName, qnameText, value);
}
