#ifndef VUKOXML_VUKOXMLEST_H
#define VUKOXML_VUKOXMLEST_H

#include <string>

#include <boost/shared_ptr.hpp>

#include "vukoutil/VukoDate.h"
#if __has_include("vukoxml/VukoXMLDokument.h")
#include "vukoxml/VukoXMLDokument.h"
#else
#include "vukoxml/VukoXMLDokument.h"
#endif
#include "vukoxml/vukoxml_export.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMDocumentFragment;
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace vuko {
namespace data {
class VUkOErklSteuerFall;
class SteuerFallFeldWerteIterator;
class KennzahlMetaInformation;
}  // namespace data
namespace xml {
class VukoXMLEStVordruck;
class VukoXMLEStFeld;
}  // namespace xml
}  // namespace vuko

// The filing document of one income-tax case: transfer header (version 8), payload header
// (version "10") and the Jahressteuererklaerung payload with its Vorsatz and its forms.
// The case is not owned and must outlive the document; a document without a case can be
// made, but every building step then fails.
//
// The order of the virtual operations is part of the exported interface. Do not reorder.
class VUKOXML_EXPORT VukoXMLEst : public VukoXMLDokument {
public:
    // Fails with the send-mode check's exception for a Vorgang that is refused.
    VukoXMLEst(vuko::data::VUkOErklSteuerFall* steuerfall, std::string vorgang);
    ~VukoXMLEst() override;

    // "vuko.xml.writers.est.v1", looked up at every call.
    vuko::logger::Logger* getLogger() const override;
    // Builds Morvex > TransferHeader, DatenTeil into the own DOM document; returns the root.
    xercesc::DOMElement* privateToDom() const override;
    virtual xercesc::DOMElement* createDatenteil() const;
    virtual xercesc::DOMElement* createNutzdaten() const;
    virtual xercesc::DOMElement* createNutzdatenVorsatz() const;
    // A fragment of the own DOM document holding every form element in output order.
    virtual xercesc::DOMDocumentFragment* createVordrucke() const;
    virtual std::string getNutzdatenTicket() const;
    virtual std::string getVersion() const;
    VUKOXML_NO_EXPORT virtual boost::shared_ptr<vuko::xml::VukoXMLEStVordruck> createVordruck(
        std::string name, unsigned long lfdNr, unsigned long index, long sortId, long usb) const;
    VUKOXML_NO_EXPORT virtual boost::shared_ptr<vuko::xml::VukoXMLEStFeld> createFeld(
        vuko::data::SteuerFallFeldWerteIterator* it, const vuko::data::KennzahlMetaInformation& meta,
        const std::string& unterfallart, int jahr) const;
    VUKOXML_NO_EXPORT virtual boost::shared_ptr<vuko::xml::VukoXMLEStFeld> createFeld(
        vuko::data::SteuerFallFeldWerteIterator* it, const vuko::data::KennzahlMetaInformation& meta) const;
    // The payload ticket: the trimmed transfer ticket when longer than 16 characters,
    // otherwise the case's id.
    virtual std::string createHashcodeFromSteuerfall() const;
    // The case as one flat text: creation time, ids, then "(key,value,lfdNr,mzi)" per value.
    virtual void steuerfall2String(std::string& text) const;
    // VukoException 610301001 "VukoXMLEst nicht initialisiert." when there is no case.
    virtual void checkState() const;
    virtual int getTransferheaderVersion() const;
    virtual std::string getNutzdatenheaderVersion() const;
    // The case's creation time, or now when it holds none.
    virtual vuko::util::date::VukoDate getErstellungsDatum(vuko::data::VUkOErklSteuerFall* steuerfall) const;

    // Appends Testmerker with the configured test marker ("000000000" when none is set).
    void appendTestmerker(const std::string& testmerker, xercesc::DOMElement* parent,
                          xercesc::DOMDocument* document) const;
    std::string convertKennzahlWert(const std::string& wert, const std::string& format) const;

private:
    std::string vorgang;
    vuko::data::VUkOErklSteuerFall* steuerfall;
};

#endif
