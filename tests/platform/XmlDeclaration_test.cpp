// The declared encoding of a text's first bytes: as if only those bytes were given.

#include <string>

#include <gtest/gtest.h>

#include "platform/XmlDeclaration.h"

namespace {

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
    const std::string texte[] = {
        "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a>x</a>",
        "\357\273\277<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>",
        std::string("<\0?\0x\0m\0l\0 \0v\0e\0r\0s\0i\0o\0n\0=\0\"\0001\0.\0000\0\"\0", 38),
        "<?xml version='1.0'   encoding = 'latin1' ?>",
        "<a/>",
    };
    for (const std::string& text : texte) {
        for (std::size_t laenge = 0; laenge <= text.size() + 1; ++laenge) {
            erwarteWieTeiltext(text, laenge);
        }
    }
}

TEST(XmlDeclarationTest, OhneLaengeDerGanzeText) {
    const std::string text = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a/>";
    const vuko::vukoxml::DeclaredEncoding ganz = vuko::vukoxml::findDeclaredEncoding(text);
    EXPECT_TRUE(ganz.declared);
    EXPECT_EQ("ISO-8859-15", ganz.name);
    EXPECT_FALSE(vuko::vukoxml::findDeclaredEncoding(text, 30).declared);
    EXPECT_EQ("ISO-8859-15", vuko::vukoxml::findDeclaredEncoding(text, 45).name);
}

}  // namespace
