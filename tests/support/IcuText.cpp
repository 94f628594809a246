#include "support/IcuText.h"

namespace vuko_test {

std::string icuEncoded(UConverter* converter, const std::u16string& text) {
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetFromUnicode(converter);
    // Eight bytes per UTF-16 unit plus 32, so 10 units get 112. A longer result is an ICU overflow
    // error and yields the empty string.
    std::string bytes(text.size() * 8 + 32, '\0');
    const int32_t n = ucnv_fromUChars(converter, &bytes[0], static_cast<int32_t>(bytes.size()), text.data(),
                                      static_cast<int32_t>(text.size()), &status);
    return U_SUCCESS(status) ? bytes.substr(0, static_cast<std::size_t>(n)) : std::string();
}

std::string utf8Of(const std::u16string& text) {
    UErrorCode status = U_ZERO_ERROR;
    std::string bytes(text.size() * 4 + 16, '\0');
    const int32_t length =
        ucnv_convert("UTF-8", "UTF16_PlatformEndian", &bytes[0], static_cast<int32_t>(bytes.size()),
                     reinterpret_cast<const char*>(text.data()), static_cast<int32_t>(text.size() * 2), &status);
    return U_SUCCESS(status) ? bytes.substr(0, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace vuko_test
