#include "vukoxml/ErstellungsTag.h"

#include <boost/shared_ptr.hpp>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/util/XMLException.hpp>

#include "envelope/VukoXMLTransferHeaderV8.h"
#include "platform/StrX.h"
#include "platform/XmlZeichen.h"
#include "vukoutil/Logger.h"
#include "vukoutil/VukoException.h"
#include "vukoxml/DomResourceHandles.h"
#include "vukoxml/VukoException.h"

namespace vuko {
namespace xml {

namespace {

// The fixed failure text, followed by the reason where one is known.
[[noreturn]] void erstellungGescheitert(const std::string& grund = std::string()) {
    throw vuko::exception::VukoException(VUKO_ALLGEMEINER_FEHLER, "Fehler bei der Erstellung des ErstellungsTags." +
                                                                      (grund.empty() ? grund : " " + grund));
}

}  // namespace

std::string getErstellungsTag(const Veranlagungszeitraum& zeitraum, const std::string& datenart) {
    std::string ergebnis;
    try {
        // The temporary header has no case kind, so the query's case kind comes from datenart.
        const VukoXMLTransferHeaderV8 header;
        const boost::shared_ptr<xercesc::DOMDocument> doc = getDOMDocumentSPtr(header.createDocument());
        xercesc::DOMElement* erstellung = header.makeZusatz(zeitraum, datenart, doc.get());
        if (!VukoXML::erzeugeXMLFromDOMElement(erstellung, VukoXML::DEFAULT_TARGET_STRING_ENCODING(), ergebnis,
                                               false)) {
            erstellungGescheitert();
        }
    } catch (const vuko::vukoxml::UngueltigesXmlZeichen& e) {
        // A text the block cannot carry is the serialisation's failure, refused before it.
        erstellungGescheitert(e.what());
    } catch (const xercesc::DOMException& e) {
        erstellungGescheitert(StrX(e.getMessage()).toLatin9());
    } catch (const xercesc::XMLException& e) {
        erstellungGescheitert(StrX(e.getMessage()).toLatin9());
    } catch (::VukoException& e) {
        vuko::logger::Logger* logger = vuko::logger::Logger::getInstance("vuko.xml.vukoxmltransferheader");
        if (logger != nullptr) {
            logger->protocol(std::string("vuko::xml::getErstellungsTag"), 99, e.getMessage(), 99);
        }
        throw;
    }
    return ergebnis;
}

std::string getErstellungsTag() { return getErstellungsTag(Veranlagungszeitraum(), std::string()); }

}  // namespace xml
}  // namespace vuko
