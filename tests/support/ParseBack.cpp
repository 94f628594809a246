#include "support/ParseBack.h"

#include <functional>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/XMLString.hpp>

#include "vukoxml/XercesClient.h"

namespace vuko_test {

namespace {

class Collector : public xercesc::ErrorHandler {
public:
    void warning(const xercesc::SAXParseException&) override {}
    void error(const xercesc::SAXParseException& e) override { note(e); }
    void fatalError(const xercesc::SAXParseException& e) override { note(e); }
    void resetErrors() override {}
    std::string messages;

private:
    void note(const xercesc::SAXParseException& e) {
        char* text = xercesc::XMLString::transcode(e.getMessage());
        messages += std::to_string(e.getLineNumber()) + ":" + std::to_string(e.getColumnNumber()) + " " +
                    (text != nullptr ? text : "") + "\n";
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
        xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), "parse-back");
        try {
            parser.parse(source);
        } catch (...) {
            collector.messages += "parse aborted\n";
        }
        const xercesc::DOMDocument* document = parser.getDocument();
        if (collector.messages.empty() && parser.getErrorCount() > 0) {
            collector.messages = "parse errors\n";
        }
        if (collector.messages.empty() && (document == nullptr || document->getDocumentElement() == nullptr)) {
            collector.messages = "no root element\n";
        }
        if (collector.messages.empty() && inspect) {
            inspect(*document);
        }
    }
    return collector.messages;
}

int parseErrorCount(const std::string& xml, const std::function<void(const xercesc::DOMDocument&)>& inspect) {
    const std::string messages = parseErrors(xml, inspect);
    int count = 0;
    for (char c : messages) {
        count += c == '\n';
    }
    return count;
}

}  // namespace vuko_test
