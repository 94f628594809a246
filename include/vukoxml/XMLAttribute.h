#ifndef VUKOXML_XMLATTRIBUTE_H
#define VUKOXML_XMLATTRIBUTE_H

#include <string>

#include "vukoxml/vukoxml_export.h"

class VukoParserElementData;

namespace vuko {
namespace vukoxml {
namespace parser {

// One attribute of a start tag as the content handler saw it; every text is ISO-8859-15.
class VUKOXML_EXPORT XMLAttribute {
public:
    XMLAttribute(const std::string& uri, const std::string& localName, const std::string& qName,
                 const std::string& value);
    XMLAttribute(const XMLAttribute& other);
    XMLAttribute& operator=(const XMLAttribute& other) = default;
    virtual ~XMLAttribute();

    const std::string& getUri() const;
    const std::string& getLocalName() const;
    const std::string& getQname() const;
    const std::string& getValue() const;

    // Replaces the four texts, keeping the strings' storage (a record refilled per start tag).
    void assign(const std::string& uri, const std::string& localName, const std::string& qName,
                const std::string& value);

private:
    // The record of a start tag writes the texts in place and reads them in its lookups.
    friend class ::VukoParserElementData;

    std::string uri;
    std::string localName;
    std::string qName;
    std::string value;
};

}  // namespace parser
}  // namespace vukoxml
}  // namespace vuko

#endif
