#include "writers/VukoXMLAnmstSteuerfall.h"

#include <xercesc/dom/DOMElement.hpp>

#include "platform/DebugLog.h"
#include "platform/StrX.h"
#include "platform/XmlZeichen.h"
#include "vocabulary/KonstantenDatenart.h"
#include "vocabulary/KonstantenTestmerker.h"
#include "vocabulary/KonstantenUnterfallart.h"
#include "vocabulary/KonstantenVerfahren.h"
#include "vocabulary/KonstantenVersionClient.h"
#include "vocabulary/KonstantenZeitraum.h"
#include "vukobasis/SteuerFallFeldWerteIterator.h"
#include "vukobasis/VUkOMasterDatenService.h"
#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/AnmstAdresse.h"
#include "vukoxml/AnmstMandant.h"
#include "vukoxml/VukoException.h"
#include "writers/VukoXMLAddresse.h"

using vuko::data::anmst::VUkOAnmeldeSteuerFall;

using vuko::vukoxml::traceEnter;
using vuko::vukoxml::traceLeave;

VukoXMLAnmstSteuerfall::VukoXMLAnmstSteuerfall(VUkOAnmeldeSteuerFall* steuerfall)
    : VukoXML(VukoXML::DEFAULT_ROOT_ELEMENT_NAME()), fall(steuerfall) {
    if (fall == nullptr) {
        // The octal escape \374 is the Latin-1 byte for ü, so the message does not depend on the
        // encoding of the source file.
        throw VukoXMLException(
            "Es wurde versucht ein Steuerfallelement mit einem ung\374ltigen Steuerfallobjekt zu f\374llen!");  // ungültigen,
                                                                                                                // füllen
    }
}

VukoXMLAnmstSteuerfall::~VukoXMLAnmstSteuerfall() {}

VUkOAnmeldeSteuerFall* VukoXMLAnmstSteuerfall::getSteuerfall() const { return fall; }

xercesc::DOMElement* VukoXMLAnmstSteuerfall::toDom(xercesc::DOMDocument* doc) const {
    if (fall == nullptr) {
        throw ::VukoException("VukoXMLAnmstSteuerfall sollte mit NULL-Pointer in DomElement umgewandelt werden.",
                              VUKO_XML_FEHLER);
    }
    vuko::logger::Logger* log = getLogger();
    traceEnter(log, "VukoXMLAnmstSteuerfall::privateToDom");

    xercesc::DOMElement* steuerfallElement = createElement("Steuerfall", doc);
    // A value of 10 characters still brings in the person blocks; one of 11 leaves all three out.
    if (istKennzahl09Kurz(fall)) {
        // The array fixes the output order Berater, Mandant, Unternehmer. All three are built
        // before the first is attached, and an empty one arrives as null and is skipped.
        xercesc::DOMElement* personen[] = {createBerater(doc), createMandant(doc), createUnternehmer(doc)};
        for (xercesc::DOMElement* person : personen) {
            if (person != nullptr) {
                steuerfallElement->appendChild(person);
            }
        }
    }

    xercesc::DOMElement* anmeldung = getUnterfallartElement(doc);
    steuerfallElement->appendChild(anmeldung);

    // This is a reference into the case, not a copy, so the case must stay alive and unchanged
    // while the elements are written.
    const Veranlagungszeitraum& zeitraum = fall->steuerFallId.veranlagungszeitraum;
    // A period that did not parse would leave out the month or quarter (and write year 0).
    if (zeitraum.isUngueltig()) {
        throw ::VukoException("Der Zeitraum '" + zeitraum.getText() + "' des Steuerfalls ist ung\374ltig.",
                              VUKO_XML_FEHLER);
    }
    anmeldung->appendChild(createElement("Jahr", vuko::vukoutil::int2String(zeitraum.jahr), doc));
    // zeitraum takes precedence and only a 0 falls back to quartal: zeitraum 0 with quartal 2
    // writes the period 2, whereas zeitraum 5 ignores quartal. A zeitraum of -1 is not replaced by
    // quartal.
    int periode = zeitraum.zeitraum;
    if (periode == 0) {
        periode = zeitraum.quartal;
    }
    // Both 0 and -1 stand for "no period", and the Zeitraum element is then left out.
    if (periode != 0 && periode != -1) {
        anmeldung->appendChild(
            createElement("Zeitraum", vuko::vukoutil::formatNumeric(vuko::vukoutil::int2String(periode), 2), doc));
    }
    // The path takes the tag name from the element just created, so an error names the real place,
    // such as Element Steuerfall/Umsatzsteuervoranmeldung/Steuernummer.
    const std::string pfad = "Element Steuerfall/" + StrX(anmeldung->getTagName()).toString() + "/Steuernummer";
    // The single-line check runs before the element is made, so a refused tax number never reaches
    // the tree.
    vuko::vukoxml::pruefeEinzeilig(getInputEncoding(), fall->steuerFallId.steuerId.steuernummer, pfad);
    anmeldung->appendChild(vuko::vukoxml::mitOrt(
        pfad, [&] { return createElement("Steuernummer", fall->steuerFallId.steuerId.steuernummer, doc); }));

    // This comes last so that the Kz elements follow year, period and tax number. The returned
    // pointer is the same anmeldung and can be ignored.
    setKennzahlen(anmeldung, doc);

    traceLeave(log, "VukoXMLAnmstSteuerfall::privateToDom");
    return steuerfallElement;
}

// The found flag is not consulted; the length alone decides.
bool VukoXMLAnmstSteuerfall::istKennzahl09Kurz(VUkOAnmeldeSteuerFall* steuerfall) const {
    bool gefunden = false;
    const std::string wert = steuerfall->getFeldWert(gefunden, "09", 1, 1);
    return wert.size() < 11;
}

xercesc::DOMElement* VukoXMLAnmstSteuerfall::getUnterfallartElement(xercesc::DOMDocument* doc) const {
    vuko::logger::Logger* log = getLogger();
    traceEnter(log, "VukoXMLAnmstSteuerfall::getUnterfallartElement");

    // The case is asked once per comparison, as the return-type table is walked.
    std::string name;
    if (fall->getAnmeldetyp() == 64) {
        name = "Lohnsteueranmeldung";
    } else if (fall->getAnmeldetyp() == 56) {
        name = "Umsatzsteuersondervorauszahlung";
    } else if (fall->getAnmeldetyp() == 57) {
        name = "Dauerfristverlaengerung";
    } else if (fall->getAnmeldetyp() == 58) {
        name = "Umsatzsteuervoranmeldung";
    } else {
        // An unlisted type stops the build with its number in the message, since there is no
        // element name to fall back on.
        throw VukoRuntimeException("Unbekannter Anmeldetyp im Steuerfall: '" +
                                   vuko::vukoutil::int2String(fall->getAnmeldetyp()) + "'");
    }

    traceLeave(log, "VukoXMLAnmstSteuerfall::getUnterfallartElement Elementname: " + name);
    return createElement(name, doc);
}

// Shared by createBerater and createUnternehmer. The role selects the address data in the case and
// is also handed to the address builder.
xercesc::DOMElement* VukoXMLAnmstSteuerfall::createAddress(const std::string& rolle, xercesc::DOMDocument* doc) const {
    vuko::logger::Logger* log = getLogger();
    const std::string trace = "VukoXMLAnmstSteuerfall::createAddress(const std::string & " + rolle +
                              ", vuko::vukoxml::DOMDocumentSPtr doc) const";
    traceEnter(log, trace);

    xercesc::DOMElement* element = nullptr;
    const vuko::xml::AnmstAdresse adresse(rolle, fall);
    if (!adresse.isEmpty()) {
        // The builder is only a local helper; the element it returns belongs to the document and
        // outlives it.
        const vuko::xml::VukoXMLAddresse builder(rolle, adresse);
        element = builder.toDom(doc);
    }

    traceLeave(log, trace);
    return element;
}

xercesc::DOMElement* VukoXMLAnmstSteuerfall::createBerater(xercesc::DOMDocument* doc) const {
    return createAddress("Berater", doc);
}

xercesc::DOMElement* VukoXMLAnmstSteuerfall::createUnternehmer(xercesc::DOMDocument* doc) const {
    return createAddress("Unternehmer", doc);
}

xercesc::DOMElement* VukoXMLAnmstSteuerfall::createMandant(xercesc::DOMDocument* doc) const {
    vuko::logger::Logger* log = getLogger();
    traceEnter(log, "VukoXMLAnmstSteuerfall::createMandant");

    xercesc::DOMElement* element = nullptr;
    const vuko::xml::AnmstMandant mandant(fall);
    if (!mandant.isEmpty()) {
        element = createElement("Mandant", doc);
        // Each row ties a child element to its client value and field key. The row order is the
        // output order, and the key is used only in error texts.
        const struct {
            const char* name;
            std::string text;
            const char* schluessel;
        } kinder[] = {
            {"Name", mandant.getName(), "MANDANT_NAME"},
            {"Vorname", mandant.getVorname(), "MANDANT_VORNAME"},
            {"MandantenNr", mandant.getNummer(), "MANDANT_NUMMER"},
            {"Bearbeiterkennzeichen", mandant.getBearbeiterKennzeichen(), "MANDANT_BEARBEITER_KENNZEICHEN"},
        };
        for (const auto& kind : kinder) {
            // An empty value gets no child element, so Mandant holds between one and four
            // children.
            if (!kind.text.empty()) {
                // For the first row this gives "Feld MANDANT_NAME (Element Mandant/Name)", which
                // names both the input field and the output element.
                const std::string ort = std::string("Feld ") + kind.schluessel + " (Element Mandant/" + kind.name + ")";
                vuko::vukoxml::pruefeEinzeilig(getInputEncoding(), kind.text, ort);
                element->appendChild(
                    vuko::vukoxml::mitOrt(ort, [&] { return createElement(kind.name, kind.text, doc); }));
            }
        }
    }

    traceLeave(log, "VukoXMLAnmstSteuerfall::createMandant");
    return element;
}

xercesc::DOMElement* VukoXMLAnmstSteuerfall::setKennzahlen(xercesc::DOMElement* parent,
                                                           xercesc::DOMDocument* doc) const {
    vuko::logger::Logger* log = getLogger();
    traceEnter(log, "VukoXMLAnmstSteuerfall::setKennzahlen");
    // The case is asked for its text only when debug logging is on.
    if (log != nullptr && log->isDebugEnabled()) {
        const std::string unterfallart = fall->getUnterfallart().text;
        log->debug("VukoXMLAnmstSteuerfall::setKennzahlen Steuerart: " + unterfallart +
                   " Unterfallart: " + unterfallart);
    }

    vuko::data::SteuerFallFeldWerteIterator* iterator = fall->getFeldWerteIterator();
    if (iterator == nullptr) {
        throw VukoXMLException("Es konnte kein SteuerFallFeldWerteIterator erzeugt werden.");
    }
    // The service is only tested for presence here. The test stands before the loop so that no Kz
    // element is attached when it is absent.
    if (vuko::service::getMasterDatenService() == nullptr) {
        traceLeave(log, "VukoXMLAnmstSteuerfall::setKennzahlen mit Fehler");
        throw ::VukoException(
            "Fehler in VukoXMLAnmstSteuerfall::setKennzahlen(), vuko::service::getMasterDatenService() liefert NULL",
            VUKO_XML_FELDER_SCHREIBEN);
    }

    // Keys that are not numbers (the person keys) give no element; the iterator stays with the case.
    while (iterator->isValid()) {
        const std::string kennung = iterator->getFeldkennung();
        // The number only decides whether the key counts, so a key with the value 0 is skipped
        // too. The element name uses the key text: 66 becomes Kz66, and leading zeros are kept.
        if (vuko::vukoutil::string2Long(kennung) != 0) {
            const std::string name = "Kz" + kennung;
            const std::string wert = iterator->getWert();
            // The advance-return reader takes every value without tab, line feed and carriage return.
            vuko::vukoxml::pruefeEinzeilig(getInputEncoding(), kennung, "Feldkennung " + kennung);
            // The key and the value are checked separately so that the error says which of the two
            // was refused.
            vuko::vukoxml::pruefeEinzeilig(getInputEncoding(), wert, "Feld " + kennung);
            if (log != nullptr && log->isDebugEnabled()) {
                log->debug("Feldkennung: " + name + " , Wert: " + wert);
            }
            // An empty value still gets its element, unlike the children of Mandant.
            parent->appendChild(createElement(name, wert, doc));
        }
        // This stands outside the condition because skipped keys must advance the iterator as
        // well; otherwise the loop would never end at the first person key.
        iterator->next();
    }

    traceLeave(log, "VukoXMLAnmstSteuerfall::setKennzahlen");
    return parent;
}
