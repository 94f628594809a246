/*
 * Turns UTF-16 strings from Xerces into bytes of a named encoding and gives them out as they are,
 * in ISO-8859-15 or on a stream. The constructors convert at once: lone surrogates are replaced,
 * then the text goes chunk by chunk through a transcoder from the shared holder and is gathered in
 * a string. Xerces and standard exceptions leave the conversion as VukoException, others
 * unchanged; they are logged first when the error level is on.
 */
#include "platform/StrX.h"

#include <cstring>
#include <exception>

#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLString.hpp>

#include "vukoxml/VukoException.h"
#include "vukoxml/XmlUtils.h"

namespace {

const std::string STRX_LOGGER_CATEGORY = "vuko.xml.writers.strx";

// The most bytes one transcoder call may write; the buffer has one more for the zero.
const XMLSize_t CHUNK_LIMIT = 128;

// Output buffer shared by every conversion: one chunk and its terminating zero byte.
char conversionBuffer[CHUNK_LIMIT + 1];

// Looked up on the first call and kept, so later StrX objects share the one pointer.
vuko::logger::Logger* sharedStrXLogger() {
    static vuko::logger::Logger* const logger = vuko::logger::Logger::getInstance(STRX_LOGGER_CATEGORY);
    return logger;
}

// The fixed out-of-memory text is plain ASCII; narrowing it needs no allocation by Xerces.
std::string outOfMemoryText() {
    std::string text;
    for (const XMLCh* c = xercesc::gDefOutOfMemoryErrMsg; *c != 0; ++c) text += static_cast<char>(*c);
    return text;
}

// The source with every lone surrogate replaced by U+FFFD, or empty when it has none:
// transcoders would take the unit after a lone high surrogate as its pair or write a lone
// surrogate as bytes no decoder accepts.
std::u16string withoutLoneSurrogates(const XMLCh* source, XMLSize_t length) {
    std::u16string repaired;
    bool found = false;
    for (XMLSize_t i = 0; i < length; ++i) {
        const XMLCh unit = source[i];
        bool lone = false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate needs a low one right after it. The test for the last unit comes
            // first, so that nothing past the end is read.
            lone = i + 1 == length || source[i + 1] < 0xDC00 || source[i + 1] > 0xDFFF;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            // The neighbour is taken from source, not from the repaired copy: D800 D800 DC00
            // becomes FFFD D800 DC00, as the second unit still pairs with the third.
            lone = i == 0 || source[i - 1] < 0xD800 || source[i - 1] > 0xDBFF;
        }
        // Nothing is copied until the first lone surrogate turns up; then the units before it are
        // taken over in one go.
        if (lone && !found) {
            repaired.assign(source, source + i);
            found = true;
        }
        if (found) {
            repaired.push_back(lone ? char16_t(0xFFFD) : unit);
        }
    }
    return repaired;
}

}  // namespace

StrX::StrX(const XMLCh* source) : logger(sharedStrXLogger()), text() { transcodeFromUTF16(text, source, "UTF-8"); }

StrX::StrX(const XMLCh* source, const std::string& encodingName) : logger(sharedStrXLogger()), text() {
    transcodeFromUTF16(text, source, encodingName);
}

StrX::~StrX() { logger = nullptr; }

void StrX::transcodeFromUTF16(std::string& target, const XMLCh* source, const std::string& encodingName) {
    bool logErrors = logger != nullptr && logger->isErrorEnabled();
    try {
        boost::shared_ptr<xercesc::XMLTranscoder> converter = getTranscoder(encodingName);
        // A null source counts as length 0: the loops are skipped and target becomes empty.
        XMLSize_t remaining = source != nullptr ? xercesc::XMLString::stringLen(source) : 0;
        const std::u16string repaired = withoutLoneSurrogates(source, remaining);
        if (!repaired.empty()) {
            // One unit replaces one unit, so remaining still fits the repaired text.
            source = repaired.c_str();
        }
        XMLSize_t offset = 0;
        std::string result;
        // Each pass moves on by the units consumed, not by the bytes written, as the two differ
        // outside ASCII. 300 ASCII characters in UTF-8 take three passes when each fills the
        // buffer: 128, 128 and 44.
        while (remaining != 0) {
            XMLSize_t eaten = 0;
            // With UnRep_RepChar a character the encoding lacks comes out as the transcoder's
            // replacement character instead of raising an exception.
            XMLSize_t written =
                converter->transcodeTo(source + offset, remaining, reinterpret_cast<XMLByte*>(conversionBuffer),
                                       CHUNK_LIMIT, eaten, xercesc::XMLTranscoder::UnRep_RepChar);
            // Keeps the zero written next inside the buffer: at 128 it takes the last place.
            if (written > CHUNK_LIMIT) written = CHUNK_LIMIT;
            conversionBuffer[written] = 0;
            result.append(conversionBuffer, std::strlen(conversionBuffer));
            // A call that consumes nothing would repeat for ever: stop there.
            if (eaten == 0 || eaten > remaining) break;
            remaining -= eaten;
            offset += eaten;
        }
        // Assigned after the loop, so an exception on the way leaves target as it was.
        target = result;
    } catch (const xercesc::OutOfMemoryException&) {
        // OutOfMemoryException does not derive from XMLException and so needs this handler of its
        // own.
        std::string message = "StrX: OutOfMemoryException: " + outOfMemoryText();
        if (logErrors) logger->error(message);
        throw ::VukoException(message, VUKO_XML_FEHLER);
    } catch (const xercesc::XMLException& error) {
        // Xerces allocates this string: it is copied into message first and then given back with
        // release.
        char* native = xercesc::XMLString::transcode(error.getMessage());
        std::string message = std::string("StrX: XML-Fehler:XMLException: ") + (native != nullptr ? native : "");
        xercesc::XMLString::release(&native);
        if (logErrors) logger->error(message);
        throw ::VukoException(message, VUKO_XML_FEHLER);
    } catch (const ::VukoException& error) {
        if (logErrors) logger->error("StrX: VukoException: " + error.toString());
        // Rethrown as it is, so the caller gets the error's own code and not VUKO_XML_FEHLER.
        throw;
    } catch (const std::exception& error) {
        std::string message = std::string("StrX: XML-Fehler: exception: ") + error.what();
        if (logErrors) logger->error(message);
        throw ::VukoException(message, VUKO_XML_FEHLER);
    } catch (...) {
        if (logErrors) logger->error("StrX: Unexpected exception while converting!");
        throw;
    }
}

std::string StrX::toString() const { return text; }

std::string StrX::toLatin9() const { return XmlUtils::convertUTF8ToLatin9(text); }

std::string StrX::localForm() const { return XmlUtils::convertUTF8ToLatin9(text); }

TranscoderCache& StrX::transcoder() {
    // Built on the first call and shared by all conversions from then on.
    static TranscoderCache holder;
    return holder;
}

boost::shared_ptr<xercesc::XMLTranscoder> StrX::getTranscoder(const std::string& encodingName) {
    return transcoder().lookup(encodingName).getTranscoder();
}

std::ostream& operator<<(std::ostream& out, const StrX& value) {
    // The text is read as UTF-8 here, which is what the constructor without an encoding name
    // produces.
    std::string latin9 = XmlUtils::convertUTF8ToLatin9(value.toString());
    if (latin9.empty()) {
        out << "StrXDump ist 0!" << std::endl;
    } else {
        out << latin9;
    }
    return out;
}

std::string XmlUtils::convertUTF8ToLatin9(const std::string& utf8) {
    return convertStringEncoding("ISO-8859-15", "UTF-8", TRANSLIT_SUBSTITUTE, utf8);
}
