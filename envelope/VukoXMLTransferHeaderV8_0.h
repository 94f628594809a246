#ifndef VUKOXML_ENVELOPE_VUKOXMLTRANSFERHEADERV8_0_H
#define VUKOXML_ENVELOPE_VUKOXMLTRANSFERHEADERV8_0_H

#include <string>

#include "envelope/VukoXMLTransferheaderImpl.h"
#include "vukoxml/KompressionsTyp.h"
#include "vukoxml/VerschluesselungsTyp.h"

// The transfer header of version 7: no transfer ticket, no recipient, a fixed data size and
// no creation block.
class VukoXMLTransferHeaderV8_0 : public VukoXMLTransferheaderImpl {
public:
    VukoXMLTransferHeaderV8_0();
    VukoXMLTransferHeaderV8_0(const std::string& verfahrenText, const std::string& datenartText,
                              const std::string& vorgang, const std::string& testmerkerText,
                              const std::string& versionClientText, const std::string& datenlieferant,
                              const vuko::xml::Hersteller& herstellerWert, const Veranlagungszeitraum& zeitraum,
                              const Unterfallart& unterfallart);
    VukoXMLTransferHeaderV8_0(const std::string& verfahrenText, const std::string& datenartText,
                              const std::string& vorgang, const std::string& testmerkerText,
                              const std::string& versionClientText, const vuko::xml::Adresse& datenlieferant,
                              const vuko::xml::Hersteller& herstellerWert, const Veranlagungszeitraum& zeitraum,
                              const Unterfallart& unterfallart);
    // Carries the source's facts except recipient, data size and taxonomy version; the
    // descriptors and the builder settings (but the input encoding) are those of a new header.
    VukoXMLTransferHeaderV8_0(const VukoXMLTransferHeaderV8_0& source);
    ~VukoXMLTransferHeaderV8_0() override;

    xercesc::DOMElement* toDom(xercesc::DOMDocument* doc) const override;
    int getVersion() const override;
    void setKompression(KompressionsTyp kompressionWert) override;
    void setVerschluesselung(VerschluesselungsTyp verschluesselungWert) override;
    VukoXMLTransferheader* clone() const override;

    virtual xercesc::DOMElement* makeDateiInfo(xercesc::DOMDocument* doc) const;

private:
    VerschluesselungsTyp verschluesselung;
    KompressionsTyp kompression;
};

#endif
