#include "writers/VukoXMLEStVordruck.h"

#include <cstdint>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"

namespace vuko {
namespace xml {

namespace {

std::string identitaet(const void* knoten) { return std::to_string(reinterpret_cast<std::uintptr_t>(knoten)); }

// Only the exact name "Kind" is changed; any other name passes through.
std::string gespeicherterName(std::string name) {
    if (name == "Kind") {
        return "Kinder";
    }
    return name;
}

}  // namespace

VukoXMLEStVordruck::VukoXMLEStVordruck()
    : VukoXML(VukoXML::DEFAULT_ROOT_ELEMENT_NAME()), sn(0), idx(0), lfdNrDS(0), usb(0), vordruckElement(nullptr) {}

// The arguments "Kind", 2, 1, 0, 4 give name "Kinder", sn 2, idx 1, usb 0 and lfdNrDS 4.
VukoXMLEStVordruck::VukoXMLEStVordruck(std::string name_, long sn_, long idx_, long usb_, long lfdNrDS_)
    : VukoXML(VukoXML::DEFAULT_ROOT_ELEMENT_NAME()),
      name(gespeicherterName(std::move(name_))),
      sn(sn_),
      idx(idx_),
      lfdNrDS(lfdNrDS_),
      usb(usb_),
      vordruckElement(nullptr) {}

VukoXMLEStVordruck::~VukoXMLEStVordruck() = default;

vuko::logger::Logger* VukoXMLEStVordruck::getLogger() const {
    return vuko::logger::Logger::getInstance("vuko.xml.writers.est.vordruck");
}

xercesc::DOMElement* VukoXMLEStVordruck::toDom(xercesc::DOMDocument* doc) const {
    vuko::logger::Logger* log = getLogger();
    const bool debug = log != nullptr && log->isDebugEnabled();
    if (debug) {
        log->traceEnter("VukoXMLEStVordruck::privateToDom");
    }
    // This must run before the loop, since it supplies the parent for the fields and sets the
    // element returned at the end.
    xercesc::DOMElement* parent = createVordruckElement(doc);
    for (const boost::shared_ptr<VukoXMLEStFeld>& feld : felder) {
        if (debug) {
            log->debug("Feld erzeugen.");
        }
        // The pointer is used without a null test, so felder must hold no empty entries.
        xercesc::DOMElement* feldElement = feld->toDom(doc);
        if (debug) {
            log->debug("Feld " + feld->nr + " erzeugt.");
            log->debug("Feld (" + identitaet(feldElement) + ") an Vordruck(" + identitaet(parent) +
                       ") h\344ngen.");  // hängen
        }
        parent->appendChild(feldElement);
        if (debug) {
            log->debug("Feld angeh\344ngt");  // angehängt
        }
    }
    if (debug) {
        log->traceLeave("VukoXMLEStVordruck::privateToDom");
    }
    // Returns the outer element, not parent: in the legacy layout parent is the inner Data
    // element, and returning it would lose the NDSD around it.
    return vordruckElement;
}

std::string VukoXMLEStVordruck::toString() const {
    using vuko::vukoutil::long2String;
    // A form with three fields reads, for example, "Kinder(SN: 2, IDX: 1, LfdNrDS: 4, USB: 0,
    // NrFelder: 3)".
    return name + "(SN: " + long2String(sn) + ", IDX: " + long2String(idx) + ", LfdNrDS: " + long2String(lfdNrDS) +
           ", USB: " + long2String(usb) + ", NrFelder: " + long2String(static_cast<long>(felder.size())) + ")";
}

// usb outweighs the rest: usb 0 with sn 9 comes before usb 1 with sn 2. The name and lfdNrDS play
// no part, here or in operator==.
bool VukoXMLEStVordruck::operator<(const VukoXMLEStVordruck& other) const {
    if (usb != other.usb) {
        return usb < other.usb;
    }
    if (sn != other.sn) {
        return sn < other.sn;
    }
    return idx < other.idx;
}

bool VukoXMLEStVordruck::operator==(const VukoXMLEStVordruck& other) const {
    return usb == other.usb && sn == other.sn && idx == other.idx;
}

bool VukoXMLEStVordruck::operator>(const VukoXMLEStVordruck& other) const {
    return !(*this == other) && !(*this < other);
}

VukoXMLEStVordruckV0::VukoXMLEStVordruckV0() = default;

VukoXMLEStVordruckV0::VukoXMLEStVordruckV0(std::string name_, long sn_, long idx_, long usb_, long lfdNrDS_)
    : VukoXMLEStVordruck(std::move(name_), sn_, idx_, usb_, lfdNrDS_) {}

VukoXMLEStVordruckV0::~VukoXMLEStVordruckV0() = default;

xercesc::DOMElement* VukoXMLEStVordruckV0::createVordruckElement(xercesc::DOMDocument* doc) const {
    using vuko::vukoutil::long2String;
    vordruckElement = createElement("NDSD", doc);
    xercesc::DOMElement* data = createElement("Data", doc);
    // Data is attached to NDSD at once, so returning Data is enough for the fields to end up
    // inside the outer element.
    vordruckElement->appendChild(data);
    addAttributeToElement("Vordruckname", name, vordruckElement, doc);
    addAttributeToElement("lfdNrDS", long2String(lfdNrDS), vordruckElement, doc);
    // The running number of the form is idx; sn and usb are not written in this layout.
    addAttributeToElement("lfdNrVordruck", long2String(idx), vordruckElement, doc);
    vuko::logger::Logger* log = getLogger();
    if (log != nullptr && log->isDebugEnabled()) {
        log->debug("Vordruckelement erzeugt. Element NDSD: " + identitaet(vordruckElement) +
                   "Element Data: " + identitaet(data));
    }
    return data;
}

// The base constructor sets lfdNrDS to 0, so the fixed 1 has to be assigned afterwards.
VukoXMLEStVordruckV1::VukoXMLEStVordruckV1() : VukoXMLEStVordruck() { lfdNrDS = 1; }

VukoXMLEStVordruckV1::VukoXMLEStVordruckV1(std::string name_, long sn_, long idx_, long usb_)
    : VukoXMLEStVordruck(std::move(name_), sn_, idx_, usb_, 1) {}

VukoXMLEStVordruckV1::~VukoXMLEStVordruckV1() = default;

xercesc::DOMElement* VukoXMLEStVordruckV1::createVordruckElement(xercesc::DOMDocument* doc) const {
    vordruckElement = createElement("Vordruck", doc);
    addAttributeToElement("name", name, vordruckElement, doc);
    addAttributeToElement("lfdNr", vuko::vukoutil::long2String(idx), vordruckElement, doc);
    // The outer element itself takes the fields here, so the stored and the returned pointer are
    // the same.
    return vordruckElement;
}

}  // namespace xml
}  // namespace vuko
