#include "writers/VukoXMLEStKennzahl.h"

#include <xercesc/dom/DOMElement.hpp>

#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"
#include "platform/XmlZeichen.h"

namespace vuko {
namespace xml {

VukoXMLEStKennzahl::VukoXMLEStKennzahl() : VukoXML(VukoXML::DEFAULT_ROOT_ELEMENT_NAME()) {}

VukoXMLEStKennzahl::VukoXMLEStKennzahl(std::string& name_, std::string& sachbereich_, std::string& untersachbereich_,
                                       std::string& wert_)
    : VukoXML(VukoXML::DEFAULT_ROOT_ELEMENT_NAME()),
      name(name_),
      sachbereich(sachbereich_),
      untersachbereich(untersachbereich_),
      wert(wert_) {}

VukoXMLEStKennzahl::~VukoXMLEStKennzahl() = default;

xercesc::DOMElement* VukoXMLEStKennzahl::toDom(xercesc::DOMDocument* doc) const {
    // A refused text names the Kennzahl.
    return vuko::vukoxml::mitOrt("Kennzahl " + name, [&] { return kennzahlElement(doc); });
}

xercesc::DOMElement* VukoXMLEStKennzahl::kennzahlElement(xercesc::DOMDocument* doc) const {
    xercesc::DOMElement* kz = createElement("Kz", doc);
    // The Untersachbereich is written as its text, but only when its number is not 0.
    if (!untersachbereich.empty() && vuko::vukoutil::string2Int(untersachbereich) != 0) {
        // The text is written unchanged: "03" stays "03", while "0" and "00" give no attribute.
        addAttributeToElement("usb", untersachbereich, kz, doc);
    }
    // An empty text leaves the attribute out instead of writing it empty; the same holds for nr
    // and wert below.
    if (!sachbereich.empty()) {
        addAttributeToElement("sb", sachbereich, kz, doc);
    }
    if (!name.empty()) {
        addAttributeToElement("nr", name, kz, doc);
    }
    if (!wert.empty()) {
        addAttributeToElement("wert", wert, kz, doc);
    }
    return kz;
}

// The name extends that of the field logger, giving vuko.xml.writers.est.feld.kennzahl.
vuko::logger::Logger* VukoXMLEStKennzahl::getLogger() const {
    return vuko::logger::Logger::getInstance(std::string("vuko.xml.writers.est.feld") + ".kennzahl");
}

}  // namespace xml
}  // namespace vuko
