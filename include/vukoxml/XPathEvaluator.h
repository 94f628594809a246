#ifndef VUKOXML_XPATHEVALUATOR_H
#define VUKOXML_XPATHEVALUATOR_H

#include <string>

#include <xercesc/util/XercesDefs.hpp>

#include "vukoxml/XercesClient.h"
#include "vukoxml/vukoxml_export.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
XERCES_CPP_NAMESPACE_END

namespace vuko {
namespace logger {
class Logger;
}

namespace vukoxml {

// Parses an XML document held in memory once and answers XPath expressions on it with the
// ISO-8859-15 text of the first node selected. The document is parsed without loading
// anything from outside (no external DTD, no external entity); input that is not
// well-formed, has a DOCTYPE, nests elements deeper than 256 levels or has more than
// MAX_ATTRIBUTES_PER_ELEMENT attributes on one element, an attribute value longer than
// MAX_ATTRIBUTE_VALUE_BYTES, a name beyond the library's name limits leaves the evaluator
// without a document. Comments and processing instructions are not kept.
// The expressions are the XPath subset that Xerces-C evaluates, the paths of XML Schema
// identity constraints: steps of element names (with prefixes), "*" and ".", "//" only at the
// start, one attribute step "@name" at the end, "|" between paths. No predicates, no
// functions, no other axes; anything else fails as an expression.
class VUKOXML_EXPORT XPathEvaluator {
public:
    // Most attributes one element may carry (the DOM's cost grows with their square) and the
    // longest attribute value in bytes; beyond either the document is refused as it is read.
    static const unsigned long MAX_ATTRIBUTES_PER_ELEMENT = 10000;
    static const unsigned long MAX_ATTRIBUTE_VALUE_BYTES = 1048576;

    // The bytes are needed only during construction; the caller keeps and frees them.
    XPathEvaluator(const char* data, unsigned long length);
    virtual ~XPathEvaluator();

    // The evaluator owns its document: it is neither copied nor assigned.
    XPathEvaluator(const XPathEvaluator&) = delete;
    XPathEvaluator& operator=(const XPathEvaluator&) = delete;

    // The text of the first node that xpath selects, evaluated from the root element.
    // vuko::exception::VukoException 610001001 when the expression fails, selects no node,
    // or the evaluator holds no document (the reason then names the parse error with its
    // line and column).
    std::string extrahiereXPath(const std::string& xpath) const;

private:
    xerces::XercesClient client;
    xercesc::DOMDocument* document;
    vuko::logger::Logger* logger;
    // Why the evaluator holds no document (the parse error as logged); empty with a document.
    std::string failure;
};

}  // namespace vukoxml
}  // namespace vuko

#endif
