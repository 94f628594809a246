#ifndef VUKOXML_ENVELOPE_VUKOXMLTRANSFERHEADERV8_H
#define VUKOXML_ENVELOPE_VUKOXMLTRANSFERHEADERV8_H

#include <string>

#include "envelope/VukoXMLTransferheaderImpl.h"
#include "vukoxml/KompressionsTyp.h"
#include "vukoxml/VerschluesselungsTyp.h"

// The transfer header of version 8, the one every document writer uses; its Datei block
// ends with the creation block of the installed library versions.
class VukoXMLTransferHeaderV8 : public VukoXMLTransferheaderImpl {
public:
    VukoXMLTransferHeaderV8();
    VukoXMLTransferHeaderV8(const std::string& verfahrenText, const std::string& datenartText,
                            const std::string& vorgang, const std::string& testmerkerText,
                            const std::string& versionClientText, const std::string& datenlieferant,
                            const vuko::xml::Hersteller& herstellerWert, const Veranlagungszeitraum& zeitraum,
                            const Unterfallart& unterfallart);
    VukoXMLTransferHeaderV8(const std::string& verfahrenText, const std::string& datenartText,
                            const std::string& vorgang, const std::string& testmerkerText,
                            const std::string& versionClientText, const vuko::xml::Adresse& datenlieferant,
                            const vuko::xml::Hersteller& herstellerWert, const Veranlagungszeitraum& zeitraum,
                            const Unterfallart& unterfallart);
    // Carries the source's facts; the descriptors start again at their initial values.
    VukoXMLTransferHeaderV8(const VukoXMLTransferHeaderV8& source);
    ~VukoXMLTransferHeaderV8() override;

    xercesc::DOMElement* toDom(xercesc::DOMDocument* doc) const override;
    int getVersion() const override;
    void setKompression(KompressionsTyp kompressionWert) override;
    void setVerschluesselung(VerschluesselungsTyp verschluesselungWert) override;
    // The caller owns the new header and must delete it.
    VukoXMLTransferheader* clone() const override;

    virtual xercesc::DOMElement* makeDateiInfo(xercesc::DOMDocument* doc) const;

private:
    // Of both descriptors, the Datei block writes elementText; secondText is stored but not
    // written there.
    VerschluesselungsTyp verschluesselung;
    KompressionsTyp kompression;
};

#endif
