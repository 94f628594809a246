#include <memory>

#include <xercesc/util/TransService.hpp>

#include "platform/StrX.h"

namespace {

// The holder that serves only the conversion into XML characters.
TranscoderCache& toXMLChTranscoder() {
    static TranscoderCache holder;
    return holder;
}

const int MAX_ATTEMPTS = 20;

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
}
