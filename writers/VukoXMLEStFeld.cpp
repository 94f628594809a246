#include "writers/VukoXMLEStFeld.h"

#include <cstdint>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include "platform/XmlZeichen.h"
#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"

namespace vuko {
namespace xml {

namespace {

// Turns a node's address into a decimal number, used in the debug log to tell nodes apart.
std::string identitaet(const void* knoten) { return std::to_string(reinterpret_cast<std::uintptr_t>(knoten)); }

}  // namespace

// The index starts at 1, so getMZI gives "01" for a default field.
VukoXMLEStFeld::VukoXMLEStFeld()
    : VukoXML(VukoXML::DEFAULT_ROOT_ELEMENT_NAME()),
      index(1),
      sortKey1(0),
      sortKey2(0),
      sortKey3(0),
      hasKennzahl(false) {}

// The strings are non-const references, so callers must pass named strings, not literals; they are
// only read. A call ending in 30, 20, 10 sets sortKey1 to 10 and sortKey3 to 30.
VukoXMLEStFeld::VukoXMLEStFeld(std::string& format_, std::string& index_, std::string& nr_, std::string& wert_,
                               int sortKey3_, int sortKey2_, int sortKey1_)
    : VukoXML(VukoXML::DEFAULT_ROOT_ELEMENT_NAME()),
      format(format_),
      index(vuko::vukoutil::string2Int(index_)),
      nr(nr_),
      wert(wert_),
      sortKey1(sortKey1_),
      sortKey2(sortKey2_),
      sortKey3(sortKey3_),
      hasKennzahl(false) {}

// The texts are taken by value and moved into the members. A Kennzahl is not a parameter: whoever
// fills kennzahl must also set hasKennzahl.
VukoXMLEStFeld::VukoXMLEStFeld(std::string format_, std::string nr_, std::string wert_, int index_, int sortKey3_,
                               int sortKey2_, int sortKey1_)
    : VukoXML(VukoXML::DEFAULT_ROOT_ELEMENT_NAME()),
      format(std::move(format_)),
      index(index_),
      nr(std::move(nr_)),
      wert(std::move(wert_)),
      sortKey1(sortKey1_),
      sortKey2(sortKey2_),
      sortKey3(sortKey3_),
      hasKennzahl(false) {}

VukoXMLEStFeld::~VukoXMLEStFeld() = default;

vuko::logger::Logger* VukoXMLEStFeld::getLogger() const {
    return vuko::logger::Logger::getInstance("vuko.xml.writers.est.feld");
}

std::string VukoXMLEStFeld::getMZI() const {
    std::string text = vuko::vukoutil::int2String(index);
    // 7 becomes "07", while 12 and 123 stay as they are.
    if (text.size() == 1) {
        text.insert(0, "0");
    }
    return text;
}

xercesc::DOMElement* VukoXMLEStFeld::toDom(xercesc::DOMDocument* doc) const {
    vuko::logger::Logger* log = getLogger();
    const bool debug = log != nullptr && log->isDebugEnabled();
    if (debug) {
        log->traceEnter("VukoXMLEStFeld::privateToDom");
    }
    // The check comes before createElement, so a refused field leaves no half-filled element in
    // the document.
    pruefeFeld();
    xercesc::DOMElement* feld = createElement("Feld", doc);
    addAttributeToElement("nr", nr, feld, doc);
    addAttributeToElement("index", getMZI(), feld, doc);
    addAttributeToElement("format", format, feld, doc);
    addAttributeToElement("wert", wert, feld, doc);
    // The flag alone decides; a filled kennzahl without it is not written.
    if (hasKennzahl) {
        feld->appendChild(kennzahl.toDom(doc));
    }
    if (debug) {
        log->traceLeave("VukoXMLEStFeld::privateToDom");
    }
    return feld;
}

// A field key or value that XML cannot carry is refused naming the field.
void VukoXMLEStFeld::pruefeFeld() const {
    // Only the key and value are checked here; the index text is made from a number, and format is
    // passed on unchecked.
    vuko::vukoxml::pruefeEingabe(getInputEncoding(), nr, "Feldkennung " + nr);
    vuko::vukoxml::pruefeEingabe(getInputEncoding(), wert, "Feld " + nr);
}

bool VukoXMLEStFeld::operator<(const VukoXMLEStFeld& other) const {
    if (sortKey1 != other.sortKey1) {
        return sortKey1 < other.sortKey1;
    }
    if (sortKey2 != other.sortKey2) {
        return sortKey2 < other.sortKey2;
    }
    if (sortKey3 != other.sortKey3) {
        return sortKey3 < other.sortKey3;
    }
    // The index is compared as text. Padding puts "02" before "10", but a three-digit "100" comes
    // before "99".
    return getMZI() < other.getMZI();
}

// Compares the same four things as operator<, so two fields with different nr or wert still count
// as equal when they share a position.
bool VukoXMLEStFeld::operator==(const VukoXMLEStFeld& other) const {
    return sortKey1 == other.sortKey1 && sortKey2 == other.sortKey2 && sortKey3 == other.sortKey3 &&
           getMZI() == other.getMZI();
}

bool VukoXMLEStFeld::operator>(const VukoXMLEStFeld& other) const { return !(*this == other) && !(*this < other); }

VukoXMLEStFeldV0::VukoXMLEStFeldV0() = default;

VukoXMLEStFeldV0::VukoXMLEStFeldV0(std::string format_, std::string nr_, std::string wert_, int index_, int sortKey3_,
                                   int sortKey2_, int sortKey1_)
    : VukoXMLEStFeld(std::move(format_), std::move(nr_), std::move(wert_), index_, sortKey3_, sortKey2_, sortKey1_) {}

VukoXMLEStFeldV0::~VukoXMLEStFeldV0() = default;

xercesc::DOMElement* VukoXMLEStFeldV0::privateToDom(boost::shared_ptr<xercesc::DOMDocument> doc) const {
    vuko::logger::Logger* log = getLogger();
    const bool debug = log != nullptr && log->isDebugEnabled();
    if (debug) {
        log->traceEnter("VukoXMLEStFeldV0::privateToDom");
    }
    pruefeFeld();
    xercesc::DOMElement* daten = createElement("Daten", doc);
    // Appends one child to Daten, so the order of the calls below is the order in the output. A
    // null vorab means that no debug line is written.
    auto kind = [&](const char* vorab, const char* elementName, const std::string& wertText) {
        if (debug && vorab != nullptr) {
            log->debug(vorab);
        }
        daten->appendChild(createElement(elementName, wertText, doc));
    };
    kind("Feldnummer", "Feldnummer", nr);
    kind("Feldindex", "Feldindex", getMZI());
    kind("FeldFormat", "Format", format);
    kind("Feldwert", "Wert", wert);
    // The length counts the bytes of the stored text: "12,50" gives 5.
    kind(nullptr, "Laenge", vuko::vukoutil::long2String(static_cast<long>(wert.size())));
    if (debug) {
        log->debug("VukoXMLEstAlt::createFeld() Kennzahl ");
    }
    // These children are written whatever hasKennzahl says; without a Kennzahl their texts are
    // empty and LaengeKZ is 0.
    kind("Kennzahl Sachbereich", "Sachbereich", kennzahl.getSachbereich());
    kind("Untersachbereich", "Untersachbereich", kennzahl.getUntersachbereich());
    kind("Kennzahl", "Kennzahl", kennzahl.getName());
    // The Kennzahl has no format of its own, so the field's format is repeated.
    kind("Kennzahlformat", "FormatKZ", format);
    kind("Wert der Kennzahl", "WertKZ", kennzahl.getWert());
    kind(nullptr, "LaengeKZ", vuko::vukoutil::long2String(static_cast<long>(kennzahl.getWert().size())));
    if (debug) {
        log->traceLeave("VukoXMLEStFeldV0::privateToDom -> " + identitaet(daten));
    }
    return daten;
}

}  // namespace xml
}  // namespace vuko
