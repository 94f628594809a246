#ifndef VUKOXML_WRITERS_VUKOXMLANMSTSTEUERFALL_H
#define VUKOXML_WRITERS_VUKOXMLANMSTSTEUERFALL_H

#include <string>

#include "vukobasis/VUkOAnmeldeSteuerFall.h"
#include "vukoxml/VukoXML.h"

// Builds the Steuerfall element of one advance return: the person blocks (only while
// field 09 is shorter than 11 characters), then the return-type element with year,
// period, tax number and one Kz element per numbered field value.
// The case is not owned; it must stay valid while the builder is used.
class VukoXMLAnmstSteuerfall : public VukoXML {
public:
    // VukoXMLException 610301001 for a null case.
    explicit VukoXMLAnmstSteuerfall(vuko::data::anmst::VUkOAnmeldeSteuerFall* steuerfall);
    ~VukoXMLAnmstSteuerfall() override;

    // The Steuerfall element, unattached; it belongs to doc.
    xercesc::DOMElement* toDom(xercesc::DOMDocument* doc) const override;

    virtual vuko::data::anmst::VUkOAnmeldeSteuerFall* getSteuerfall() const;
    // Appends one Kz element per field value with a numeric key to parent; returns parent.
    virtual xercesc::DOMElement* setKennzahlen(xercesc::DOMElement* parent, xercesc::DOMDocument* doc) const;
    // A new, empty element named after the case's Anmeldetyp.
    virtual xercesc::DOMElement* getUnterfallartElement(xercesc::DOMDocument* doc) const;
    // The address element of the role, or null when the role's address is empty.
    virtual xercesc::DOMElement* createAddress(const std::string& rolle, xercesc::DOMDocument* doc) const;
    virtual xercesc::DOMElement* createBerater(xercesc::DOMDocument* doc) const;
    // The Mandant element, or null when all four client values are empty.
    virtual xercesc::DOMElement* createMandant(xercesc::DOMDocument* doc) const;
    virtual xercesc::DOMElement* createUnternehmer(xercesc::DOMDocument* doc) const;

    // Whether the value of field 09 is shorter than 11 bytes (a missing field counts as empty).
    bool istKennzahl09Kurz(vuko::data::anmst::VUkOAnmeldeSteuerFall* steuerfall) const;

private:
    vuko::data::anmst::VUkOAnmeldeSteuerFall* fall;
};

#endif
