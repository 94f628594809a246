#include "parsing/Latin9.h"

#include <cstdint>

#include <unicode/ucnv.h>
#include <unicode/utf16.h>

#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXML.h"

namespace vuko {
namespace vukoxml {
namespace parser {

Latin9::Latin9() : converter(nullptr) {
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

Latin9::~Latin9() { ucnv_close(converter); }

bool Latin9::convert(const XMLCh* text, std::size_t length, std::string& out, unsigned& refused) {
    // One byte per UTF-16 unit at most: a pair of surrogates has no ISO-8859-15 form.
    if (out.size() != length) out.resize(length);
    // Written through a pointer taken once: a store of a char may alias the string itself, which
    // would have its buffer read again for every character.
    char* const bytes = &out[0];
    std::size_t i = 0;
    for (; i < length; ++i) {
        const int byte = direct(text[i]);
        if (byte < 0) break;
        bytes[i] = static_cast<char>(byte);
    }
    if (i == length) return true;
    // The converter finds the character that stopped the direct mapping and names it.
    ucnv_resetFromUnicode(converter);
    char* target = &out[0] + i;
    const UChar* source = reinterpret_cast<const UChar*>(text) + i;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_fromUnicode(converter, &target, &out[0] + length, &source, reinterpret_cast<const UChar*>(text) + length,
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

// Latin-1 but for eight places, which hold the euro sign and seven letters instead.
int Latin9::direct(XMLCh c) {
    if (c < 0xA4) return c;
    if (c <= 0xFF) {
        switch (c) {
            case 0xA4:
            case 0xA6:
            case 0xA8:
            case 0xB4:
            case 0xB8:
            case 0xBC:
            case 0xBD:
            case 0xBE: return -1;
            default: return c;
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

std::u16string Latin9::widen(const std::string& text) {
    std::u16string out(text.size(), u'\0');
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetToUnicode(converter);
    const int32_t written =
        ucnv_toUChars(converter, reinterpret_cast<UChar*>(&out[0]), static_cast<int32_t>(out.size() + 1), text.data(),
                      static_cast<int32_t>(text.size()), &status);
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(written) : 0);
    return out;
}

}  // namespace parser
}  // namespace vukoxml
}  // namespace vuko
