#ifndef VUKOXML_WRITERS_VUKOXMLESTVORDRUCK_H
#define VUKOXML_WRITERS_VUKOXMLESTVORDRUCK_H

#include <string>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "vukoxml/VukoXML.h"
#include "writers/VukoXMLEStFeld.h"

namespace vuko {
namespace xml {

// One form of an income-tax payload: name, sort number, running number, data-set number,
// Untersachbereich and its fields. The outer element comes from createVordruckElement,
// which the two layouts implement; the fields are written in list order.
class VukoXMLEStVordruck : public VukoXML {
public:
    VukoXMLEStVordruck();
    // The name "Kind" is kept as "Kinder". Note usb before lfdNrDS.
    VukoXMLEStVordruck(std::string name, long sn, long idx, long usb, long lfdNrDS);
    ~VukoXMLEStVordruck() override;

    // The form's element tree in doc, unattached; the fields' Feld elements in list order.
    xercesc::DOMElement* toDom(xercesc::DOMDocument* doc) const override;
    vuko::logger::Logger* getLogger() const override;
    // "<name>(SN: <sn>, IDX: <idx>, LfdNrDS: <lfdNrDS>, USB: <usb>, NrFelder: <count>)"
    virtual std::string toString() const;
    // Creates the outer element (kept in vordruckElement) and returns the element that
    // receives the fields.
    virtual xercesc::DOMElement* createVordruckElement(xercesc::DOMDocument* doc) const = 0;

    // By usb, then sn, then idx.
    bool operator<(const VukoXMLEStVordruck& other) const;
    bool operator>(const VukoXMLEStVordruck& other) const;
    bool operator==(const VukoXMLEStVordruck& other) const;

protected:
    std::string name;
    long sn;
    long idx;
    long lfdNrDS;
    long usb;

public:
    // The form's fields in output order; the assembly appends to it. No empty entries.
    std::vector<boost::shared_ptr<VukoXMLEStFeld>> felder;

protected:
    // The outer element of the latest createVordruckElement; owned by its DOM document.
    mutable xercesc::DOMElement* vordruckElement;
};

// The legacy layout: NDSD (Vordruckname, lfdNrDS, lfdNrVordruck) with one Data child.
class VukoXMLEStVordruckV0 : public VukoXMLEStVordruck {
public:
    VukoXMLEStVordruckV0();
    VukoXMLEStVordruckV0(std::string name, long sn, long idx, long usb, long lfdNrDS);
    ~VukoXMLEStVordruckV0() override;
    xercesc::DOMElement* createVordruckElement(xercesc::DOMDocument* doc) const override;
};

// The current layout: Vordruck (name, lfdNr) holding the fields; lfdNrDS is always 1.
class VukoXMLEStVordruckV1 : public VukoXMLEStVordruck {
public:
    VukoXMLEStVordruckV1();
    VukoXMLEStVordruckV1(std::string name, long sn, long idx, long usb);
    ~VukoXMLEStVordruckV1() override;
    xercesc::DOMElement* createVordruckElement(xercesc::DOMDocument* doc) const override;
};

}  // namespace xml
}  // namespace vuko

#endif
