#include "envelope/TransferHeaderElement.h"

#include <xercesc/dom/DOM.hpp>

#include "envelope/VukoXMLSigUser.h"
#include "envelope/VukoXMLTransferheaderImpl.h"
#include "platform/XmlZeichen.h"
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
    // A refused value names the element's path.
    const auto kind = [&header, doc](xercesc::DOMElement* eltern, const std::string& pfad, const char* name,
                                     const std::string& wert) {
        vuko::vukoxml::pruefeEinzeilig(header.getInputEncoding(), wert, "Element " + pfad + "/" + name);
        eltern->appendChild(vuko::vukoxml::mitOrt("Element " + pfad + "/" + name,
                                                  [&] { return header.createElement(name, wert, doc); }));
    };
    header.addAttributeToElement("version", vuko::vukoutil::int2String(header.getVersion()), transferHeader, doc);
    kind(transferHeader, "TransferHeader", "Verfahren", header.getVerfahren());
    kind(transferHeader, "TransferHeader", "DatenArt", header.getDatenart());
    kind(transferHeader, "TransferHeader", "Vorgang", header.getXmlVorgang());
    if (mitTicketUndEmpfaenger && header.getTransferTicket().size() == TRANSFERTICKET_LAENGE) {
        kind(transferHeader, "TransferHeader", "TransferTicket", header.getTransferTicket());
    }
    header.appendTestmerker(header.getTestmerker(), transferHeader, doc);
    if (header.needsSigUser()) {
        VukoXMLSigUser sigUser(header.getXmlnamespace());
        transferHeader->appendChild(sigUser.toDom(doc));
    }
    if (mitTicketUndEmpfaenger && !header.getEmpfaenger().empty()) {
        xercesc::DOMElement* empfaenger = header.createElement("Empfaenger", doc);
        header.addAttributeToElement("id", "L", empfaenger, doc);
        kind(empfaenger, "TransferHeader/Empfaenger", "Ziel", header.getEmpfaenger());
        transferHeader->appendChild(empfaenger);
    }
    kind(transferHeader, "TransferHeader", "HerstellerID", header.getHerstellerId());
    kind(transferHeader, "TransferHeader", "DatenLieferant", header.getDatenlieferant());
    transferHeader->appendChild(dateiInfo(doc));
    if (header.getVersionClient() != VERSIONCLIENT_NICHT_ANGEGEBEN) {
        kind(transferHeader, "TransferHeader", "VersionClient", header.getVersionClient());
    }

    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceLeave(TO_DOM_TRACE);
    }
    return transferHeader;
}

}  // namespace envelope
}  // namespace xml
}  // namespace vuko
