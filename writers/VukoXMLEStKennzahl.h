#ifndef VUKOXML_WRITERS_VUKOXMLESTKENNZAHL_H
#define VUKOXML_WRITERS_VUKOXMLESTKENNZAHL_H

#include <string>

#include "vukoxml/VukoXML.h"

namespace vuko {
namespace xml {

// The Kennzahl of an income-tax field (number, Sachbereich, Untersachbereich, value),
// written as the optional Kz child of a Feld element.
class VukoXMLEStKennzahl : public VukoXML {
public:
    VukoXMLEStKennzahl();
    VukoXMLEStKennzahl(std::string& name, std::string& sachbereich, std::string& untersachbereich, std::string& wert);
    VukoXMLEStKennzahl(const VukoXMLEStKennzahl& other) = default;
    VukoXMLEStKennzahl& operator=(const VukoXMLEStKennzahl& other) = default;
    ~VukoXMLEStKennzahl() override;

    // A new, unattached Kz element in doc; each attribute only when its text is set
    // ("usb" only when its number is not 0 either).
    xercesc::DOMElement* toDom(xercesc::DOMDocument* doc) const override;
    vuko::logger::Logger* getLogger() const override;

    const std::string& getName() const { return name; }
    const std::string& getSachbereich() const { return sachbereich; }
    const std::string& getUntersachbereich() const { return untersachbereich; }
    const std::string& getWert() const { return wert; }

private:
    xercesc::DOMElement* kennzahlElement(xercesc::DOMDocument* doc) const;
    std::string name;
    std::string sachbereich;
    std::string untersachbereich;
    std::string wert;
};

}  // namespace xml
}  // namespace vuko

#endif
