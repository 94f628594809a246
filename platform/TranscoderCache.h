#ifndef VUKOXML_PLATFORM_TRANSCODERCACHE_H
#define VUKOXML_PLATFORM_TRANSCODERCACHE_H

#include <string>

#include <boost/shared_ptr.hpp>
#include <xercesc/util/TransService.hpp>

// Holds one Xerces transcoder for one encoding at a time, and one initialisation of the
// XML platform from its construction to its destruction (the holders live in function-local
// statics until process exit).
class TranscoderCache {
public:
    TranscoderCache();
    ~TranscoderCache();

    TranscoderCache(const TranscoderCache&) = delete;
    TranscoderCache& operator=(const TranscoderCache&) = delete;

    // Makes the holder serve the encoding and returns it; VukoException 610301001 when no
    // transcoder can be made (the holder then holds none and an empty name).
    TranscoderCache& lookup(const std::string& name);

    // A shared copy of the current transcoder (empty when none is held).
    boost::shared_ptr<xercesc::XMLTranscoder> getTranscoder() const;
    const std::string& getEncoding() const;

private:
    boost::shared_ptr<xercesc::XMLTranscoder> transcoder;
    std::string encoding;
};

#endif
