#include "platform/XmlOutputEncoder.h"

#include <cstdio>
#include <string_view>

#include <unicode/ucnv_cb.h>
#include <unicode/utf16.h>

namespace vuko {
namespace vukoxml {

namespace {

// Where in the serialised text a position lies, as far as character references go.
enum class Context { Content, Tag, AttributeValue, Comment, CData, ProcessingInstruction };

// Follows the serialised text from its start up to the positions ICU reports. The
// serialiser escapes "<" in character data and '"' in attribute values, so these two
// characters always mark markup.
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

// Brings the scan up to position upTo. Tokens are ASCII and upTo holds a character beyond
// ASCII, so no token runs across it.
void advance(Scan& scan, std::size_t upTo) {
    std::size_t i = scan.scanned;
    while (i < upTo) {
        i = step(scan.context, scan.base, scan.length, i);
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

bool isUnicodeForm(UConverterType type) {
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
        case UCNV_IMAP_MAILBOX:
            return true;
        default:
            return false;
    }
}

}  // namespace

XmlOutputEncoder::XmlOutputEncoder(const std::string& encoding)
    : converter(nullptr), unicodeForm(false), refused(0) {
    if (encoding.empty()) {
        return;  // ICU would hand out its default converter; leave that to the serialiser
    }
    UErrorCode status = U_ZERO_ERROR;
    converter = ucnv_open(encoding.c_str(), &status);
    if (U_FAILURE(status)) {
        converter = nullptr;
        return;
    }
    unicodeForm = isUnicodeForm(ucnv_getType(converter));
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
}

XmlOutputEncoder::~XmlOutputEncoder() {
    if (converter != nullptr) {
        ucnv_close(converter);
    }
}

bool XmlOutputEncoder::servesEncoding() const { return converter != nullptr && !unicodeForm; }

std::uint32_t XmlOutputEncoder::refusedCharacter() const { return refused; }

bool XmlOutputEncoder::encode(const char16_t* text, std::size_t length, std::string& out) {
    out.clear();
    refused = 0;
    if (converter == nullptr) {
        return false;
    }
    std::u16string split;
    if (splitCdataSections(text, length, split)) {
        text = split.data();
        length = split.size();
    }
    ucnv_reset(converter);
    Scan scan{text, length, 0, Context::Content, false, 0};
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter, onUnmappable, &scan, nullptr, nullptr, &status);
    if (U_FAILURE(status)) {
        return false;
    }
    out.resize(length * static_cast<std::size_t>(ucnv_getMaxCharSize(converter)) + 16);
    char* target = &out[0];
    const UChar* source = text;
    const UChar* const sourceEnd = text + length;
    for (;;) {
        status = U_ZERO_ERROR;
        ucnv_fromUnicode(converter, &target, out.data() + out.size(), &source, sourceEnd, nullptr, true, &status);
        if (status != U_BUFFER_OVERFLOW_ERROR) {
            break;
        }
        const std::size_t used = static_cast<std::size_t>(target - out.data());
        out.resize(out.size() * 2);
        target = &out[0] + used;
    }
    // Take the callback back before the scan state goes out of scope.
    UErrorCode restoreStatus = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &restoreStatus);
    if (scan.failed || U_FAILURE(status)) {
        refused = scan.refused;
        out.clear();
        return false;
    }
    out.resize(static_cast<std::size_t>(target - out.data()));
    return true;
}

bool XmlOutputEncoder::canEncode(std::uint32_t codePoint) {
    UChar units[2];
    int32_t count = 0;
    U16_APPEND_UNSAFE(units, count, static_cast<UChar32>(codePoint));
    char bytes[32];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_fromUChars(converter, bytes, sizeof bytes, units, count, &status);
    return U_SUCCESS(status);
}

// A CDATA section cannot hold a reference: as Xerces does in its own code-page output,
// the section's text is cut into runs, those the encoding holds each in a section of
// their own, the others as references between them (one per character).
bool XmlOutputEncoder::splitCdataSections(const char16_t* text, std::size_t length, std::u16string& rewritten) {
    static const std::u16string OPEN = u"<![CDATA[";
    static const std::u16string CLOSE = u"]]>";
    if (std::u16string_view(text, length).find(OPEN) == std::u16string_view::npos) {
        return false;
    }
    bool changed = false;
    std::size_t copied = 0;
    Context context = Context::Content;
    std::size_t i = 0;
    while (i < length) {
        const Context before = context;
        i = step(context, text, length, i);
        if (before != Context::Content || context != Context::CData) {
            continue;
        }
        const std::size_t start = i;
        std::size_t end = std::u16string_view(text, length).find(CLOSE, start);
        if (end == std::u16string_view::npos) {
            end = length;
        }
        std::u16string section;
        bool inSection = false;
        bool split = false;
        for (std::size_t k = start; k < end;) {
            UChar32 c;
            std::size_t next = k;
            U16_NEXT(text, next, end, c);
            if (canEncode(static_cast<std::uint32_t>(c))) {
                if (!inSection) {
                    section += OPEN;
                    inSection = true;
                }
                section.append(text + k, next - k);
            } else {
                if (inSection) {
                    section += CLOSE;
                    inSection = false;
                }
                section += characterReference(static_cast<std::uint32_t>(c));
                split = true;
            }
            k = next;
        }
        if (inSection) {
            section += CLOSE;
        }
        const std::size_t after = end < length ? end + CLOSE.size() : length;
        if (split) {
            rewritten.append(text + copied, start - OPEN.size() - copied);
            rewritten += section;
            copied = after;
            changed = true;
        }
        i = after;
        context = Context::Content;
    }
    if (changed) {
        rewritten.append(text + copied, length - copied);
    }
    return changed;
}

}  // namespace vukoxml
}  // namespace vuko
