#ifndef VUKOXML_WRITERS_VUKOXMLANMSTDATENPAAR_H
#define VUKOXML_WRITERS_VUKOXMLANMSTDATENPAAR_H

#include "vukoxml/AnmstDatenPaar.h"
#include "vukoxml/DomResourceHandles.h"
#include "vukoxml/VukoXML.h"

// Wraps one data pair (element name, element text) and turns it into an element.
// toDom stays abstract: the Kennzahl elements of an advance return are written by
// VukoXMLAnmstSteuerfall::setKennzahlen instead.
class VukoXMLAnmstDatenPaar : public VukoXML {
public:
    VukoXMLAnmstDatenPaar(const std::string& erster, const std::string& zweiter);
    // Takes the pair's encoding as the input encoding.
    explicit VukoXMLAnmstDatenPaar(const AnmstDatenPaar& paar);
    // Only the other's pair is taken over; the input encoding follows the pair.
    VukoXMLAnmstDatenPaar(const VukoXMLAnmstDatenPaar& other);
    ~VukoXMLAnmstDatenPaar() override;

    virtual AnmstDatenPaar getDatenPaar() const;
    // A new element named by the first text whose text is the second; it belongs to doc.
    virtual xercesc::DOMElement* createDatenPaarElement(boost::shared_ptr<xercesc::DOMDocument> doc) const;

private:
    AnmstDatenPaar datenPaar;
};

#endif
