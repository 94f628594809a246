#include "writers/VukoXMLAddresse.h"

#include <xercesc/dom/DOMElement.hpp>

namespace vuko {
namespace xml {

VukoXMLAddresse::VukoXMLAddresse() : VukoXML(VukoXML::DEFAULT_ROOT_ELEMENT_NAME()) {}

VukoXMLAddresse::VukoXMLAddresse(const std::string& rolle, const Adresse& adresseWert)
    : VukoXML(VukoXML::DEFAULT_ROOT_ELEMENT_NAME()), elementName(rolle), adresse(adresseWert) {}

VukoXMLAddresse::~VukoXMLAddresse() {}

std::string VukoXMLAddresse::getElementName() const {
    return elementName;
}

xercesc::DOMElement* VukoXMLAddresse::toDom(xercesc::DOMDocument* doc) const {
    xercesc::DOMElement* element = createElement(getElementName(), doc);

    // Child order of the address element; it differs from the order of the texts in Adresse.
    const struct {
        const char* name;
        // Points into the adresse member instead of copying its text; the table lives only for
        // this call, so the pointers stay valid.
        const std::string* text;
    } kinder[] = {
        {"Bezeichnung", &adresse.bezeichnung},
        {"Name", &adresse.nachname},
        {"Vorname", &adresse.vorname},
        {"Namensvorsatz", &adresse.namensvorsatz},
        {"Namenszusatz", &adresse.namenszusatz},
        {"Str", &adresse.strasse},
        {"Hausnummer", &adresse.hausnummer},
        {"HNrZusatz", &adresse.hsnrZusatz},
        {"AnschriftenZusatz", &adresse.anschriftenZusatz},
        {"Ort", &adresse.ort},
        {"PLZ", &adresse.plz},
        {"AuslandsPLZ", &adresse.auslandsPlz},
        {"Land", &adresse.land},
        {"PostfachOrt", &adresse.postfachOrt},
        {"Postfach", &adresse.postfach},
        {"PostfachPLZ", &adresse.postfachPlz},
        {"GKPLZ", &adresse.grosskundenPlz},
        {"Telefon", &adresse.telefon},
        {"Email", &adresse.email},
    };
    // The table order is the output order, and empty texts leave no gap or empty element: with
    // just ort and land filled, the children are Ort and then Land.
    for (const auto& kind : kinder) {
        if (!kind.text->empty()) {
            element->appendChild(createElement(kind.name, *kind.text, doc));
        }
    }
    return element;
}

}  // namespace xml
}  // namespace vuko
