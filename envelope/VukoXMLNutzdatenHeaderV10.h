#ifndef VUKOXML_ENVELOPE_VUKOXMLNUTZDATENHEADERV10_H
#define VUKOXML_ENVELOPE_VUKOXMLNUTZDATENHEADERV10_H

#include <string>

#include "envelope/VukoXMLNutzdatenHeaderImpl.h"

// Writes the NutzdatenHeader element of version "10".
class VukoXMLNutzdatenHeaderV10 : public VukoXMLNutzdatenHeaderImpl {
public:
    VukoXMLNutzdatenHeaderV10();
    // The version is kept as given; the supplier text becomes the address's data-supplier text.
    VukoXMLNutzdatenHeaderV10(const std::string& versionText, const std::string& vorgang, const std::string& ticket,
                              const vuko::xml::Empfaenger& empfaengerWert, const vuko::xml::Hersteller& herstellerWert,
                              const std::string& datenlieferant);
    // The version is always "10"; the header holds a copy of the address.
    VukoXMLNutzdatenHeaderV10(const std::string& versionText, const std::string& vorgang, const std::string& ticket,
                              const vuko::xml::Empfaenger& empfaengerWert, const vuko::xml::Hersteller& herstellerWert,
                              const vuko::xml::Adresse& datenlieferant);
    VukoXMLNutzdatenHeaderV10(const VukoXMLNutzdatenHeaderV10& source);
    ~VukoXMLNutzdatenHeaderV10() override;

    // The NutzdatenHeader element, made in doc and not attached.
    xercesc::DOMElement* toDom(xercesc::DOMDocument* doc) const override;
    virtual xercesc::DOMElement* makeHersteller(xercesc::DOMDocument* doc) const;
};

#endif
