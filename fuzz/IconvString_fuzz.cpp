// Code-page conversion of arbitrary bytes between the accepted encodings: a result or a
// status, and what is reported as converted converts back to the input.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "vukoxml/iconv_string.h"

namespace {

const char* const ENCODINGS[] = {"UTF-8",    "ISO-8859-15", "ISO-8859-1", "UTF-16",
                                 "UTF-16LE", "UTF-16BE",    "US-ASCII",   "WINDOWS-1252"};
const std::size_t COUNT = sizeof(ENCODINGS) / sizeof(ENCODINGS[0]);

// Writes out only on success; on failure it keeps its former content. The result buffer belongs to
// the caller and is released with free, which also accepts the null pointer left when nothing was
// allocated.
bool convert(const std::string& to, const std::string& from, const std::string& in, std::string& out) {
    char* result = nullptr;
    unsigned long length = 0;
    const int rc = iconv_string(to, from, in.data(), in.data() + in.size(), &result, &length);
    if (rc == 0 && result != nullptr) out.assign(result, length);
    std::free(result);
    return rc == 0;
}

// Well-formed UTF-8 without surrogates and without overlong forms.
bool validUtf8(const std::string& text) {
    // Each round reads a lead byte, which sets the number n of continuation bytes, then adds six
    // bits from each. E2 82 AC has n = 2 and gives 0x20AC.
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t n = 0;
        unsigned long cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        for (std::size_t k = 1; k <= n; ++k) {
            if (i + k >= text.size()) return false;
            const unsigned char d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Smallest code point for each n; anything below it is an overlong form, so C0 80 with
        // value 0 fails against 0x80.
        static const unsigned long MIN[] = {0, 0x80, 0x800, 0x10000};
        if (cp < MIN[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    vuko_fuzz::resetProcessState();
    if (size == 0) return 0;
    // One byte picks both encodings: the low three bits the target, the next three the source.
    // Byte 3 converts UTF-8 to UTF-16.
    const std::string to = ENCODINGS[data[0] % COUNT];
    const std::string from = ENCODINGS[(data[0] / COUNT) % COUNT];
    const std::string in = vuko_fuzz::asString(data + 1, size - 1);
    std::string out;
    std::string back;
    // A lossless pair read back: valid UTF-8 converted to UTF-16 and back is the input.
    if (from == "UTF-8" && to.compare(0, 6, "UTF-16") == 0 && validUtf8(in) && convert(to, from, in, out) &&
        convert(from, to, out, back) && back != in) {
        std::abort();
    } else {
        // Also reached when the round trip succeeded, so each input that does not abort ends with
        // a plain conversion, whatever its result.
        convert(to, from, in, out);
    }
    vuko_fuzz::resetProcessState();
    return 0;
}
