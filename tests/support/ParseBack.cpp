#include "support/ParseBack.h"

#include <algorithm>
#include <functional>
#include <vector>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/XMLString.hpp>

#include "vukoxml/XercesClient.h"

namespace vuko_test {

namespace {

// Turns each error and fatal error into one line and drops warnings, so a document with warnings
// alone still counts as well-formed.
class Collector : public xercesc::ErrorHandler {
public:
    void warning(const xercesc::SAXParseException&) override {}
    void error(const xercesc::SAXParseException& e) override { note(e); }
    void fatalError(const xercesc::SAXParseException& e) override { note(e); }
    // Nothing to clear, as parseErrors makes a new Collector for each parse.
    void resetErrors() override {}
    std::string messages;

private:
    void note(const xercesc::SAXParseException& e) {
        char* text = xercesc::XMLString::transcode(e.getMessage());
        messages += std::to_string(e.getLineNumber()) + ":" + std::to_string(e.getColumnNumber()) + " " +
                    (text != nullptr ? text : "") + "\n";
        // transcode allocates the text, and Xerces requires it to be given back through release.
        xercesc::XMLString::release(&text);
    }
};

}  // namespace

std::string parseErrors(const std::string& xml, const std::function<void(const xercesc::DOMDocument&)>& inspect) {
    vuko::vukoxml::xerces::XercesClient client;
    Collector collector;
    {
        xercesc::XercesDOMParser parser;
        parser.setDoNamespaces(true);
        parser.setValidationScheme(xercesc::XercesDOMParser::Val_Never);
        parser.setLoadExternalDTD(false);
        parser.setDisableDefaultEntityResolution(true);
        parser.setErrorHandler(&collector);
        // The source reads straight from the bytes of xml without copying them; "parse-back" is
        // just the name it goes by.
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), "parse-back");
        try {
            parser.parse(source);
        } catch (...) {
            collector.messages += "parse aborted\n";
        }
        const xercesc::DOMDocument* document = parser.getDocument();
        // This check and the next add a message only when there is none yet, so a failed parse is
        // not reported twice. Their order also guarantees that inspect gets a document that is not
        // null and has a root element.
        if (collector.messages.empty() && parser.getErrorCount() > 0) {
            collector.messages = "parse errors\n";
        }
        if (collector.messages.empty() && (document == nullptr || document->getDocumentElement() == nullptr)) {
            collector.messages = "no root element\n";
        }
        if (collector.messages.empty() && inspect) {
            // Outside the try block, so an exception thrown by inspect reaches the caller instead
            // of becoming a message.
            inspect(*document);
        }
    }
    return collector.messages;
}

std::u16string canonicalTree(const xercesc::DOMNode* node) {
    std::u16string text;
    if (node->getNodeType() == xercesc::DOMNode::TEXT_NODE ||
        node->getNodeType() == xercesc::DOMNode::CDATA_SECTION_NODE) {
        return node->getNodeValue();
    }
    if (node->getNodeType() != xercesc::DOMNode::ELEMENT_NODE) {
        return text;
    }
    text += u"<{";
    text += node->getNamespaceURI() != nullptr ? node->getNamespaceURI() : u"";
    text += u"}";
    text += node->getNodeName();
    std::vector<std::u16string> attributes;
    const xercesc::DOMNamedNodeMap* map = node->getAttributes();
    for (XMLSize_t i = 0; i < map->getLength(); ++i) {
        const std::u16string attributeName = map->item(i)->getNodeName();
        if (attributeName != u"xmlns") {
            attributes.push_back(attributeName + u"=[" + map->item(i)->getNodeValue() + u"]");
        }
    }
    std::sort(attributes.begin(), attributes.end());
    for (const std::u16string& attribute : attributes) {
        text += u" " + attribute;
    }
    text += u">";
    for (const xercesc::DOMNode* child = node->getFirstChild(); child != nullptr; child = child->getNextSibling()) {
        text += canonicalTree(child);
    }
    return text + u"</>";
}

std::u16string parsedTree(const std::string& xml) {
    std::u16string tree;
    const std::string errors = parseErrors(
        xml, [&tree](const xercesc::DOMDocument& document) { tree = canonicalTree(document.getDocumentElement()); });
    if (!errors.empty()) {
        return u"(unreadable: " + std::u16string(errors.begin(), errors.end()) + u")";
    }
    return tree;
}

int parseErrorCount(const std::string& xml, const std::function<void(const xercesc::DOMDocument&)>& inspect) {
    const std::string messages = parseErrors(xml, inspect);
    int count = 0;
    for (char c : messages) {
        // Every message ends in a line break, the fallback ones included, so "parse aborted" alone
        // counts as 1.
        count += c == '\n';
    }
    return count;
}

}  // namespace vuko_test
