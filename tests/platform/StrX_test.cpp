#include "platform/StrX.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <xercesc/util/XMLException.hpp>

#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoException.h"

using vuko::logger::Level;
using vuko::logger::Logger;
using vuko::logger::LogRecord;

namespace {

const char* const STRX_CATEGORY = "vuko.xml.writers.strx";

// Null, the result for empty input, becomes an empty string here, so a test that must tell the two
// apart calls transcodeToXMLCh itself. The array is copied up to its terminator and then deleted;
// if the conversion throws, nothing is left to free.
std::u16string toXMLCh(const std::string& utf8) {
    XMLCh* converted = nullptr;
    transcodeToXMLCh(&converted, utf8);
    std::u16string result = converted != nullptr ? std::u16string(converted) : std::u16string();
    delete[] converted;
    return result;
}

class StrXTest : public ::testing::Test {
protected:
    void SetUp() override { vuko::standin::resetLoggers(); }
};

TEST_F(StrXTest, TranscodeToXMLCh) {
    XMLCh* converted = reinterpret_cast<XMLCh*>(0x1);
    transcodeToXMLCh(&converted, "");
    EXPECT_EQ(converted, nullptr);

    transcodeToXMLCh(&converted, "abc");
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(std::u16string(converted), u"abc");
    EXPECT_EQ(converted[3], 0);
    delete[] converted;

    EXPECT_EQ(toXMLCh("\303\244\342\202\254\360\235\204\236"), u"ä€\U0001D11E");
}

// A sequence cut off at the end is no character: the parser's exception, nothing handed
// out, rather than the characters before it as if the text ended there.
TEST_F(StrXTest, TruncatedUtf8AtTheEndIsAFailure) {
    for (const char* utf8 : {"ab\303", "ab\360\235\204", "ab\340\240", "ab\355\237", "ab\360\220", "ab\364\217\277",
                             "ab\340", "\x61\344\270"}) {
        SCOPED_TRACE(utf8);
        XMLCh* converted = reinterpret_cast<XMLCh*>(0x1);
        try {
            transcodeToXMLCh(&converted, utf8);
            ADD_FAILURE() << "no exception";
        } catch (const xercesc::XMLException& e) {
            EXPECT_EQ(StrX(e.getMessage()).toString().rfind("invalid byte '0x", 0), 0u);
        }
        EXPECT_EQ(converted, nullptr);
    }
}

TEST_F(StrXTest, InvalidUtf8PassesTheParserException) {
    XMLCh* converted = reinterpret_cast<XMLCh*>(0x1);
    EXPECT_THROW(transcodeToXMLCh(&converted, "a\200b"), xercesc::XMLException);
    EXPECT_EQ(converted, nullptr);
}

TEST_F(StrXTest, BytesLeftBehindInsideTheTextAreAFailure) {
    // The transcoder stops silently at a byte that announces more bytes than the text has
    // left; that is invalid input, not a truncated end, so nothing may be handed out.
    struct Row {
        std::string utf8;
        std::string message;
    };
    const Row rows[] = {
        {"a\377bcd", "invalid byte '0xFF' at position 2 of a 4-byte sequence"},
        {"ab\370\200", "invalid byte '0xF8' at position 3 of a 2-byte sequence"},
        // The transcoder's own report of a broken sequence, for comparison.
        {"\303b", "invalid byte 'b' at position 2 of a 2-byte sequence"},
        // At the very end, two bytes that no character can start with: overlong, a
        // surrogate, overlong, beyond U+10FFFF.
        {"ab\340\200", "invalid byte '0xE0' at position 3 of a 2-byte sequence"},
        {"ab\355\240", "invalid byte '0xED' at position 3 of a 2-byte sequence"},
        {"ab\360\200", "invalid byte '0xF0' at position 3 of a 2-byte sequence"},
        {"ab\364\220\200", "invalid byte '0xF4' at position 3 of a 3-byte sequence"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        XMLCh* converted = reinterpret_cast<XMLCh*>(0x1);
        try {
            transcodeToXMLCh(&converted, row.utf8);
            ADD_FAILURE() << "no exception";
        } catch (const xercesc::XMLException& e) {
            EXPECT_EQ(StrX(e.getMessage()).toString(), row.message);
        }
        EXPECT_EQ(converted, nullptr);
    }
}

TEST_F(StrXTest, LongTextsComeOutWholeAcrossChunkBoundaries) {
    // Multibyte characters of 2, 3 and 4 bytes placed so that they straddle the 128-byte
    // chunk limit in every position.
    const std::vector<std::string> characters = {"\303\244", "\342\202\254", "\360\235\204\236"};
    for (const std::string& character : characters) {
        for (std::size_t prefix = 124; prefix <= 128; ++prefix) {
            SCOPED_TRACE(std::to_string(character.size()) + " bytes after " + std::to_string(prefix));
            std::string utf8 = std::string(prefix, 'a');
            for (int i = 0; i < 60; ++i) utf8 += character + "b";
            std::u16string units = toXMLCh(utf8);
            EXPECT_EQ(StrX(units.c_str()).toString(), utf8);
        }
    }
}

TEST_F(StrXTest, Latin9FormsAndReplacement) {
    EXPECT_EQ(StrX(u"äöüß€").toString(), "\303\244\303\266\303\274\303\237\342\202\254");
    EXPECT_EQ(StrX(u"äöüß€").toLatin9(), "\344\366\374\337\244");  // äöüß€
    EXPECT_EQ(StrX(u"€").localForm(), "\244");
    // Straight into ISO-8859-15; a character it cannot hold becomes the replacement.
    EXPECT_EQ(StrX(u"ä€\u0100z", "ISO-8859-15").toString(), "\344\244\x1Az");  // ä€
    EXPECT_EQ(StrX(u"\u0100").toLatin9(), "\x1A");

    std::u16string longText;
    for (int i = 0; i < 100; ++i) longText += u"€ä";
    std::string expected;
    for (int i = 0; i < 100; ++i) expected += "\244\344";  // €ä
    EXPECT_EQ(StrX(longText.c_str(), "ISO-8859-15").toString(), expected);
}

TEST_F(StrXTest, NullAndEmptySources) {
    for (const XMLCh* source : {static_cast<const XMLCh*>(nullptr), static_cast<const XMLCh*>(u"")}) {
        StrX value(source);
        EXPECT_EQ(value.toString(), "");
        std::ostringstream out;
        out << value;
        EXPECT_EQ(out.str(), "StrXDump ist 0!\n");
    }
    std::ostringstream out;
    out << StrX(u"Köln");
    EXPECT_EQ(out.str(), "K\366ln");  // Köln
}

// A lone surrogate becomes U+FFFD; the unit after it is kept and the result decodes.
TEST_F(StrXTest, LoneSurrogatesBecomeTheReplacementCharacter) {
    const std::string fffd = "\357\277\275";
    struct Row {
        const char* name;
        std::u16string units;
        std::string utf8;
    };
    const std::vector<Row> rows = {
        {"high before a letter", {u'a', 0xD800, u'b'}, "a" + fffd + "b"},
        {"high at the end", {u'a', 0xD800}, "a" + fffd},
        {"low alone", {u'a', 0xDC00, u'b'}, "a" + fffd + "b"},
        {"low first", {0xDC00, u'b'}, fffd + "b"},
        {"two highs then a pair", {0xD83D, 0xD83D, 0xDE00}, fffd + "\360\237\230\200"},
        {"pair then low", {0xD83D, 0xDE00, 0xDE00}, "\360\237\230\200" + fffd},
        {"high before an umlaut", {0xDBFF, u'\u00E4'}, fffd + "\303\244"},
        {"long text ending in a high", std::u16string(200, u'x') + char16_t(0xDBFF), std::string(200, 'x') + fffd},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(StrX(row.units.c_str()).toString(), row.utf8);
        // What comes out decodes again (the parser's transcoder refuses invalid UTF-8).
        EXPECT_FALSE(toXMLCh(row.utf8).empty());
    }
    // Into ISO-8859-15 the letters around it stay too.
    const XMLCh lone[] = {u'a', 0xDC00, u'b', 0xD800, u'c', 0};
    const std::string latin9 = StrX(lone, "ISO-8859-15").toString();
    ASSERT_EQ(latin9.size(), 5u);
    EXPECT_EQ(latin9[0], 'a');
    EXPECT_EQ(latin9[2], 'b');
    EXPECT_EQ(latin9[4], 'c');
}

TEST_F(StrXTest, UnknownEncodingMessageAndRecord) {
    try {
        StrX value(u"a", "bogus");
        FAIL() << "no exception";
    } catch (const VukoException& e) {
        EXPECT_EQ(e.toString(), "StrX:: - Internal Error: Could not create bogus-std::string transcoder.");
        EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
    }
    std::vector<LogRecord> records = vuko::standin::logRecordsOf(STRX_CATEGORY);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, Level::Error);
    EXPECT_EQ(records[0].text,
              "StrX: VukoException: StrX:: - Internal Error: Could not create bogus-std::string transcoder.");

    // The holder is empty now and serves the next request again.
    EXPECT_EQ(StrX::transcoder().getEncoding(), "");
    EXPECT_FALSE(StrX::transcoder().getTranscoder());
    EXPECT_EQ(StrX(u"ok").toString(), "ok");

    try {
        StrX value(u"a", "");
        FAIL() << "no exception for an empty encoding name";
    } catch (const VukoException& e) {
        EXPECT_EQ(e.toString(), "StrX:: - Internal Error: Could not create -std::string transcoder.");
    }
}

TEST_F(StrXTest, TranscoderIsReusedUntilTheEncodingChanges) {
    boost::shared_ptr<xercesc::XMLTranscoder> first = StrX::getTranscoder("UTF-8");
    // Compares the pointers: the same encoding gives the same object, not an equal new one.
    EXPECT_EQ(StrX::getTranscoder("UTF-8"), first);
    EXPECT_EQ(StrX::transcoder().getEncoding(), "UTF-8");

    boost::shared_ptr<xercesc::XMLTranscoder> latin9 = StrX::getTranscoder("ISO-8859-15");
    EXPECT_NE(latin9, first);
    EXPECT_EQ(StrX::transcoder().getEncoding(), "ISO-8859-15");
    // The copy handed out earlier stays usable after the switch.
    XMLByte buffer[8];
    XMLSize_t eaten = 0;
    // The holder has moved on to ISO-8859-15 by now, so it is the shared pointer held here that
    // keeps this transcoder alive.
    XMLSize_t written = first->transcodeTo(u"ab", 2, buffer, 8, eaten, xercesc::XMLTranscoder::UnRep_RepChar);
    EXPECT_EQ(written, 2u);

    boost::shared_ptr<xercesc::XMLTranscoder> again = StrX::getTranscoder("UTF-8");
    // The holder remembers one encoding, so going back creates a new transcoder. As first is still
    // held, its address cannot be reused and the comparison is reliable.
    EXPECT_NE(again, first);
}

}  // namespace
