#ifndef VUKOXML_DOMRESOURCEHANDLES_H
#define VUKOXML_DOMRESOURCEHANDLES_H

#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "vukoxml/vukoxml_export.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
XERCES_CPP_NAMESPACE_END

// Shared pointers whose deleters give Xerces resources back to Xerces. The platform must
// still be initialised when the last pointer to a resource goes.

// Releases an XML-character string allocated by Xerces' default memory manager.
VUKOXML_EXPORT void deleteXMLCh(XMLCh* text);
// Owns text with the deleter deleteXMLCh; text is released when the pointer cannot be made.
VUKOXML_EXPORT boost::shared_ptr<XMLCh> getXCharPointer(XMLCh* text);
// Releases the document with its whole tree; a null pointer is left alone.
VUKOXML_EXPORT void deleteDOMDocument(xercesc::DOMDocument* document);
// Owns document with the deleter deleteDOMDocument; the document is released when the
// pointer cannot be made.
VUKOXML_EXPORT boost::shared_ptr<xercesc::DOMDocument> getDOMDocumentSPtr(xercesc::DOMDocument* document);

#endif
