#include "parsing/VukoContentHandler.h"

#include <cstdio>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <xercesc/framework/XMLErrorCodes.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLMsgLoader.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "parsing/Latin9.h"
#include "platform/StrX.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXML.h"
#include "vukoxml/VukoXMLParser.h"

using vuko::vukoxml::parser::Latin9;
using vuko::vukoxml::parser::NameTable;

namespace {

const char* const LOGGER_CATEGORY = "vuko.xml.contenthandler";
// What an absent or empty name converts to (the utility library's empty string).
const std::string& KEIN_NAME = vuko::vukoutil::LEERER_STRING;
// Names kept from one document to the next up to this many: a parser that reads document
// after document of ever new names starts its table afresh at the next document.
const std::size_t KEPT_NAMES = std::size_t(1) << 14;

// The platform's own text of one of its errors, as its scanners report it.
std::string platformMessage(xercesc::XMLErrs::Codes code) {
    std::unique_ptr<xercesc::XMLMsgLoader> loader(
        xercesc::XMLPlatformUtils::loadMsgSet(xercesc::XMLUni::fgXMLErrDomain));
    XMLCh text[512] = {0};
    if (!loader || !loader->loadMsg(code, text, 511)) return "namespace error " + std::to_string(code);
    return StrX(text).toString();
}

}  // namespace

VukoContentHandler::VukoContentHandler()
    : startTagLimits(VukoXMLParser::MAX_ATTRIBUTES_PER_ELEMENT, VukoXMLParser::MAX_ATTRIBUTE_VALUE_BYTES,
                     [this](const std::string& reason) { refuseDocument(reason); }),
      logger(nullptr),
      currentElement(),
      state(StepState::Initial),
      closed(false),
      newElement(false),
      textBytes(0),
      maxTextBytes(static_cast<std::size_t>(-1)),
      leavePending(false),
      characterCount(0),
      elementCount(0),
      whitespaceCount(0),
      errorCount(0),
      fatalErrorCount(0),
      warningCount(0),
      errorsSeen(false),
      textInStep(false),
      depth(0),
      openNames(),
      locator(nullptr),
      latin9(new Latin9()),
      names(),
      tagNames(),
      documentOfName(),
      documentNumber(0),
      distinctNames(0),
      lastNamespace(NameTable::NONE),
      lastElementName(&KEIN_NAME),
      keysBefore(0) {
    logger = vuko::logger::Logger::getInstance(LOGGER_CATEGORY);
}

VukoContentHandler::~VukoContentHandler() {
    logger = nullptr;
    locator = nullptr;
}

const std::string& VukoContentHandler::name(const XMLCh* raw, const char* what, const XMLCh* element) {
    return textOf(nameId(raw, what, element));
}

const std::string& VukoContentHandler::elementNamespace(const XMLCh* raw, const XMLCh* element) {
    if (lastNamespace != NameTable::NONE && raw != nullptr) {
        // Compared unit by unit: a unit of raw is read only after the one before matched a
        // unit of the name, which is never its end.
        const std::u16string& known = names.name(lastNamespace);
        std::size_t n = 0;
        while (n < known.size() && raw[n] == known[n]) ++n;
        if (n == known.size() && raw[n] == 0) return names.text(lastNamespace);
    }
    lastNamespace = nameId(raw, "Namensraum", element);
    return lastNamespace == NameTable::NONE ? KEIN_NAME : names.text(lastNamespace);
}

NameTable::Id VukoContentHandler::nameId(const XMLCh* raw, const char* what, const XMLCh* element) {
    if (raw == nullptr || raw[0] == 0) {
        return NameTable::NONE;
    }
    const std::u16string_view key(raw, xercesc::XMLString::stringLen(raw));
    NameTable::Id id = names.find(key);
    if (id == NameTable::NONE) {
        std::string latin9Name;
        unsigned refused = 0;
        if (!latin9->convert(raw, key.size(), latin9Name, refused)) {
            std::string where = std::string("im ") + what;
            if (element != nullptr) {
                unsigned ignored = 0;
                std::string elementName;
                if (latin9->convert(element, xercesc::XMLString::stringLen(element), elementName, ignored)) {
                    where += " des Elements '" + elementName + "'";
                }
            }
            refuseCharacter(refused, where);
        }
        id = names.add(key, std::move(latin9Name));
    }
    return id;
}

void VukoContentHandler::characters(const XMLCh* const chars, const XMLSize_t length) {
    leavePendingElement();
    characterCount += static_cast<unsigned>(length);
    // The first characters of a step start a new text (a step's text is handed out once) and
    // are converted where the text is kept; later ones are converted aside and appended.
    const bool first = !textInStep;
    std::string& chunk = first ? text : converted;
    if (first) pieces.clear();
    unsigned refused = 0;
    if (!latin9->convert(chars, length, chunk, refused)) {
        refuseCharacter(refused, "im Text von '" + xpath.getXPath() + "'");
    }
    // A run too long is refused before it is kept: the handler never holds what it would cost.
    textBytes = (textInStep && state == StepState::Text ? textBytes : 0) + chunk.size();
    if (textBytes > maxTextBytes) {
        fatalHere("Der Text von '" + xpath.getXPath() + "' ist laenger als " + std::to_string(maxTextBytes) + " Bytes");
    }
    if (!first) {
        if (state != StepState::Text) {
            text.clear();
            pieces.clear();
        }
        appendLong(converted);
    }
    setNewText();
    textInStep = true;
    closed = false;
    newElement = false;
}

void VukoContentHandler::setMaxTextBytes(std::size_t bytes) { maxTextBytes = bytes; }

std::size_t VukoContentHandler::getMaxTextBytes() const { return maxTextBytes; }

void VukoContentHandler::endDocument() {}

void VukoContentHandler::endElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const) {
    const std::string& localName = openNames.empty() ? name(localname, "Elementnamen", nullptr) : *openNames.back();
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->debug("endElement: " + localName);
    }
    if (depth > 0) {
        --depth;
    }
    setElementClosed(localName);
    if (!openNames.empty()) {
        openNames.pop_back();
    }
    leaveXpathElement();
}

void VukoContentHandler::ignorableWhitespace(const XMLCh* const, const XMLSize_t length) {
    leavePendingElement();
    whitespaceCount += static_cast<unsigned>(length);
    state = StepState::IgnorableWhitespace;
    closed = false;
    newElement = false;
}

void VukoContentHandler::processingInstruction(const XMLCh* const, const XMLCh* const) {}

void VukoContentHandler::setDocumentLocator(const xercesc::Locator* const documentLocator) {
    // Kept only to place the nesting-limit error.
    locator = documentLocator;
}

void VukoContentHandler::startDocument() {
    startTagLimits.reset();
    depth = 0;
    openNames.clear();
    lastElementName = &KEIN_NAME;
    lastNamespace = NameTable::NONE;
    if (names.size() > KEPT_NAMES) {
        // The record's keys of names in the table stay unique: the next table's start after them.
        keysBefore += names.size();
        names.clear();
        documentOfName.clear();
    }
    ++documentNumber;
    distinctNames = 0;
}

void VukoContentHandler::startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                                      const xercesc::Attributes& attrs) {
    if (++depth > MAX_ELEMENT_DEPTH) {
        refuseDocument("Elemente sind tiefer als " + vuko::vukoutil::int2String(MAX_ELEMENT_DEPTH) +
                       " Ebenen verschachtelt");
    }
    checkStartTag(qname, attrs);
    ++elementCount;
    const std::string& uriText = elementNamespace(uri, qname);
    // The parser hands out the local name as the qualified name when there is no prefix.
    const NameTable::Id qnameId = tagName(0, "Elementnamen", nullptr);
    const NameTable::Id localId = qname == localname ? qnameId : nameId(localname, "Elementnamen", nullptr);
    const std::string& localName = textOf(localId);
    const std::string& qualifiedName = textOf(qnameId);
    const XMLSize_t count = attrs.getLength();
    // The record of the last start tag is refilled: its strings keep their storage, and names it
    // holds already are not copied again (2.9 % of the instructions of reading 10,000 income-tax
    // fields, 0.7 % for 1,000 advance returns).
    currentElement.refill(keyOf(lastNamespace), uriText, keyOf(qnameId), localName, qualifiedName,
                          static_cast<long>(elementCount), count);
    lastElementName = &localName;
    openNames.push_back(&localName);
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->debug("StartElement: " + qualifiedName);
    }
    leavePendingElement();
    xpath.push(localName);
    closed = false;
    newElement = true;

    for (XMLSize_t i = 0; i < count; ++i) {
        const TagName& attribute = tagNames[i + 1];
        const std::string* attributeQname = &KEIN_NAME;
        // An attribute without a prefix is in no namespace (a default namespace is the
        // elements' only), and the parser hands out its local name as its qualified name.
        if (attribute.qname == attribute.local) {
            const NameTable::Id id = tagName(i + 1, "Attributnamen", qname);
            attributeQname = &textOf(id);
            currentElement.setAttributeNames(i, keyOf(id), KEIN_NAME, *attributeQname, *attributeQname);
        } else {
            const std::string& attributeUri = name(attrs.getURI(i), "Namensraum eines Attributs", qname);
            const std::string& attributeName = name(attribute.local, "Attributnamen", qname);
            attributeQname = &textOf(tagName(i + 1, "Attributnamen", qname));
            currentElement.setAttributeNames(i, VukoParserElementData::NO_KEY, attributeUri, attributeName,
                                             *attributeQname);
        }
        unsigned refused = 0;
        if (!latin9->convert(attribute.value, attribute.valueLength, currentElement.attributeValue(i), refused)) {
            refuseCharacter(refused, "im Attribut '" + *attributeQname + "' des Elements '" + qualifiedName + "'");
        }
    }
    setNewElement();
}

void VukoContentHandler::checkStartTag(const XMLCh* qname, const xercesc::Attributes& attrs) {
    const XMLSize_t count = attrs.getLength();
    startTagLimits.checkCount(count);
    tagNames.resize(count + 1);
    for (XMLSize_t i = 0; i <= count; ++i) {
        TagName& tag = tagNames[i];
        const XMLCh* raw = i == 0 ? qname : attrs.getQName(i - 1);
        tag.qname = raw;
        NameTable::Id id = NameTable::NONE;
        if (raw != nullptr && raw[0] != 0) {
            id = names.find(std::u16string_view(raw, xercesc::XMLString::stringLen(raw)));
            // Among the names the table does not hold yet, an attribute's may be the element's
            // (the parser refuses an attribute named twice before it hands out the tag).
            const bool first =
                id != NameTable::NONE
                    ? id >= documentOfName.size() || documentOfName[id] != documentNumber
                    : i == 0 || tagNames[0].id != NameTable::NONE || !xercesc::XMLString::equals(raw, qname);
            if (first) {
                startTagLimits.checkFirstUse(raw, ++distinctNames);
                if (id != NameTable::NONE) markUsed(id);
            }
        }
        tag.id = id;
        if (i > 0) {
            tag.local = attrs.getLocalName(i - 1);
            tag.value = attrs.getValue(i - 1);
            // Measured once: the conversion takes the length from here.
            tag.valueLength = tag.value != nullptr ? xercesc::XMLString::stringLen(tag.value) : 0;
            startTagLimits.checkValueLength(tag.valueLength);
        }
    }
}

NameTable::Id VukoContentHandler::tagName(std::size_t i, const char* what, const XMLCh* element) {
    NameTable::Id id = tagNames[i].id;
    if (id == NameTable::NONE) {
        id = nameId(tagNames[i].qname, what, element);
        if (id == NameTable::NONE) return id;
        markUsed(id);
        tagNames[i].id = id;
    }
    return id;
}

const std::string& VukoContentHandler::textOf(NameTable::Id id) const {
    return id == NameTable::NONE ? KEIN_NAME : names.text(id);
}

std::size_t VukoContentHandler::keyOf(NameTable::Id id) const {
    // The empty name has a key of its own; the others are numbered past every table cleared before.
    return id == NameTable::NONE ? VukoParserElementData::NO_KEY - 1 : keysBefore + id;
}

void VukoContentHandler::markUsed(NameTable::Id id) {
    if (id >= documentOfName.size()) documentOfName.resize(names.size(), 0);
    documentOfName[id] = documentNumber;
}

void VukoContentHandler::refuseCharacter(unsigned codePoint, const std::string& where) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", codePoint);
    fatalHere("Das Zeichen " + std::string(code) + " " + where + " ist in " +
              VukoXML::DEFAULT_TARGET_STRING_ENCODING() + " nicht darstellbar");
}

void VukoContentHandler::fatalHere(const std::string& messageText) {
    if (locator != nullptr) {
        refuseDocument(messageText, locator->getSystemId(), locator->getLineNumber(), locator->getColumnNumber());
    }
    refuseDocument(messageText, nullptr, 0, 0);
}

void VukoContentHandler::refuseDocument(const std::string& reason) { fatalHere(reason); }

void VukoContentHandler::refuseDocument(const std::string& reason, const XMLCh* systemId, XMLFileLoc line,
                                        XMLFileLoc column) {
    // Reported as a fatal error with its place, then thrown to end the parse.
    const std::u16string message = latin9->widen(reason);
    xercesc::SAXParseException exc(message.c_str(), nullptr, systemId, line, column);
    fatalError(exc);
    throw exc;
}

void VukoContentHandler::startPrefixMapping(const XMLCh* const prefix, const XMLCh* const uri) {
    // The well-formedness scanner lets a prefix be bound to the namespace of namespace
    // declarations or of the xml prefix; the full scanner refuses that, and so does the handler.
    if (prefix != nullptr && *prefix != 0 && uri != nullptr) {
        if (xercesc::XMLString::equals(uri, xercesc::XMLUni::fgXMLNSURIName)) {
            refuseDocument(platformMessage(xercesc::XMLErrs::NoUseOfxmlnsURI));
        }
        if (xercesc::XMLString::equals(uri, xercesc::XMLUni::fgXMLURIName) &&
            !xercesc::XMLString::equals(prefix, xercesc::XMLUni::fgXMLString)) {
            refuseDocument(platformMessage(xercesc::XMLErrs::XMLURINotMatchXMLPrefix));
        }
    }
    // A declared name counts with the names of the start tags.
    if (startTagLimits.checkDeclaration(prefix, uri, distinctNames + 1)) ++distinctNames;
}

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

// The closed element's path stays the current one until the next text or element: its step
// is taken off then, so that no copy of the path is made per element.
void VukoContentHandler::leaveXpathElement() {
    leavePendingElement();
    leavePending = true;
}

void VukoContentHandler::enterXpathElement(const std::string& name) {
    leavePendingElement();
    xpath.push(name);
}

void VukoContentHandler::leavePendingElement() {
    if (leavePending) {
        xpath.pop();
        leavePending = false;
    }
}

const std::string& VukoContentHandler::getCurrentXpath() const { return xpath.getXPath(); }

unsigned VukoContentHandler::getIgnorableWhitespaceCount() const { return whitespaceCount; }

const std::string& VukoContentHandler::getLastTextData() const {
    joinPieces();
    return text;
}

void VukoContentHandler::takeLastTextData(std::string& into) {
    joinPieces();
    into = std::move(text);
    text.clear();
}

int VukoContentHandler::getState() const { return static_cast<int>(state); }

void VukoContentHandler::setNewElement() {
    const bool spur = logger != nullptr && logger->isDebugEnabled();
    if (spur) {
        logger->traceEnter("setNewElement()");
    }
    state = StepState::ElementOpened;
    closed = false;
    if (spur) {
        logger->traceLeave("setNewElement()");
    }
}

void VukoContentHandler::setElementData(const VukoParserElementData& data) {
    setNewElement();
    currentElement = data;
    // The name as the name table holds it, so that it stays through later steps as a parsed one does.
    const std::u16string wide = latin9->widen(data.getName());
    lastElementName = &name(wide.c_str(), "Elementnamen", nullptr);
}

void VukoContentHandler::addText(const std::string& chunk) {
    if (state != StepState::Text) {
        text.clear();
        pieces.clear();
    }
    appendLong(chunk);
    setNewText();
}

// Up to this size a text grows in place; beyond it, chunks go into blocks of a size the
// allocator maps apart, so each is returned when the text is joined.
static const std::size_t IN_PLACE_TEXT = std::size_t(1) << 20;
static const std::size_t TEXT_BLOCK = std::size_t(33) << 20;

void VukoContentHandler::appendLong(const std::string& chunk) {
    if (pieces.empty() && text.size() + chunk.size() <= IN_PLACE_TEXT) {
        text.append(chunk);
        return;
    }
    if (pieces.empty() || pieces.back().size() + chunk.size() > pieces.back().capacity()) {
        pieces.emplace_back();
        pieces.back().reserve(chunk.size() > TEXT_BLOCK ? chunk.size() : TEXT_BLOCK);
    }
    pieces.back().append(chunk);
}

void VukoContentHandler::joinPieces() const {
    if (pieces.empty()) {
        return;
    }
    std::size_t total = text.size();
    for (const std::string& piece : pieces) total += piece.size();
    text.reserve(total);
    for (std::string& piece : pieces) {
        text.append(piece);
        std::string().swap(piece);
    }
    pieces.clear();
}

void VukoContentHandler::addText(const char* chunk) { addText(std::string(chunk != nullptr ? chunk : "")); }

void VukoContentHandler::setNewText() {
    state = StepState::Text;
    closed = false;
}

void VukoContentHandler::setElementClosed(const std::string& name) {
    state = StepState::ElementClosed;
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
    leavePending = false;
}

void VukoContentHandler::takeNamesOf(VukoContentHandler& previous) noexcept {
    names.swap(previous.names);
    documentOfName.swap(previous.documentOfName);
    documentNumber = previous.documentNumber;
    keysBefore = previous.keysBefore;
    // What the other handler held of its names now lives here.
    previous.openNames.clear();
    previous.lastElementName = &KEIN_NAME;
    previous.lastNamespace = NameTable::NONE;
}

void VukoContentHandler::nenneEingabe(const std::string& von, const std::string& zu) {
    eingabeVon = von;
    eingabeZu = zu;
}

std::string VukoContentHandler::describe(const xercesc::SAXParseException& exc) const {
    // A problem without a place (line and column 0) names none.
    const std::string where =
        exc.getLineNumber() == 0 && exc.getColumnNumber() == 0
            ? std::string()
            : " in Zeile " + std::to_string(static_cast<unsigned long long>(exc.getLineNumber())) + " in Spalte " +
                  std::to_string(static_cast<unsigned long long>(exc.getColumnNumber()));
    std::string systemId = StrX(exc.getSystemId()).toString();
    if (!eingabeZu.empty() && systemId == eingabeVon) {
        systemId = eingabeZu;
    }
    return systemId + where + ": '" + StrX(exc.getMessage()).toString() + "'";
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
