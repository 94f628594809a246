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
        // last attempt.
        while (consumed < count && attempts < MAX_ATTEMPTS) {
            delete[] * target;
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
        delete[] * target;
        *target = nullptr;
        throw;
    }
    // Bytes left behind are an incomplete sequence at the very end, or a byte that announces
    // a sequence longer than the rest of the text (such as 0xFF), at which the transcoder
    // stops without a word: either way handing out the characters before them would lose
    // the rest silently.
    const unsigned char* rest = reinterpret_cast<const unsigned char*>(text.data()) + consumed;
    if (consumed < count) {
        delete[] * target;
        *target = nullptr;
        const std::string position = std::to_string(consumed + 1);
        const std::string length = std::to_string(count - consumed);
        throw xercesc::UTFDataFormatException(__FILE__, __LINE__, xercesc::XMLExcepts::UTF8_FormatError,
                                              position.c_str(), hexByte(rest[0]).c_str(), length.c_str());
    }
}
