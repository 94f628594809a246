/*
 * Builds the XML document of one tax case as a DOM tree: a transfer header, then a data part that
 * holds the payload header and the payload. privateToDom starts the work; createDatenteil and
 * createNutzdaten each build one level and append what the next level returns. They share the case
 * pointer and the vorgang member, both set by the constructor, and checkState guards the pointer
 * before it is read. The rules for tickets, creation date and test marker stand here too.
 */
#include "vukoxml/VukoXMLEst.h"

#include <memory>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMDocumentFragment.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include "envelope/KopfWerte.h"
#include "vocabulary/KonstantenDatenart.h"
#include "vocabulary/KonstantenTestmerker.h"
#include "vocabulary/KonstantenUnterfallart.h"
#include "vocabulary/KonstantenVerfahren.h"
#include "vocabulary/KonstantenVersionClient.h"
#include "vocabulary/KonstantenZeitraum.h"
#include "vukobasis/SecurityProvider.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukoutil/Einstellungen.h"
#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/IoUtils.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLNutzdatenHeader.h"
#include "vukoxml/VukoXMLTransferheader.h"
#include "writers/VukoXMLEStFeld.h"
#include "writers/VukoXMLEStVordruck.h"

namespace {

// A transfer header goes back through its own static release, not through delete. As the deleter
// of the unique_ptr in privateToDom it also runs when a later step there throws.
struct TransferheaderFreigabe {
    void operator()(VukoXMLTransferheader* header) const { VukoXMLTransferheader::release(header); }
};

}  // namespace

// A null case is accepted here and leaves the transfer ticket unset; checkState reports it once a
// method needs the case. Only the pointer is kept, so the caller must keep the case alive as long
// as this object. The member vorgang holds what checkXmlVorgang returns, not the raw text.
VukoXMLEst::VukoXMLEst(vuko::data::VUkOErklSteuerFall* fall, std::string vorgangText)
    : VukoXMLDokument(), vorgang(), steuerfall(fall) {
    if (steuerfall != nullptr) {
        setTransferTicket(steuerfall->getTransferTicket());
    }
    vorgang = checkXmlVorgang(vorgangText);
}

VukoXMLEst::~VukoXMLEst() = default;

vuko::logger::Logger* VukoXMLEst::getLogger() const {
    return vuko::logger::Logger::getInstance("vuko.xml.writers.est.v1");
}

void VukoXMLEst::checkState() const {
    if (steuerfall == nullptr) {
        throw ::VukoException("VukoXMLEst nicht initialisiert.", VUKO_XML_FEHLER);
    }
}

int VukoXMLEst::getTransferheaderVersion() const { return 8; }

std::string VukoXMLEst::getNutzdatenheaderVersion() const { return "10"; }

std::string VukoXMLEst::getVersion() const { return "1"; }

// This is the ticket stored in the case. The payload header does not get it: createDatenteil
// passes the result of createHashcodeFromSteuerfall instead.
std::string VukoXMLEst::getNutzdatenTicket() const {
    checkState();  // a document without a case has no ticket to read
    return steuerfall->getNutzdatenTicket();
}

xercesc::DOMElement* VukoXMLEst::privateToDom() const {
    checkState();
    xercesc::DOMElement* root = getDocumentElement();
    std::unique_ptr<VukoXMLTransferheader, TransferheaderFreigabe> header(
        VukoXMLTransferheader::createTransferHeader(getTransferheaderVersion(), steuerfall, vorgang));
    header->setKompression(kompression);
    header->setVerschluesselung(verschluesselung);
    // Only manufacturers of kind 5 pass the case's transfer ticket on to the header.
    SecurityProvider provider;
    if (provider.isHersteller(vuko::vukoutil::string2Int(steuerfall->getHerstellerID()),
                              SecurityProvider::HERSTELLER_ART_5)) {
        header->setTransferTicket(steuerfall->getTransferTicket());
    }
    root->appendChild(header->toDom(getDocument()));
    // The check comes before createDatenteil, so an exception from it ends the call before any
    // payload is built.
    vuko::xml::envelope::pruefeKopf(*header);
    root->appendChild(createDatenteil());
    return root;
}

xercesc::DOMElement* VukoXMLEst::createDatenteil() const {
    checkState();
    vuko::logger::Logger* log = getLogger();
    static const char* const name = "vuko::vukoxml::DOMElementPtr VukoXMLEst::createDatenteil() const ";
    if (log != nullptr && log->isDebugEnabled()) {
        log->traceEnter(name);
    }
    // All nodes have to come from this one document; DOM refuses to append a node that another
    // document created.
    xercesc::DOMDocument* doc = getDocument();
    xercesc::DOMElement* datenTeil = createElement("DatenTeil", doc);
    xercesc::DOMElement* block = createElement("Nutzdatenblock", doc);
    datenTeil->appendChild(block);
    const std::string ticket = createHashcodeFromSteuerfall();
    std::unique_ptr<VukoXMLNutzdatenHeader> header(
        VukoXMLNutzdatenHeader::createNutzdatenHeader(getNutzdatenheaderVersion(), steuerfall, ticket, vorgang));
    block->appendChild(header->toDom(doc));
    vuko::xml::envelope::pruefeKopf(*header);
    block->appendChild(createNutzdaten());
    if (log != nullptr && log->isDebugEnabled()) {
        log->traceLeave(name);
    }
    return datenTeil;
}

xercesc::DOMElement* VukoXMLEst::createNutzdaten() const {
    vuko::logger::Logger* log = getLogger();
    static const char* const name = "VukoXMLEst::createNutzdaten() const";
    if (log != nullptr && log->isDebugEnabled()) {
        log->traceEnter(name);
    }
    checkState();
    xercesc::DOMDocument* doc = getDocument();
    xercesc::DOMElement* nutzdaten = createElement("Nutzdaten", doc);
    xercesc::DOMElement* erklaerung = createElement("Jahressteuererklaerung", doc);
    addAttributeToElement("version", getVersion(), erklaerung, doc);
    nutzdaten->appendChild(erklaerung);
    if (log != nullptr && log->isDebugEnabled()) {
        log->debug("createNutzdatenVorsatz() const");
    }
    // appendChild adds at the end, so the order of the calls is the order in the XML: the Vorsatz
    // has to be appended before the forms.
    erklaerung->appendChild(createNutzdatenVorsatz());
    if (log != nullptr && log->isDebugEnabled()) {
        log->debug("createNutzdatenVordrucke() const");
    }
    // The fragment has no element of its own: its forms become children of the payload.
    erklaerung->appendChild(createVordrucke());
    if (log != nullptr && log->isDebugEnabled()) {
        log->traceLeave(name);
    }
    return nutzdaten;
}

// Uses the case's transfer ticket if more than 16 characters remain after trimming, otherwise the
// text of the case's ID. A ticket of 17 characters is kept; one of 16, or an empty one, is
// replaced. No hash is computed here.
std::string VukoXMLEst::createHashcodeFromSteuerfall() const {
    vuko::logger::Logger* log = getLogger();
    static const char* const name = "VukoXMLEst::createHashcodeFromSteuerfall()";
    if (log != nullptr && log->isDebugEnabled()) {
        log->traceEnter(name);
    }
    checkState();
    std::string ticket = vuko::vukoutil::trim(steuerfall->getTransferTicket(), " \t\r\n");
    if (ticket.size() <= 16) {
        if (log != nullptr && log->isDebugEnabled()) {
            log->debug("Create new Hashcode");
        }
        ticket = steuerfall->getID().getStringValue();
    }
    if (log != nullptr && log->isDebugEnabled()) {
        log->debug("Created Hashcode: " + ticket);
        log->traceLeave(name);
    }
    return ticket;
}

// Returns a copy, so the object handed over by the case can be deleted on return. An answer of
// "true" with a null pointer counts as no stored time and gives a default VukoDate.
vuko::util::date::VukoDate VukoXMLEst::getErstellungsDatum(vuko::data::VUkOErklSteuerFall* fall) const {
    if (fall == nullptr) {
        return vuko::util::date::VukoDate();  // no case, no stored creation time
    }
    vuko::util::date::VukoDate* gegeben = nullptr;
    const bool vorhanden = fall->getErstellungsZeitpunkt(&gegeben);
    // Whatever was handed over is ours, also with a "false" answer.
    std::unique_ptr<vuko::util::date::VukoDate> besitz(gegeben);
    if (vorhanden && besitz) {
        return *besitz;
    }
    return vuko::util::date::VukoDate();
}

// The marker passed in is ignored; the setting decides. A setting with at least one visible
// character is written untrimmed: " 7 " stays " 7 ", while a lone tab becomes the nine zeros.
void VukoXMLEst::appendTestmerker(const std::string& /*testmerker*/, xercesc::DOMElement* parent,
                                  xercesc::DOMDocument* document) const {
    vuko::vukoutil::Einstellungen einstellungen;
    std::string merker = einstellungen.testTestmerker();
    // A blank setting is no setting, as an empty one: the header schema refuses blanks.
    if (merker.find_first_not_of(" \t\r\n") == std::string::npos) {
        merker = "000000000";
    }
    parent->appendChild(createElement("Testmerker", merker, document));
}

std::string VukoXMLEst::convertKennzahlWert(const std::string& wert, const std::string& format) const {
    std::string arbeitsWert = wert;
    // The qualified name reaches the free function. Without it the call would find this method
    // again and recurse without end.
    return vuko::xml::convertKennzahlWert(arbeitsWert, format);
}
