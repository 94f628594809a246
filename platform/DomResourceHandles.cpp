/*
 * Ties raw Xerces pointers to shared pointers whose deleters give the memory back through Xerces
 * instead of a plain delete.
 */
#include "vukoxml/DomResourceHandles.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

// The text must come from this same memory manager.
void deleteXMLCh(XMLCh* text) { xercesc::XMLString::release(&text, xercesc::XMLPlatformUtils::fgMemoryManager); }

boost::shared_ptr<XMLCh> getXCharPointer(XMLCh* text) {
    // boost::shared_ptr calls the deleter itself when its bookkeeping cannot be allocated.
    return boost::shared_ptr<XMLCh>(text, deleteXMLCh);
}

void deleteDOMDocument(xercesc::DOMDocument* document) {
    // boost::shared_ptr also runs its deleter for a null pointer it was given.
    if (document != nullptr) {
        document->release();
    }
}

boost::shared_ptr<xercesc::DOMDocument> getDOMDocumentSPtr(xercesc::DOMDocument* document) {
    return boost::shared_ptr<xercesc::DOMDocument>(document, deleteDOMDocument);
}
