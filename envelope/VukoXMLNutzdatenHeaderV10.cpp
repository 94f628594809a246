#include "envelope/VukoXMLNutzdatenHeaderV10.h"

#include <utility>

#include <xercesc/dom/DOM.hpp>

#include "envelope/VukoXMLSigUser.h"
#include "platform/XmlZeichen.h"

namespace {

// Wraps a plain supplier text in a new address whose other fields keep their defaults, so both
// value constructors can give the base the same type.
boost::shared_ptr<vuko::xml::Adresse> adresseMitDatenlieferant(const std::string& datenlieferant) {
    boost::shared_ptr<vuko::xml::Adresse> adresse(new vuko::xml::Adresse());
    adresse->datenlieferant = datenlieferant;
    return adresse;
}

}  // namespace

VukoXMLNutzdatenHeaderV10::VukoXMLNutzdatenHeaderV10() {}

VukoXMLNutzdatenHeaderV10::VukoXMLNutzdatenHeaderV10(const std::string& versionText, const std::string& vorgang,
                                                     const std::string& ticket,
                                                     const vuko::xml::Empfaenger& empfaengerWert,
                                                     const vuko::xml::Hersteller& herstellerWert,
                                                     const std::string& datenlieferant)
    : VukoXMLNutzdatenHeaderImpl(versionText, vorgang, ticket, empfaengerWert, herstellerWert,
                                 adresseMitDatenlieferant(datenlieferant)) {}

VukoXMLNutzdatenHeaderV10::VukoXMLNutzdatenHeaderV10(const std::string& /*versionText*/, const std::string& vorgang,
                                                     const std::string& ticket,
                                                     const vuko::xml::Empfaenger& empfaengerWert,
                                                     const vuko::xml::Hersteller& herstellerWert,
                                                     const vuko::xml::Adresse& datenlieferant)
    : VukoXMLNutzdatenHeaderImpl("10", vorgang, ticket, empfaengerWert, herstellerWert,
                                 boost::shared_ptr<vuko::xml::Adresse>(new vuko::xml::Adresse(datenlieferant))) {}

VukoXMLNutzdatenHeaderV10::VukoXMLNutzdatenHeaderV10(const VukoXMLNutzdatenHeaderV10& source)
    : VukoXMLNutzdatenHeaderImpl(source) {}

VukoXMLNutzdatenHeaderV10::~VukoXMLNutzdatenHeaderV10() {}

xercesc::DOMElement* VukoXMLNutzdatenHeaderV10::toDom(xercesc::DOMDocument* doc) const {
    xercesc::DOMElement* header = createElement("NutzdatenHeader", doc);
    addAttributeToElement("version", getVersion(), header, doc);
    // The readers take the header's values without tab, line feed and carriage return.
    vuko::vukoxml::pruefeEinzeilig(getInputEncoding(), getTicket(), "Element NutzdatenHeader/NutzdatenTicket");
    vuko::vukoxml::pruefeEinzeilig(getInputEncoding(), getEmpfaenger().wert, "Element NutzdatenHeader/Empfaenger");
    vuko::vukoxml::pruefeEinzeilig(getInputEncoding(), getDatenlieferant(), "Element NutzdatenHeader/DatenLieferant");
    header->appendChild(vuko::vukoxml::mitOrt("Element NutzdatenHeader/NutzdatenTicket",
                                              [&] { return createElement("NutzdatenTicket", getTicket(), doc); }));
    xercesc::DOMElement* empfaengerElement = vuko::vukoxml::mitOrt(
        "Element NutzdatenHeader/Empfaenger", [&] { return createElement("Empfaenger", getEmpfaenger().wert, doc); });
    // The recipient is always written as a tax office, whatever its id kind says.
    addAttributeToElement("id", "F", empfaengerElement, doc);
    header->appendChild(empfaengerElement);
    if (getXmlVorgang() == VukoXML::SIG()) {
        const VukoXMLSigUser sigUser(getXmlnamespace());
        header->appendChild(sigUser.toDom(doc));
    }
    header->appendChild(makeHersteller(doc));
    header->appendChild(vuko::vukoxml::mitOrt("Element NutzdatenHeader/DatenLieferant", [&] {
        return createElement("DatenLieferant", getDatenlieferant(), doc);
    }));
    return header;
}

xercesc::DOMElement* VukoXMLNutzdatenHeaderV10::makeHersteller(xercesc::DOMDocument* doc) const {
    xercesc::DOMElement* herstellerElement = createElement("Hersteller", doc);
    for (const auto& kind : {std::make_pair("ProduktName", &getHersteller().produktName),
                             std::make_pair("ProduktVersion", &getHersteller().produktVersion)}) {
        vuko::vukoxml::pruefeEinzeilig(getInputEncoding(), *kind.second,
                                       std::string("Element NutzdatenHeader/Hersteller/") + kind.first);
        herstellerElement->appendChild(
            vuko::vukoxml::mitOrt(std::string("Element NutzdatenHeader/Hersteller/") + kind.first,
                                  [&] { return createElement(kind.first, *kind.second, doc); }));
    }
    return herstellerElement;
}
