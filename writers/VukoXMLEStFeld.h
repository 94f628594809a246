#ifndef VUKOXML_WRITERS_VUKOXMLESTFELD_H
#define VUKOXML_WRITERS_VUKOXMLESTFELD_H

#include <string>

#include <boost/shared_ptr.hpp>

#include "vukoxml/VukoXML.h"
#include "writers/VukoXMLEStKennzahl.h"

namespace vuko {
namespace xml {

// One field of an income-tax form: number, index (MZI), format letter, value and an
// optional Kennzahl; written as a Feld element with a Kz child when it has a Kennzahl.
class VukoXMLEStFeld : public VukoXML {
public:
    VukoXMLEStFeld();
    // The index is given as text and kept as its number; the last three arguments fill
    // the ordering keys in reverse order.
    VukoXMLEStFeld(std::string& format, std::string& index, std::string& nr, std::string& wert, int sortKey3,
                   int sortKey2, int sortKey1);
    VukoXMLEStFeld(std::string format, std::string nr, std::string wert, int index, int sortKey3, int sortKey2,
                   int sortKey1);
    VukoXMLEStFeld(const VukoXMLEStFeld& other) = default;
    VukoXMLEStFeld& operator=(const VukoXMLEStFeld& other) = default;
    ~VukoXMLEStFeld() override;

    // A new, unattached Feld element in doc.
    xercesc::DOMElement* toDom(xercesc::DOMDocument* doc) const override;
    vuko::logger::Logger* getLogger() const override;

    // The index as text, a single character padded with a leading "0".
    std::string getMZI() const;
    // ::VukoException 610301001 naming the field when its key or value holds a byte that
    // XML cannot carry.
    void pruefeFeld() const;

    // By the three keys, then by the index text.
    bool operator<(const VukoXMLEStFeld& other) const;
    bool operator>(const VukoXMLEStFeld& other) const;
    bool operator==(const VukoXMLEStFeld& other) const;

    std::string format;
    int index;
    std::string nr;
    std::string wert;
    int sortKey1;
    int sortKey2;
    int sortKey3;
    VukoXMLEStKennzahl kennzahl;
    bool hasKennzahl;
};

// The legacy field layout: a Daten element with one child per value.
class VukoXMLEStFeldV0 : public VukoXMLEStFeld {
public:
    VukoXMLEStFeldV0();
    VukoXMLEStFeldV0(std::string format, std::string nr, std::string wert, int index, int sortKey3, int sortKey2,
                     int sortKey1);
    ~VukoXMLEStFeldV0() override;

    // A new, unattached Daten element in doc.
    virtual xercesc::DOMElement* privateToDom(boost::shared_ptr<xercesc::DOMDocument> doc) const;
};

}  // namespace xml
}  // namespace vuko

#endif
