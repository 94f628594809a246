#include <memory>
#include <string>

#include <xercesc/util/TransService.hpp>
#include <xercesc/util/UTFDataFormatException.hpp>

#include "platform/StrX.h"

namespace {

// The holder that serves only the conversion into XML characters.
TranscoderCache& toXMLChTranscoder() {
    static TranscoderCache holder;
    return holder;
}

const int MAX_ATTEMPTS = 20;

// Whether the bytes are the start of one UTF-8 sequence that the text ends in the middle of
// (a sequence that could still become a character).
bool isTruncatedSequence(const unsigned char* bytes, std::size_t count) {
    if (count == 0) return true;
    std::size_t needed = 0;
    if (bytes[0] >= 0xC2 && bytes[0] <= 0xDF) {
        needed = 2;
    } else if (bytes[0] >= 0xE0 && bytes[0] <= 0xEF) {
        needed = 3;
    } else if (bytes[0] >= 0xF0 && bytes[0] <= 0xF4) {
        needed = 4;
    } else {
        return false;
    }
    if (count >= needed) return false;
    for (std::size_t i = 1; i < count; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) return false;
    }
    // The second byte of some leads has a narrower range: E0 80 (overlong), ED A0 (a
    // surrogate), F0 80 (overlong) and F4 90 (beyond U+10FFFF) start no character.
    if (count > 1) {
        const unsigned char second = bytes[1];
        if ((bytes[0] == 0xE0 && second < 0xA0) || (bytes[0] == 0xED && second > 0x9F) ||
            (bytes[0] == 0xF0 && second < 0x90) || (bytes[0] == 0xF4 && second > 0x8F)) {
            return false;
        }
    }
    return true;
}

std::string hexByte(unsigned char byte) {
    const char* digits = "0123456789ABCDEF";
    return std::string("0x") + digits[byte >> 4] + digits[byte & 0x0F];
}

}  // namespace

void transcodeToXMLCh(XMLCh** target, const std::string& text) {
    *target = nullptr;
    boost::shared_ptr<xercesc::XMLTranscoder> transcoder = toXMLChTranscoder().lookup("UTF-8").getTranscoder();
    const XMLSize_t count = text.size();
    XMLSize_t consumed = 0;
    XMLSize_t extra = 10;
    int attempts = 0;
    try {
        // Complete UTF-8 never yields more characters than bytes, so one attempt suffices;
        // a truncated sequence at the end stays unconsumed and ends the loop after the
        // last attempt with the characters converted before it.
        while (consumed < count && attempts < MAX_ATTEMPTS) {
            delete[] *target;
            *target = nullptr;
            const XMLSize_t capacity = count + extra;
            std::unique_ptr<XMLCh[]> characters(new XMLCh[capacity + 1]);
            std::unique_ptr<unsigned char[]> sizes(new unsigned char[capacity + 1]);
            XMLSize_t eaten = 0;
            XMLSize_t produced = transcoder->transcodeFrom(reinterpret_cast<const XMLByte*>(text.data()), count,
                                                           characters.get(), capacity, eaten, sizes.get());
            characters[produced] = 0;
            *target = characters.release();
            consumed = eaten;
            extra += 10;
            ++attempts;
        }
    } catch (...) {
        // Hand out nothing half-made; the failure itself passes to the caller.
        delete[] *target;
        *target = nullptr;
        throw;
    }
    // Only an incomplete sequence at the very end may stay behind. The transcoder also stops
    // without a word at a byte that announces a sequence longer than the rest of the text
    // (such as 0xFF); handing out the characters before it would lose the rest silently.
    const unsigned char* rest = reinterpret_cast<const unsigned char*>(text.data()) + consumed;
    if (consumed < count && !isTruncatedSequence(rest, count - consumed)) {
        delete[] *target;
        *target = nullptr;
        const std::string position = std::to_string(consumed + 1);
        const std::string length = std::to_string(count - consumed);
        throw xercesc::UTFDataFormatException(__FILE__, __LINE__, xercesc::XMLExcepts::UTF8_FormatError,
                                              position.c_str(), hexByte(rest[0]).c_str(), length.c_str());
    }
}
