#ifndef VUKOXML_TESTS_WRITERS_ESTTESTFALL_H
#define VUKOXML_TESTS_WRITERS_ESTTESTFALL_H

// Helpers of the income-tax writer tests: a stand-in income-tax case with its data service
// built from short descriptions, a DOM document that is released in time, serialisation
// of single elements and a well-formedness check with Xerces.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/util/XMLString.hpp>

#include "support/ParseBack.h"
#include "vukobasis/FeldSchluessel.h"
#include "vukobasis/KennzahlMetaInformation.h"
#include "vukobasis/SecurityProvider.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/SteuerFallFeldWert.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukobasis/VUkOUfaVzDatenService.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukobasis/standin/VUkOUfaVzDatenService.h"
#include "vukoutil/Einstellungen.h"
#include "vukoutil/Logger.h"
#include "vukoutil/VukoDate.h"
#include "vukoutil/standin/Einstellungen.h"
#include "vukoutil/standin/Logger.h"
#include "vukoutil/standin/VukoDate.h"
#include "vukoxml/VukoXML.h"
#include "vukoxml/XercesClient.h"
#include "writers/VukoXMLEStKennzahl.h"

namespace est_test {

// One field value of a case as the iterator presents it.
struct Wert {
    Wert(std::string k, std::string w, int l = 1, int m = 1, int u = 0, bool neu = false, bool ohne = false)
        : kennung(std::move(k)), wert(std::move(w)), lfdNr(l), mzi(m), usb(u), neuerVordruck(neu), ohneKennzahl(ohne) {}
    std::string kennung;
    std::string wert;
    int lfdNr;
    int mzi;
    int usb;
    bool neuerVordruck;
    bool ohneKennzahl;
};

// The field description the data service hands out for a field.
struct Meta {
    Meta(std::string k, char f = 'X', int j = 2006, bool kz = false, std::string nummer = "", std::string sb = "")
        : kennung(std::move(k)),
          format(f),
          jahr(j),
          kennzahl(kz),
          kennzahlNummer(std::move(nummer)),
          sachbereich(std::move(sb)) {}
    std::string kennung;
    char format;
    int jahr;
    bool kennzahl;
    std::string kennzahlNummer;
    std::string sachbereich;
};

inline vuko::data::KennzahlMetaInformation metaInformation(const Meta& m) {
    vuko::data::KennzahlMetaInformation meta;
    meta.setFeldFormat(vuko::vukobasis::FeldFormat(m.format, 2));
    meta.setVeranlagungszeitraum(Veranlagungszeitraum(std::to_string(m.jahr), "YYYY"));
    meta.setKennzahl(m.kennzahl);
    meta.setKennzahlNummer(m.kennzahlNummer);
    meta.setSachbereich(m.sachbereich);
    return meta;
}

// An income-tax case of case kind 10 for a year, with identity and field values.
inline std::unique_ptr<vuko::data::VUkOErklSteuerFall> neuerFall(const std::string& jahr,
                                                                 const std::string& steuernummer,
                                                                 const std::string& id1, const std::string& id2,
                                                                 const std::vector<Wert>& werte) {
    std::unique_ptr<vuko::data::VUkOErklSteuerFall> fall(new vuko::data::VUkOErklSteuerFall(SteuerFallId(
        SteuerId(SteuerNummer(steuernummer), id1, id2), Unterfallart(10), Veranlagungszeitraum(jahr, "YYYY"))));
    for (const Wert& w : werte) {
        vuko::data::SteuerFallFeldWert eintrag(FeldSchluessel(w.usb, w.kennung, w.mzi, w.lfdNr), w.wert);
        eintrag.neuerVordruck = w.neuerVordruck;
        eintrag.ohneKennzahl = w.ohneKennzahl;
        vuko::standin::feldWerte(*fall).push_back(eintrag);
    }
    fall->setVorgang("01");
    fall->setOrdNrArt("S");
    // A manufacturer and a tax office the header schemas accept.
    fall->setHerstellerId("74931");
    fall->setFinanzamtsnummer(9198);
    return fall;
}

// Data service for case kind 10 (every year): fields -> forms, meta per field name and
// the form order.
inline void registriereDienst(const std::vector<std::pair<std::string, vuko::common::Formular>>& formulare,
                              const std::vector<Meta>& metas, const std::vector<vuko::common::Formular>& reihenfolge) {
    vuko::service::UfaVzDaten daten;
    for (const auto& f : formulare) daten.formulare[f.first] = f.second;
    for (const Meta& m : metas) daten.metaJeName[m.kennung] = metaInformation(m);
    daten.reihenfolge.assign(reihenfolge.begin(), reihenfolge.end());
    vuko::standin::setUfaVzDaten(Unterfallart(10), 0, daten);
}

// Puts loggers, stand-ins, settings and the clock into a known state.
inline void standardZustand() {
    vuko::standin::resetLoggers();
    vuko::standin::resetAll();
    vuko::standin::setEinstellungenTestmerker("");
    vuko::standin::setFixedNow(vuko::util::date::VukoDate(2007, 3, 5, 9, 5, 3));
}

// A DOM document of the builder's namespace, released before the builder (and with it
// the XML platform) goes.
class Dokument {
public:
    Dokument() : doc(halter.createDocument()) {}
    ~Dokument() { doc->release(); }
    Dokument(const Dokument&) = delete;
    Dokument& operator=(const Dokument&) = delete;
    xercesc::DOMDocument* get() const { return doc; }

private:
    vuko::xml::VukoXMLEStKennzahl halter;
    xercesc::DOMDocument* doc;
};

// The element serialised on its own (it carries the namespace), in ISO-8859-15.
inline std::string text(xercesc::DOMElement* element) {
    return VukoXML::erzeugeXMLFromDOMElement(element, "ISO-8859-15", false);
}

inline std::string attribut(const xercesc::DOMElement* element, const char16_t* name) {
    char* wert = xercesc::XMLString::transcode(element->getAttribute(name));
    std::string text(wert);
    xercesc::XMLString::release(&wert);
    return text;
}

// The forms below a node in a short form: "name/lfdNr[nr,nr,...]" per form, separated by
// blanks; a field with a Kz child is marked "+".
inline std::string uebersicht(const xercesc::DOMNode* knoten) {
    std::string text;
    for (const xercesc::DOMNode* v = knoten->getFirstChild(); v != nullptr; v = v->getNextSibling()) {
        const auto* vordruck = static_cast<const xercesc::DOMElement*>(v);
        if (!text.empty()) text += " ";
        text += attribut(vordruck, u"name") + "/" + attribut(vordruck, u"lfdNr") + "[";
        bool erstes = true;
        for (const xercesc::DOMNode* f = v->getFirstChild(); f != nullptr; f = f->getNextSibling()) {
            if (!erstes) text += ",";
            erstes = false;
            text += attribut(static_cast<const xercesc::DOMElement*>(f), u"nr");
            if (f->getFirstChild() != nullptr) text += "+";
        }
        text += "]";
    }
    return text;
}

// Well-formedness of a whole document text (with its declaration), parsed by Xerces.
// Returns the number of complaints; 0 for a well-formed text.
inline int parseFehler(const std::string& xml) { return vuko_test::parseErrorCount(xml); }

}  // namespace est_test

#endif
