/*
 * Builds the TransferHeader element child by child from the values of a header object. The append
 * order is the order of the children in the XML, so steps cannot be swapped freely. Some children
 * depend on the flag or on a value, and the Datei block comes from the caller's function. The
 * element is returned without a parent, and the caller has to attach it.
 */
#include "envelope/TransferHeaderElement.h"

#include <xercesc/dom/DOM.hpp>

#include "envelope/VukoXMLSigUser.h"
#include "envelope/VukoXMLTransferheaderImpl.h"
#include "vocabulary/KonstantenVersionClient.h"
#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"

namespace vuko {
namespace xml {
namespace envelope {

namespace {
const char* const TO_DOM_TRACE = "privateToDom(vuko::vukoxml::DOMDocumentSPtr doc) const";
// Only a ticket of this length is written.
const std::string::size_type TRANSFERTICKET_LAENGE = 19;
}  // namespace

xercesc::DOMElement* erzeugeTransferHeaderElement(
    const VukoXMLTransferheaderImpl& header, xercesc::DOMDocument* doc, bool mitTicketUndEmpfaenger,
    const std::function<xercesc::DOMElement*(xercesc::DOMDocument*)>& dateiInfo) {
    vuko::logger::Logger* logger = vuko::logger::Logger::getInstance("vuko.xml.vukoxmltransferheader.v8");
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceEnter(TO_DOM_TRACE);
    }

    xercesc::DOMElement* transferHeader = header.createElement("TransferHeader", doc);
    header.addAttributeToElement("version", vuko::vukoutil::int2String(header.getVersion()), transferHeader, doc);
    transferHeader->appendChild(header.createElement("Verfahren", header.getVerfahren(), doc));
    transferHeader->appendChild(header.createElement("DatenArt", header.getDatenart(), doc));
    transferHeader->appendChild(header.createElement("Vorgang", header.getXmlVorgang(), doc));
    // A ticket of another length, such as an empty or an 18-character one, is left out without an
    // error.
    if (mitTicketUndEmpfaenger && header.getTransferTicket().size() == TRANSFERTICKET_LAENGE) {
        transferHeader->appendChild(header.createElement("TransferTicket", header.getTransferTicket(), doc));
    }
    header.appendTestmerker(header.getTestmerker(), transferHeader, doc);
    if (header.needsSigUser()) {
        // The builder is an object of its own and is not given the header, so the namespace is
        // handed to it.
        VukoXMLSigUser sigUser(header.getXmlnamespace());
        transferHeader->appendChild(sigUser.toDom(doc));
    }
    // Without a recipient the whole element is dropped, so no Empfaenger with an empty Ziel is
    // written.
    if (mitTicketUndEmpfaenger && !header.getEmpfaenger().empty()) {
        xercesc::DOMElement* empfaenger = header.createElement("Empfaenger", doc);
        header.addAttributeToElement("id", "L", empfaenger, doc);
        empfaenger->appendChild(header.createElement("Ziel", header.getEmpfaenger(), doc));
        transferHeader->appendChild(empfaenger);
    }
    transferHeader->appendChild(header.createElement("HerstellerID", header.getHerstellerId(), doc));
    transferHeader->appendChild(header.createElement("DatenLieferant", header.getDatenlieferant(), doc));
    // Called at this point because its result belongs between DatenLieferant and VersionClient; it
    // is appended without a null test, so the function must return an element.
    transferHeader->appendChild(dateiInfo(doc));
    if (header.getVersionClient() != VERSIONCLIENT_NICHT_ANGEGEBEN) {
        transferHeader->appendChild(header.createElement("VersionClient", header.getVersionClient(), doc));
    }

    // Not reached when a step above throws, so a trace may show an enter without its leave.
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceLeave(TO_DOM_TRACE);
    }
    return transferHeader;
}

}  // namespace envelope
}  // namespace xml
}  // namespace vuko
