#include "platform/TranscoderCache.h"

#include <xercesc/util/PlatformUtils.hpp>

#include "vukoxml/VukoException.h"

TranscoderCache::TranscoderCache() : transcoder(), encoding() {
    xercesc::XMLPlatformUtils::Initialize("de_DE.utf8", nullptr, nullptr, nullptr);
}

TranscoderCache::~TranscoderCache() {
    // The transcoder belongs to the platform's transcoding service: release it before the
    // platform goes down.
    try {
        transcoder.reset();
    } catch (...) {
    }
    try {
        xercesc::XMLPlatformUtils::Terminate();
    } catch (...) {
    }
}

TranscoderCache& TranscoderCache::lookup(const std::string& name) {
    // A name matches only while a transcoder is held, so that the empty start name (or the
    // name cleared by a failed switch) never hands out a holder without a transcoder.
    if (transcoder && name == encoding) {
        return *this;
    }
    encoding = name;
    xercesc::XMLTransService::Codes result = xercesc::XMLTransService::Ok;
    xercesc::XMLTranscoder* made = xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(
        name.c_str(), result, 4096, xercesc::XMLPlatformUtils::fgMemoryManager);
    transcoder.reset(made);
    if (result != xercesc::XMLTransService::Ok || !transcoder) {
        encoding.clear();
        transcoder.reset();
        throw ::VukoException("StrX:: - Internal Error: Could not create " + name + "-std::string transcoder.",
                              VUKO_XML_FEHLER);
    }
    return *this;
}

boost::shared_ptr<xercesc::XMLTranscoder> TranscoderCache::getTranscoder() const { return transcoder; }

const std::string& TranscoderCache::getEncoding() const { return encoding; }
