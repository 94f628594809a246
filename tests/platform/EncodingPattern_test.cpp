// The encoding check against a pattern compiled once answers as the check that compiles it.

#include <string>

#include <boost/xpressive/xpressive_dynamic.hpp>
#include <gtest/gtest.h>

#include "platform/EncodingPattern.h"
#include "vukoxml/XmlUtils.h"

namespace {

TEST(EncodingPatternTest, CompiledOnceAnswersAsCompiledEachTime) {
    const char* const muster[] = {"^[Ii][Ss][Oo]-8859-15$", "^[Uu][Tt][Ff]-8$", "8859"};
    const char* const texte[] = {
        "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a/>",
        "<?xml version=\"1.0\" encoding=\"iso-8859-15\"?><a/>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>",
        "<?xml version='1.0' encoding='UTF-8'?><a/>",
        "\357\273\277<?xml version=\"1.0\"?><a/>",
        "<?xml version=\"1.0\"?><a/>",
        "<a/>",
        "",
    };
    for (const char* m : muster) {
        const boost::xpressive::sregex compiled =
            boost::xpressive::sregex::compile(m, boost::xpressive::regex_constants::ECMAScript);
        for (int runde = 0; runde < 2; ++runde) {
            for (const char* text : texte) {
                std::string jedesMal = "vorher";
                std::string einmal = "vorher";
                const bool erwartet = XmlUtils::checkXmlEncoding(text, jedesMal, m);
                EXPECT_EQ(erwartet, vuko::vukoxml::checkXmlEncodingCompiled(text, einmal, m, compiled))
                    << m << " " << text;
                EXPECT_EQ(jedesMal, einmal);
                if (std::string(m) == vuko::vukoxml::LATIN9_PATTERN) {
                    std::string latin9 = "vorher";
                    EXPECT_EQ(erwartet, vuko::vukoxml::checkLatin9Declared(text, latin9)) << text;
                    EXPECT_EQ(jedesMal, latin9);
                }
            }
        }
    }
}

}  // namespace
