// Serialisation of DOM elements for VukoXML.
#include <memory>
#include <string>

#include <xercesc/dom/DOMCharacterData.hpp>
#include <xercesc/dom/DOMText.hpp>
#include <xercesc/dom/DOMConfiguration.hpp>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLSOutput.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/Transcoders/ICU/ICUTransService.hpp>
#include <xercesc/util/XMLChar.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "platform/StringFormatTarget.h"
#include "platform/VukoXMLSerialisation.h"
#include "platform/XmlOutputEncoder.h"
#include "vukoutil/Logger.h"
#include "vukoutil/VukoException.h"
#include "vukoxml/DomResourceHandles.h"
#include "vukoxml/VukoXML.h"

namespace {

const char* const LOGGER_CATEGORY = "vuko.xml";

// The serialised text when Xerces writes through an encoder of its own: UTF-16 in the
// machine's byte order, which the library then brings into the requested code page.
const char* const INTERMEDIATE_ENCODING = "UTF-16";

struct SerializerGuard {
    xercesc::DOMLSSerializer* serializer;
    ~SerializerGuard() { serializer->release(); }
};

struct OutputGuard {
    xercesc::DOMLSOutput* output;
    ~OutputGuard() { output->release(); }
};

[[noreturn]] void serialisationFailed(const std::string& text) {
    throw vuko::exception::VukoException(VUKO_XERCES_AUSNAHME, text);
}

// How Xerces would write this encoding: not at all, through its ICU transcoder, or with one
// of its own (which handle characters beyond U+FFFF correctly).
enum class XercesTranscoder { None, Icu, Own };

XercesTranscoder xercesTranscoderFor(const std::string& encoding) {
    if (encoding.empty()) {
        return XercesTranscoder::None;
    }
    xercesc::XMLTransService::Codes code = xercesc::XMLTransService::Ok;
    std::unique_ptr<xercesc::XMLTranscoder> transcoder(xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(
        encoding.c_str(), code, 16, xercesc::XMLPlatformUtils::fgMemoryManager));
    if (code != xercesc::XMLTransService::Ok || !transcoder) {
        return XercesTranscoder::None;
    }
    return dynamic_cast<xercesc::ICUTranscoder*>(transcoder.get()) != nullptr ? XercesTranscoder::Icu
                                                                              : XercesTranscoder::Own;
}

std::string hex(std::uint32_t codePoint) {
    static const char DIGITS[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), DIGITS[codePoint & 0xF]);
        codePoint >>= 4;
    } while (codePoint != 0);
    while (text.size() < 4) {
        text.insert(text.begin(), '0');
    }
    return "U+" + text;
}

// The characters of the text and CDATA nodes in the tree below node: most of what a
// large text will need, known before it is written. (Xerces finds a node's parent only
// through a dynamic cast; the walk goes down instead, as deep as the serialiser does.)
std::size_t characterDataLength(const xercesc::DOMNode* node) {
    std::size_t length = 0;
    for (const xercesc::DOMNode* child = node->getFirstChild(); child != nullptr; child = child->getNextSibling()) {
        const xercesc::DOMNode::NodeType type = child->getNodeType();
        if (type == xercesc::DOMNode::TEXT_NODE || type == xercesc::DOMNode::CDATA_SECTION_NODE) {
            length += static_cast<const xercesc::DOMCharacterData*>(child)->getLength();
        } else if (child->hasChildNodes()) {
            length += characterDataLength(child);
        }
    }
    return length;
}

// Takes a string back to its former length unless the text written to it is kept.
struct Rollback {
    std::string& text;
    std::size_t length;
    bool keep;
    ~Rollback() {
        if (!keep) {
            text.resize(length);
        }
    }
};

}  // namespace

namespace {

// Whether a CDATA section below node holds "]]>", which Xerces drops when it splits the
// section there.
bool holdsCdataEnd(const xercesc::DOMNode* node) {
    for (const xercesc::DOMNode* child = node->getFirstChild(); child != nullptr; child = child->getNextSibling()) {
        if (child->getNodeType() == xercesc::DOMNode::CDATA_SECTION_NODE) {
            if (xercesc::XMLString::patternMatch(child->getNodeValue(), u"]]>") >= 0) {
                return true;
            }
        } else if (child->hasChildNodes() && holdsCdataEnd(child)) {
            return true;
        }
    }
    return false;
}

// Cuts every CDATA section below node after the "]]" of each "]]>" it holds: the sections
// in a row then read back as the one text.
void splitCdataEnds(xercesc::DOMNode* node) {
    for (xercesc::DOMNode* child = node->getFirstChild(); child != nullptr; child = child->getNextSibling()) {
        if (child->getNodeType() == xercesc::DOMNode::CDATA_SECTION_NODE) {
            const int at = xercesc::XMLString::patternMatch(child->getNodeValue(), u"]]>");
            if (at >= 0) {
                // The rest becomes the next sibling, which the loop then looks at in turn.
                static_cast<xercesc::DOMText*>(child)->splitText(static_cast<XMLSize_t>(at) + 2);
            }
        } else if (child->hasChildNodes()) {
            splitCdataEnds(child);
        }
    }
}

// The first character below node that XML cannot carry in a CDATA section (a control
// character, U+FFFE, U+FFFF, a surrogate without its partner), or -1. Text and attribute
// values are checked by the serializer; a CDATA section it writes as it stands.
long forbiddenCdataCharacter(const xercesc::DOMNode* node) {
    for (const xercesc::DOMNode* child = node->getFirstChild(); child != nullptr; child = child->getNextSibling()) {
        if (child->getNodeType() == xercesc::DOMNode::CDATA_SECTION_NODE) {
            const XMLCh* text = child->getNodeValue();
            const XMLSize_t length = xercesc::XMLString::stringLen(text);
            for (XMLSize_t i = 0; i < length; ++i) {
                const XMLCh unit = text[i];
                if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
                    text[i + 1] <= 0xDFFF) {
                    ++i;
                } else if ((unit >= 0xD800 && unit <= 0xDFFF) || !xercesc::XMLChar1_0::isXMLChar(unit)) {
                    return static_cast<long>(unit);
                }
            }
        } else if (child->hasChildNodes()) {
            const long found = forbiddenCdataCharacter(child);
            if (found >= 0) {
                return found;
            }
        }
    }
    return -1;
}

// A copy of the element released when the holder goes.
struct ReleasedCopy {
    xercesc::DOMElement* element;
    ~ReleasedCopy() {
        if (element != nullptr) {
            element->release();
        }
    }
};

}  // namespace

// Xerces writes the element itself when the output is UTF-8 or another Unicode form it has
// a transcoder of its own for. For every other encoding ICU knows it writes UTF-16 instead
// and XmlOutputEncoder brings that into the encoding: Xerces' ICU output loses the first
// half of a character beyond U+FFFF and writes an unreadable reference to the second (and
// drops default-ignorable characters such as U+200B without a trace), and its own code-page
// tables write such a character in a CDATA section as two surrogate references. A
// declaration given in front is written in the same encoding (behind a byte-order mark
// where the encoding writes one). An encoding in which what is written does not read back
// (BOCU-1, whose declaration no reader finds, or a name Xerces writes but the library
// cannot read) is refused. Either way the text goes onto out as it is written.
void vuko::vukoxml::appendXMLFromDOMElement(xercesc::DOMElement* element, const std::string& encoding,
                                            bool xmlDeclaration, std::string& out) {
    appendXMLFromDOMElement(element, encoding, xmlDeclaration, std::string(), out);
}

void vuko::vukoxml::appendXMLFromDOMElement(xercesc::DOMElement* element, const std::string& encoding,
                                            bool xmlDeclaration, const std::string& declaration, std::string& out) {
    if (element == nullptr) {
        serialisationFailed("erzeugeXMLFromDOMElement: kein Element zum Serialisieren");
    }
    XmlOutputEncoder encoder(encoding);
    if (!encoding.empty() && !encoder.declarationReadable() &&
        (encoder.hasConverter() || xercesTranscoderFor(encoding) != XercesTranscoder::None)) {
        serialisationFailed("erzeugeXMLFromDOMElement: Im Encoding '" + encoding +
                            "' geschriebenes XML kann nicht wieder gelesen werden");
    }
    const bool asciiFront = declaration.empty() || encoder.asciiCompatible() || !encoder.hasConverter();
    const bool ownEncoder = encoder.hasConverter() && (!encoder.isUnicodeForm() || !asciiFront ||
                                                       xercesTranscoderFor(encoding) == XercesTranscoder::Icu);

    const long forbidden = forbiddenCdataCharacter(element);
    if (forbidden >= 0) {
        serialisationFailed("erzeugeXMLFromDOMElement: Das Zeichen " + hex(static_cast<std::uint32_t>(forbidden)) +
                            " ist in einem CDATA-Abschnitt nicht erlaubt");
    }

    ReleasedCopy copy{nullptr};
    if (holdsCdataEnd(element)) {
        copy.element = static_cast<xercesc::DOMElement*>(element->cloneNode(true));
        splitCdataEnds(copy.element);
        element = copy.element;
    }

    // Room for the texts and a little markup at once: a large text is then never moved
    // while it grows.
    const std::size_t textLength = characterDataLength(element);
    const std::size_t room =
        out.size() + declaration.size() + (textLength + textLength / 16 + 256) * encoder.minimumCharacterSize();
    if (room > out.capacity()) {
        out.reserve(room);
    }
    Rollback rollback{out, out.size(), false};

    xercesc::MemoryManager* memory = xercesc::XMLPlatformUtils::fgMemoryManager;
    boost::shared_ptr<XMLCh> encodingName =
        getXCharPointer(xercesc::XMLString::transcode(ownEncoder ? INTERMEDIATE_ENCODING : encoding.c_str(), memory));
    if (asciiFront) {
        out += declaration;
    }
    if (ownEncoder) {
        encoder.begin(out);
    }
    if (!asciiFront) {
        const std::u16string front(declaration.begin(), declaration.end());
        encoder.write(front.data(), front.size());
    }
    StringFormatTarget target = ownEncoder ? StringFormatTarget(encoder) : StringFormatTarget(out);
    xercesc::DOMImplementation* implementation = VukoXML::getXmlImplementation();
    SerializerGuard serializer{implementation->createLSSerializer(memory)};
    OutputGuard output{implementation->createLSOutput(memory)};
    output.output->setEncoding(encodingName.get());
    output.output->setByteStream(&target);
    xercesc::DOMConfiguration* config = serializer.serializer->getDomConfig();
    config->setParameter(xercesc::XMLUni::fgDOMWRTDiscardDefaultContent, true);
    config->setParameter(xercesc::XMLUni::fgDOMXMLDeclaration, xmlDeclaration);

    // A character Xerces refuses raises its DOMLSException here; an encoding it cannot
    // write, or a character it cannot put into a name, ends with false.
    if (!serializer.serializer->write(element, output.output)) {
        serialisationFailed("erzeugeXMLFromDOMElement: Serialisierung im Encoding '" + encoding + "' fehlgeschlagen");
    }
    target.finish();
    if (ownEncoder && !encoder.finish()) {
        serialisationFailed("erzeugeXMLFromDOMElement: Das Zeichen " + hex(encoder.refusedCharacter()) +
                            " ist im Encoding '" + encoding + "' an dieser Stelle nicht darstellbar");
    }
    rollback.keep = true;
}

std::string VukoXML::erzeugeXMLFromDOMElement(xercesc::DOMElement* element, const std::string& encoding,
                                              bool xmlDeclaration) {
    std::string text;
    vuko::vukoxml::appendXMLFromDOMElement(element, encoding, xmlDeclaration, text);
    return text;
}

bool VukoXML::erzeugeXMLFromDOMElement(xercesc::DOMElement* element, const std::string& encoding, std::string& out,
                                       bool xmlDeclaration) {
    try {
        out = erzeugeXMLFromDOMElement(element, encoding, xmlDeclaration);
        return true;
    } catch (const std::exception& e) {
        static vuko::logger::Logger* const log = vuko::logger::Logger::getInstance(LOGGER_CATEGORY);
        if (log != nullptr && log->isErrorEnabled()) {
            log->error(std::string("Ausnahme w\344hrend der XML Erzeugung aufgetreten: ") + e.what());  // während
        }
        out.clear();
        return false;
    }
}

std::string VukoXML::toXmlString() const {
    std::string result;
    try {
        boost::shared_ptr<xercesc::DOMDocument> document = getDOMDocumentSPtr(createDocument());
        xercesc::DOMElement* element = toDom(document.get());
        if (!erzeugeXMLFromDOMElement(element, getOutputEncoding(), result, false)) {
            // A failed serialisation is the caller's failure too, never an empty success.
            const std::string text = "toXmlString(namespace): Fehler bei der Serializierung des XMLs aufgetreten!";
            vuko::logger::Logger* log = getLogger();
            if (log != nullptr && log->isErrorEnabled()) {
                log->error(text);
            }
            throw vuko::exception::VukoException(VUKO_XERCES_AUSNAHME, text);
        }
    } catch (const xercesc::DOMException& e) {
        char* transcoded = xercesc::XMLString::transcode(e.getMessage());
        const std::string text = transcoded != nullptr ? transcoded : "";
        xercesc::XMLString::release(&transcoded);
        vuko::logger::Logger* log = getLogger();
        if (log != nullptr && log->isErrorEnabled()) {
            log->error("Xerces Ausnahme gefangen: " + text);
        }
        throw vuko::exception::VukoException(VUKO_XERCES_AUSNAHME, text);
    }
    return result;
}

std::string VukoXML::toXmlString(const std::string& nameSpace) {
    xmlNamespace = nameSpace;
    return toXmlString();
}
