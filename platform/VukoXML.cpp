#include "vukoxml/VukoXML.h"

#include <memory>

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMText.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

#include "platform/StrX.h"
#include "platform/XmlZeichen.h"
#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"
#include "vukoutil/VukoException.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/XmlUtils.h"

namespace {

// The send modes, built at load in this order.
const std::string VORGANG_SIG = "send-Sig";
const std::string VORGANG_AUTH = "send-Auth";
const std::string VORGANG_AUTH_PART = "send-Auth-Part";
const std::string VORGANG_AUTH_OFFLINE = "send-Auth-Offline";
const std::string VORGANG_AUTH_OFFLINE_PART = "send-Auth-Offline-Part";
const std::string VORGANG_NO_SIG = "send-NoSig";
const std::string VORGANG_NO_SIG_OFFLINE = "send-NoSig-Offline";
const std::string VORGANG_NO_SIG_OFFLINE_PART = "send-NoSig-Offline-Part";
const std::string VORGANG_QOX_EXPORT = "qox-export";
const std::string VORGANG_EXPORT = "export";
const std::string VORGANG_UNBEKANNT = "UNBEKANNT";

const std::string LOGGER_CATEGORY = "vuko.xml";

// Owns an XML-character string made by transcodeToXMLCh.
using XMLChHolder = std::unique_ptr<XMLCh[]>;

// The raw pointer goes into the holder at once, so the characters are freed on every way out of
// the caller. The holder is null if transcodeToXMLCh leaves the pointer untouched;
// addAttributeToElement() allows for that.
XMLChHolder toXMLCh(const std::string& utf8) {
    XMLCh* characters = nullptr;
    transcodeToXMLCh(&characters, utf8);
    return XMLChHolder(characters);
}

// A name is accepted when it is not empty and does not start with a digit; Xerces checks
// the remaining rules of XML names when it creates the node.
bool isAcceptedName(const std::string& name) { return !name.empty() && name.find_first_not_of("0123456789") == 0; }

// Elements whose values are secrets: debug traces write their length, never the value.
bool isSecretElement(const std::string& name) {
    // The match is exact and case-sensitive. An element with a new secret has to be added here, or
    // valueForTrace() returns its value in full.
    return name == "TransportSchluessel" || name == "SchluesselRueckuebermittlung";
}

std::string valueForTrace(const std::string& name, const std::string& value) {
    if (isSecretElement(name)) {
        return "L\344nge: " + vuko::vukoutil::long2String(static_cast<long>(value.size()));  // Länge
    }
    return value;
}

// Input and output encodings whose conversion from or to UTF-8 leaves every byte from 1
// to 127 as it is (ASCII is a subset of both sides).
bool isAsciiCompatible(const std::string& encoding) { return encoding == "ISO-8859-15"; }

// True when every byte is in 1..127: the text is the same in UTF-8 and ISO-8859-15.
bool isPlainAscii(const std::string& text) {
    // The loop variable has to be unsigned: where char is signed, a byte such as 0xE4 would be
    // negative and pass the test against 0x7F. An empty text counts as plain ASCII.
    for (unsigned char c : text) {
        if (c == 0 || c > 0x7F) {
            return false;
        }
    }
    return true;
}

// The value in UTF-8 for the DOM. The caller's bytes are checked first, in the input
// encoding: a character that the writers refuse, or bytes the encoding does not hold, are
// refused naming where they stand; the message text is made only then.
template <class Ort>
std::string internGeprueft(const VukoXML& builder, const std::string& value, const Ort& ort) {
    try {
        vuko::vukoxml::pruefeEingabe(builder.getInputEncoding(), value, std::string());
    } catch (const vuko::vukoxml::UngueltigesXmlZeichen& e) {
        throw e.an(ort());
    }
    return builder.toInternal(value);
}

// A name is checked as a value is.
void pruefeName(const VukoXML& builder, const std::string& name, const char* art) {
    vuko::vukoxml::pruefeEingabe(builder.getInputEncoding(), name, std::string(art) + " " + name);
}

}  // namespace

// --- Construction -----------------------------------------------------------------------

VukoXML::VukoXML(const std::string& rootName) : VukoXML(defaultNamespace(), rootName) {}

// Both encodings start as ISO-8859-15 and can be changed afterwards with the setters; namespace
// and root name come from the caller.
VukoXML::VukoXML(const std::string& nameSpace, const std::string& rootName)
    : logger(nullptr),
      inputEncoding(DEFAULT_INPUT_STRING_ENCODING()),
      outputEncoding(DEFAULT_TARGET_STRING_ENCODING()),
      xmlNamespace(nameSpace),
      rootElementName(rootName),
      client() {
    logger = vuko::logger::Logger::getInstance(LOGGER_CATEGORY);
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceConstruct("VukoXML");
    }
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceConstructed("VukoXML");
    }
}

// Takes over the settings and the logger, but gets a client of its own instead of a copy of the
// other object's.
VukoXML::VukoXML(const VukoXML& other)
    : logger(other.getLogger()),
      inputEncoding(other.getInputEncoding()),
      outputEncoding(other.getOutputEncoding()),
      xmlNamespace(other.xmlNamespace),
      rootElementName(other.rootElementName),
      client() {
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceConstruct("VukoXML");
    }
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceConstructed("VukoXML");
    }
}

VukoXML::~VukoXML() {
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->traceDestruct("VukoXML");
    }
    logger = nullptr;
}

// --- Settings -------------------------------------------------------------------------

const std::string& VukoXML::getInputEncoding() const { return inputEncoding; }

// Stored without a check, so an unknown name can show up only when a conversion uses it. Nodes
// already built are not affected, as they hold Xerces characters.
void VukoXML::setInputEncoding(const std::string& encoding) { inputEncoding = encoding; }

// Read by toExternal() and by toXmlString() at the time of the call.
void VukoXML::setOutputEncoding(const std::string& encoding) { outputEncoding = encoding; }

const std::string& VukoXML::getOutputEncoding() const { return outputEncoding; }

const std::string& VukoXML::getXmlnamespace() const { return xmlNamespace; }

const std::string& VukoXML::getRootElementName() const { return rootElementName; }

std::uint32_t VukoXML::getClientID() const { return client.getClientId(); }

// Can be null, because the constructor keeps whatever getInstance() returns; test it before use.
vuko::logger::Logger* VukoXML::getLogger() const { return logger; }

// --- Constants ------------------------------------------------------------------------

const std::string& VukoXML::SIG() { return VORGANG_SIG; }
const std::string& VukoXML::AUTH() { return VORGANG_AUTH; }
const std::string& VukoXML::AUTH_PART() { return VORGANG_AUTH_PART; }
const std::string& VukoXML::AUTH_OFFLINE() { return VORGANG_AUTH_OFFLINE; }
const std::string& VukoXML::AUTH_OFFLINE_PART() { return VORGANG_AUTH_OFFLINE_PART; }
const std::string& VukoXML::NO_SIG() { return VORGANG_NO_SIG; }
const std::string& VukoXML::QOX_EXPORT() { return VORGANG_QOX_EXPORT; }
const std::string& VukoXML::EXPORT() { return VORGANG_EXPORT; }

// Built at the first call, so a caller that runs during another source file's static
// initialisation still gets a finished string. The send-mode strings above, built at load, cannot
// promise that.
const std::string& VukoXML::DEFAULT_INTERNAL_STRING_ENCODING() {
    static const std::string value = "UTF-8";
    return value;
}

const std::string& VukoXML::DEFAULT_INPUT_STRING_ENCODING() {
    static const std::string value = "ISO-8859-15";
    return value;
}

const std::string& VukoXML::DEFAULT_TARGET_STRING_ENCODING() {
    static const std::string value = "ISO-8859-15";
    return value;
}

const std::string& VukoXML::defaultNamespace() {
    static const std::string value = "urn:morvex:filing";
    return value;
}

const std::string& VukoXML::DEFAULT_ROOT_ELEMENT_NAME() {
    static const std::string value = "Morvex";
    return value;
}

// --- Platform state -------------------------------------------------------------------

std::uint32_t VukoXML::getNumberOfClients() {
    // Static, so there is no object whose logger could be used; it is looked up for each call.
    vuko::logger::Logger* log = vuko::logger::Logger::getInstance(LOGGER_CATEGORY);
    const std::uint32_t count = vuko::vukoxml::xerces::XercesClient::getActiveClientCount();
    if (log != nullptr && log->isDebugEnabled()) {
        log->debug("getNumberOfClients() = " + vuko::vukoutil::int2String(static_cast<int>(count)));
    }
    return count;
}

bool VukoXML::isInitialized() { return vuko::vukoxml::xerces::XercesClient::isInitalisiert(); }

// A plain negation: a platform not yet started and one already shut down look the same to the
// caller.
bool VukoXML::isTerminated() { return !isInitialized(); }

// --- Send modes -----------------------------------------------------------------------

std::string VukoXML::checkXmlVorgang(const std::string& vorgang) {
    if (vorgang == AUTH()) {
        return AUTH();
    }
    if (vorgang == NO_SIG()) {
        return NO_SIG();
    }
    if (vorgang == EXPORT()) {
        return NO_SIG();
    }
    if (vorgang == QOX_EXPORT()) {
        return QOX_EXPORT();
    }
    if (vorgang == AUTH_PART()) {
        return AUTH_PART();
    }
    const std::string text = vorgang == SIG() ? "VukoXML: Ung\374ltiger Vorgang: '" + vorgang + "'"  // Ungültiger
                                              : "VukoXML: Unbekannter Vorgang: '" + vorgang + "'";
    if (logger != nullptr && logger->isErrorEnabled()) {
        logger->error(text);
    }
    throw ::VukoException(text, VUKO_XML_FEHLER);
}

// --- Text conversion ------------------------------------------------------------------

std::string VukoXML::toInternal(const std::string& text) const {
    // Strict: bytes that the input encoding does not hold are refused, never replaced. The
    // encoding name is compared as ICU compares names, so "utf-8" is "UTF-8".
    bool bekannt = true;
    std::string intern = vuko::vukoxml::eingabeAlsUtf8(inputEncoding, text, "Text", bekannt);
    if (bekannt) {
        return intern;
    }
    // An encoding that ICU cannot open: the code-page conversion reports its own failure.
    return XmlUtils::convertStringEncoding(DEFAULT_INTERNAL_STRING_ENCODING(), inputEncoding, TRANSLIT_SUBSTITUTE,
                                           text);
}

std::string VukoXML::toExternal(const std::string& text) const {
    if (outputEncoding == DEFAULT_INTERNAL_STRING_ENCODING()) {
        return text;
    }
    // The same shortcut as in toInternal(), here judged by the output encoding: ASCII text needs
    // no converter.
    if (isAsciiCompatible(outputEncoding) && isPlainAscii(text)) {
        return text;
    }
    return XmlUtils::convertStringEncoding(outputEncoding, DEFAULT_INTERNAL_STRING_ENCODING(), TRANSLIT_SUBSTITUTE,
                                           text);
}

// --- Documents ------------------------------------------------------------------------

xercesc::DOMImplementation* VukoXML::getXmlImplementation() {
    // Asks the registry for an implementation with load and save support, which the serialisation
    // needs for its serialiser and output objects. The implementation belongs to Xerces and must
    // not be deleted.
    static const XMLCh LS[] = {u'L', u'S', 0};
    return xercesc::DOMImplementationRegistry::getDOMImplementation(LS);
}

xercesc::DOMDocument* VukoXML::createDocument() const { return createDocument(rootElementName, xmlNamespace); }

xercesc::DOMDocument* VukoXML::createDocument(const std::string& rootName) const {
    return createDocument(rootName, xmlNamespace);
}

// The other overloads end here. Both strings are taken as UTF-8, whatever the input encoding is,
// and a DOMException for a bad name reaches the caller unchanged. The caller owns the document and
// has to release it.
xercesc::DOMDocument* VukoXML::createDocument(const std::string& rootName, const std::string& nameSpace) const {
    xercesc::DOMImplementation* implementation = getXmlImplementation();
    XMLChHolder nameSpaceX = toXMLCh(nameSpace);
    XMLChHolder rootNameX = toXMLCh(rootName);
    return implementation->createDocument(nameSpaceX.get(), rootNameX.get(), nullptr,
                                          xercesc::XMLPlatformUtils::fgMemoryManager);
}

// --- Elements and attributes ----------------------------------------------------------

xercesc::DOMElement* VukoXML::createElement(const std::string& name, xercesc::DOMDocument* doc) const {
    vuko::logger::Logger* log = vuko::logger::Logger::getInstance(LOGGER_CATEGORY);
    if (!isAcceptedName(name)) {
        throw ::VukoException("createElement(name): Ung\374ltiger Elementname: " + name,
                              VUKO_XML_FEHLER);  // Ungültiger
    }
    pruefeName(*this, name, "Elementname");
    std::string text;
    try {
        XMLChHolder nameX = toXMLCh(toInternal(name));
        XMLChHolder nameSpaceX = toXMLCh(xmlNamespace);
        return doc->createElementNS(nameSpaceX.get(), nameX.get());
    } catch (const xercesc::DOMException& e) {
        text = "CreateElement(name):DOMException: " + StrX(e.getMessage()).toString();
    } catch (const xercesc::XMLException& e) {
        text = "createElement(name):XMLException: " + StrX(e.getMessage()).toString();
    }
    if (log != nullptr && log->isErrorEnabled()) {
        log->error(text);
    }
    throw ::VukoException(text, VUKO_XML_FEHLER);
}

// The shared pointer keeps the document alive only during the call. The returned element is valid
// only as long as someone else still holds the document.
xercesc::DOMElement* VukoXML::createElement(const std::string& name,
                                            boost::shared_ptr<xercesc::DOMDocument> doc) const {
    return createElement(name, doc.get());
}

xercesc::DOMElement* VukoXML::createElement(const std::string& name, const std::string& value,
                                            xercesc::DOMDocument* doc) const {
    vuko::logger::Logger* log = vuko::logger::Logger::getInstance(LOGGER_CATEGORY);
    if (!isAcceptedName(name)) {
        throw ::VukoException("Ung\374ltiger Elementname: " + name + "! Wert: \"" + value + "\"",
                              VUKO_XML_FEHLER);  // Ungültiger
    }
    std::string text;
    try {
        xercesc::DOMElement* element = createElement(name, doc);
        if (value.empty()) {
            return element;
        }
        if (log != nullptr && log->isDebugEnabled() && value.size() >= 10) {
            log->debug("createElement from " + getInputEncoding() + " to " + DEFAULT_INTERNAL_STRING_ENCODING());
            if (log->isDebugEnabled()) {
                log->debug("Originalstring: " + valueForTrace(name, value));
            }
        }
        const std::string intern = internGeprueft(*this, value, [&name] { return "Element " + name; });
        XMLChHolder valueX = toXMLCh(intern);
        if (log != nullptr && log->isDebugEnabled()) {
            log->debug("createElement(" + name + "): String: '" + valueForTrace(name, StrX(valueX.get()).toString()) +
                       "'");
        }
        element->appendChild(doc->createTextNode(valueX.get()));
        return element;
    } catch (const xercesc::XMLException& e) {
        text = "createElement: XMLException: " + StrX(e.getMessage()).toString();
    } catch (...) {
        if (log != nullptr && log->isErrorEnabled()) {
            log->error("createElement unknown Exception");
        }
        throw;
    }
    if (log != nullptr && log->isErrorEnabled()) {
        log->error(text);
    }
    throw ::VukoException(text, VUKO_XML_FEHLER);
}

xercesc::DOMElement* VukoXML::createElement(const std::string& name, const std::string& value,
                                            boost::shared_ptr<xercesc::DOMDocument> doc) const {
    return createElement(name, value, doc.get());
}

void VukoXML::addAttributeToElement(const std::string& name, const std::string& value, xercesc::DOMElement* element,
                                    xercesc::DOMDocument* doc) const {
    if (!isAcceptedName(name)) {
        throw ::VukoException("Ung\374ltiger Attributname: " + name, VUKO_XML_FEHLER);  // Ungültiger
    }
    pruefeName(*this, name, "Attributname");
    const std::string intern = internGeprueft(*this, value, [&name, element] {
        return "Attribut " + name + " von Element " + StrX(element->getTagName()).toString();
    });
    static const XMLCh EMPTY[] = {0};
    xercesc::DOMAttr* attribute = nullptr;
    try {
        XMLChHolder nameX = toXMLCh(toInternal(name));
        attribute = doc->createAttribute(nameX.get());
        XMLChHolder valueX = toXMLCh(intern);
        attribute->setValue(valueX ? valueX.get() : EMPTY);
    } catch (const xercesc::DOMException& e) {
        if (attribute != nullptr) {
            attribute->release();
        }
        throw ::VukoException("addAttributeToElement: DOMException: " + StrX(e.getMessage()).toString(),
                              VUKO_XML_FEHLER);
    }
    element->setAttributeNode(attribute);
}

void VukoXML::addAttributeToElement(const std::string& name, const std::string& value, xercesc::DOMElement* element,
                                    boost::shared_ptr<xercesc::DOMDocument> doc) const {
    addAttributeToElement(name, value, element, doc.get());
}
