/*
 * Holds one parsed element in a record that can be filled repeatedly without copying names that
 * have not changed. The vector keys runs beside the texts: slot 0 stands for uri, slot 1 for name
 * and qname together, slot 2 + i for the names of attribute i. A filler calls refill first, which
 * sizes attributes and keys, and then sets the names and value of each attribute. NO_KEY in a slot
 * forces the next copy.
 */
#include "vukoxml/VukoParserElementData.h"

#include "vukoutil/StringUtils.h"

using vuko::vukoxml::parser::XMLAttribute;

// The vector calls below take NO_KEY by reference, so the constant needs this definition as well
// as its in-class value.
const std::size_t VukoParserElementData::NO_KEY;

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

// The copy starts with no keys, so its first refill copies the uri and names it is given, whatever
// their keys.
VukoParserElementData::VukoParserElementData(const VukoParserElementData& other)
    : XmlVukoObject(other),
      leer(other.leer),
      uri(other.uri),
      name(other.name),
      qname(other.qname),
      attributes(other.attributes),
      index(other.index),
      keys() {}

VukoParserElementData& VukoParserElementData::operator=(const VukoParserElementData& other) {
    if (this != &other) {
        XmlVukoObject::operator=(other);
        leer = other.leer;
        uri = other.uri;
        name = other.name;
        qname = other.qname;
        // The keys belong to the record's filler; texts set otherwise hold none.
        keys.clear();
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
    // The result points into attributes, so a later refill or assignment can invalidate it. Null
    // means that no attribute matched both texts.
    for (const XMLAttribute& attribute : attributes) {
        if (attribute.localName == localName && attribute.uri == attributeUri) {
            return &attribute;
        }
    }
    return nullptr;
}

const std::string& VukoParserElementData::getAttribute(const std::string& attributeQname) const {
    for (const XMLAttribute& attribute : attributes) {
        if (attribute.qName == attributeQname) {
            return attribute.value;
        }
    }
    return vuko::vukoutil::LEERER_STRING;
}

void VukoParserElementData::refill(const std::string& uriText, const std::string& nameText,
                                   const std::string& qnameText, long elementIndex, std::size_t attributeCount) {
    // With NO_KEY both texts are copied unconditionally, and the slots stay NO_KEY, so a later
    // keyed refill copies too.
    refill(NO_KEY, uriText, NO_KEY, nameText, qnameText, elementIndex, attributeCount);
}

void VukoParserElementData::setAttribute(std::size_t position, const std::string& uriText, const std::string& localName,
                                         const std::string& qnameText, const std::string& value) {
    setAttributeNames(position, NO_KEY, uriText, localName, qnameText);
    attributeValue(position) = value;
}

void VukoParserElementData::refill(std::size_t uriKey, const std::string& uriText, std::size_t nameKey,
                                   const std::string& nameText, const std::string& qnameText, long elementIndex,
                                   std::size_t attributeCount) {
    // Keys go first: should a copy below fail, no key stands for a text it did not set.
    if (keys.size() < 2) keys.resize(2, NO_KEY);
    leer = false;
    // On a match uriText is ignored, so a caller must use equal keys only for equal texts.
    if (uriKey == NO_KEY || keys[0] != uriKey) {
        keys[0] = NO_KEY;
        uri = uriText;
        keys[0] = uriKey;
    }
    if (nameKey == NO_KEY || keys[1] != nameKey) {
        keys[1] = NO_KEY;
        name = nameText;
        qname = qnameText;
        keys[1] = nameKey;
    }
    index = elementIndex;
    // Both sizes count: after an assignment attributes may already have the right length while
    // keys holds only its first two slots.
    if (attributes.size() == attributeCount && keys.size() == 2 + attributeCount) return;
    // From 3 attributes to 1, attributes loses its last two and keys shrinks from 5 slots to 3; a
    // following refill with 2 adds one of each, giving 4 keys. Attributes that stay keep their old
    // names and values until the filler overwrites them.
    if (attributes.size() > attributeCount) {
        attributes.erase(attributes.begin() + static_cast<std::ptrdiff_t>(attributeCount), attributes.end());
    }
    keys.resize(2 + attributes.size(), NO_KEY);
    while (attributes.size() < attributeCount) {
        attributes.emplace_back(std::string(), std::string(), std::string(), std::string());
        keys.push_back(NO_KEY);
    }
}

void VukoParserElementData::setAttributeNames(std::size_t position, std::size_t key, const std::string& uriText,
                                              const std::string& localName, const std::string& qnameText) {
    // Both at() calls throw std::out_of_range unless a refill has made room for this position.
    XMLAttribute& attribute = attributes.at(position);
    std::size_t& held = keys.at(2 + position);
    // Only the names are skipped on a match; the value belongs to no key and must be written for
    // each element.
    if (key != NO_KEY && held == key) return;
    held = NO_KEY;
    attribute.uri = uriText;
    attribute.localName = localName;
    attribute.qName = qnameText;
    held = key;
}

// The caller writes through this reference, which holds only until attributes is next resized or
// replaced.
std::string& VukoParserElementData::attributeValue(std::size_t position) { return attributes.at(position).value; }
