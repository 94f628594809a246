#include "envelope/VukoXMLTransferHeaderV8_0.h"

#include <xercesc/dom/DOM.hpp>

#include "envelope/TransferHeaderElement.h"

VukoXMLTransferHeaderV8_0::VukoXMLTransferHeaderV8_0()
    : verschluesselung(VerschluesselungsTyp::PKCS_7v1_5()), kompression(KompressionsTyp::gzip()) {}

VukoXMLTransferHeaderV8_0::VukoXMLTransferHeaderV8_0(
    const std::string& verfahrenText, const std::string& datenartText, const std::string& vorgang,
    const std::string& testmerkerText, const std::string& versionClientText, const std::string& datenlieferant,
    const vuko::xml::Hersteller& herstellerWert, const Veranlagungszeitraum& zeitraum, const Unterfallart& unterfallart)
    : VukoXMLTransferHeaderV8_0() {
    setXmlVorgang(vorgang);
    initVariables(verfahrenText, datenartText, vorgang, testmerkerText, versionClientText, datenlieferant,
                  herstellerWert, zeitraum, unterfallart);
}

VukoXMLTransferHeaderV8_0::VukoXMLTransferHeaderV8_0(
    const std::string& verfahrenText, const std::string& datenartText, const std::string& vorgang,
    const std::string& testmerkerText, const std::string& versionClientText, const vuko::xml::Adresse& datenlieferant,
    const vuko::xml::Hersteller& herstellerWert, const Veranlagungszeitraum& zeitraum, const Unterfallart& unterfallart)
    : VukoXMLTransferHeaderV8_0() {
    setXmlVorgang(vorgang);
    initVariables(verfahrenText, datenartText, vorgang, testmerkerText, versionClientText, datenlieferant,
                  herstellerWert, zeitraum, unterfallart);
}

// Starts from a new header, not from a member-wise copy of the source.
VukoXMLTransferHeaderV8_0::VukoXMLTransferHeaderV8_0(const VukoXMLTransferHeaderV8_0& source)
    : VukoXMLTransferheaderImpl(),
      verschluesselung(VerschluesselungsTyp::PKCS_7v1_5()),
      kompression(KompressionsTyp::gzip()) {
    // The default-built base knows nothing of the source's settings, so the encoding has to be
    // carried over by hand.
    setInputEncoding(source.getInputEncoding());
    // The data size is not among these values: a source set to 5000 gives a copy whose
    // getDatenteilgroesse returns 1. The XML does not change, since makeDateiInfo writes a fixed
    // size.
    initVariables(source.getVerfahren(), source.getDatenart(), source.getXmlVorgang(), source.getTestmerker(),
                  source.getVersionClient(), source.getDatenlieferantAdresse(), source.getHersteller(),
                  source.getVeranlagungsjahr(), source.getUfa());
    // initVariables has no parameters for key, ticket and receipt date; without these three calls
    // the copy would have them empty.
    setTransportschluessel(source.getTransportschluessel());
    setTransferTicket(source.getTransferTicket());
    setEingangsdatum(source.getEingangsdatum());
}

VukoXMLTransferHeaderV8_0::~VukoXMLTransferHeaderV8_0() {}

xercesc::DOMElement* VukoXMLTransferHeaderV8_0::toDom(xercesc::DOMDocument* doc) const {
    // The callback uses this header through this, so it must not be kept beyond the header's
    // lifetime.
    return vuko::xml::envelope::erzeugeTransferHeaderElement(
        *this, doc, false, [this](xercesc::DOMDocument* d) { return makeDateiInfo(d); });
}

// neuerHeader builds this class for 7 and copyTransferHeader casts to it for 7, so the three
// places have to agree.
int VukoXMLTransferHeaderV8_0::getVersion() const { return 7; }

// Both texts are taken over, but only elementText reaches the Datei block.
void VukoXMLTransferHeaderV8_0::setKompression(KompressionsTyp kompressionWert) {
    kompression.elementText = kompressionWert.elementText;
    kompression.secondText = kompressionWert.secondText;
}

void VukoXMLTransferHeaderV8_0::setVerschluesselung(VerschluesselungsTyp verschluesselungWert) {
    verschluesselung.elementText = verschluesselungWert.elementText;
    verschluesselung.secondText = verschluesselungWert.secondText;
}

// The caller owns the clone, which has the initial descriptors and not those set on this header.
VukoXMLTransferheader* VukoXMLTransferHeaderV8_0::clone() const { return new VukoXMLTransferHeaderV8_0(*this); }

// Version 7 writes a fixed data size and no transport key, whatever the header holds.
xercesc::DOMElement* VukoXMLTransferHeaderV8_0::makeDateiInfo(xercesc::DOMDocument* doc) const {
    xercesc::DOMElement* datei = createElement("Datei", doc);
    datei->appendChild(createElement("Verschluesselung", verschluesselung.elementText, doc));
    datei->appendChild(createElement("Kompression", kompression.elementText, doc));
    datei->appendChild(createElement("DatenGroesse", "1", doc));
    datei->appendChild(createElement("TransportSchluessel", doc));
    // With no creation block, this path makes no library query and cannot fail through makeZusatz.
    return datei;
}
