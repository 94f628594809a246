#ifndef VUKOXML_VUKOPARSERELEMENTDATA_H
#define VUKOXML_VUKOPARSERELEMENTDATA_H

#include <cstddef>
#include <string>
#include <vector>

#include "vukoxml/XMLAttribute.h"
#include "vukoxml/XmlVukoObject.h"
#include "vukoxml/vukoxml_export.h"

// Record of one start tag: names, attributes and the running element number; ISO-8859-15 texts.
class VUKOXML_EXPORT VukoParserElementData : public vuko::xml::XmlVukoObject {
public:
    VukoParserElementData();
    VukoParserElementData(const std::string& uri, const std::string& name, const std::string& qname,
                          const std::vector<vuko::vukoxml::parser::XMLAttribute>& attributes, long index);
    VukoParserElementData(const VukoParserElementData& other);
    VukoParserElementData& operator=(const VukoParserElementData& other);
    ~VukoParserElementData() override;

    // The record's own emptiness flag (true only for a default record).
    bool isEmpty() const override;

    virtual const std::string& getUri() const;
    virtual const std::string& getName() const;
    virtual const std::string& getQname() const;
    virtual long getIndex() const;
    virtual const std::vector<vuko::vukoxml::parser::XMLAttribute>& getAttributes() const;
    // First attribute with this namespace URI and local name, or null.
    virtual const vuko::vukoxml::parser::XMLAttribute* getAttribute(const std::string& uri,
                                                                    const std::string& localName) const;
    // Value of the first attribute with this qualified name, or the shared empty string.
    virtual const std::string& getAttribute(const std::string& qname) const;

    // Refills the record for a new start tag, keeping its strings' storage: the names, the
    // index and a list of attributeCount attributes, each then set with setAttribute.
    void refill(const std::string& uri, const std::string& name, const std::string& qname, long index,
                std::size_t attributeCount);
    void setAttribute(std::size_t position, const std::string& uri, const std::string& localName,
                      const std::string& qname, const std::string& value);

    // The same with the filler's keys for the names: a key stands for the same texts for as long
    // as the record holds it, so texts given under the key they were last set with are not copied
    // again. NO_KEY: always copied. Copies and assigned records hold no keys.
    static const std::size_t NO_KEY = static_cast<std::size_t>(-1);
    void refill(std::size_t uriKey, const std::string& uri, std::size_t nameKey, const std::string& name,
                const std::string& qname, long index, std::size_t attributeCount);
    void setAttributeNames(std::size_t position, std::size_t key, const std::string& uri, const std::string& localName,
                           const std::string& qname);
    // The value of the attribute at position, to be written in place.
    std::string& attributeValue(std::size_t position);

private:
    bool leer;
    std::string uri;
    std::string name;
    std::string qname;
    std::vector<vuko::vukoxml::parser::XMLAttribute> attributes;
    long index;
    // The keys the texts were set with: [0] the namespace URI's, [1] the names', [2 + i] the
    // names of attribute i.
    std::vector<std::size_t> keys;
};

#endif
