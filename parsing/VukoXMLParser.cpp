#include "vukoxml/VukoXMLParser.h"

#include <algorithm>
#include <cstring>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/framework/LocalFileInputSource.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/LexicalHandler.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/common/Grammar.hpp>

#include "parsing/VukoContentHandler.h"
#include "parsing/ScannerChoice.h"
#include "parsing/VukoEntityResolver.h"
#include "platform/XmlDeclaration.h"
#include "platform/LimitedInputSource.h"
#include "platform/ReserveMemoryManager.h"
#include "platform/StrX.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXML.h"
#include "vukoxml/XmlUtils.h"

using vuko::vukoutil::long2String;

namespace {

const std::string LOGGER_CATEGORY = "vuko.xml.parser";

bool debugOn(vuko::logger::Logger* logger) { return logger != nullptr && logger->isDebugEnabled(); }
bool errorOn(vuko::logger::Logger* logger) { return logger != nullptr && logger->isErrorEnabled(); }

void writeError(vuko::logger::Logger* logger, const std::string& text) {
    if (errorOn(logger)) {
        logger->error(text);
    }
}

std::string occurredIn(const std::string& kind, const std::string& inputName, const std::string& message) {
    return "VukoxmlParser:" + kind + ": An error occurred in '" + inputName + "'! Exception message: " + message;
}

// Converts a UTF-8 text for Xerces; the buffer is released when the holder goes.
class XmlChText {
public:
    explicit XmlChText(const std::string& text) : buffer(nullptr) { transcodeToXMLCh(&buffer, text); }
    ~XmlChText() { delete[] buffer; }
    XmlChText(const XmlChText&) = delete;
    XmlChText& operator=(const XmlChText&) = delete;
    const XMLCh* get() const { return buffer; }

private:
    XMLCh* buffer;
};

// Whether the reader finds the encoding itself: from a declaration, a byte-order mark or the
// first bytes of a text in UTF-16, UTF-32 or EBCDIC. Forcing ISO-8859-15 on such a text
// would turn it into other characters.
bool namesItsEncoding(const std::string& xml, std::size_t laenge) {
    const vuko::vukoxml::DeclaredEncoding found = vuko::vukoxml::findDeclaredEncoding(xml, laenge);
    return found.namesEncoding() || found.family != vuko::vukoxml::DeclaredEncoding::Family::Ascii;
}

// Refuses a DOCTYPE as soon as the reader meets it, before its internal subset is read:
// filing documents have none, and its entity declarations are what expansion attacks use.
class DoctypeRefusal : public xercesc::LexicalHandler {
public:
    explicit DoctypeRefusal(VukoXMLParser& owner) : parser(owner) {}
    void startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        parser.getContentHandler()->refuseDocument(VukoXMLParser::DOCTYPE_REFUSED);
    }
    void endDTD() override {}
    void comment(const XMLCh* const, const XMLSize_t) override {}
    void startCDATA() override {}
    void endCDATA() override {}
    void startEntity(const XMLCh* const) override {}
    void endEntity(const XMLCh* const) override {}

private:
    VukoXMLParser& parser;
};

// Where the first NUL character of a document stands, by its code units (one, two or four
// bytes, as its byte-order mark or its first characters show). The reader takes a NUL after
// the root element for the end of the input, but XML allows it nowhere.
bool findNulCharacter(const char* bytes, std::size_t size, unsigned long long& line, unsigned long long& column) {
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes);
    auto startsWith = [&](const char* prefix, std::size_t length) {
        return size >= length && std::memcmp(bytes, prefix, length) == 0;
    };
    std::size_t width = 1;
    bool bigEndian = false;
    std::size_t start = 0;
    if (startsWith("\x00\x00\376\377", 4) || startsWith("\x00\x00\x00<", 4)) {
        width = 4;
        bigEndian = true;
    } else if (startsWith("\377\376\x00\x00", 4) || startsWith("<\x00\x00\x00", 4)) {
        width = 4;
    } else if (startsWith("\376\377", 2) || startsWith("\x00<\x00?", 4)) {
        width = 2;
        bigEndian = true;
    } else if (startsWith("\377\376", 2) || startsWith("<\x00?\x00", 4)) {
        width = 2;
    }
    if (startsWith("\376\377", 2) || startsWith("\377\376", 2) || startsWith("\x00\x00\376\377", 4)) {
        start = width;
    }
    if (width == 1 && std::memchr(data, 0, size) == nullptr) {
        return false;  // the common case, without counting lines
    }
    line = 1;
    column = 1;
    for (std::size_t at = start; at + width <= size; at += width) {
        unsigned long unit = 0;
        for (std::size_t i = 0; i < width; ++i) {
            unit |= static_cast<unsigned long>(data[at + i]) << (8 * (bigEndian ? width - 1 - i : i));
        }
        if (unit == 0) {
            return true;
        }
        if (unit == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return false;
}

}  // namespace

const unsigned long VukoXMLParser::MAX_ATTRIBUTES_PER_ELEMENT;
const unsigned long VukoXMLParser::MAX_ATTRIBUTE_VALUE_BYTES;
const char* const VukoXMLParser::DOCTYPE_REFUSED = "Eine DOCTYPE-Deklaration ist nicht erlaubt";

VukoXMLParser::VukoXMLParser() : VukoXMLParser(true, false) {}

VukoXMLParser::VukoXMLParser(bool validierung) : VukoXMLParser(validierung, validierung) {}

VukoXMLParser::VukoXMLParser(bool namespaces, bool validierung)
    : xercesClient(),
      logger(nullptr),
      contentHandler(new VukoContentHandler()),
      entityResolver(),
      securityManager(new xercesc::SecurityManager()),
      doctypeRefusal(new DoctypeRefusal(*this)),
      reader(xercesc::XMLReaderFactory::createXMLReader(vuko::vukoxml::parserMemoryManager())),
      inputSource(),
      doNamespaces(namespaces),
      doSchema(validierung),
      schemaFullChecking(validierung),
      cacheGrammar(validierung),
      scanToken(),
      walkEnded(true),
      documentBytes(nullptr),
      documentSize(0),
      fatalAtStart(0),
      reusable(!validierung && namespaces),
      grammarLoaded(false) {
    logger = vuko::logger::Logger::getInstance(LOGGER_CATEGORY);
    if (validierung) {
        initParserForCheck();
    } else {
        initParser();
    }
}

VukoXMLParser::~VukoXMLParser() {
    logger = nullptr;
    inputName.clear();
    xmlText.clear();
    inputSource.reset();
    reader.reset();
    doctypeRefusal.reset();
    securityManager.reset();
    entityResolver.reset();
    contentHandler.reset();
}

void VukoXMLParser::initParser() { configureReader(true); }

void VukoXMLParser::initParserForCheck() {
    reusable = false;
    doNamespaces = true;
    doSchema = true;
    schemaFullChecking = true;
    cacheGrammar = true;
    configureReader(false);
}

void VukoXMLParser::configureReader(bool dynamicValidation) {
    reader->setContentHandler(contentHandler.get());
    reader->setErrorHandler(contentHandler.get());
    if (getEntityResolver()) {
        // A resolver that also takes the platform's full request learns the base of a
        // relative location and the kind of reference.
        xercesc::XMLEntityResolver* full = dynamic_cast<xercesc::XMLEntityResolver*>(getEntityResolver().get());
        xercesc::SAX2XMLReaderImpl* readerImpl = dynamic_cast<xercesc::SAX2XMLReaderImpl*>(reader.get());
        if (full != nullptr && readerImpl != nullptr) {
            readerImpl->setXMLEntityResolver(full);
        } else {
            reader->setEntityResolver(getEntityResolver().get());
        }
    }
    reader->setFeature(xercesc::XMLUni::fgSAX2CoreValidation, true);
    reader->setFeature(xercesc::XMLUni::fgXercesDynamic, dynamicValidation);
    reader->setFeature(xercesc::XMLUni::fgXercesCacheGrammarFromParse, cacheGrammar);
    reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, doNamespaces);
    reader->setFeature(xercesc::XMLUni::fgXercesSchema, doSchema);
    reader->setFeature(xercesc::XMLUni::fgXercesSchemaFullChecking, schemaFullChecking);
    reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpacePrefixes, false);

    // The document is not trusted: it may not make the reader open files or hosts
    // (external DTDs, external entities, schema-location hints), nor expand entities without bound.
    reader->setFeature(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
    reader->setFeature(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
    reader->setFeature(xercesc::XMLUni::fgXercesLoadSchema, false);
    securityManager->setEntityExpansionLimit(ENTITY_EXPANSION_LIMIT);
    reader->setProperty(xercesc::XMLUni::fgXercesSecurityManager, securityManager.get());
    reader->setLexicalHandler(doctypeRefusal.get());
}

void VukoXMLParser::chooseScanner() {
    // The well-formedness scanner does what a parser without a grammar needs at less cost per
    // tag and per document (5.6 % of the instructions of reading 10,000 income-tax fields, 14–16 % of a
    // one-case filing).
    const bool wellFormed = !doSchema && !grammarLoaded && documentBytes != nullptr &&
                            vuko::vukoxml::parser::wellFormedScanSuffices(documentBytes, documentSize);
    const XMLCh* wanted = wellFormed ? xercesc::XMLUni::fgWFXMLScanner : xercesc::XMLUni::fgIGXMLScanner;
    const XMLCh* current = static_cast<const XMLCh*>(reader->getProperty(xercesc::XMLUni::fgXercesScannerName));
    if (!xercesc::XMLString::equals(current, wanted)) {
        // The new scanner takes over the handlers and settings of the one it replaces.
        reader->setProperty(xercesc::XMLUni::fgXercesScannerName, const_cast<XMLCh*>(wanted));
    }
}

void VukoXMLParser::setErrorHandler() {}

void VukoXMLParser::setContentHandler(boost::shared_ptr<VukoContentHandler> handler) {
    reusable = false;
    contentHandler = handler;
}

void VukoXMLParser::setEntityResolver(boost::shared_ptr<vuko::xml::VukoEntityResolver> resolver) {
    reusable = false;
    entityResolver = resolver;
}

boost::shared_ptr<VukoContentHandler> VukoXMLParser::getContentHandler() { return contentHandler; }

boost::shared_ptr<vuko::xml::VukoEntityResolver>& VukoXMLParser::getEntityResolver() { return entityResolver; }

std::string VukoXMLParser::getInputName() { return inputName; }

void VukoXMLParser::renameInput(const std::string& name) {
    contentHandler->nenneEingabe(inputName, name);
    inputName = name;
}

void VukoXMLParser::setDocument(const std::string& xml, const std::string& name) {
    useDocument(xml, xml.size(), name, false);
}

void VukoXMLParser::setDocumentInPlace(const std::string& xml, const std::string& name) {
    useDocument(xml, xml.size(), name, true);
}

void VukoXMLParser::setDocumentInPlace(const std::string& xml, std::size_t laenge, const std::string& name,
                                       bool encodingDeclared) {
    useDocument(xml, std::min(laenge, xml.size()), name, true, encodingDeclared);
}

void VukoXMLParser::useDocument(const std::string& xml, std::size_t laenge, const std::string& name, bool inPlace,
                                bool encodingDeclared) {
    if (debugOn(logger)) {
        logger->traceEnter("VukoXMLParser::setDocument");
    }
    // A walk over the previous input must not go on over its released text.
    parseReset();
    try {
        inputName = name;
        if (debugOn(logger)) {
            logger->debug("setDocument: create MemBufInputSource");
        }
        if (inPlace) {
            // No copy kept: the text of a previous input is released.
            std::string().swap(xmlText);
            inputSource = inputSourceOver(xml.data(), laenge);
            documentBytes = xml.data();
            documentSize = laenge;
        } else {
            inputSource = createMemBufInputSource(xml);
            documentBytes = xmlText.data();
            documentSize = xmlText.size();
        }
        if (!encodingDeclared && !namesItsEncoding(xml, laenge)) {
            if (errorOn(logger)) {
                logger->error("Keine Kodierungsinformationen im XML-Dokument gefunden! Nehme " +
                              VukoXML::DEFAULT_INPUT_STRING_ENCODING() + " an!");
            }
            XmlChText encoding(VukoXML::DEFAULT_INPUT_STRING_ENCODING());
            inputSource->setEncoding(encoding.get());
        }
        if (debugOn(logger)) {
            logger->debug("setDocument: set PublicID MemBufInputSource");
        }
        XmlChText publicId(inputName);
        inputSource->setPublicId(publicId.get());
    } catch (const xercesc::OutOfMemoryException&) {
        reusable = false;
        writeError(logger, std::string("VukoxmlParser:OutOfMemoryException") + "OutOfMemory");
        if (debugOn(logger)) {
            logger->traceLeave("setDocument aborted");
        }
        throw;
    } catch (const xercesc::XMLException& e) {
        reusable = false;
        std::string text = occurredIn("XMLException", inputName, StrX(e.getMessage()).toString());
        writeError(logger, text);
        if (debugOn(logger)) {
            logger->traceLeave("setDocument aborted");
        }
        throw ::VukoException(text, VUKO_XML_FEHLER);
    } catch (const xercesc::SAXException& e) {
        reusable = false;
        std::string text = occurredIn("SAXException", inputName, StrX(e.getMessage()).toString());
        writeError(logger, text);
        if (debugOn(logger)) {
            logger->traceLeave("setDocument aborted");
        }
        throw ::VukoException(text, VUKO_XML_FEHLER);
    } catch (const std::exception& e) {
        reusable = false;
        std::string text = occurredIn("exception", inputName, e.what());
        writeError(logger, text);
        if (debugOn(logger)) {
            logger->traceLeave("setDocument aborted");
        }
        throw ::VukoException(text, VUKO_XML_FEHLER);
    } catch (...) {
        reusable = false;
        writeError(logger, "setDocument: Unknown exception!");
        if (debugOn(logger)) {
            logger->traceLeave("setDocument aborted");
        }
        throw;
    }
    if (debugOn(logger)) {
        logger->traceLeave("VukoXMLParser::setDocument");
    }
}

sptr_IS VukoXMLParser::createMemBufInputSource(const std::string& xml) {
    if (debugOn(logger)) {
        logger->traceEnter("sptr_IS VukoXMLParser::createMemBufInputSource(const std::string & xml)");
    }
    xmlText = xml;
    sptr_IS source = inputSourceOver(xmlText.data(), xmlText.size());
    if (debugOn(logger)) {
        logger->traceLeave("sptr_IS VukoXMLParser::createMemBufInputSource(const std::string & xml) IS: " +
                           long2String(reinterpret_cast<long>(source.get())));
    }
    return source;
}

sptr_IS VukoXMLParser::inputSourceOver(const char* data, std::size_t size) {
    XmlChText bufferId(getInputName());
    // Oversized markup is refused as the reader reads it, before the reader holds it.
    vuko::vukoxml::MarkupLimits limits{MAX_ATTRIBUTES_PER_ELEMENT, MAX_ATTRIBUTE_VALUE_BYTES,
                                       [this](const std::string& reason, unsigned long line, unsigned long column) {
                                           XmlChText systemId(getInputName());
                                           getContentHandler()->refuseDocument(reason, systemId.get(), line, column);
                                       }};
    xercesc::InputSource* source = new vuko::vukoxml::LimitedMemBufInputSource(reinterpret_cast<const XMLByte*>(data),
                                                                               size, bufferId.get(), std::move(limits));
    if (source == nullptr) {
        writeError(logger, "createMemBufInputSource  fehlgeschlagen! ");
    }
    return sptr_IS(source);
}

sptr_IS VukoXMLParser::createFileInputSource(const std::string&) {
    XmlChText name(inputName);
    return sptr_IS(new xercesc::LocalFileInputSource(name.get(), xercesc::XMLPlatformUtils::fgMemoryManager));
}

void VukoXMLParser::setFile(const std::string& path) {
    if (debugOn(logger)) {
        logger->traceEnter("VukoXMLParser::setFile " + path);
    }
    inputName = path;
    std::string text = XmlUtils::fileToString(path);
    if (text.empty()) {
        throw ::VukoException("VukoXMLParser::setFile: File '" + path + "' konnte nicht gelesen werden.",
                              VUKO_XML_FEHLER);
    }
    setDocument(text, vuko::vukoutil::replacePattern(path, " ", "_"));
    if (debugOn(logger)) {
        logger->traceLeave("VukoXMLParser::setFile " + path);
    }
}

void VukoXMLParser::loadGrammar(const std::string& name) {
    reusable = false;
    // Only the full scanner validates: it reads every document of this parser from now on.
    grammarLoaded = true;
    chooseScanner();
    vuko::vukoxml::renewParserReserve();
    xercesc::Grammar* grammar = nullptr;
    {
        XmlChText grammarName(name);
        grammar = reader->loadGrammar(grammarName.get(), xercesc::Grammar::SchemaGrammarType, true);
    }
    if (grammar == nullptr) {
        throw ::VukoException("Schema '" + name + "' konnte nicht geladen werden.", VUKO_XML_FEHLER);
    }
}

void VukoXMLParser::setNoNamespaceSchema(const std::string& schema) { loadGrammar(schema); }

void VukoXMLParser::setNamespaceSchema(const std::string& schema) { loadGrammar(schema); }

void VukoXMLParser::resetParser() { reader->resetCachedGrammarPool(); }

void VukoXMLParser::renewReader() {
    reusable = false;
    const bool dynamicValidation = reader->getFeature(xercesc::XMLUni::fgXercesDynamic);
    boost::shared_ptr<xercesc::SAX2XMLReader> fresh(
        xercesc::XMLReaderFactory::createXMLReader(vuko::vukoxml::parserMemoryManager()));
    endWalk();
    inputSource.reset();
    documentBytes = nullptr;
    documentSize = 0;
    reader = fresh;
    configureReader(dynamicValidation);
}

bool VukoXMLParser::parseFirst() {
    if (debugOn(logger)) {
        logger->traceEnter("bool VukoXMLParser::parseFirst()");
    }
    bool result = false;
    try {
        if (debugOn(logger)) {
            logger->debug("generiere Token");
        }
        if (walkEnded) chooseScanner();
        scanToken = xercesc::XMLPScanToken();
        walkEnded = false;
        fatalAtStart = contentHandler->getFatalErrors();
        vuko::vukoxml::renewParserReserve();
        if (debugOn(logger)) {
            logger->debug("Parse first mit Parser " + long2String(reinterpret_cast<long>(reader.get())) +
                          " und input " + long2String(reinterpret_cast<long>(inputSource.get())));
        }
        // Without an input (a new parser, or one whose input was released) there is no walk.
        result = inputSource && reader->parseFirst(*inputSource, scanToken);
        if (!result) {
            endWalk();
        }
    } catch (const xercesc::OutOfMemoryException&) {
        reusable = false;
        writeError(logger, std::string("VukoxmlParser:OutOfMemoryException") + "OutOfMemory");
        if (debugOn(logger)) {
            logger->traceLeave("bool VukoXMLParser::parseFirst()");
        }
        throw;
    } catch (const xercesc::XMLException& e) {
        failWalk(e.getMessage());
        result = false;
    } catch (const xercesc::SAXException& e) {
        // The content handler refused the document (nesting limit) and has counted the error.
        // The reader's walk is broken off: a fresh token makes it refuse any further step.
        reusable = false;
        writeError(logger, occurredIn("SAXException", inputName, StrX(e.getMessage()).toString()));
        endWalk();
        result = false;
    } catch (...) {
        reusable = false;
        throw;
    }
    if (debugOn(logger)) {
        logger->traceLeave("bool VukoXMLParser::parseFirst()");
    }
    return result;
}

bool VukoXMLParser::parseNext() {
    const bool walking = !walkEnded;
    try {
        contentHandler->resetEventFlags();
        if (reader->parseNext(scanToken)) {
            return true;
        }
        endWalk();
        if (walking) {
            reportNulCharacter();
        }
        return false;
    } catch (const xercesc::OutOfMemoryException&) {
        reusable = false;
        writeError(logger, std::string("VukoxmlParser:OutOfMemoryException") + "OutOfMemory");
        throw;
    } catch (const xercesc::XMLException& e) {
        reusable = false;
        if (walking) {
            failWalk(e.getMessage());
        } else {
            // A step after the end: the reader refuses the token, which is no document error.
            writeError(logger, occurredIn("XMLException", inputName, StrX(e.getMessage()).toString()));
        }
        return false;
    } catch (const xercesc::SAXException& e) {
        // As in parseFirst: the broken-off walk takes no further step.
        reusable = false;
        writeError(logger, occurredIn("SAXException", inputName, StrX(e.getMessage()).toString()));
        endWalk();
        return false;
    } catch (...) {
        reusable = false;
        throw;
    }
}

bool VukoXMLParser::parseUntilFound(const std::string& name) {
    bool more = true;
    while (more) {
        more = parseNext();
        if (hasNewElement() && getLastElementData().getQname() == name) {
            return more;
        }
    }
    return false;
}

bool VukoXMLParser::parseUntilFound(const std::string& name, const std::string& enclosing) {
    bool more = true;
    bool found = false;
    while (more && !found) {
        more = parseNext();
        if (hasNewElement()) {
            found = getLastElementData().getQname() == name;
        } else if (elementWasClosed() && getNameofClosedElement() == enclosing) {
            throw ::VukoException("Das uebergreifende Element '" + enclosing +
                                      "' wurde geschlossen, bevor das Element '" + name + "' gefunden wurde.",
                                  VUKO_XML_FEHLERHAFTER_INHALT);
        }
    }
    return more;
}

bool VukoXMLParser::parseUntilFoundWithNamespace(const std::string& uri, const std::string& localName) {
    for (;;) {
        if (!parseNext()) {
            return false;
        }
        if (hasNewElement() && getLastElementData().getUri() == uri && getLastElementData().getName() == localName) {
            return true;
        }
    }
}

bool VukoXMLParser::parseToNextElement() {
    if (debugOn(logger)) {
        logger->traceEnter("VukoXMLParser::parseToNextElement()");
    }
    bool more = true;
    bool found = false;
    while (!found && more) {
        more = parseNext();
        if (debugOn(logger)) {
            logger->debug(vuko::vukoutil::int2String(getState()) + " == " + "20");
        }
        // Only a step that opened an element: a comment or PI step leaves the state as it was.
        found = getState() == static_cast<int>(StepState::ElementOpened) && hasNewElement();
    }
    if (debugOn(logger)) {
        logger->traceLeave("VukoXMLParser::parseToNextElement() RC: " + vuko::vukoutil::bool2String(more));
    }
    return more;
}

void VukoXMLParser::parse() {
    // A whole-document parse replaces any walk in progress.
    parseReset();
    vuko::vukoxml::renewParserReserve();
    fatalAtStart = contentHandler->getFatalErrors();
    try {
        if (inputSource) {
            chooseScanner();
            reader->parse(*inputSource);
            reportNulCharacter();
        }
    } catch (const xercesc::OutOfMemoryException&) {
        reusable = false;
        writeError(logger, std::string("VukoxmlParser:OutOfMemoryException") + "OutOfMemory");
        throw;
    } catch (const xercesc::XMLException& e) {
        failWalk(e.getMessage());
    } catch (const xercesc::SAXException& e) {
        reusable = false;
        writeError(logger, occurredIn("SAXException", inputName, StrX(e.getMessage()).toString()));
    } catch (...) {
        reusable = false;
        throw;
    }
}

void VukoXMLParser::parseReset() {
    if (walkEnded) {
        return;
    }
    try {
        reader->parseReset(scanToken);
    } catch (const xercesc::XMLException& e) {
        // The reader no longer knows the walk; it is over either way.
        reusable = false;
        writeError(logger, occurredIn("XMLException", inputName, StrX(e.getMessage()).toString()));
    }
    endWalk();
}

void VukoXMLParser::releaseInput() {
    parseReset();
    inputSource.reset();
    std::string().swap(xmlText);
    documentBytes = nullptr;
    documentSize = 0;
}

void VukoXMLParser::reportNulCharacter() {
    unsigned long long line = 0;
    unsigned long long column = 0;
    if (documentBytes == nullptr || contentHandler->getFatalErrors() != fatalAtStart ||
        !findNulCharacter(documentBytes, documentSize, line, column)) {
        return;
    }
    XmlChText message("invalid character 0x0");
    XmlChText systemId(inputName);
    const xercesc::SAXParseException nul(message.get(), nullptr, systemId.get(), line, column);
    try {
        contentHandler->fatalError(nul);
    } catch (const xercesc::SAXException&) {
        // A handler that stops at a fatal error: the input has ended anyway.
    }
}

void VukoXMLParser::prepareNextDocument() {
    releaseInput();
    inputName.clear();
    boost::shared_ptr<VukoContentHandler> fresh(new VukoContentHandler());
    // The names converted so far stay: the next document reads most of them again.
    if (contentHandler) fresh->takeNamesOf(*contentHandler);
    contentHandler = fresh;
    reader->setContentHandler(contentHandler.get());
    reader->setErrorHandler(contentHandler.get());
    // As a new parser would: the logger of this moment (a category may have become unavailable).
    logger = vuko::logger::Logger::getInstance(LOGGER_CATEGORY);
}

bool VukoXMLParser::isReusable() const { return reusable; }

void VukoXMLParser::failWalk(const XMLCh* message) {
    // The reader gave up with an exception instead of reporting to the handler (for example
    // an encoding it cannot create): the failure is counted as a fatal error of the input.
    reusable = false;
    writeError(logger, occurredIn("XMLException", inputName, StrX(message).toString()));
    endWalk();
    if (contentHandler) {
        XmlChText systemId(inputName);
        const xercesc::SAXParseException failure(message, nullptr, systemId.get(), 0, 0);
        contentHandler->fatalError(failure);
    }
}

void VukoXMLParser::endWalk() {
    // The reader must not take a step on a finished walk (it reads freed input then):
    // a fresh token makes it refuse any further step with an XML exception.
    scanToken = xercesc::XMLPScanToken();
    walkEnded = true;
}

void VukoXMLParser::reset() { contentHandler->reset(); }

// The step's accessors ask the held handler directly: no counted copy of it per question.
int VukoXMLParser::getState() { return contentHandler->getState(); }

bool VukoXMLParser::hasNewElement() { return contentHandler->hasNewElement(); }

VukoParserElementData& VukoXMLParser::getLastElementData() { return contentHandler->getLastElementData(); }

const std::string& VukoXMLParser::getLastElementName() const { return contentHandler->getLastElementName(); }

bool VukoXMLParser::hasNewText() { return contentHandler->hasNewText(); }

const std::string& VukoXMLParser::getLastTextData() { return contentHandler->getLastTextData(); }

void VukoXMLParser::takeLastTextData(std::string& into) { contentHandler->takeLastTextData(into); }

void VukoXMLParser::setMaxTextBytes(std::size_t bytes) { contentHandler->setMaxTextBytes(bytes); }

std::size_t VukoXMLParser::getMaxTextBytes() const { return contentHandler->getMaxTextBytes(); }

void VukoXMLParser::refuse(const std::string& reason) {
    try {
        contentHandler->refuseDocument(reason);
    } catch (const xercesc::SAXParseException&) {
        // Reported and counted; the walk ends here instead of the reader's parse.
    }
    endWalk();
}

bool VukoXMLParser::elementWasClosed() { return contentHandler->elementWasClosed(); }

const std::string& VukoXMLParser::getNameofClosedElement() { return contentHandler->getNameofClosedElement(); }

const std::string& VukoXMLParser::getCurrentXpath() { return contentHandler->getCurrentXpath(); }

int VukoXMLParser::getErrors() { return contentHandler->getErrors(); }

int VukoXMLParser::getFatalErrors() { return contentHandler->getFatalErrors(); }

int VukoXMLParser::getWarnings() { return contentHandler->getWarnings(); }

const std::string& VukoXMLParser::getErrorLog() const { return contentHandler->getErrorLog(); }
