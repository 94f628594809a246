#include "parsing/VukoContentHandler.h"

#include <vector>

#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLString.hpp>

#include "platform/StrX.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/VukoXML.h"

using vuko::vukoxml::parser::XMLAttribute;

namespace {

const char* const LOGGER_CATEGORY = "vuko.xml.contenthandler";

// A name or value reported by the reader, as ISO-8859-15.
std::string latin9(const XMLCh* text) { return StrX(text).toLatin9(); }

}  // namespace

VukoContentHandler::VukoContentHandler()
    : logger(nullptr),
      currentElement(),
      state(10),
      closed(false),
      newElement(false),
      characterCount(0),
      elementCount(0),
      whitespaceCount(0),
      errorCount(0),
      fatalErrorCount(0),
      warningCount(0),
      errorsSeen(false),
      textInStep(false),
      depth(0),
      locator(nullptr) {
    logger = vuko::logger::Logger::getInstance(LOGGER_CATEGORY);
}

VukoContentHandler::~VukoContentHandler() {
    logger = nullptr;
    locator = nullptr;
}

void VukoContentHandler::characters(const XMLCh* const chars, const XMLSize_t length) {
    characterCount += static_cast<unsigned>(length);
    xercesc::TranscodeToStr converted(chars, length, VukoXML::DEFAULT_TARGET_STRING_ENCODING().c_str());
    // The first characters of a step start a new text: a step's text is handed out once.
    if (!textInStep) {
        text.clear();
    }
    addText(std::string(reinterpret_cast<const char*>(converted.str()), converted.length()));
    textInStep = true;
    state = 30;
    if (xpath.isDirty()) {
        currentPath = xpath.getXPath();
    }
    closed = false;
    newElement = false;
}

void VukoContentHandler::endDocument() {}

void VukoContentHandler::endElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const) {
    std::string localName = latin9(localname);
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->debug("endElement: " + localName);
    }
    if (depth > 0) {
        --depth;
    }
    setElementClosed(localName);
    leaveXpathElement();
}

void VukoContentHandler::ignorableWhitespace(const XMLCh* const, const XMLSize_t length) {
    whitespaceCount += static_cast<unsigned>(length);
    state = 40;
    if (xpath.isDirty()) {
        currentPath = xpath.getXPath();
    }
    closed = false;
    newElement = false;
}

void VukoContentHandler::processingInstruction(const XMLCh* const, const XMLCh* const) {}

void VukoContentHandler::setDocumentLocator(const xercesc::Locator* const documentLocator) {
    // Kept only to place the nesting-limit error.
    locator = documentLocator;
}

void VukoContentHandler::startDocument() { depth = 0; }

void VukoContentHandler::startElement(const XMLCh* const uri, const XMLCh* const localname,
                                      const XMLCh* const qname, const xercesc::Attributes& attrs) {
    if (++depth > MAX_ELEMENT_DEPTH) {
        refuseDocument("Elemente sind tiefer als " + vuko::vukoutil::int2String(MAX_ELEMENT_DEPTH) +
                       " Ebenen verschachtelt");
    }
    ++elementCount;
    std::string uriText = latin9(uri);
    std::string localName = latin9(localname);
    std::string qName = latin9(qname);
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->debug("StartElement: " + qName);
    }
    enterXpathElement(localName);
    closed = false;
    newElement = true;

    std::vector<XMLAttribute> attributes;
    attributes.reserve(attrs.getLength());
    for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
        attributes.push_back(XMLAttribute(latin9(attrs.getURI(i)), latin9(attrs.getLocalName(i)),
                                          latin9(attrs.getQName(i)), latin9(attrs.getValue(i))));
    }
    setElementData(VukoParserElementData(uriText, localName, qName, attributes, elementCount));
}

void VukoContentHandler::refuseDocument(const std::string& reason) {
    if (locator != nullptr) {
        refuseDocument(reason, locator->getSystemId(), locator->getLineNumber(), locator->getColumnNumber());
    }
    refuseDocument(reason, nullptr, 0, 0);
}

void VukoContentHandler::refuseDocument(const std::string& reason, const XMLCh* systemId, XMLFileLoc line,
                                        XMLFileLoc column) {
    // Reported as a fatal error with its place, then thrown to end the parse.
    XMLCh* message = nullptr;
    transcodeToXMLCh(&message, reason);
    try {
        xercesc::SAXParseException exc(message, nullptr, systemId, line, column);
        delete[] message;
        message = nullptr;
        fatalError(exc);
        throw exc;
    } catch (...) {
        delete[] message;
        throw;
    }
}

void VukoContentHandler::startPrefixMapping(const XMLCh* const, const XMLCh* const) {}

void VukoContentHandler::endPrefixMapping(const XMLCh* const) {}

void VukoContentHandler::skippedEntity(const XMLCh* const) {}

unsigned VukoContentHandler::getElementCount() const { return elementCount; }

unsigned VukoContentHandler::getCharacterCount() const { return characterCount; }

bool VukoContentHandler::hadErrors() const { return errorsSeen; }

const std::string& VukoContentHandler::getErrorLog() const { return errorLog; }

void VukoContentHandler::addError(const std::string& errorText) { addError(1000, errorText); }

void VukoContentHandler::addError(int code, const std::string& errorText) {
    errorLog += "EC(" + vuko::vukoutil::int2String(code) + "): " + errorText + "\n";
}

void VukoContentHandler::addWarning(const std::string& warningText) { addWarning(1000, warningText); }

void VukoContentHandler::addWarning(int code, const std::string& warningText) {
    warningLog += "EC(" + vuko::vukoutil::int2String(code) + "): " + warningText + "\n";
}

void VukoContentHandler::leaveXpathElement() {
    currentPath = xpath.getXPath();
    xpath.pop();
}

void VukoContentHandler::enterXpathElement(const std::string& name) {
    xpath.push(name);
    currentPath = xpath.getXPath();
}

const std::string& VukoContentHandler::getCurrentXpath() const { return currentPath; }

unsigned VukoContentHandler::getIgnorableWhitespaceCount() const { return whitespaceCount; }

VukoParserElementData& VukoContentHandler::getLastElementData() { return currentElement; }

void VukoContentHandler::resetEventFlags() {
    newElement = false;
    closed = false;
    textInStep = false;
}

bool VukoContentHandler::hasNewElement() const { return newElement; }

bool VukoContentHandler::hasNewText() const { return state == 30 && !closed && textInStep; }

const std::string& VukoContentHandler::getLastTextData() const { return text; }

bool VukoContentHandler::elementWasClosed() const { return closed; }

const std::string& VukoContentHandler::getNameofClosedElement() const { return closedName; }

int VukoContentHandler::getState() const { return state; }

void VukoContentHandler::setNewElement() {
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceEnter("setNewElement()");
    }
    state = 20;
    closed = false;
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceLeave("setNewElement()");
    }
}

void VukoContentHandler::setElementData(const VukoParserElementData& data) {
    setNewElement();
    currentElement = data;
}

void VukoContentHandler::addText(const std::string& chunk) {
    if (state != 30) {
        text.clear();
    }
    text.append(chunk);
    setNewText();
}

void VukoContentHandler::addText(const char* chunk) { addText(std::string(chunk != nullptr ? chunk : "")); }

void VukoContentHandler::setNewText() {
    state = 30;
    closed = false;
}

void VukoContentHandler::setElementClosed(const std::string& name) {
    state = 50;
    closed = true;
    closedName = name;
}

void VukoContentHandler::setElementWasClosed(bool wasClosed) { closed = wasClosed; }

void VukoContentHandler::setHasNewElement(bool hasNew) { newElement = hasNew; }

void VukoContentHandler::reset() {
    characterCount = 0;
    elementCount = 0;
    whitespaceCount = 0;
    newElement = false;
    closed = false;
    textInStep = false;
    resetErrors();
    xpath = vuko::xml::util::VukoXPath();
    currentPath.clear();
}

std::string VukoContentHandler::describe(const xercesc::SAXParseException& exc) {
    return StrX(exc.getSystemId()).toString() + " in Zeile " +
           std::to_string(static_cast<unsigned long long>(exc.getLineNumber())) + " in Spalte " +
           std::to_string(static_cast<unsigned long long>(exc.getColumnNumber())) + ": '" +
           StrX(exc.getMessage()).toString() + "'";
}

void VukoContentHandler::warning(const xercesc::SAXParseException& exc) {
    std::string line = "Warnung: " + describe(exc);
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->debug("XML-Validierer: " + line);
    }
    addWarning(line);
    incrementWarnings();
    addError(line);
    incrementErrors();
}

void VukoContentHandler::error(const xercesc::SAXParseException& exc) { reportError("Fehler: " + describe(exc)); }

void VukoContentHandler::fatalError(const xercesc::SAXParseException& exc) {
    reportError("Fataler Fehler: " + describe(exc));
    incrementFatalErrors();
}

// Errors and fatal errors alike: a protocol record, an error line, and the error count.
void VukoContentHandler::reportError(const std::string& line) {
    if (logger != nullptr) {
        logger->protocol("XML-Validierer", 99, line, 99);
        if (logger->isErrorEnabled()) {
            logger->error("XML-Validierer: " + line);
        }
    }
    addError(line);
    incrementErrors();
}

bool VukoContentHandler::hasErrors() const { return errorCount != 0; }

int VukoContentHandler::getErrors() const { return errorCount; }

int VukoContentHandler::getFatalErrors() const { return fatalErrorCount; }

int VukoContentHandler::getWarnings() const { return warningCount; }

void VukoContentHandler::resetErrors() {
    errorCount = 0;
    warningCount = 0;
    errorLog.clear();
    warningLog.clear();
}

void VukoContentHandler::incrementErrors() {
    ++errorCount;
    errorsSeen = true;
}

void VukoContentHandler::incrementFatalErrors() {
    ++fatalErrorCount;
    errorsSeen = true;
}

void VukoContentHandler::incrementWarnings() { ++warningCount; }
