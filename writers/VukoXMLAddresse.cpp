#include "writers/VukoXMLAddresse.h"
#include "platform/XmlZeichen.h"
#include "vukoutil/StringUtils.h"

#include <xercesc/dom/DOMElement.hpp>

namespace vuko {
namespace xml {

VukoXMLAddresse::VukoXMLAddresse() : VukoXML(VukoXML::DEFAULT_ROOT_ELEMENT_NAME()) {}

VukoXMLAddresse::VukoXMLAddresse(const std::string& rolle, const Adresse& adresseWert)
    : VukoXML(VukoXML::DEFAULT_ROOT_ELEMENT_NAME()), elementName(rolle), adresse(adresseWert) {}

VukoXMLAddresse::~VukoXMLAddresse() {}

std::string VukoXMLAddresse::getElementName() const { return elementName; }

xercesc::DOMElement* VukoXMLAddresse::toDom(xercesc::DOMDocument* doc) const {
    xercesc::DOMElement* element = createElement(getElementName(), doc);

    // Child order of the address element; it differs from the order of the texts in Adresse.
    const struct {
        const char* name;
        const std::string* text;
        const char* schluessel;  // the case key's suffix after the role
    } kinder[] = {
        {"Bezeichnung", &adresse.bezeichnung, "_BEZEICHNUNG"},
        {"Name", &adresse.nachname, "_NACHNAME"},
        {"Vorname", &adresse.vorname, "_VORNAME"},
        {"Namensvorsatz", &adresse.namensvorsatz, "_NAMENSVORSATZ"},
        {"Namenszusatz", &adresse.namenszusatz, "_NAMENSZUSATZ"},
        {"Str", &adresse.strasse, "_STRASSE"},
        {"Hausnummer", &adresse.hausnummer, "_HAUSNUMMER"},
        {"HNrZusatz", &adresse.hsnrZusatz, "_HSNR_ZUSATZ"},
        {"AnschriftenZusatz", &adresse.anschriftenZusatz, "_ANSCHRIFTEN_ZUSATZ"},
        {"Ort", &adresse.ort, "_ORT"},
        {"PLZ", &adresse.plz, "_PLZ"},
        {"AuslandsPLZ", &adresse.auslandsPlz, "_AUSLANDS_PLZ"},
        {"Land", &adresse.land, "_LAND"},
        {"PostfachOrt", &adresse.postfachOrt, "_POSTFACH_ORT"},
        {"Postfach", &adresse.postfach, "_POSTFACH"},
        {"PostfachPLZ", &adresse.postfachPlz, "_POSTFACH_PLZ"},
        {"GKPLZ", &adresse.grosskundenPlz, "_GROSSKUNDEN_PLZ"},
        {"Telefon", &adresse.telefon, "_TELEFON"},
        {"Email", &adresse.email, "_EMAIL"},
    };
    // A refused text names its case key (BERATER_NACHNAME) and the element's path.
    const std::string rolle = vuko::vukoutil::toupper(getElementName());
    for (const auto& kind : kinder) {
        if (!kind.text->empty()) {
            const std::string ort =
                "Feld " + rolle + kind.schluessel + " (Element " + getElementName() + "/" + kind.name + ")";
            // The advance-return reader takes its values without tab, line feed and carriage return.
            vuko::vukoxml::pruefeEinzeilig(getInputEncoding(), *kind.text, ort);
            element->appendChild(vuko::vukoxml::mitOrt(ort, [&] { return createElement(kind.name, *kind.text, doc); }));
        }
    }
    return element;
}

}  // namespace xml
}  // namespace vuko
