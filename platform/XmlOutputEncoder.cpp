#include "platform/XmlOutputEncoder.h"

#include "platform/ReadableEncoding.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include <unicode/ucnv_cb.h>
#include <unicode/utf16.h>

namespace vuko {
namespace vukoxml {

namespace {

using Context = XmlOutputEncoder::Context;

const std::u16string CDATA_OPEN = u"<![CDATA[";
const std::u16string CDATA_CLOSE = u"]]>";

// Units kept back at the end of a piece, so that a markup token that may have begun there
// is seen whole with the next piece: one less than the longest token, "<![CDATA[".
const std::size_t HOLD_BACK = 8;
// Bytes ICU converts into at a time.
const std::size_t BYTES_AT_A_TIME = 32768;

// Follows the serialised text from a position whose context is known up to the positions
// ICU reports. The serialiser escapes "<" in character data and '"' in attribute values,
// so these two characters always mark markup.
struct Scan {
    const char16_t* base;
    std::size_t length;
    std::size_t scanned;
    Context context;
    bool failed;
    std::uint32_t refused;
};

// Takes one step through the text from position i and returns the next position; the
// markup tokens that change the context are taken as a whole.
std::size_t step(Context& context, const char16_t* base, std::size_t length, std::size_t i) {
    auto startsWith = [base, length](std::size_t at, const char16_t* token) {
        for (std::size_t k = 0; token[k] != 0; ++k) {
            if (at + k >= length || base[at + k] != token[k]) {
                return false;
            }
        }
        return true;
    };
    const char16_t c = base[i];
    switch (context) {
        case Context::Content:
            if (c == u'<') {
                if (startsWith(i, u"<!--")) {
                    context = Context::Comment;
                    return i + 4;
                }
                if (startsWith(i, u"<![CDATA[")) {
                    context = Context::CData;
                    return i + 9;
                }
                if (startsWith(i, u"<?")) {
                    context = Context::ProcessingInstruction;
                    return i + 2;
                }
                context = Context::Tag;
            }
            break;
        case Context::Tag:
            if (c == u'"') {
                context = Context::AttributeValue;
            } else if (c == u'>') {
                context = Context::Content;
            }
            break;
        case Context::AttributeValue:
            if (c == u'"') {
                context = Context::Tag;
            }
            break;
        case Context::Comment:
            if (startsWith(i, u"-->")) {
                context = Context::Content;
                return i + 3;
            }
            break;
        case Context::CData:
            if (startsWith(i, u"]]>")) {
                context = Context::Content;
                return i + 3;
            }
            break;
        case Context::ProcessingInstruction:
            if (startsWith(i, u"?>")) {
                context = Context::Content;
                return i + 2;
            }
            break;
    }
    return i + 1;
}

// The first position from i on, before end, where a step may change the context: the
// units between are passed over at once.
std::size_t skipText(Context context, const char16_t* base, std::size_t i, std::size_t end) {
    switch (context) {
        case Context::Content:
            while (i < end && base[i] != u'<') {
                ++i;
            }
            break;
        case Context::Tag:
            while (i < end && base[i] != u'"' && base[i] != u'>') {
                ++i;
            }
            break;
        case Context::AttributeValue:
            while (i < end && base[i] != u'"') {
                ++i;
            }
            break;
        case Context::Comment:
            while (i < end && base[i] != u'-') {
                ++i;
            }
            break;
        case Context::CData:
            while (i < end && base[i] != u']') {
                ++i;
            }
            break;
        case Context::ProcessingInstruction:
            while (i < end && base[i] != u'?') {
                ++i;
            }
            break;
    }
    return i;
}

// Brings the scan up to position upTo. Tokens are ASCII and upTo holds a character beyond
// ASCII, so no token runs across it.
void advance(Scan& scan, std::size_t upTo) {
    std::size_t i = skipText(scan.context, scan.base, scan.scanned, upTo);
    while (i < upTo) {
        // Two statements: the step changes the context that the skip then reads.
        i = step(scan.context, scan.base, scan.length, i);
        i = skipText(scan.context, scan.base, i, upTo);
    }
    scan.scanned = i;
}

// "&#x1F600;" with upper-case hex digits, as the serialiser writes its references.
std::u16string characterReference(std::uint32_t codePoint) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "&#x%X;", static_cast<unsigned int>(codePoint));
    std::u16string reference;
    for (const char* p = digits; *p != 0; ++p) {
        reference.push_back(static_cast<char16_t>(*p));
    }
    return reference;
}

void writeUnits(UConverterFromUnicodeArgs* args, const std::u16string& units, UErrorCode* status) {
    const UChar* source = units.data();
    ucnv_cbFromUWriteUChars(args, &source, units.data() + units.size(), 0, status);
}

// Called by ICU for every character the code page cannot take.
void onUnmappable(const void* context, UConverterFromUnicodeArgs* args, const UChar* codeUnits, int32_t length,
                  UChar32 codePoint, UConverterCallbackReason reason, UErrorCode* status) {
    if (reason != UCNV_UNASSIGNED && reason != UCNV_ILLEGAL && reason != UCNV_IRREGULAR) {
        return;  // reset, close or clone: nothing to write
    }
    Scan& scan = *static_cast<Scan*>(const_cast<void*>(context));
    scan.refused = static_cast<std::uint32_t>(codePoint);
    // A broken surrogate pair has no reference; the serialiser refuses those before.
    if (reason != UCNV_UNASSIGNED) {
        scan.failed = true;
        return;
    }
    // The offending units end where ICU's source pointer stands; should the converter
    // replay from a buffer of its own, the position is unknown and the text is refused.
    const UChar* end = args->source;
    if (end < scan.base + length || end > scan.base + scan.length) {
        scan.failed = true;
        return;
    }
    const std::size_t offset = static_cast<std::size_t>(end - scan.base) - static_cast<std::size_t>(length);
    for (int32_t i = 0; i < length; ++i) {
        if (scan.base[offset + static_cast<std::size_t>(i)] != codeUnits[i]) {
            scan.failed = true;
            return;
        }
    }
    advance(scan, offset);
    const std::u16string reference = characterReference(static_cast<std::uint32_t>(codePoint));
    switch (scan.context) {
        case Context::Content:
        case Context::AttributeValue:
            *status = U_ZERO_ERROR;
            writeUnits(args, reference, status);
            return;
        default:
            // CDATA sections were split beforehand; what is left here cannot be written.
            scan.failed = true;  // *status stays the error: the conversion stops here
            return;
    }
}

bool isUnicodeType(UConverterType type) {
    switch (type) {
        case UCNV_UTF8:
        case UCNV_UTF16_BigEndian:
        case UCNV_UTF16_LittleEndian:
        case UCNV_UTF32_BigEndian:
        case UCNV_UTF32_LittleEndian:
        case UCNV_UTF7:
        case UCNV_UTF16:
        case UCNV_UTF32:
        case UCNV_CESU8:
        case UCNV_SCSU:
        case UCNV_BOCU1:
        case UCNV_IMAP_MAILBOX: return true;
        default: return false;
    }
}

}  // namespace

XmlOutputEncoder::XmlOutputEncoder(const std::string& encoding, std::size_t windowSize)
    : encodingName(encoding),
      converter(nullptr),
      probe(nullptr),
      unicodeForm(false),
      readable(false),
      ascii(false),
      refused(0),
      output(nullptr),
      outStart(0),
      failed(false),
      windowUnits(std::max(windowSize, HOLD_BACK + 2)),
      context(Context::Content),
      sectionWritten(false),
      sectionOpen(false),
      sectionSplit(false) {
    if (encoding.empty()) {
        return;  // ICU would hand out its default converter; leave that to the serialiser
    }
    UErrorCode status = U_ZERO_ERROR;
    converter = ucnv_open(encoding.c_str(), &status);
    if (U_FAILURE(status)) {
        converter = nullptr;
        return;
    }
    unicodeForm = isUnicodeType(ucnv_getType(converter));
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    classifyDeclaration();
}

// Whether what is written in the encoding reads back: the rule every writing path shares.
void XmlOutputEncoder::classifyDeclaration() {
    const EncodingVerdict verdict = readableEncoding(encodingName);
    readable = verdict.readsBack;
    ascii = verdict.ascii;
}

XmlOutputEncoder::~XmlOutputEncoder() {
    if (converter != nullptr) {
        ucnv_close(converter);
    }
    if (probe != nullptr) {
        ucnv_close(probe);
    }
}

bool XmlOutputEncoder::servesEncoding() const { return converter != nullptr && !unicodeForm; }

bool XmlOutputEncoder::hasConverter() const { return converter != nullptr; }

bool XmlOutputEncoder::isUnicodeForm() const { return unicodeForm; }

bool XmlOutputEncoder::declarationReadable() const { return readable; }

bool XmlOutputEncoder::asciiCompatible() const { return ascii; }

std::size_t XmlOutputEncoder::minimumCharacterSize() const {
    return converter != nullptr ? static_cast<std::size_t>(ucnv_getMinCharSize(converter)) : 1;
}

std::uint32_t XmlOutputEncoder::refusedCharacter() const { return refused; }

bool XmlOutputEncoder::encode(const char16_t* text, std::size_t length, std::string& out) {
    begin(out);
    write(text, length);
    return finish();
}

bool XmlOutputEncoder::begin(std::string& out) {
    output = &out;
    outStart = out.size();
    failed = converter == nullptr;
    refused = 0;
    window.clear();
    window.reserve(windowUnits);
    context = Context::Content;
    sectionWritten = sectionOpen = sectionSplit = false;
    bytes.resize(BYTES_AT_A_TIME);
    if (converter != nullptr) {
        ucnv_reset(converter);
    }
    return !failed;
}

bool XmlOutputEncoder::write(const char16_t* units, std::size_t count) {
    while (!failed && count > 0) {
        const std::size_t taken = std::min(count, windowUnits - window.size());
        window.append(units, taken);
        units += taken;
        count -= taken;
        if (window.size() == windowUnits) {
            convertWindow(false);
        }
    }
    return !failed;
}

bool XmlOutputEncoder::finish() {
    if (!failed) {
        convertWindow(true);
    }
    if (!failed && context == Context::CData) {
        closeCdataSection(false);
    }
    if (!failed) {
        convert(window.data(), 0, 0, 0, Context::Content, true);  // what the converter still holds
    }
    if (failed && output != nullptr) {
        output->resize(outStart);
    }
    window.clear();
    output = nullptr;
    return !failed;
}

// Converts the window up to where a token or a surrogate pair may still go on in the next
// piece (the whole window when it is the last), and keeps the rest.
void XmlOutputEncoder::convertWindow(bool last) {
    std::size_t ready = window.size();
    if (!last) {
        ready = ready > HOLD_BACK ? ready - HOLD_BACK : 0;
        if (ready > 0 && U16_IS_LEAD(window[ready - 1])) {
            --ready;
        }
    }
    std::size_t done = 0;
    while (!failed && done < ready) {
        done = context == Context::CData ? convertCdataText(done, ready) : convertMarkupAndText(done, ready);
    }
    window.erase(0, std::min(done, window.size()));
}

// Converts from `from` up to `ready` or to the start of a CDATA section, whichever comes
// first, and returns where it stopped (behind the section's opening token, which the section
// writes itself once it knows its content).
std::size_t XmlOutputEncoder::convertMarkupAndText(std::size_t from, std::size_t ready) {
    const Context start = context;
    const char16_t* const text = window.data();
    std::size_t at = skipText(context, text, from, ready);
    while (at < ready) {
        at = step(context, text, window.size(), at);
        if (context == Context::CData) {
            break;
        }
        at = skipText(context, text, at, ready);
    }
    const std::size_t textEnd = context == Context::CData ? at - CDATA_OPEN.size() : at;
    convert(text, window.size(), from, textEnd, start, false);
    if (context == Context::CData) {
        sectionWritten = sectionOpen = sectionSplit = false;
    }
    return at;
}

// A CDATA section cannot hold a reference: as Xerces does in its own code-page output,
// the section's text is cut into runs, those the encoding holds each in a section of
// their own, the others as references between them (one per character). Converts the
// section's text from `from` up to `ready` or to its end, and returns where it stopped.
std::size_t XmlOutputEncoder::convertCdataText(std::size_t from, std::size_t ready) {
    const std::size_t close = std::u16string_view(window).find(CDATA_CLOSE, from);
    const std::size_t end = std::min(close, ready);
    std::size_t at = from;
    while (!failed && at < end) {
        const std::size_t runEnd = encodableRunEnd(at, end);
        if (runEnd > at) {
            if (!sectionOpen) {
                convertToken(CDATA_OPEN);
                sectionOpen = true;
            }
            convert(window.data(), window.size(), at, runEnd, Context::CData, false);
            at = runEnd;
        } else {
            UChar32 c;
            U16_NEXT(window.data(), at, end, c);
            if (sectionOpen) {
                convertToken(CDATA_CLOSE);
                sectionOpen = false;
            }
            convertToken(characterReference(static_cast<std::uint32_t>(c)));
            sectionSplit = true;
        }
        sectionWritten = true;
    }
    if (failed || close >= ready) {
        return end;
    }
    closeCdataSection(true);
    context = Context::Content;
    return close + CDATA_CLOSE.size();
}

std::size_t XmlOutputEncoder::encodableRunEnd(std::size_t from, std::size_t end) {
    std::size_t at = from;
    while (at < end) {
        std::size_t next = at;
        UChar32 c;
        U16_NEXT(window.data(), next, end, c);
        if (!canEncode(static_cast<std::uint32_t>(c))) {
            break;
        }
        at = next;
    }
    return at;
}

// Ends the section under way at its closing token, or at the end of a text that leaves it
// open. A section no reference has split comes out as it came in.
void XmlOutputEncoder::closeCdataSection(bool terminated) {
    if (!sectionWritten) {
        convertToken(CDATA_OPEN);
        if (terminated) {
            convertToken(CDATA_CLOSE);
        }
    } else if (sectionOpen && (terminated || sectionSplit)) {
        convertToken(CDATA_CLOSE);
    }
}

void XmlOutputEncoder::convertToken(const std::u16string& units) {
    convert(units.data(), units.size(), 0, units.size(), Context::Content, false);
}

// Converts base[from, to) onto the output. A character the code page cannot hold gets the
// context that a scan of base from `from` on, starting in scanContext, finds for it.
void XmlOutputEncoder::convert(const char16_t* base, std::size_t length, std::size_t from, std::size_t to,
                               Context scanContext, bool flush) {
    if (failed) {
        return;
    }
    Scan scan{base, length, from, scanContext, false, 0};
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter, onUnmappable, &scan, nullptr, nullptr, &status);
    const UChar* source = base + from;
    const UChar* const sourceEnd = base + to;
    while (U_SUCCESS(status)) {
        char* target = bytes.data();
        ucnv_fromUnicode(converter, &target, bytes.data() + bytes.size(), &source, sourceEnd, nullptr, flush, &status);
        output->append(bytes.data(), static_cast<std::size_t>(target - bytes.data()));
        if (status != U_BUFFER_OVERFLOW_ERROR) {
            break;
        }
        status = U_ZERO_ERROR;
    }
    // Take the callback back before the scan state goes out of scope.
    UErrorCode restoreStatus = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &restoreStatus);
    if (scan.failed || U_FAILURE(status)) {
        refused = scan.refused;
        failed = true;
    }
}

bool XmlOutputEncoder::canEncode(std::uint32_t codePoint) {
    if (unicodeForm) {
        return true;
    }
    if (probe == nullptr) {
        UErrorCode status = U_ZERO_ERROR;
        probe = ucnv_open(encodingName.c_str(), &status);
        if (U_FAILURE(status)) {
            probe = nullptr;
            return false;
        }
        ucnv_setFromUCallBack(probe, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    }
    UChar units[2];
    int32_t count = 0;
    U16_APPEND_UNSAFE(units, count, static_cast<UChar32>(codePoint));
    char encoded[32];
    UErrorCode status = U_ZERO_ERROR;
    // ICU drops a default-ignorable character it has no mapping for (U+200B, U+FEFF ...)
    // without an error: such a character is written only if it gives bytes.
    const int32_t written = ucnv_fromUChars(probe, encoded, sizeof encoded, units, count, &status);
    return U_SUCCESS(status) && written > 0;
}

}  // namespace vukoxml
}  // namespace vuko
