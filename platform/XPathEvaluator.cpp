#include "vukoxml/XPathEvaluator.h"

#include <memory>
#include <new>
#include <sstream>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/dom/DOMXPathNSResolver.hpp>
#include <xercesc/dom/DOMXPathResult.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

#include "platform/LimitedInputSource.h"
#include "platform/ReserveMemoryManager.h"
#include "platform/StartTagLimits.h"
#include "platform/StrX.h"
#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"
#include "vukoutil/VukoException.h"

namespace vuko {
namespace vukoxml {

namespace {

// Elements nested deeper than this are refused; no filing document comes near it.
const unsigned int MAX_NESTING_DEPTH = 256;

// Raised by the parser when the document passes one of its limits; ends the parse.
struct DocumentRefused {
    XMLFileLoc line;
    XMLFileLoc column;
    std::string reason;
};

// The DOM parser with limits on element nesting and attributes per element, and without
// DOCTYPE: it is refused before its internal subset is read, so no entity is ever expanded.
class LimitedDOMParser : public xercesc::XercesDOMParser {
public:
    LimitedDOMParser()
        : xercesc::XercesDOMParser(nullptr, parserMemoryManager(), nullptr),
          limits(XPathEvaluator::MAX_ATTRIBUTES_PER_ELEMENT, XPathEvaluator::MAX_ATTRIBUTE_VALUE_BYTES,
                 [this](const std::string& reason) { refuse(reason); }) {}

    void doctypeDecl(const xercesc::DTDElementDecl&, const XMLCh* const, const XMLCh* const, const bool,
                     const bool) override {
        refuse("DOCTYPE-Deklaration nicht erlaubt");
    }

    // Comments and processing instructions are never selected nor part of a text: they are not kept.
    void docPI(const XMLCh* const, const XMLCh* const) override {}

    void startElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int urlId, const XMLCh* const elemPrefix,
                      const xercesc::RefVectorOf<xercesc::XMLAttr>& attrList, const XMLSize_t attrCount,
                      const bool isEmpty, const bool isRoot) override {
        if (depth >= MAX_NESTING_DEPTH) {
            refuse("Elemente tiefer als " + vuko::vukoutil::int2String(static_cast<int>(MAX_NESTING_DEPTH)) +
                   " Ebenen verschachtelt");
        }
        // The DOM inserts each attribute by a search over those before it; names and values are
        // bounded whatever the encoding.
        limits.check(elemDecl.getFullName(), attrList, attrCount);
        xercesc::XercesDOMParser::startElement(elemDecl, urlId, elemPrefix, attrList, attrCount, isEmpty, isRoot);
        if (!isEmpty) {
            ++depth;
        }
    }

    void endElement(const xercesc::XMLElementDecl& elemDecl, const unsigned int urlId, const bool isRoot,
                    const XMLCh* const elemPrefix) override {
        xercesc::XercesDOMParser::endElement(elemDecl, urlId, isRoot, elemPrefix);
        if (depth > 0) {
            --depth;
        }
    }

private:
    [[noreturn]] void refuse(const std::string& reason) {
        const xercesc::Locator* locator = getScanner()->getLocator();
        throw DocumentRefused{locator != nullptr ? locator->getLineNumber() : 0,
                              locator != nullptr ? locator->getColumnNumber() : 0, reason};
    }

    unsigned int depth = 0;
    StartTagLimits limits;
};

// Keeps the first error the parser reports, with its position, and lets parsing go on
// as far as Xerces goes; the document counts as failed anyway.
class FirstErrorHandler : public xercesc::ErrorHandler {
public:
    void warning(const xercesc::SAXParseException&) override {}
    void error(const xercesc::SAXParseException& e) override { keep(e); }
    void fatalError(const xercesc::SAXParseException& e) override { keep(e); }
    void resetErrors() override {}

    bool seen() const { return found; }
    std::string text() const {
        std::ostringstream out;
        out << "Zeile " << line << ", Spalte " << column << ": " << message;
        return out.str();
    }

private:
    void keep(const xercesc::SAXParseException& e) {
        if (found) {
            return;
        }
        found = true;
        line = e.getLineNumber();
        column = e.getColumnNumber();
        message = StrX(e.getMessage()).toLatin9();
    }

    bool found = false;
    XMLFileLoc line = 0;
    XMLFileLoc column = 0;
    std::string message;
};

struct ResolverGuard {
    xercesc::DOMXPathNSResolver* resolver;
    ~ResolverGuard() {
        if (resolver != nullptr) {
            resolver->release();
        }
    }
};

struct ResultGuard {
    xercesc::DOMXPathResult* result;
    ~ResultGuard() {
        if (result != nullptr) {
            result->release();
        }
    }
};

struct TranscodedGuard {
    XMLCh* text;
    ~TranscodedGuard() { xercesc::XMLString::release(&text); }
};

// The log text of the exception being handled, raised while the document was parsed.
std::string parseFailure() {
    try {
        throw;
    } catch (const DocumentRefused& e) {
        return "Parsefehler: Zeile " + vuko::vukoutil::long2String(static_cast<long>(e.line)) + ", Spalte " +
               vuko::vukoutil::long2String(static_cast<long>(e.column)) + ": " + e.reason;
    } catch (const xercesc::OutOfMemoryException&) {
        return "OutOfMemoryException - Parsefehler: Speicher erschoepft";
    } catch (const xercesc::XMLException& e) {
        std::ostringstream text;
        text << "XMLException - Parsefehler: " << StrX(e.getMessage());
        return text.str();
    } catch (const xercesc::DOMException& e) {
        std::ostringstream text;
        text << "DOMException - Parsefehler: " << StrX(e.getMessage());
        return text.str();
    } catch (...) {
        return "Exception aufgetreten - Parsefehler: ";
    }
}

// The evaluator's one failure. Should its text itself fail for want of memory, the failure
// keeps its code with a short text (held without allocation).
vuko::exception::VukoException evaluationFailed(const std::string& xpath, const std::string& reason) {
    try {
        return vuko::exception::VukoException(VUKO_ALLGEMEINER_FEHLER,
                                              "Evaluierung des XPath: " + xpath + " fehlgeschlagen. Reason=" + reason);
    } catch (const std::bad_alloc&) {
        return vuko::exception::VukoException(VUKO_ALLGEMEINER_FEHLER, "XPath");
    }
}

// A Xerces message as text for a failure; a conversion that fails gives a short fixed text.
std::string messageText(const XMLCh* message) {
    try {
        return StrX(message).toLatin9();
    } catch (...) {
        return "unbekannt";
    }
}

}  // namespace

const unsigned long XPathEvaluator::MAX_ATTRIBUTES_PER_ELEMENT;
const unsigned long XPathEvaluator::MAX_ATTRIBUTE_VALUE_BYTES;

XPathEvaluator::XPathEvaluator(const char* data, unsigned long length) : client(), document(nullptr), logger(nullptr) {
    logger = vuko::logger::Logger::getInstance("vuko::vukoxml::XPathEvaluator");
    auto writeError = [this](const std::string& text) {
        failure = text;
        if (logger != nullptr && logger->isErrorEnabled()) {
            logger->error(text);
        }
    };
    try {
        // Too many attributes or an overlong value are refused while the parser reads them.
        MarkupLimits limits{MAX_ATTRIBUTES_PER_ELEMENT, MAX_ATTRIBUTE_VALUE_BYTES,
                            [](const std::string& reason, unsigned long line, unsigned long column) {
                                throw DocumentRefused{line, column, reason};
                            }};
        const XMLCh bufferId[] = {'D', 'O', 'M', ' ', 'D', 'o', 'c', 'u', 'm', 'e', 'n', 't', 0};
        LimitedMemBufInputSource source(reinterpret_cast<const XMLByte*>(data), length, bufferId, std::move(limits));
        // Nothing the document names is fetched: no external DTD, no external entity,
        // and entity expansion stays within the security manager's limit.
        xercesc::SecurityManager securityManager;
        FirstErrorHandler errors;
        LimitedDOMParser parser;
        parser.setLoadExternalDTD(false);
        parser.setDisableDefaultEntityResolution(true);
        parser.setSecurityManager(&securityManager);
        parser.setErrorHandler(&errors);
        parser.setCreateCommentNodes(false);
        parser.parse(source);
        // A document with errors is no document: answering from its readable part would
        // give answers the input does not hold.
        if (parser.getErrorCount() > 0 || errors.seen()) {
            writeError("Parsefehler: " + (errors.seen() ? errors.text() : std::string("fehlerhaftes XML")));
            return;
        }
        xercesc::DOMDocument* parsed = parser.adoptDocument();
        if (parsed == nullptr || parsed->getDocumentElement() == nullptr) {
            if (parsed != nullptr) {
                parsed->release();
            }
            writeError("Parsefehler: kein Wurzelelement");
            return;
        }
        document = parsed;
    } catch (...) {
        // Logging the reason must not let a second failure out of the constructor.
        try {
            writeError(parseFailure());
        } catch (...) {
        }
    }
}

XPathEvaluator::~XPathEvaluator() {
    if (document != nullptr) {
        document->release();
    }
    document = nullptr;
    logger = nullptr;
}

namespace {

// The node's text. An element holding a single text or CDATA node hands that text out where it
// stands: getTextContent would build a copy in the document's pool, kept until the document goes.
const XMLCh* textOf(const xercesc::DOMNode& node) {
    const xercesc::DOMNode* child = node.getFirstChild();
    if (node.getNodeType() == xercesc::DOMNode::ELEMENT_NODE && child != nullptr &&
        child->getNextSibling() == nullptr &&
        (child->getNodeType() == xercesc::DOMNode::TEXT_NODE ||
         child->getNodeType() == xercesc::DOMNode::CDATA_SECTION_NODE)) {
        return child->getNodeValue();
    }
    return node.getTextContent();
}

}  // namespace

std::string XPathEvaluator::extrahiereXPath(const std::string& xpath) const {
    if (document == nullptr || document->getDocumentElement() == nullptr) {
        throw evaluationFailed(xpath, "kein Dokument vorhanden (" + failure + ")");
    }
    try {
        xercesc::DOMElement* root = document->getDocumentElement();
        ResolverGuard resolver{document->createNSResolver(root)};
        TranscodedGuard expression{xercesc::XMLString::transcode(xpath.c_str())};
        ResultGuard result{document->evaluate(expression.text, root, resolver.resolver,
                                              xercesc::DOMXPathResult::ORDERED_NODE_SNAPSHOT_TYPE, nullptr)};
        xercesc::DOMNode* node = result.result != nullptr ? result.result->getNodeValue() : nullptr;
        if (node == nullptr) {
            throw evaluationFailed(xpath, "kein Knoten gefunden");
        }
        return StrX(textOf(*node)).toLatin9();
    } catch (const vuko::exception::VukoException& e) {
        // The evaluator's own failures pass; any other (a text conversion that failed) becomes one.
        if (e.getErrorcode() == VUKO_ALLGEMEINER_FEHLER) {
            throw;
        }
        throw evaluationFailed(xpath, e.getMessage());
    } catch (const xercesc::DOMException& e) {
        throw evaluationFailed(xpath, messageText(e.getMessage()));
    } catch (const xercesc::OutOfMemoryException&) {
        throw evaluationFailed(xpath, "Speicher erschoepft");
    } catch (const xercesc::XMLException& e) {
        throw evaluationFailed(xpath, messageText(e.getMessage()));
    } catch (const std::bad_alloc&) {
        throw evaluationFailed(xpath, "Speicher erschoepft");
    } catch (const std::exception& e) {
        throw evaluationFailed(xpath, e.what());
    }
}

}  // namespace vukoxml
}  // namespace vuko
