#include "platform/LimitedInputSource.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "platform/LowestSetBit.h"
#include "platform/StartTagLimits.h"
#include "platform/XmlDeclaration.h"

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
                case State::Text:
                case State::Tag:
                case State::Value: i = scanMarkup(data, i, count); break;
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
                case State::Section: i = scanSection(data, i, count); break;
            }
        }
        offset += count;
    }

private:
    enum class State { Text, MarkupStart, Tag, Value, Section };

    using Bits = MarkupMasks;
    static Bits windowBits(const XMLByte* p) { return markupMasks(p); }
    // The bits of the 64 bytes from data + at (bytes from count on are none).
    static Bits markupBits(const XMLByte* data, XMLSize_t at, XMLSize_t count) {
        const XMLByte* p = data + at;
        XMLByte rest[64];
        if (count - at < 64) {
            std::memset(rest, 0, sizeof rest);
            std::memcpy(rest, p, count - at);
            p = rest;
        }
        return windowBits(p);
    }

    // Whether 64 bytes hold only tags without attributes and text: no '=', no quote, no '!' or
    // '?' (that may start a section) and no '<' as the last byte (whose next byte decides).
    // Then nothing in them can pass a limit, and the state after them follows from the last '<'
    // and '>' alone: after a '>' the scan is in text (it closes a tag, is text, or is the first
    // byte of "<>"), after a '<' in a tag.
    static bool passWindow(const Bits& bits, State& s, std::size_t& attrs) {
        if (bits.stop != 0 || (bits.open >> 63) != 0) return false;
        if (bits.open == 0) {
            if (bits.close != 0) s = State::Text;
            return true;
        }
        // The later of the last '>' and the last '<' decides. No byte is both, so the mask whose
        // highest bit is higher is the greater number.
        if (bits.close > bits.open) {
            s = State::Text;
        } else if (bits.close != 0 || s == State::Text) {
            // A tag opened after the last '>' (or the first '<' in text): its count starts.
            s = State::Tag;
            attrs = 0;
        }
        return true;
    }

    // Text, tags and their quoted values in one walk: in text over the bits of '<', in a tag over
    // those of '>', '=' and quotes, 64 bytes at a time; a value is passed over to its quote.
    // Returns where the scan goes on: the end of the read, or the byte after "<" that may start
    // a comment, section or instruction.
    XMLSize_t scanMarkup(const XMLByte* data, XMLSize_t i, XMLSize_t count) {
        XMLSize_t valueFrom = i;  // in a value: its first byte in this read
        XMLSize_t block = i;
        Bits bits = markupBits(data, block, count);
        State s = state;
        std::size_t attrs = attributes;
        // Windows of 64 bytes without attributes are passed at once. After one that has some, the
        // bytes up to its end are walked first, and after each further such window in a row one
        // more window (up to 16): in documents whose tags all have attributes, the test costs little.
        XMLSize_t walkUntil = i;
        // The first byte of a kind at or after i, or count.
        const auto next = [&](std::uint64_t Bits::*kind) -> XMLSize_t {
            if (i >= count) return count;
            if (i >= block + 64) {
                block = i;
                bits = markupBits(data, block, count);
            }
            std::uint64_t m = (bits.*kind) & (~std::uint64_t(0) << (i - block));
            while (m == 0) {
                block += 64;
                if (block >= count) return count;
                bits = markupBits(data, block, count);
                m = bits.*kind;
            }
            return block + static_cast<XMLSize_t>(lowestSetBit(m));
        };
        for (;;) {
            if (s == State::Text) {
                // Tried in text only, where a run of such tags goes on after each '>'.
                if (i >= walkUntil && count - i >= 64) {
                    if (passWindow(windowBits(data + i), s, attrs)) {
                        i += 64;
                        failedWindows = 0;
                        continue;
                    }
                    if (failedWindows < 16) ++failedWindows;
                    walkUntil = i + 64 * failedWindows;
                }
                const XMLSize_t p = next(&Bits::open);
                if (p == count) {
                    i = count;
                    break;
                }
                i = p + 1;
                if (i == count || data[i] == '!' || data[i] == '?') {
                    // Decided byte by byte, also across reads.
                    s = State::MarkupStart;
                    start.clear();
                    break;
                }
                // A tag (most markup): its first byte decides nothing.
                attrs = 0;
                if (data[i] != '>') s = State::Tag;
                ++i;
            } else if (s == State::Tag) {
                const XMLSize_t p = next(&Bits::tag);
                if (p == count) {
                    i = count;
                    break;
                }
                const char c = static_cast<char>(data[p]);
                i = p + 1;
                if (c == '>') {
                    s = State::Text;
                } else if (c == '=') {
                    if (++attrs > limits.maxAttributesPerElement) {
                        attributes = attrs;
                        state = s;
                        refuse(tooManyAttributesText(limits.maxAttributesPerElement), offset + p);
                        return i;
                    }
                } else {
                    quote = c;
                    valueBytes = 0;
                    valueFrom = i;
                    s = State::Value;
                }
            } else {
                const void* q =
                    i < count ? std::memchr(data + i, static_cast<unsigned char>(quote), count - i) : nullptr;
                const XMLSize_t p =
                    q == nullptr ? count : static_cast<XMLSize_t>(static_cast<const XMLByte*>(q) - data);
                if (!endValue(valueFrom, p) || p == count) {
                    i = count;
                    break;
                }
                i = p + 1;
                s = State::Tag;
            }
        }
        attributes = attrs;
        state = s;
        return i;
    }

    // The bytes of a value from data[from] up to data[end] (its closing quote or the end of the
    // read) counted; false when they pass the limit (refused at the first byte beyond it).
    bool endValue(XMLSize_t from, XMLSize_t end) {
        if (valueBytes + (end - from) > limits.maxAttributeValueBytes) {
            refuse(valueTooLongText(limits.maxAttributeValueBytes),
                   offset + from + (limits.maxAttributeValueBytes - valueBytes));
            return false;
        }
        valueBytes += end - from;
        return true;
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
    // Windows with attributes met in a row (see scanMarkup).
    unsigned failedWindows = 0;
    XMLSize_t offset = 0;  // of the read's first byte in the document
    std::unique_ptr<Refusal> found;
};

}  // namespace

MarkupMasks markupMasksPlain(const XMLByte* p) {
    MarkupMasks bits{0, 0, 0, 0};
    for (int j = 0; j < 64; ++j) {
        const char c = static_cast<char>(p[j]);
        const std::uint64_t bit = std::uint64_t(1) << j;
        const bool attribute = c == '=' || c == '"' || c == '\'';
        if (c == '<') bits.open |= bit;
        if (c == '>') bits.close |= bit;
        if (c == '>' || attribute) bits.tag |= bit;
        if (attribute || c == '!' || c == '?') bits.stop |= bit;
    }
    return bits;
}

// The masks 16 bytes at a time: against markupMasksPlain this saves 5.5 % of the instructions
// of reading an income-tax return of 10,000 fields and 8.2 % for 1,000 advance returns.
#if defined(__SSE2__)
MarkupMasks markupMasks(const XMLByte* p) {
    MarkupMasks bits{0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const __m128i close = _mm_cmpeq_epi8(x, _mm_set1_epi8('>'));
        const __m128i quote =
            _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('"')), _mm_cmpeq_epi8(x, _mm_set1_epi8('\'')));
        const __m128i attribute = _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('=')), quote);
        const __m128i section =
            _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('!')), _mm_cmpeq_epi8(x, _mm_set1_epi8('?')));
        const auto bitsOf = [k](__m128i m) {
            return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m))) << (16 * k);
        };
        bits.open |= bitsOf(_mm_cmpeq_epi8(x, _mm_set1_epi8('<')));
        bits.close |= bitsOf(close);
        bits.tag |= bitsOf(_mm_or_si128(close, attribute));
        bits.stop |= bitsOf(_mm_or_si128(attribute, section));
    }
    return bits;
}
#else
MarkupMasks markupMasks(const XMLByte* p) { return markupMasksPlain(p); }
#endif

namespace {

// How a document's bytes become the one-byte characters the scan reads: as they are, or, for
// UTF-16 and UTF-32, each code unit after the byte-order mark as one byte (itself when ASCII,
// 'x' otherwise). Line and column of a refusal then count units.
struct Units {
    unsigned width = 1;
    bool bigEndian = false;
    XMLSize_t mark = 0;
};

class LimitedStream : public xercesc::BinInputStream {
public:
    LimitedStream(xercesc::BinInputStream* stream, const MarkupLimits& markupLimits, const XMLByte* document,
                  XMLSize_t length, Units documentUnits)
        : inner(stream),
          limits(markupLimits),
          units(documentUnits),
          narrowed(units.width > 1 ? length / units.width + 1 : 0, '\0'),
          scanner(markupLimits, units.width > 1 ? reinterpret_cast<const XMLByte*>(narrowed.data()) : document) {}

    XMLFilePos curPos() const override { return inner->curPos(); }
    // The first read is made while the parser sets up its reader, which must not fail there
    // (Xerces leaks then): a limit passed in the first bytes is reported at the next read.
    XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override {
        reportRefusal();
        const XMLSize_t count = inner->readBytes(toFill, maxToRead);
        if (units.width == 1) {
            scanner.scan(toFill, count);
        } else {
            scanUnits(toFill, count);
        }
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

    // The units completed by these bytes, into the narrowed text (room for all of them was
    // made at the start, so the scan's view of it never moves), then scanned.
    void scanUnits(const XMLByte* data, XMLSize_t count) {
        const XMLSize_t from = used;
        for (XMLSize_t i = 0; i < count; ++i, ++position) {
            if (position < units.mark) {
                continue;
            }
            pending[pendingBytes++] = data[i];
            if (pendingBytes < units.width) {
                continue;
            }
            std::uint32_t unit = 0;
            for (unsigned k = 0; k < units.width; ++k) {
                const unsigned shift = 8 * (units.bigEndian ? units.width - 1 - k : k);
                unit |= static_cast<std::uint32_t>(pending[k]) << shift;
            }
            pendingBytes = 0;
            if (used < narrowed.size()) {
                narrowed[used++] = unit < 0x80 ? static_cast<char>(unit) : 'x';
            }
        }
        scanner.scan(reinterpret_cast<const XMLByte*>(narrowed.data()) + from, used - from);
    }

    std::unique_ptr<xercesc::BinInputStream> inner;
    const MarkupLimits& limits;
    const Units units;
    std::string narrowed;
    MarkupScanner scanner;
    XMLSize_t used = 0;      // units in narrowed
    XMLSize_t position = 0;  // bytes of the document read
    XMLByte pending[4] = {0, 0, 0, 0};
    unsigned pendingBytes = 0;
    bool firstRead = true;
};

// Whether the byte scan can read the document, and how: documents of the ASCII family as
// they are, UTF-16 and UTF-32 unit by unit; EBCDIC not (the parsers' own checks hold there).
bool scannable(const XMLByte* bytes, XMLSize_t length, Units& units) {
    const std::string front(reinterpret_cast<const char*>(bytes), std::min<XMLSize_t>(length, 4));
    const DeclaredEncoding found = findEncodingFamily(front);
    units.mark = found.markLength;
    switch (found.family) {
        case DeclaredEncoding::Family::Ascii: units.mark = 0; return true;
        case DeclaredEncoding::Family::Utf16LE: units.width = 2; return true;
        case DeclaredEncoding::Family::Utf16BE:
            units.width = 2;
            units.bigEndian = true;
            return true;
        case DeclaredEncoding::Family::Utf32LE: units.width = 4; return true;
        case DeclaredEncoding::Family::Utf32BE:
            units.width = 4;
            units.bigEndian = true;
            return true;
        case DeclaredEncoding::Family::Ebcdic: break;
    }
    return false;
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
    Units units;
    if (stream == nullptr || !scannable(bytes, length, units)) {
        return stream;
    }
    return new LimitedStream(stream, limits, bytes, length, units);
}

}  // namespace vukoxml
}  // namespace vuko
