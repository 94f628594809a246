// The declared encoding of a text's first bytes: as if only those bytes were given.

#include <string>

#include <gtest/gtest.h>

#include "platform/XmlDeclaration.h"

namespace {

// Compares two ways of limiting the input: cutting the string, and passing the full string with a
// length. A search that looked past the length would differ here. Offsets are compared as well as
// the name, so the right name at the wrong place also fails.
void erwarteWieTeiltext(const std::string& text, std::size_t laenge) {
    SCOPED_TRACE(text.substr(0, 40) + " / " + std::to_string(laenge));
    const vuko::vukoxml::DeclaredEncoding teil = vuko::vukoxml::findDeclaredEncoding(text.substr(0, laenge));
    const vuko::vukoxml::DeclaredEncoding vorn = vuko::vukoxml::findDeclaredEncoding(text, laenge);
    EXPECT_EQ(teil.family, vorn.family);
    EXPECT_EQ(teil.markLength, vorn.markLength);
    EXPECT_EQ(teil.markEncoding, vorn.markEncoding);
    EXPECT_EQ(teil.declared, vorn.declared);
    EXPECT_EQ(teil.name, vorn.name);
    EXPECT_EQ(teil.nameBegin, vorn.nameBegin);
    EXPECT_EQ(teil.nameEnd, vorn.nameEnd);
}

TEST(XmlDeclarationTest, VordererTeilWieTeiltext) {
    // The UTF-16 text needs its length spelled out, since a plain literal would end at the first
    // zero byte: 19 characters make 38 bytes. In "\0001" the octal escape takes three digits,
    // leaving the character 1.
    const std::string texte[] = {
        "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a>x</a>",
        "\357\273\277<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>",
        std::string("<\0?\0x\0m\0l\0 \0v\0e\0r\0s\0i\0o\0n\0=\0\"\0001\0.\0000\0\"\0", 38),
        "<?xml version='1.0'   encoding = 'latin1' ?>",
        "<a/>",
    };
    for (const std::string& text : texte) {
        // Runs from the empty prefix to one past the end, where substr() clamps; "<a/>" is tried
        // with 0 to 5.
        for (std::size_t laenge = 0; laenge <= text.size() + 1; ++laenge) {
            erwarteWieTeiltext(text, laenge);
        }
    }
}

// The family search must agree with the full search on family and mark, but never reports a
// declaration, even where the text has one.
TEST(XmlDeclarationTest, FamilieWieBeiDerDeklaration) {
    const std::string texte[] = {
        "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a/>",
        "\357\273\277<?xml version=\"1.0\"?><a/>",
        std::string("\377\376<\0?\0x\0", 8),
        std::string("\376\377\0<\0?", 6),
        std::string("\377\376\0\0<\0\0\0", 8),
        std::string("\0\0\376\377\0\0\0<", 8),
        std::string("<\0?\0x\0m\0", 8),
        std::string("\0<\0?\0x", 6),
        std::string("<\0\0\0?\0\0\0", 8),
        std::string("\0\0\0<\0\0\0?", 8),
        "\x4C\x6F\247\224\x95\x94\x93",
        "<a/>",
        "",
    };
    for (const std::string& text : texte) {
        // The short lengths cut into marks: two bytes of "\377\376\0\0" look like a UTF-16 mark,
        // and both functions must judge only what is left.
        for (std::size_t laenge : {std::string::npos, std::size_t(0), std::size_t(2), std::size_t(4)}) {
            const vuko::vukoxml::DeclaredEncoding familie = vuko::vukoxml::findEncodingFamily(text, laenge);
            const vuko::vukoxml::DeclaredEncoding ganz = vuko::vukoxml::findDeclaredEncoding(text, laenge);
            EXPECT_EQ(ganz.family, familie.family) << text.size() << " " << laenge;
            EXPECT_EQ(ganz.markLength, familie.markLength);
            EXPECT_EQ(ganz.markEncoding, familie.markEncoding);
            EXPECT_FALSE(familie.declared);
        }
    }
}

TEST(XmlDeclarationTest, OhneLaengeDerGanzeText) {
    const std::string text = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a/>";
    const vuko::vukoxml::DeclaredEncoding ganz = vuko::vukoxml::findDeclaredEncoding(text);
    EXPECT_TRUE(ganz.declared);
    EXPECT_EQ("ISO-8859-15", ganz.name);
    // The first 30 bytes end just after the quote that opens the encoding name, so nothing counts
    // as declared. The declaration is 44 bytes long, so 45 covers it in full.
    EXPECT_FALSE(vuko::vukoxml::findDeclaredEncoding(text, 30).declared);
    EXPECT_EQ("ISO-8859-15", vuko::vukoxml::findDeclaredEncoding(text, 45).name);
}

}  // namespace
