/*
 * Checks that the encoder turns UTF-16 XML text into the bytes of another code page, with the same
 * result however the text is cut up. A helper runs begin, write and finish on one output string,
 * and tables of texts are sent through it with many window and piece sizes. A character the code
 * page lacks is expected as a hexadecimal reference where XML allows one; elsewhere the conversion
 * has to fail and leave the output as it was. Further tests reuse one encoder, cross many windows,
 * try other code pages and ask for encodings that are not served.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/XmlOutputEncoder.h"

namespace {

using vuko::vukoxml::XmlOutputEncoder;

// Window sizes from the smallest on, so that every token and every surrogate pair of the
// short texts below lies across a window's end somewhere; and the one the library uses.
const std::vector<std::size_t> WINDOWS = {10, 11, 12, 13, 16, 23, XmlOutputEncoder::WINDOW_UNITS};
// Pieces the text is handed over in; 0 stands for the whole text at once.
const std::vector<std::size_t> PIECES = {0, 1, 2, 3, 7};

// Converts text onto the end of out in pieces of the given size.
bool encodeInPieces(XmlOutputEncoder& encoder, const std::u16string& text, std::size_t piece, std::string& out) {
    // out is named only here; the writes carry on with it, and success is read from finish alone.
    encoder.begin(out);
    if (piece == 0) {
        // An empty text still gets one write of zero units on this path, while the loop below
        // makes no write for it; both have to succeed.
        encoder.write(text.data(), text.size());
    } else {
        for (std::size_t at = 0; at < text.size(); at += piece) {
            // min shortens the last piece: 8 units in pieces of 3 go over as 3, 3 and 2. Pieces of
            // 1 put the halves of a surrogate pair into separate writes.
            encoder.write(text.data() + at, std::min(piece, text.size() - at));
        }
    }
    return encoder.finish();
}

// A text and the bytes it must become. Inside a CDATA section a reference would be plain text, so
// the section has to end before it and a new one start after it: a, U+0100, b gives a section with
// a, the reference, then a section with b. Expected bytes are octal escapes, which end after three
// digits, while a hex escape would swallow a following hex digit.
struct Converted {
    const char* name;
    std::u16string text;
    std::string expected;
};

// ISO-8859-15 holds U+20AC as 0xA4, not U+0100, U+0101, U+0142 nor anything beyond U+FFFF.
const std::vector<Converted> LATIN9 = {
    {"content and attribute value", u"<a x=\"\u20AC\u0100\">t\u20ACx\u0100y\U0001F600z</a>",
     "<a x=\"\244&#x100;\">t\244x&#x100;y&#x1F600;z</a>"},
    {"pairs in a row", u"<a>\U0001F600\U0001F601\U0010FFFF</a>", "<a>&#x1F600;&#x1F601;&#x10FFFF;</a>"},
    {"reference at the very start and end", u"\U0001F600<a/>\u0100", "&#x1F600;<a/>&#x100;"},
    {"section split around references", u"<r><![CDATA[a\u0100b\U0001F600c]]></r>",
     "<r><![CDATA[a]]>&#x100;<![CDATA[b]]>&#x1F600;<![CDATA[c]]></r>"},
    {"section of references only, and references at a section's ends",
     u"<r><![CDATA[\u0100\U0001F600]]><![CDATA[\u0100x\u0101]]></r>",
     "<r>&#x100;&#x1F600;&#x100;<![CDATA[x]]>&#x101;</r>"},
    {"sections that need no split stay", u"<r><![CDATA[]]>x<![CDATA[a<b>&\u20AC]]></r>",
     "<r><![CDATA[]]>x<![CDATA[a<b>&\244]]></r>"},
    {"section split by the serialiser at \"]]>\"", u"<r><![CDATA[a]]]]><![CDATA[>\u0100]]></r>",
     "<r><![CDATA[a]]]]><![CDATA[>]]>&#x100;</r>"},
    {"markup-like text in a comment", u"<r><!-- <![CDATA[ \" > --><x a=\"\u0100\"/>\u0101</r>",
     "<r><!-- <![CDATA[ \" > --><x a=\"&#x100;\"/>&#x101;</r>"},
    {"comment ended by \"--->\"", u"<r><!-- a --->\u0100</r>", "<r><!-- a --->&#x100;</r>"},
    {"processing instruction", u"<r><?p a > \" ?>\u0100</r>", "<r><?p a > \" ?>&#x100;</r>"},
    {"\"<!\" that opens neither comment nor section", u"<!DOCTYPE r><r a=\"\u0100\"/>",
     "<!DOCTYPE r><r a=\"&#x100;\"/>"},
    {"section left open at the end", u"<r><![CDATA[ab", "<r><![CDATA[ab"},
    {"section left open after a reference", u"<r><![CDATA[a\u0100b", "<r><![CDATA[a]]>&#x100;<![CDATA[b]]>"},
    {"empty section left open", u"<r><![CDATA[", "<r><![CDATA["},
    {"token cut off at the end", u"<r>\u0100<!-", "<r>&#x100;<!-"},
    {"empty text", u"", ""},
};

// Each row is converted 35 times, with 7 window sizes and 5 piece sizes; the trace names the
// combination that failed.
TEST(XmlOutputEncoderTest, PiecesAndWindowsOfAnySizeGiveTheWholeText) {
    for (const Converted& row : LATIN9) {
        for (const std::size_t window : WINDOWS) {
            for (const std::size_t piece : PIECES) {
                SCOPED_TRACE(std::string(row.name) + ", window " + std::to_string(window) + ", piece " +
                             std::to_string(piece));
                XmlOutputEncoder encoder("ISO-8859-15", window);
                // Text already in the string shows that the encoder appends to it and does not
                // replace it.
                std::string out = "vorher";
                EXPECT_TRUE(encodeInPieces(encoder, row.text, piece, out));
                EXPECT_EQ(out, "vorher" + row.expected);
            }
        }
    }
}

TEST(XmlOutputEncoderTest, EncodeAppendsTheWholeText) {
    XmlOutputEncoder encoder("ISO-8859-15");
    ASSERT_TRUE(encoder.servesEncoding());
    std::string out = "<?x?>";
    const std::u16string text = u"<a>\u20AC\U0001F600</a>";
    EXPECT_TRUE(encoder.encode(text.data(), text.size(), out));
    EXPECT_EQ(out, "<?x?><a>\244&#x1F600;</a>");
    // Zero means that no character was refused.
    EXPECT_EQ(encoder.refusedCharacter(), 0u);
}

// A reference has no meaning in a name, a comment or a processing instruction, and a surrogate
// without its partner is no character, so these texts must fail as a whole. A lone surrogate is
// reported by its own value, such as 0xDC00.
TEST(XmlOutputEncoderTest, CharacterWithoutPlaceForAReferenceLeavesOutAsItWas) {
    struct Refused {
        const char* name;
        std::u16string text;
        std::uint32_t character;
    };
    // In the comment row a U+0100 that can become a reference comes before the refused U+0101, and
    // forty units follow it. With small windows the refusal therefore falls in the middle of the
    // work and must still be known at finish.
    const std::vector<Refused> table = {
        {"element name", u"<N\u0100me>x</N\u0100me>", 0x100},
        {"attribute name", u"<a \u0142=\"v\"/>", 0x142},
        {"comment", u"<r>\u0100<!--\u0101--></r>" + std::u16string(40, u'x'), 0x101},
        {"processing instruction", u"<r><?p \U0001F600?></r>", 0x1F600},
        {"tag after a section", u"<r><![CDATA[\u0100]]></r\u0101>", 0x101},
        {"lone trail surrogate", u"<r>a\xDC00</r>", 0xDC00},
        {"lone lead surrogate", u"<r>a\xD83Dx</r>", 0xD83D},
        {"surrogate cut off at the end", u"<r>a\xD83D", 0xD83D},
    };
    for (const Refused& row : table) {
        for (const std::size_t window : WINDOWS) {
            for (const std::size_t piece : PIECES) {
                SCOPED_TRACE(std::string(row.name) + ", window " + std::to_string(window) + ", piece " +
                             std::to_string(piece));
                XmlOutputEncoder encoder("ISO-8859-15", window);
                std::string out = "vorher";
                EXPECT_FALSE(encodeInPieces(encoder, row.text, piece, out));
                // Whatever earlier windows added has to be taken back, down to what the string
                // held at begin.
                EXPECT_EQ(out, "vorher");
                EXPECT_EQ(encoder.refusedCharacter(), row.character);
            }
        }
    }
}

// One encoder for several texts: each starts afresh, also after a text that ended inside a
// comment or a section, or that failed.
TEST(XmlOutputEncoderTest, EveryTextStartsAfresh) {
    XmlOutputEncoder encoder("ISO-8859-15", 12);
    // The order of the rows matters. If the comment left open by the first were remembered, U+0100
    // in the second would be refused instead of becoming a reference.
    const std::vector<std::pair<std::u16string, std::string>> texts = {
        {u"<r><!-- open", "<r><!-- open"},
        {u"\u0100<a/>", "&#x100;<a/>"},
        {u"<r><![CDATA[a\u0100", "<r><![CDATA[a]]>&#x100;"},
        {u"b\u0100", "b&#x100;"},
        {u"<\u0100/>", ""},
        {u"<a>\u0100</a>", "<a>&#x100;</a>"},
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(std::string(text.second));
        std::string out;
        // An empty expected string marks the row that must fail, since out starts empty and a
        // failure leaves it so.
        EXPECT_EQ(encodeInPieces(encoder, text.first, 5, out), !text.second.empty());
        EXPECT_EQ(out, text.second);
    }
}

// A long text crosses many windows of the size the library uses: pairs at every alignment
// and a section that runs across window ends come out as in a short text.
TEST(XmlOutputEncoderTest, LongTextAcrossManyWindows) {
    std::u16string text = u"<r>";
    std::string expected = "<r>";
    for (int i = 0; text.size() < 3 * XmlOutputEncoder::WINDOW_UNITS; ++i) {
        // Four rounds put 0, 1, 2 and 3 letters before the pair and add 18 units together, so the
        // pair keeps shifting against the window ends.
        text.append(static_cast<std::size_t>(i % 4), u'a');
        expected.append(static_cast<std::size_t>(i % 4), 'a');
        text += u"\U0001F600\u20AC";
        expected += "&#x1F600;\244";
        if (i % 1000 == 999) {
            // The last character of the section has no place in ISO-8859-15, so the expected
            // section closes before the reference and is not opened again.
            text += u"<![CDATA[" + std::u16string(20000, u'c') + u"\u0100" + u"]]>";
            expected += "<![CDATA[" + std::string(20000, 'c') + "]]>&#x100;";
        }
    }
    text += u"</r>";
    expected += "</r>";
    for (const std::size_t piece : {std::size_t{0}, std::size_t{4095}, std::size_t{8192}}) {
        SCOPED_TRACE(piece);
        XmlOutputEncoder encoder("ISO-8859-15");
        std::string out;
        EXPECT_TRUE(encodeInPieces(encoder, text, piece, out));
        EXPECT_EQ(out, expected);
    }
}

// Code pages with other bytes for the markup, several bytes per character or a shift
// state give the same bytes in pieces as in one window.
TEST(XmlOutputEncoderTest, OtherCodePagesGiveTheSameBytesInPieces) {
    const std::u16string text =
        u"<r a=\"\u00E4\u65E5\">\u65E5\u672C\u00E4x\U0001F600<![CDATA[\u65E5\u00E4\u0100\u672C]]><!-- c --></r>";
    for (const char* encoding : {"IBM037", "US-ASCII", "Shift_JIS", "ISO-2022-JP", "ibm-930", "GB18030"}) {
        SCOPED_TRACE(encoding);
        XmlOutputEncoder whole(encoding);
        std::string expected;
        // The expected bytes come from the same class, fed in one call at its default window. The
        // loops thus compare ways of feeding it, and only the IBM037 case at the end checks bytes
        // for themselves.
        ASSERT_TRUE(whole.encode(text.data(), text.size(), expected));
        ASSERT_FALSE(expected.empty());
        for (const std::size_t window : WINDOWS) {
            for (const std::size_t piece : PIECES) {
                SCOPED_TRACE("window " + std::to_string(window) + ", piece " + std::to_string(piece));
                XmlOutputEncoder encoder(encoding, window);
                std::string out;
                EXPECT_TRUE(encodeInPieces(encoder, text, piece, out));
                EXPECT_EQ(out, expected);
            }
        }
    }
    // The markup itself in EBCDIC, with references for what the code page lacks.
    XmlOutputEncoder ebcdic("IBM037");
    std::string out;
    const std::u16string small = u"<a>\U0001F600</a>";
    ASSERT_TRUE(ebcdic.encode(small.data(), small.size(), out));
    // The reference is spelled in the code page too: ampersand is \x50, number sign \x7B and
    // semicolon \x5E.
    EXPECT_EQ(out, "\x4C\201\x6E\x50\x7B\247\361\306\366\360\360\x5E\x4C\x61\201\x6E");
}

// The two answers are independent: UTF-16 is not served but still reports 2 bytes as its smallest
// character, and an unknown name reports 1.
TEST(XmlOutputEncoderTest, EncodingsItDoesNotServe) {
    struct Row {
        const char* encoding;
        bool serves;
        std::size_t minimumCharacterSize;
    };
    const std::vector<Row> table = {
        {"ISO-8859-15", true, 1},
        {"Shift_JIS", true, 1},
        {"UTF-8", false, 1},
        {"UTF-16", false, 2},
        {"UTF-32", false, 4},
        {"", false, 1},
        {"keine-solche-Kodierung", false, 1},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.encoding);
        XmlOutputEncoder encoder(row.encoding);
        EXPECT_EQ(encoder.servesEncoding(), row.serves);
        EXPECT_EQ(encoder.minimumCharacterSize(), row.minimumCharacterSize);
    }
    // Without a converter nothing is written.
    XmlOutputEncoder none("keine-solche-Kodierung");
    std::string out = "vorher";
    EXPECT_FALSE(none.encode(u"<a/>", 4, out));
    EXPECT_EQ(out, "vorher");
    // Zero tells a missing converter from a refused character, which would be reported by its
    // code.
    EXPECT_EQ(none.refusedCharacter(), 0u);
}

}  // namespace
