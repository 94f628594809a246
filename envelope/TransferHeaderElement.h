#ifndef VUKOXML_ENVELOPE_TRANSFERHEADERELEMENT_H
#define VUKOXML_ENVELOPE_TRANSFERHEADERELEMENT_H

#include <functional>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
XERCES_CPP_NAMESPACE_END

class VukoXMLTransferheaderImpl;

namespace vuko {
namespace xml {
namespace envelope {

// The TransferHeader element shared by versions 8 and 7, built in doc and not attached.
// mitTicketUndEmpfaenger adds the TransferTicket and Empfaenger children of version 8;
// dateiInfo builds the version's Datei block.
xercesc::DOMElement* erzeugeTransferHeaderElement(
    const VukoXMLTransferheaderImpl& header, xercesc::DOMDocument* doc, bool mitTicketUndEmpfaenger,
    const std::function<xercesc::DOMElement*(xercesc::DOMDocument*)>& dateiInfo);

}  // namespace envelope
}  // namespace xml
}  // namespace vuko

#endif
