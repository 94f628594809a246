#include "parsing/VukoContentHandler.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <emmintrin.h>
#include <unicode/ucnv.h>
#include <unicode/utf16.h>
#include <xercesc/util/XMLString.hpp>

#include "platform/GleicheBytes.h"
#include "platform/StrX.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXML.h"
#include "vukoxml/VukoXMLParser.h"

using vuko::vukoxml::parser::XMLAttribute;

namespace {

const char* const LOGGER_CATEGORY = "vuko.xml.contenthandler";
// What an absent or empty name converts to (the utility library's empty string).
const std::string& KEIN_NAME = vuko::vukoutil::LEERER_STRING;

}  // namespace

// A converted name in the cache below.
struct VukoContentHandler::NameSlot {
    std::u16string key;
    std::string value;
    bool used = false;
    // The name's place in the element path's names, valid while pathEpoch is the handler's
    // (an element name converted once is looked up there once).
    std::size_t pathName = 0;
    unsigned pathEpoch = 0;
};

// One ISO-8859-15 converter for the whole parse (opened with the handler, never per text),
// converting UTF-16 straight into the target bytes; and a small cache of converted names
// (two slots per hash, found again by the place the parser hands a name from), so that each
// distinct element or attribute name is converted once.
class VukoContentHandler::Latin9 {
public:
    using Slot = NameSlot;

    Latin9() : converter(nullptr) {
        UErrorCode status = U_ZERO_ERROR;
        converter = ucnv_open(VukoXML::DEFAULT_TARGET_STRING_ENCODING().c_str(), &status);
        if (U_SUCCESS(status) && converter != nullptr) {
            // Stop at a character the encoding lacks instead of writing a substitute byte.
            ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        }
        if (U_FAILURE(status) || converter == nullptr) {
            if (converter != nullptr) ucnv_close(converter);
            throw ::VukoException("VukoContentHandler: Konverter fuer " + VukoXML::DEFAULT_TARGET_STRING_ENCODING() +
                                      " nicht verfuegbar: " + u_errorName(status),
                                  VUKO_XML_FEHLER);
        }
    }
    ~Latin9() { ucnv_close(converter); }
    Latin9(const Latin9&) = delete;
    Latin9& operator=(const Latin9&) = delete;

    // Converts length units; false with the first character the encoding cannot hold.
    bool convert(const XMLCh* units, std::size_t length, std::string& out, unsigned& refused) {
        // One byte per UTF-16 unit at most: a pair of surrogates has no ISO-8859-15 form.
        out.resize(length);
        std::size_t i = 0;
        // Eight units at a time while all of them lie below the euro sign's place (0xA4),
        // where the byte is the unit itself.
        const __m128i hoechste = _mm_set1_epi16(0xA3);
        const __m128i null = _mm_setzero_si128();
        for (; i + 8 <= length; i += 8) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(x, hoechste), null)) != 0xFFFF) break;
            _mm_storel_epi64(reinterpret_cast<__m128i*>(&out[i]), _mm_packus_epi16(x, x));
        }
        while (i < length) {
            const int byte = direct(units[i]);
            if (byte < 0) break;
            out[i] = static_cast<char>(byte);
            ++i;
        }
        if (i == length) return true;
        // The converter finds the character that stopped the direct mapping and names it.
        ucnv_resetFromUnicode(converter);
        char* target = &out[0] + i;
        const UChar* source = reinterpret_cast<const UChar*>(units) + i;
        UErrorCode status = U_ZERO_ERROR;
        ucnv_fromUnicode(converter, &target, &out[0] + length, &source, reinterpret_cast<const UChar*>(units) + length,
                         nullptr, true, &status);
        if (U_SUCCESS(status)) {
            out.resize(static_cast<std::size_t>(target - &out[0]));
            return true;
        }
        UChar invalid[8];
        int8_t count = static_cast<int8_t>(sizeof invalid / sizeof invalid[0]);
        UErrorCode invalidStatus = U_ZERO_ERROR;
        ucnv_getInvalidUChars(converter, invalid, &count, &invalidStatus);
        refused = 0xFFFD;
        if (U_SUCCESS(invalidStatus) && count > 0) {
            refused = invalid[0];
            if (count > 1 && U16_IS_LEAD(invalid[0]) && U16_IS_TRAIL(invalid[1])) {
                refused = static_cast<unsigned>(U16_GET_SUPPLEMENTARY(invalid[0], invalid[1]));
            }
        }
        ucnv_resetFromUnicode(converter);
        return false;
    }

    // The ISO-8859-15 byte of a character, -1 when the encoding has none: Latin-1 but for
    // eight places, which hold the euro sign and seven letters instead.
    static int direct(XMLCh c) {
        if (c < 0xA4) return c;
        if (c <= 0xFF) {
            switch (c) {
                case 0xA4: case 0xA6: case 0xA8: case 0xB4: case 0xB8: case 0xBC: case 0xBD: case 0xBE:
                    return -1;
                default:
                    return c;
            }
        }
        switch (c) {
            case 0x20AC: return 0xA4;
            case 0x0160: return 0xA6;
            case 0x0161: return 0xA8;
            case 0x017D: return 0xB4;
            case 0x017E: return 0xB8;
            case 0x0152: return 0xBC;
            case 0x0153: return 0xBD;
            case 0x0178: return 0xBE;
            default: return -1;
        }
    }

    // ISO-8859-15 bytes as UTF-16, through the same converter.
    std::u16string widen(const std::string& bytes) {
        std::u16string out(bytes.size(), u'\0');
        UErrorCode status = U_ZERO_ERROR;
        ucnv_resetToUnicode(converter);
        const int32_t written =
            ucnv_toUChars(converter, reinterpret_cast<UChar*>(&out[0]), static_cast<int32_t>(out.size() + 1),
                          bytes.data(), static_cast<int32_t>(bytes.size()), &status);
        out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(written) : 0);
        return out;
    }

    // The converted name kept for the place the parser handed the name from, when that place
    // still holds the same name (compared unit by unit, which also finds its end); else null.
    // The parser hands out the same names from the same places again and again.
    Slot* recent(const XMLCh* name) {
        // A place has a few ways: the parser reuses the buffer of an attribute name for the
        // names of other elements' attributes, and two places may share a set.
        Recent* set = &recents[placeOf(name) * WAYS];
        if (set[0].text == name && set[0].slot->used && sameName(name, set[0].slot->key)) return set[0].slot;
        return laterWay(name, set);
    }

    // The slot a name belongs in, remembered for its place; length is set to the name's
    // length, and held to whether the slot holds the name already.
    Slot& slotFor(const XMLCh* name, std::size_t& length, bool& held) {
        Slot& slot = hashedSlot(name, length, held);
        Recent* set = &recents[placeOf(name) * WAYS];
        for (std::size_t way = WAYS - 1; way > 0; --way) set[way] = set[way - 1];
        set[0] = Recent{name, &slot};
        return slot;
    }

    // Whether the text is the key, compared four units a step: a unit is read only after the
    // one before it matched a unit of the key, which is never the end, so no unit beyond the
    // text's end is read.
    static bool sameName(const XMLCh* text, const std::u16string& key) {
        const char16_t* k = key.data();
        const std::size_t length = key.size();
        std::size_t n = 0;
        for (; n + 4 <= length; n += 4) {
            if (text[n] != k[n] || text[n + 1] != k[n + 1] || text[n + 2] != k[n + 2] || text[n + 3] != k[n + 3]) {
                return false;
            }
        }
        for (; n < length; ++n) {
            if (text[n] != k[n]) return false;
        }
        return text[length] == 0;
    }

    // The slot of a name in the hashed table, two to a hash: the one that holds it, else the
    // one to fill, the older of the two moved aside so that the last filled stays.
    Slot& hashedSlot(const XMLCh* name, std::size_t& length, bool& held) {
        std::uint32_t hash = 2166136261u;
        std::size_t n = 0;
        for (; name[n] != 0; ++n) hash = (hash ^ name[n]) * 16777619u;
        length = n;
        Slot* pair = &slots[(hash & (SLOTS - 1)) & ~std::size_t(1)];
        held = true;
        if (holds(pair[0], name, length)) return pair[0];
        if (holds(pair[1], name, length)) return pair[1];
        held = false;
        if (pair[0].used) std::swap(pair[0], pair[1]);
        return pair[0];
    }

    static bool holds(const Slot& slot, const XMLCh* text, std::size_t length) {
        return slot.used && slot.key.size() == length &&
               std::memcmp(slot.key.data(), text, length * sizeof(XMLCh)) == 0;
    }

private:
    // The address mixed through: the parser's name buffers lie wherever the heap put them,
    // and neighbouring low bits would share a place.
    static std::size_t placeOf(const XMLCh* text) {
        const std::uint64_t adresse = reinterpret_cast<std::uintptr_t>(text);
        return static_cast<std::size_t>((adresse * 0x9e3779b97f4a7c15ULL) >> (64 - RECENTS_BITS));
    }

    struct Recent {
        const XMLCh* text = nullptr;
        Slot* slot = nullptr;
    };

    // The ways after the first of a set; the one found goes first.
    static Slot* laterWay(const XMLCh* text, Recent* set) {
        for (std::size_t way = 1; way < WAYS; ++way) {
            const Recent known = set[way];
            if (known.text != text || !known.slot->used || !sameName(text, known.slot->key)) continue;
            for (; way > 0; --way) set[way] = set[way - 1];
            set[0] = known;
            return known.slot;
        }
        return nullptr;
    }

    static const std::size_t SLOTS = 512;
    static const unsigned RECENTS_BITS = 6;
    static const std::size_t WAYS = 4;
    static const std::size_t RECENTS = (std::size_t(1) << RECENTS_BITS) * WAYS;
    UConverter* converter;
    Slot slots[SLOTS];
    Recent recents[RECENTS];
};

VukoContentHandler::VukoContentHandler()
    : startTagLimits(VukoXMLParser::MAX_ATTRIBUTES_PER_ELEMENT, VukoXMLParser::MAX_ATTRIBUTE_VALUE_BYTES,
                     [this](const std::string& reason) { refuseDocument(reason); }),
      logger(nullptr),
      currentElement(),
      state(10),
      closed(false),
      newElement(false),
      textBytes(0),
      maxTextBytes(static_cast<std::size_t>(-1)),
      leavePending(false),
      pathEpoch(1),
      characterCount(0),
      elementCount(0),
      whitespaceCount(0),
      errorCount(0),
      fatalErrorCount(0),
      warningCount(0),
      errorsSeen(false),
      textInStep(false),
      depth(0),
      lastOpenedDepth(0),
      locator(nullptr),
      latin9(new Latin9()) {
    logger = vuko::logger::Logger::getInstance(LOGGER_CATEGORY);
}

VukoContentHandler::~VukoContentHandler() {
    logger = nullptr;
    locator = nullptr;
}

// Inline where the handler calls it: most names are found at their place.
inline const std::string& VukoContentHandler::name(const XMLCh* raw, const char* what, const XMLCh* element) {
    if (raw == nullptr || raw[0] == 0) {
        return KEIN_NAME;
    }
    return nameSlot(raw, what, element).value;
}

inline VukoContentHandler::NameSlot& VukoContentHandler::nameSlot(const XMLCh* raw, const char* what,
                                                                     const XMLCh* element) {
    if (NameSlot* known = latin9->recent(raw)) {
        return *known;
    }
    return convertName(raw, what, element);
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
    textBytes = (textInStep && state == 30 ? textBytes : 0) + chunk.size();
    if (textBytes > maxTextBytes) {
        fatalHere("Der Text von '" + xpath.getXPath() + "' ist laenger als " + std::to_string(maxTextBytes) +
                  " Bytes");
    }
    if (!first) {
        if (state != 30) {
            text.clear();
            pieces.clear();
        }
        appendLong(converted);
    }
    setNewText();
    textInStep = true;
    state = 30;
    closed = false;
    newElement = false;
}

void VukoContentHandler::setMaxTextBytes(std::size_t bytes) { maxTextBytes = bytes; }

std::size_t VukoContentHandler::getMaxTextBytes() const { return maxTextBytes; }

void VukoContentHandler::endDocument() {}

void VukoContentHandler::endElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const) {
    const std::string& localName = depth != 0 && depth == lastOpenedDepth ? currentElement.name
                                                                          : name(localname, "Elementnamen", nullptr);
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
    leavePendingElement();
    whitespaceCount += static_cast<unsigned>(length);
    state = 40;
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
    lastOpenedDepth = 0;
}

void VukoContentHandler::startElement(const XMLCh* const uri, const XMLCh* const localname,
                                      const XMLCh* const qname, const xercesc::Attributes& attrs) {
    if (++depth > MAX_ELEMENT_DEPTH) {
        refuseDocument("Elemente sind tiefer als " + vuko::vukoutil::int2String(MAX_ELEMENT_DEPTH) +
                       " Ebenen verschachtelt");
    }
    startTagLimits.check(qname, attrs);
    ++elementCount;
    // The record of the last start tag is filled in place: its strings keep their storage
    // from one element to the next.
    VukoParserElementData& element = currentElement;
    element.leer = false;
    takeName(element.uri, name(uri, "Namensraum", qname));
    NameSlot* elementName = localname != nullptr && localname[0] != 0 ? &nameSlot(localname, "Elementnamen", nullptr)
                                                                          : nullptr;
    takeName(element.name, elementName != nullptr ? elementName->value : KEIN_NAME);
    lastOpenedDepth = depth;
    // The parser hands out the local name as the qualified name when there is no prefix.
    takeName(element.qname, qname == localname ? element.name : name(qname, "Elementnamen", nullptr));
    element.index = elementCount;
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->debug("StartElement: " + element.qname);
    }
    leavePendingElement();
    if (elementName == nullptr) {
        xpath.push(element.name);
    } else if (elementName->pathEpoch == pathEpoch) {
        xpath.pushAt(elementName->pathName);
    } else {
        elementName->pathName = xpath.pushName(element.name);
        elementName->pathEpoch = pathEpoch;
    }
    closed = false;
    newElement = true;

    const XMLSize_t count = attrs.getLength();
    std::vector<XMLAttribute>& attributes = element.attributes;
    if (attributes.size() > count) {
        attributes.erase(attributes.begin() + static_cast<std::ptrdiff_t>(count), attributes.end());
    }
    for (XMLSize_t i = 0; i < count; ++i) {
        if (i == attributes.size()) {
            attributes.emplace_back(std::string(), std::string(), std::string(), std::string());
        }
        XMLAttribute& attribute = attributes[i];
        const XMLCh* local = attrs.getLocalName(i);
        const XMLCh* qualified = attrs.getQName(i);
        // An attribute without a prefix is in no namespace (a default namespace is the
        // elements' only), and the parser hands out its local name as its qualified name.
        takeName(attribute.uri,
                 qualified == local ? KEIN_NAME : name(attrs.getURI(i), "Namensraum eines Attributs", qname));
        takeName(attribute.localName, name(local, "Attributnamen", qname));
        takeName(attribute.qName, qualified == local ? attribute.localName : name(qualified, "Attributnamen", qname));
        const XMLCh* raw = attrs.getValue(i);
        unsigned refused = 0;
        if (!latin9->convert(raw, raw != nullptr ? xercesc::XMLString::stringLen(raw) : 0, attribute.value, refused)) {
            refuseCharacter(refused, "im Attribut '" + attribute.qName + "' des Elements '" + element.qname + "'");
        }
    }
    setNewElement();
}

// Element after element the same names stand in the same places of the record: comparing
// is cheaper than copying them again.
void VukoContentHandler::takeName(std::string& target, const std::string& converted) {
    const std::size_t length = converted.size();
    if (length != target.size()) {
        target = converted;
    } else if (!vuko::vukoxml::gleicheBytes(target.data(), converted.data(), length)) {
        // A name of the same length (Kz21 after Kz09) is written over the old one in place.
        std::memcpy(&target[0], converted.data(), length);
    }
}

VukoContentHandler::NameSlot& VukoContentHandler::convertName(const XMLCh* raw, const char* what,
                                                                  const XMLCh* element) {
    std::size_t length = 0;
    bool held = false;
    NameSlot& slot = latin9->slotFor(raw, length, held);
    if (!held) {
        unsigned refused = 0;
        slot.used = false;
        if (!latin9->convert(raw, length, slot.value, refused)) {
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
        slot.key.assign(raw, length);
        slot.pathEpoch = 0;
        slot.used = true;
    }
    return slot;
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

int VukoContentHandler::getState() const { return state; }

void VukoContentHandler::setNewElement() {
    const bool spur = logger != nullptr && logger->isDebugEnabled();
    if (spur) {
        logger->traceEnter("setNewElement()");
    }
    state = 20;
    closed = false;
    if (spur) {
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
    state = 30;
    closed = false;
}

void VukoContentHandler::setElementClosed(const std::string& name) {
    state = 50;
    closed = true;
    takeName(closedName, name);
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
    // Name places of the path before are no longer valid (0 marks a slot without one).
    if (++pathEpoch == 0) ++pathEpoch;
    leavePending = false;
}

std::string VukoContentHandler::describe(const xercesc::SAXParseException& exc) {
    // A problem without a place (line and column 0) names none.
    const std::string where = exc.getLineNumber() == 0 && exc.getColumnNumber() == 0
                                  ? std::string()
                                  : " in Zeile " + std::to_string(static_cast<unsigned long long>(exc.getLineNumber())) +
                                        " in Spalte " +
                                        std::to_string(static_cast<unsigned long long>(exc.getColumnNumber()));
    return StrX(exc.getSystemId()).toString() + where + ": '" + StrX(exc.getMessage()).toString() + "'";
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
