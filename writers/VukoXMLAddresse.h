#ifndef VUKOXML_WRITERS_VUKOXMLADDRESSE_H
#define VUKOXML_WRITERS_VUKOXMLADDRESSE_H

#include <string>

#include "vukoxml/Adresse.h"
#include "vukoxml/VukoXML.h"

namespace vuko {
namespace xml {

// Writes one postal address as an element named by the caller (the role, such as
// "Berater" or "Unternehmer"), with one child per non-empty address text in a fixed order.
class VukoXMLAddresse : public VukoXML {
public:
    // Empty element name and an empty address; such a builder cannot write its element.
    VukoXMLAddresse();
    VukoXMLAddresse(const std::string& rolle, const Adresse& adresse);
    ~VukoXMLAddresse() override;

    // The address element, unattached; it belongs to doc.
    xercesc::DOMElement* toDom(xercesc::DOMDocument* doc) const override;

    virtual std::string getElementName() const;

private:
    std::string elementName;
    Adresse adresse;
};

}  // namespace xml
}  // namespace vuko

#endif
