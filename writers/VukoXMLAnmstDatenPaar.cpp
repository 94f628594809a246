/*
 * Pairs an element name with its text and turns the two into one DOM element through the base
 * class's createElement.
 */
#include "writers/VukoXMLAnmstDatenPaar.h"
#include "platform/XmlZeichen.h"

VukoXMLAnmstDatenPaar::VukoXMLAnmstDatenPaar(const std::string& erster, const std::string& zweiter)
    : VukoXML(VukoXML::DEFAULT_ROOT_ELEMENT_NAME()), datenPaar(erster, zweiter) {}

// The pair is stored first, because the encoding is then read from the stored copy.
VukoXMLAnmstDatenPaar::VukoXMLAnmstDatenPaar(const AnmstDatenPaar& paar)
    : VukoXML(VukoXML::DEFAULT_ROOT_ELEMENT_NAME()), datenPaar(paar) {
    setInputEncoding(datenPaar.getEncoding());
}

// The base is built afresh instead of being copied, so the encoding has to be set again here.
VukoXMLAnmstDatenPaar::VukoXMLAnmstDatenPaar(const VukoXMLAnmstDatenPaar& other)
    : VukoXML(VukoXML::DEFAULT_ROOT_ELEMENT_NAME()), datenPaar(other.getDatenPaar()) {
    setInputEncoding(datenPaar.getEncoding());
}

VukoXMLAnmstDatenPaar::~VukoXMLAnmstDatenPaar() {}

AnmstDatenPaar VukoXMLAnmstDatenPaar::getDatenPaar() const { return datenPaar; }

xercesc::DOMElement* VukoXMLAnmstDatenPaar::createDatenPaarElement(boost::shared_ptr<xercesc::DOMDocument> doc) const {
    const AnmstDatenPaar paar = getDatenPaar();
    return vuko::vukoxml::mitOrt("Kennzahl " + paar.getKennzahl(),
                                 [&] { return createElement(paar.getKennzahl(), paar.getWert(), doc); });
}
