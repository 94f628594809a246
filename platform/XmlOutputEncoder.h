#ifndef VUKOXML_PLATFORM_XMLOUTPUTENCODER_H
#define VUKOXML_PLATFORM_XMLOUTPUTENCODER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <unicode/ucnv.h>

namespace vuko {
namespace vukoxml {

// Writes serialised XML, held as UTF-16, in a code page of ICU. A character that the code
// page cannot hold becomes one character reference where XML allows one (character data
// and attribute values; a CDATA section is closed and reopened around it), characters
// beyond U+FFFF included. Anywhere else (names, comments, processing instructions) such a
// character makes the conversion fail, so that every output reads back.
//
// The text can be handed over whole (encode) or in pieces as it is written (begin, write
// for each piece in order, finish); the pieces may end anywhere, also within a surrogate
// pair or a markup token, and give the same bytes as the whole text.
class XmlOutputEncoder {
public:
    // Units collected before a piece of the text is converted.
    static constexpr std::size_t WINDOW_UNITS = 16384;

    // windowSize (at least 10) sets how many units are collected before they are converted.
    explicit XmlOutputEncoder(const std::string& encoding, std::size_t windowSize = WINDOW_UNITS);
    ~XmlOutputEncoder();
    XmlOutputEncoder(const XmlOutputEncoder&) = delete;
    XmlOutputEncoder& operator=(const XmlOutputEncoder&) = delete;

    // False when ICU has no converter for the encoding, or when the encoding is a Unicode
    // form, which holds every character and needs no references.
    bool servesEncoding() const;
    // Whether ICU has a converter for the encoding (a Unicode form included); the encoder
    // then writes text in it, with references only where the code page needs them.
    bool hasConverter() const;
    // Whether the encoding is a Unicode form.
    bool isUnicodeForm() const;
    // Whether what is written in the encoding reads back through the library's own reader
    // and Xerces: the rule every writing path shares (readableEncoding).
    bool declarationReadable() const;
    // Whether its declaration comes out as the ASCII bytes, so that ASCII text can stand in
    // front of its output.
    bool asciiCompatible() const;

    // The fewest bytes the encoding writes for one character (1 without a converter).
    std::size_t minimumCharacterSize() const;

    // Appends the conversion of length units of text to out. False, with out as it was
    // before the call, when a character could not be written; refusedCharacter() then
    // tells which.
    bool encode(const char16_t* text, std::size_t length, std::string& out);

    // Starts a text whose conversion is appended to out. False without a converter.
    bool begin(std::string& out);
    // Takes the next count units of the text; false once a character could not be written
    // (later pieces are then ignored).
    bool write(const char16_t* units, std::size_t count);
    // Converts what is left. False, with out as it was before begin, when a character could
    // not be written.
    bool finish();

    std::uint32_t refusedCharacter() const;

    // Where a position in the serialised text lies, as far as character references go.
    enum class Context { Content, Tag, AttributeValue, Comment, CData, ProcessingInstruction };

private:
    void convertWindow(bool last);
    std::size_t convertMarkupAndText(std::size_t from, std::size_t ready);
    std::size_t convertCdataText(std::size_t from, std::size_t ready);
    std::size_t encodableRunEnd(std::size_t from, std::size_t end);
    void closeCdataSection(bool terminated);
    void convertToken(const std::u16string& units);
    void convert(const char16_t* base, std::size_t length, std::size_t from, std::size_t to, Context scanContext,
                 bool flush);
    bool canEncode(std::uint32_t codePoint);
    void classifyDeclaration();

    std::string encodingName;
    UConverter* converter;
    // A second converter for single characters, so that testing one leaves the state of
    // the running conversion alone; opened when a CDATA section first needs it.
    UConverter* probe;
    bool unicodeForm;
    bool readable;
    bool ascii;
    std::uint32_t refused;

    // The text under way: where its conversion goes and how long out was before.
    std::string* output;
    std::size_t outStart;
    bool failed;
    // Units taken but not yet converted, and the context the first of them lies in.
    std::size_t windowUnits;
    std::u16string window;
    Context context;
    // The CDATA section under way: whether anything of it was written, whether a section
    // is open in the output, whether a reference has split it.
    bool sectionWritten;
    bool sectionOpen;
    bool sectionSplit;
    std::vector<char> bytes;
};

}  // namespace vukoxml
}  // namespace vuko

#endif
