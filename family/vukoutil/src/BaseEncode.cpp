/*
 * Writes bytes as Base64 into a buffer the caller supplies, with optional line breaks and no
 * terminating zero. The length function counts breaks by the same rule the encoder applies, so its
 * result is the number of characters the encoder writes.
 */
#include "vukoutil/BaseEncode.h"

namespace vuko {
namespace vukoutil {

namespace {
const char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::size_t BaseEncode::Base64EncodedLength(std::size_t length, int lineLength) {
    std::size_t chars = (length + 2) / 3 * 4;
    if (lineLength > 0 && chars > 0) {
        // Breaks stand between lines, not after the last: 5 bytes give 8 characters, and width 4
        // adds (8 - 1) / 4 = 1 break.
        chars += (chars - 1) / static_cast<std::size_t>(lineLength);
    }
    return chars;
}

int BaseEncode::Base64Encode(char* out, const unsigned char* in, int length, int lineLength) {
    if (length <= 0) return 0;
    int written = 0;
    int column = 0;
    auto put = [&](char c) {
        if (lineLength > 0 && column == lineLength) {
            out[written++] = '\n';
            column = 0;
        }
        out[written++] = c;
        ++column;
    };
    int i = 0;
    for (; i + 2 < length; i += 3) {
        unsigned v = (unsigned(in[i]) << 16) | (unsigned(in[i + 1]) << 8) | unsigned(in[i + 2]);
        put(ALPHABET[(v >> 18) & 63]);
        put(ALPHABET[(v >> 12) & 63]);
        put(ALPHABET[(v >> 6) & 63]);
        put(ALPHABET[v & 63]);
    }
    if (i < length) {
        unsigned v = unsigned(in[i]) << 16;
        if (i + 1 < length) v |= unsigned(in[i + 1]) << 8;
        put(ALPHABET[(v >> 18) & 63]);
        put(ALPHABET[(v >> 12) & 63]);
        // One leftover byte gives two characters and "==", two give three characters and "=".
        put(i + 1 < length ? ALPHABET[(v >> 6) & 63] : '=');
        put('=');
    }
    return written;
}

}  // namespace vukoutil
}  // namespace vuko
