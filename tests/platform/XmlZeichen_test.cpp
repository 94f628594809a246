/*
 * Checks the search for bytes that XML 1.0 cannot carry and the exception built on it. Two tests
 * put one byte between "ab" and "c", so a hit must be at index 2, and hold the answer against a
 * real parse, first by its error count, then by the exit code of xmllint. Both comparisons stay
 * below 0x80 and skip ampersand and less-than. The last test fixes the error code and the exact
 * message of the throwing form.
 */
#include "platform/XmlZeichen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/ParseBack.h"
#include "support/TestPaths.h"
#include "vukoxml/XercesClient.h"

namespace {

// Every byte below 0x20 except tab, line feed and carriage return has no form in XML 1.0;
// every other byte of ISO-8859-15 or UTF-8 text passes. The parser agrees for each byte.
TEST(XmlZeichenTest, BytesWithoutFormInXml) {
    vuko::vukoxml::xerces::XercesClient plattform;
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        // Appending a char keeps b == 0 as a real byte inside the string; a C string would end
        // there.
        const std::string text = std::string("ab") + static_cast<char>(b) + "c";
        const bool ungueltig = b < 0x20 && b != 0x09 && b != 0x0A && b != 0x0D;
        EXPECT_EQ(vuko::vukoxml::findeUngueltigesXmlZeichen(text), ungueltig ? 2u : std::string::npos);
        if (b > 0 && b < 0x80 && b != '&' && b != '<') {  // markup aside
            const std::string dokument = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\" ?>\n<a>" + text + "</a>";
            EXPECT_EQ(vuko_test::parseErrorCount(dokument) != 0, ungueltig);
        }
    }
}

// xmllint, where installed, draws the same line.
TEST(XmlZeichenTest, XmllintAgrees) {
    if (std::system("command -v xmllint > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xmllint not installed";
    }
    const std::string datei = vuko_test::temporaryDirectory() + "/zeichen.xml";
    for (int b = 1; b < 0x80; ++b) {
        if (b == '&' || b == '<') continue;
        SCOPED_TRACE(b);
        const std::string text = std::string("ab") + static_cast<char>(b) + "c";
        {
            // The block closes the stream, so the document is written out before xmllint opens the
            // file.
            std::ofstream out(datei, std::ios::binary | std::ios::trunc);
            out << "<?xml version=\"1.0\" encoding=\"ISO-8859-15\" ?>\n<a>" << text << "</a>\n";
        }
        const bool gelesen = std::system(("xmllint --noout '" + datei + "' > /dev/null 2>&1").c_str()) == 0;
        EXPECT_EQ(!gelesen, vuko::vukoxml::findeUngueltigesXmlZeichen(text) != std::string::npos);
    }
}

TEST(XmlZeichenTest, MessageNamesTheByteAndThePlace) {
    try {
        // The length 3 keeps the zero byte; without it the text would end after x and hold nothing
        // to report.
        vuko::vukoxml::pruefeXmlZeichen(std::string("x\0y", 3), "Feld", "0102");
        FAIL() << "no exception";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(e.getErrorcode(), VUKO_XML_FEHLER);
        EXPECT_EQ(e.toString(), "Ung\xFCltiges Zeichen 0x00 in Feld 0102 (in XML 1.0 nicht darstellbar)");
    }
    try {
        // Here the identifier holds the bad byte too, and the message shows it as a question mark.
        vuko::vukoxml::pruefeXmlZeichen("\x0B", "Feldkennung", std::string("01\x0B", 3));
        FAIL() << "no exception";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(e.toString(), "Ung\xFCltiges Zeichen 0x0B in Feldkennung 01? (in XML 1.0 nicht darstellbar)");
    }
    EXPECT_NO_THROW(vuko::vukoxml::pruefeXmlZeichen("a\tb\nc\rd\x7F\xA4", "Feld", "1"));
}

}  // namespace
