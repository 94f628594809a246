/*
 * Builds the Vorsatz element, the opening part of the payload, from the case alone. Attributes are
 * set first; the child elements then go through the local helper kind, which creates and appends
 * one at a time, so the order of the calls is the order in the XML. Identity numbers may be
 * missing, while the other elements are written unconditionally.
 */
#include "vukoxml/VukoXMLEst.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include "vukobasis/DatenLieferant.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukoutil/Logger.h"
#include "platform/XmlZeichen.h"

// The Vorsatz opens the payload: case kind, order-number kind and the case's Vorgang as
// attributes, then identity, period, creation moment, sender, Copyright and transmission
// number. Values are written as the case holds them.
xercesc::DOMElement* VukoXMLEst::createNutzdatenVorsatz() const {
    checkState();
    vuko::logger::Logger* log = getLogger();
    static const char* const name = "VukoXMLEst::createNutzdatenVorsatz() const ";
    if (log != nullptr && log->isDebugEnabled()) {
        log->traceEnter(name);
    }
    xercesc::DOMDocument* doc = getDocument();
    xercesc::DOMElement* vorsatz = createElement("Vorsatz", doc);
    // A refused value names the element's path.
    auto kind = [&](const char* elementName, const std::string& wert) {
        vorsatz->appendChild(vuko::vukoxml::mitOrt(std::string("Element Vorsatz/") + elementName,
                                                   [&] { return createElement(elementName, wert, doc); }));
    };

    addAttributeToElement("unterfallart", steuerfall->getUnterfallart().getText(), vorsatz, doc);
    // Exactly one blank means "no order-number kind"; every other text is written.
    if (steuerfall->getOrdNrArt() != " ") {
        addAttributeToElement("ordNrArt", steuerfall->getOrdNrArt(), vorsatz, doc);
    }
    // This is the Vorgang stored in the case, not the member vorgang that both headers receive.
    addAttributeToElement("vorgang", steuerfall->getVorgang(), vorsatz, doc);

    const SteuerId steuerId = steuerfall->steuerFallId.steuerId;
    // An empty number leaves its element out altogether; no empty element is written for it. The
    // three tests are independent, so any combination can occur.
    if (!steuerId.steuernummer.empty()) {
        kind("StNr", steuerId.steuernummer);
    }
    if (!steuerId.id1.empty()) {
        kind("ID", steuerId.id1);
    }
    if (!steuerId.id2.empty()) {
        kind("IDEhefrau", steuerId.id2);
    }
    kind("Zeitraum", steuerfall->steuerFallId.veranlagungszeitraum.getText());

    // Date and time come from one moment.
    const vuko::util::date::VukoDate moment = getErstellungsDatum(steuerfall);
    // datum and zeit may refer into moment, so moment has to stay a named local until the parts
    // are read.
    const vuko::util::date::SimpleDate& datum = moment.getDate();
    const vuko::util::date::SimpleTime& zeit = moment.getTime();
    const std::string jahr = datum.getFormat_Y();
    const std::string monat = datum.getFormat_m();
    const std::string tag = datum.getFormat_d();
    const std::string stunde = zeit.getFormat_H();
    const std::string minute = zeit.getFormat_M();
    const std::string sekunde = zeit.getFormat_S();
    if (log != nullptr && log->isDebugEnabled()) {
        log->debug("Erstellungsdatum: " + jahr + "-" + monat + "-" + tag);
    }
    // Plain joining: "2024", "03" and "07" give "20240307". Nothing is padded here, so leading
    // zeros have to come from the parts themselves.
    const std::string erstelldatum = jahr + monat + tag;
    if (log != nullptr && log->isDebugEnabled()) {
        log->debug("Erstellungszeit: " + stunde + ":" + minute + ":" + sekunde);
    }
    const std::string erstellzeit = stunde + minute + sekunde;
    kind("Erstelldatum", erstelldatum);
    kind("Erstellzeit", erstellzeit);

    // Unlike the identity numbers, these texts are not tested for being empty before they are
    // written.
    const DatenLieferant lieferant = steuerfall->getDatenLieferant();
    kind("AbsName", lieferant.getName());
    kind("AbsStr", lieferant.getStrasse());
    kind("AbsPlz", lieferant.getPlz());
    kind("AbsOrt", lieferant.getOrt());
    kind("Copyright", steuerfall->getCopyright());
    kind("TeleNummer", steuerfall->getTeleNummer());

    if (log != nullptr && log->isDebugEnabled()) {
        log->traceLeave(name);
    }
    return vorsatz;
}
