#include "platform/LimitedInputSource.h"

#include <memory>

#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "vukoutil/StringUtils.h"

namespace vuko {
namespace vukoxml {

namespace {

// Follows the markup byte by byte across the reads: text, start and end tags with their
// quoted values, and the sections inside which '<', '=' and quotes mean nothing.
class MarkupScanner {
public:
    // A limit passed: what refuse is called with.
    struct Refusal {
        std::string reason;
        unsigned long line;
        unsigned long column;
    };

    explicit MarkupScanner(const MarkupLimits& markupLimits) : limits(markupLimits) {}

    // The first limit passed so far, if any.
    const std::unique_ptr<Refusal>& refusal() const { return found; }

    void scan(const XMLByte* data, XMLSize_t count) {
        for (XMLSize_t i = 0; i < count && !found; ++i) {
            step(static_cast<char>(data[i]));
            if (data[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
    }

private:
    enum class State { Text, MarkupStart, Tag, Value, Section };

    void step(char c) {
        switch (state) {
            case State::Text:
                if (c == '<') {
                    state = State::MarkupStart;
                    start.clear();
                }
                break;
            case State::MarkupStart:
                start += c;
                decideMarkup();
                break;
            case State::Tag:
                if (c == '"' || c == '\'') {
                    quote = c;
                    valueBytes = 0;
                    state = State::Value;
                } else if (c == '=') {
                    if (++attributes > limits.maxAttributesPerElement) {
                        refuse("mehr als " + vuko::vukoutil::long2String(static_cast<long>(
                                                        limits.maxAttributesPerElement)) +
                                          " Attribute an einem Element",
                                      line, column);
                    }
                } else if (c == '>') {
                    state = State::Text;
                }
                break;
            case State::Value:
                if (c == quote) {
                    state = State::Tag;
                } else if (++valueBytes > limits.maxAttributeValueBytes) {
                    refuse("Attributwert laenger als " +
                                      vuko::vukoutil::long2String(static_cast<long>(limits.maxAttributeValueBytes)) +
                                      " Bytes",
                                  line, column);
                }
                break;
            case State::Section:
                tail += c;
                if (tail.size() > sectionEnd.size()) tail.erase(0, 1);
                if (tail == sectionEnd) state = State::Text;
                break;
        }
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

    void refuse(const std::string& reason, unsigned long atLine, unsigned long atColumn) {
        found.reset(new Refusal{reason, atLine, atColumn});
    }

    void enterSection(const std::string& end) {
        state = State::Section;
        sectionEnd = end;
        tail.clear();
    }

    const MarkupLimits& limits;
    State state = State::Text;
    std::string start;
    std::string sectionEnd;
    std::string tail;
    char quote = '"';
    std::size_t attributes = 0;
    std::size_t valueBytes = 0;
    unsigned long line = 1;
    unsigned long column = 1;
    std::unique_ptr<Refusal> found;
};

class LimitedStream : public xercesc::BinInputStream {
public:
    LimitedStream(xercesc::BinInputStream* stream, const MarkupLimits& markupLimits)
        : inner(stream), limits(markupLimits), scanner(markupLimits) {}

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
    return new LimitedStream(stream, limits);
}

}  // namespace vukoxml
}  // namespace vuko
