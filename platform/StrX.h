#ifndef VUKOXML_PLATFORM_STRX_H
#define VUKOXML_PLATFORM_STRX_H

#include <ostream>
#include <string>

#include <boost/shared_ptr.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "platform/TranscoderCache.h"
#include "vukoutil/Logger.h"

// Converts UTF-8 text into a new zero-terminated XML-character string (release it with
// delete[]); *target is null for an empty text.
void transcodeToXMLCh(XMLCh** target, const std::string& text);

// An XML-character string converted into bytes, UTF-8 unless another encoding is asked for.
class StrX {
public:
    explicit StrX(const XMLCh* source);
    StrX(const XMLCh* source, const std::string& encodingName);
    virtual ~StrX();

    StrX(const StrX&) = default;
    StrX& operator=(const StrX&) = default;

    // Converts source (null gives "") into target in the given encoding. A lone surrogate
    // is taken as U+FFFD (in UTF-8 the bytes EF BF BD), so that the result always decodes.
    void transcodeFromUTF16(std::string& target, const XMLCh* source, const std::string& encodingName);

    std::string toString() const;
    // The text, taken as UTF-8, in ISO-8859-15.
    std::string toLatin9() const;
    std::string localForm() const;

    // The holder that serves every StrX conversion.
    static TranscoderCache& transcoder();
    // That holder's transcoder for the encoding.
    static boost::shared_ptr<xercesc::XMLTranscoder> getTranscoder(const std::string& encodingName);

private:
    vuko::logger::Logger* logger;
    std::string text;
};

// The ISO-8859-15 form, or "StrXDump ist 0!" and a line end when that is empty.
std::ostream& operator<<(std::ostream& out, const StrX& value);

#endif
