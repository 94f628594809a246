#include "platform/LimitedInputSource.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <emmintrin.h>

#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "vukoutil/StringUtils.h"

namespace vuko {
namespace vukoxml {

namespace {

// Follows the markup across the reads: text, start and end tags with their quoted values,
// and the sections inside which '<', '=' and quotes mean nothing. Runs of bytes that cannot
// change the state are passed over with a search for the next byte that can.
class MarkupScanner {
public:
    // A limit passed: what refuse is called with.
    struct Refusal {
        std::string reason;
        unsigned long line;
        unsigned long column;
    };

    // document: the bytes the reads deliver from their start, for the line and column of a
    // refusal (counted only when one is made).
    MarkupScanner(const MarkupLimits& markupLimits, const XMLByte* document)
        : limits(markupLimits), documentBytes(document) {}

    // The first limit passed so far, if any.
    const std::unique_ptr<Refusal>& refusal() const { return found; }

    void scan(const XMLByte* data, XMLSize_t count) {
        XMLSize_t i = 0;
        while (i < count && !found) {
            switch (state) {
                case State::Text: {
                    i = nextMarkup(data, i, count);
                    if (i == count) break;
                    ++i;
                    start.clear();
                    if (i < count && data[i] != '!' && data[i] != '?') {
                        // A tag (most markup): its first byte decides nothing, its rest is scanned at once.
                        attributes = 0;
                        if (data[i] == '>') {
                            ++i;
                        } else {
                            state = State::Tag;
                            i = scanTag(data, i + 1, count);
                        }
                    } else {
                        state = State::MarkupStart;
                    }
                    break;
                }
                case State::MarkupStart: {
                    const char c = static_cast<char>(data[i]);
                    if (start.empty() && c != '!' && c != '?') {
                        // A tag's first byte: nothing else is decided by it.
                        state = c == '>' ? State::Text : State::Tag;
                        attributes = 0;
                    } else {
                        start += c;
                        decideMarkup();
                    }
                    ++i;
                    break;
                }
                case State::Tag:
                    i = scanTag(data, i, count);
                    break;
                case State::Value: {
                    const void* next = std::memchr(data + i, static_cast<unsigned char>(quote), count - i);
                    const XMLSize_t end =
                        next == nullptr ? count : static_cast<XMLSize_t>(static_cast<const XMLByte*>(next) - data);
                    if (valueBytes + (end - i) > limits.maxAttributeValueBytes) {
                        refuse("Attributwert laenger als " +
                                   vuko::vukoutil::long2String(static_cast<long>(limits.maxAttributeValueBytes)) +
                                   " Bytes",
                               offset + i + (limits.maxAttributeValueBytes - valueBytes));
                        break;
                    }
                    valueBytes += end - i;
                    i = end;
                    if (next != nullptr) {
                        state = State::Tag;
                        ++i;
                    }
                    break;
                }
                case State::Section:
                    i = scanSection(data, i, count);
                    break;
            }
        }
        offset += count;
    }

private:
    enum class State { Text, MarkupStart, Tag, Value, Section };

    // The first '<' in data[i, count), or count; sixteen bytes at a time (text between tags is short).
    static XMLSize_t nextMarkup(const XMLByte* data, XMLSize_t i, XMLSize_t count) {
        const __m128i open = _mm_set1_epi8('<');
        for (; i + 16 <= count; i += 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(x, open));
            if (mask != 0) return i + static_cast<XMLSize_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        }
        const void* next = std::memchr(data + i, '<', count - i);
        return next == nullptr ? count : static_cast<XMLSize_t>(static_cast<const XMLByte*>(next) - data);
    }

    // The first quote, '=' or '>' in data[i, count), or count; sixteen bytes at a time.
    static XMLSize_t nextTagByte(const XMLByte* data, XMLSize_t i, XMLSize_t count) {
        const __m128i doubleQuote = _mm_set1_epi8('"');
        const __m128i singleQuote = _mm_set1_epi8('\'');
        const __m128i equals = _mm_set1_epi8('=');
        const __m128i close = _mm_set1_epi8('>');
        for (; i + 16 <= count; i += 16) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, doubleQuote), _mm_cmpeq_epi8(x, singleQuote)),
                                              _mm_or_si128(_mm_cmpeq_epi8(x, equals), _mm_cmpeq_epi8(x, close)));
            const int mask = _mm_movemask_epi8(hits);
            if (mask != 0) return i + static_cast<XMLSize_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        }
        for (; i < count; ++i) {
            const XMLByte c = data[i];
            if (c == '"' || c == '\'' || c == '=' || c == '>') return i;
        }
        return count;
    }

    // Inside a tag up to the next quote, '=' or '>'; returns where the scan goes on.
    XMLSize_t scanTag(const XMLByte* data, XMLSize_t i, XMLSize_t count) {
        for (; (i = nextTagByte(data, i, count)) < count; ++i) {
            const char c = static_cast<char>(data[i]);
            if (c == '"' || c == '\'') {
                quote = c;
                valueBytes = 0;
                state = State::Value;
                return i + 1;
            }
            if (c == '=') {
                if (++attributes > limits.maxAttributesPerElement) {
                    refuse("mehr als " +
                               vuko::vukoutil::long2String(static_cast<long>(limits.maxAttributesPerElement)) +
                               " Attribute an einem Element",
                           offset + i);
                    return i + 1;
                }
            } else if (c == '>') {
                state = State::Text;
                return i + 1;
            }
        }
        return i;
    }

    // Inside a section up to its end; every end ends in '>', so only there the bytes before
    // are compared (those of earlier reads from the kept tail). Returns where the scan goes on.
    XMLSize_t scanSection(const XMLByte* data, XMLSize_t i, XMLSize_t count) {
        const XMLSize_t first = i;  // the first byte of the section in this read
        const std::size_t k = sectionEnd.size();
        while (i < count) {
            const void* next = std::memchr(data + i, '>', count - i);
            if (next == nullptr) break;
            const XMLSize_t p = static_cast<XMLSize_t>(static_cast<const XMLByte*>(next) - data);
            bool ends = true;
            for (std::size_t j = 1; j < k && ends; ++j) {
                char before;
                if (p - first >= j) {
                    before = static_cast<char>(data[p - j]);
                } else {
                    const std::size_t back = j - (p - first);  // 1 = the tail's last byte
                    if (back > tail.size()) {
                        ends = false;
                        break;
                    }
                    before = tail[tail.size() - back];
                }
                ends = before == sectionEnd[k - 1 - j];
            }
            if (ends) {
                state = State::Text;
                return p + 1;
            }
            i = p + 1;
        }
        // The section goes on in the next read: keep its last two bytes.
        const XMLSize_t keep = std::min<XMLSize_t>(2, count - first);
        tail.append(reinterpret_cast<const char*>(data + count - keep), keep);
        if (tail.size() > 2) tail.erase(0, tail.size() - 2);
        return count;
    }

    // After "<": a comment, CDATA section, processing instruction or declaration is skipped
    // to its end; anything else is a tag.
    void decideMarkup() {
        static const std::string COMMENT = "!--";
        static const std::string CDATA = "![CDATA[";
        if (start == COMMENT) {
            enterSection("-->");
        } else if (start == CDATA) {
            enterSection("]]>");
        } else if (start == "?") {
            enterSection("?>");
        } else if (COMMENT.compare(0, start.size(), start) == 0 || CDATA.compare(0, start.size(), start) == 0) {
            // still undecided
        } else if (start[0] == '!') {
            enterSection(">");
        } else {
            state = State::Tag;
            attributes = 0;
            if (start.back() == '>') state = State::Text;
        }
    }

    // The 1-based line and column (in bytes) of the byte at the given offset of the document.
    void refuse(const std::string& reason, XMLSize_t at) {
        unsigned long line = 1;
        XMLSize_t lineStart = 0;
        for (XMLSize_t j = 0; j < at; ++j) {
            if (documentBytes[j] == '\n') {
                ++line;
                lineStart = j + 1;
            }
        }
        found.reset(new Refusal{reason, line, static_cast<unsigned long>(at - lineStart + 1)});
    }

    void enterSection(const std::string& end) {
        state = State::Section;
        sectionEnd = end;
        tail.clear();
    }

    const MarkupLimits& limits;
    const XMLByte* documentBytes;
    State state = State::Text;
    std::string start;
    std::string sectionEnd;
    std::string tail;
    char quote = '"';
    std::size_t attributes = 0;
    std::size_t valueBytes = 0;
    XMLSize_t offset = 0;  // of the read's first byte in the document
    std::unique_ptr<Refusal> found;
};

class LimitedStream : public xercesc::BinInputStream {
public:
    LimitedStream(xercesc::BinInputStream* stream, const MarkupLimits& markupLimits, const XMLByte* document)
        : inner(stream), limits(markupLimits), scanner(markupLimits, document) {}

    XMLFilePos curPos() const override { return inner->curPos(); }
    // The first read is made while the parser sets up its reader, which must not fail there
    // (Xerces leaks then): a limit passed in the first bytes is reported at the next read.
    XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override {
        reportRefusal();
        const XMLSize_t count = inner->readBytes(toFill, maxToRead);
        scanner.scan(toFill, count);
        if (!firstRead) {
            reportRefusal();
        }
        firstRead = false;
        return count;
    }
    const XMLCh* getContentType() const override { return inner->getContentType(); }

private:
    void reportRefusal() {
        const std::unique_ptr<MarkupScanner::Refusal>& refusal = scanner.refusal();
        if (refusal) {
            limits.refuse(refusal->reason, refusal->line, refusal->column);
        }
    }

    std::unique_ptr<xercesc::BinInputStream> inner;
    const MarkupLimits& limits;
    MarkupScanner scanner;
    bool firstRead = true;
};

// UTF-16 and UTF-32 documents, by byte-order mark or by the zero bytes around the first '<'.
bool wideEncoding(const XMLByte* bytes, XMLSize_t length) {
    if (length < 2) return false;
    if ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0xFF && bytes[1] == 0xFE)) return true;
    return bytes[0] == 0 || bytes[1] == 0;
}

}  // namespace

LimitedMemBufInputSource::LimitedMemBufInputSource(const XMLByte* documentBytes, XMLSize_t documentLength,
                                                   const XMLCh* bufferId, MarkupLimits markupLimits)
    : xercesc::MemBufInputSource(documentBytes, documentLength, bufferId, false,
                                 xercesc::XMLPlatformUtils::fgMemoryManager),
      bytes(documentBytes),
      length(documentLength),
      limits(std::move(markupLimits)) {
    // The stream reads the bytes where they are (no copy per parse): their owner keeps them
    // for as long as the source is parsed.
    setCopyBufToStream(false);
}

xercesc::BinInputStream* LimitedMemBufInputSource::makeStream() const {
    xercesc::BinInputStream* stream = xercesc::MemBufInputSource::makeStream();
    if (stream == nullptr || wideEncoding(bytes, length)) {
        return stream;
    }
    return new LimitedStream(stream, limits, bytes);
}

}  // namespace vukoxml
}  // namespace vuko
