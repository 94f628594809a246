#include "envelope/VukoXMLTransferHeaderV8.h"

#include <xercesc/dom/DOM.hpp>

#include "envelope/TransferHeaderElement.h"
#include "vukoutil/StringUtils.h"
#include "platform/XmlZeichen.h"

VukoXMLTransferHeaderV8::VukoXMLTransferHeaderV8()
    : verschluesselung(VerschluesselungsTyp::PKCS_7v1_5()), kompression(KompressionsTyp::gzip()) {}

VukoXMLTransferHeaderV8::VukoXMLTransferHeaderV8(const std::string& verfahrenText, const std::string& datenartText,
                                                 const std::string& vorgang, const std::string& testmerkerText,
                                                 const std::string& versionClientText,
                                                 const std::string& datenlieferant,
                                                 const vuko::xml::Hersteller& herstellerWert,
                                                 const Veranlagungszeitraum& zeitraum, const Unterfallart& unterfallart)
    : VukoXMLTransferHeaderV8() {
    setXmlVorgang(vorgang);
    initVariables(verfahrenText, datenartText, vorgang, testmerkerText, versionClientText, datenlieferant,
                  herstellerWert, zeitraum, unterfallart);
}

VukoXMLTransferHeaderV8::VukoXMLTransferHeaderV8(const std::string& verfahrenText, const std::string& datenartText,
                                                 const std::string& vorgang, const std::string& testmerkerText,
                                                 const std::string& versionClientText,
                                                 const vuko::xml::Adresse& datenlieferant,
                                                 const vuko::xml::Hersteller& herstellerWert,
                                                 const Veranlagungszeitraum& zeitraum, const Unterfallart& unterfallart)
    : VukoXMLTransferHeaderV8() {
    setXmlVorgang(vorgang);
    initVariables(verfahrenText, datenartText, vorgang, testmerkerText, versionClientText, datenlieferant,
                  herstellerWert, zeitraum, unterfallart);
}

// Values not named in the body, such as recipient and data size, are left to the base copy.
// initVariables then gives this header a separate copy of the supplier address.
VukoXMLTransferHeaderV8::VukoXMLTransferHeaderV8(const VukoXMLTransferHeaderV8& source)
    : VukoXMLTransferheaderImpl(source),
      verschluesselung(VerschluesselungsTyp::PKCS_7v1_5()),
      kompression(KompressionsTyp::gzip()) {
    setInputEncoding(source.getInputEncoding());
    initVariables(source.getVerfahren(), source.getDatenart(), source.getXmlVorgang(), source.getTestmerker(),
                  source.getVersionClient(), source.getDatenlieferantAdresse(), source.getHersteller(),
                  source.getVeranlagungsjahr(), source.getUfa());
    setTransportschluessel(source.getTransportschluessel());
    setTransferTicket(source.getTransferTicket());
    setEingangsdatum(source.getEingangsdatum());
}

VukoXMLTransferHeaderV8::~VukoXMLTransferHeaderV8() {}

xercesc::DOMElement* VukoXMLTransferHeaderV8::toDom(xercesc::DOMDocument* doc) const {
    // The callback captures this, so it may run only while the header is alive. makeDateiInfo is
    // virtual, so a subclass's own block would be used.
    return vuko::xml::envelope::erzeugeTransferHeaderElement(
        *this, doc, true, [this](xercesc::DOMDocument* d) { return makeDateiInfo(d); });
}

// copyTransferHeader picks the class to copy by this number, and makeDateiInfo compares it with 7.
int VukoXMLTransferHeaderV8::getVersion() const { return 8; }

void VukoXMLTransferHeaderV8::setKompression(KompressionsTyp kompressionWert) {
    kompression.elementText = kompressionWert.elementText;
    kompression.secondText = kompressionWert.secondText;
}

void VukoXMLTransferHeaderV8::setVerschluesselung(VerschluesselungsTyp verschluesselungWert) {
    verschluesselung.elementText = verschluesselungWert.elementText;
    verschluesselung.secondText = verschluesselungWert.secondText;
}

// The caller owns the result. The copy constructor resets the descriptors, so a clone does not
// take over a compression set earlier.
VukoXMLTransferheader* VukoXMLTransferHeaderV8::clone() const { return new VukoXMLTransferHeaderV8(*this); }

xercesc::DOMElement* VukoXMLTransferHeaderV8::makeDateiInfo(xercesc::DOMDocument* doc) const {
    xercesc::DOMElement* datei = createElement("Datei", doc);
    datei->appendChild(createElement("Verschluesselung", verschluesselung.elementText, doc));
    datei->appendChild(createElement("Kompression", kompression.elementText, doc));
    datei->appendChild(createElement("DatenGroesse", vuko::vukoutil::int2String(getDatenteilgroesse()), doc));
    datei->appendChild(vuko::vukoxml::mitOrt("Element TransferHeader/Datei/TransportSchluessel", [&] {
        return createElement("TransportSchluessel", getTransportschluessel(), doc);
    }));
    if (getVersion() > 7) {
        datei->appendChild(makeZusatz(getVeranlagungsjahr(), getDatenart(), doc));
    }
    return datei;
}
