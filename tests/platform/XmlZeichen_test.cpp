#include "platform/XmlZeichen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include <unicode/ucnv.h>

#include "checks/ZeichenKlassen.h"
#include "support/ParseBack.h"
#include "support/TestPaths.h"
#include "vukoxml/XercesClient.h"

namespace {

using vuko::vukoxml::UngueltigesXmlZeichen;

// The refusal's text, or "" when the text passes.
std::string abweisung(const std::string& kodierung, const std::string& text, const std::string& ort = "Feld 1") {
    try {
        vuko::vukoxml::pruefeEingabe(kodierung, text, ort);
        return "";
    } catch (const UngueltigesXmlZeichen& e) {
        EXPECT_EQ(e.getErrorcode(), VUKO_XML_FEHLER);
        return e.toString();
    }
}

// In the single-byte encodings that keep C1 as it is, the writers refuse exactly the bytes
// that the readers' formal checks forbid (C0 but tab, line feed and carriage return; 0x7F
// to 0x9F), and NUL. The readers' own scan is asked for every byte.
TEST(XmlZeichenTest, WritersRefuseWhatTheReadersForbid) {
    for (const char* kodierung : {"ISO-8859-15", "iso-8859-15", "ISO-8859-1", "latin1"}) {
        for (int b = 0; b < 256; ++b) {
            SCOPED_TRACE(std::string(kodierung) + " " + std::to_string(b));
            const std::string text = std::string("ab") + static_cast<char>(b) + "c";
            const bool leserWeisenAb =
                b == 0 || vuko::io::checks::ersteSteuerzeichenStelle(vuko::io::checks::STEUERZEICHEN, text.data(),
                                                                     text.size()) != text.size();
            EXPECT_EQ(!abweisung(kodierung, text).empty(), leserWeisenAb);
        }
    }
}

// Below 0x80 the line between "no form in XML 1.0" and the rest is the parser's: Xerces and
// (where installed) xmllint refuse exactly the C0 bytes refused as such.
TEST(XmlZeichenTest, ParsersAgreeOnTheBytesWithoutFormInXml) {
    vuko::vukoxml::xerces::XercesClient plattform;
    const bool mitXmllint = std::system("command -v xmllint > /dev/null 2>&1") == 0;
    const std::string datei = vuko_test::temporaryDirectory() + "/zeichen.xml";
    for (int b = 1; b < 0x80; ++b) {
        if (b == '&' || b == '<') continue;  // markup aside
        SCOPED_TRACE(b);
        const std::string text = std::string("ab") + static_cast<char>(b) + "c";
        const bool ohneForm =
            abweisung("ISO-8859-15", text).find("(in XML 1.0 nicht darstellbar)") != std::string::npos;
        const std::string dokument = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\" ?>\n<a>" + text + "</a>\n";
        EXPECT_EQ(vuko_test::parseErrorCount(dokument) != 0, ohneForm);
        if (mitXmllint) {
            {
                std::ofstream out(datei, std::ios::binary | std::ios::trunc);
                out << dokument;
            }
            const bool gelesen = std::system(("xmllint --noout '" + datei + "' > /dev/null 2>&1").c_str()) == 0;
            EXPECT_EQ(!gelesen, ohneForm);
        }
    }
}

TEST(XmlZeichenTest, MessagesNameTheCallersBytesThePlaceAndTheReason) {
    const struct {
        const char* kodierung;
        std::string text;
        std::string ort;
        std::string meldung;
    } faelle[] = {
        {"ISO-8859-15", std::string("x\0y", 3), "Feld 0102",
         "Ung\374ltiges Zeichen 0x00 in Feld 0102 (in XML 1.0 nicht darstellbar)"},
        {"ISO-8859-15", "\x0B", std::string("Feldkennung 01\x0B", 15),
         "Ung\374ltiges Zeichen 0x0B in Feldkennung 01? (in XML 1.0 nicht darstellbar)"},
        {"ISO-8859-15", "a\x7F", "Feld 1",
         "Ung\374ltiges Zeichen 0x7F in Feld 1 (Steuerzeichen, das die Leser der Bibliothek abweisen)"},
        {"UTF-8", "a\302\205", "Feld 1",
         "Ung\374ltiges Zeichen 0xC2 0x85 in Feld 1 (Steuerzeichen, das die Leser der Bibliothek abweisen)"},
        {"UTF-8", "a\357\277\276", "Feld 1",
         "Ung\374ltiges Zeichen 0xEF 0xBF 0xBE in Feld 1 (in XML 1.0 nicht darstellbar)"},
        {"UTF-8", "a\357\277\277", "Feld 1",
         "Ung\374ltiges Zeichen 0xEF 0xBF 0xBF in Feld 1 (in XML 1.0 nicht darstellbar)"},
        {"UTF-8", "M\374ller", "Feld 1", "Ung\374ltiges Zeichen 0xFC in Feld 1 (nicht in der Eingabekodierung UTF-8)"},
        {"UTF-8", "a\303(", "Feld 1", "Ung\374ltiges Zeichen 0xC3 in Feld 1 (nicht in der Eingabekodierung UTF-8)"},
        {"US-ASCII", "M\374ller", "Feld 1",
         "Ung\374ltiges Zeichen 0xFC in Feld 1 (nicht in der Eingabekodierung US-ASCII)"},
        // ICU's windows-1252 reads the five unassigned bytes as C1 controls
        {"windows-1252", "a\201", "Feld 1",
         "Ung\374ltiges Zeichen 0x81 in Feld 1 (Steuerzeichen, das die Leser der Bibliothek abweisen)"},
        // an unconverted UTF-8 emoji read as ISO-8859-15 holds C1 bytes
        {"ISO-8859-15", "\360\237\230\200", "Feld 1",
         "Ung\374ltiges Zeichen 0x9F in Feld 1 (Steuerzeichen, das die Leser der Bibliothek abweisen)"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.meldung);
        EXPECT_EQ(abweisung(f.kodierung, f.text, f.ort), f.meldung);
    }
    // What every encoding holds and XML carries passes.
    EXPECT_EQ(abweisung("ISO-8859-15", "a\tb\nc\rd\240\244\377"), "");
    EXPECT_EQ(abweisung("UTF-8", "\303\274\342\202\254\360\237\230\200\357\277\275"), "");
    EXPECT_EQ(abweisung("windows-1252", "\200\237"), "");
    // Another place, the same refusal.
    const UngueltigesXmlZeichen e(std::string(1, '\0'), "Element Name", "in XML 1.0 nicht darstellbar");
    EXPECT_EQ(e.an("BERATER_NACHNAME").toString(),
              "Ung\374ltiges Zeichen 0x00 in BERATER_NACHNAME (in XML 1.0 nicht darstellbar)");
    EXPECT_EQ(e.an("BERATER_NACHNAME").getErrorcode(), VUKO_XML_FEHLER);
}

// Encoding names compare as ICU compares them: case, punctuation and aliases aside.
TEST(XmlZeichenTest, EncodingNamesCompareAsIcuComparesThem) {
    const struct {
        const char* a;
        const char* b;
        bool gleich;
    } faelle[] = {
        {"ISO-8859-15", "iso-8859-15", true},
        {"ISO-8859-15", "iso_8859_15", true},
        {"ISO-8859-15", "latin9", true},
        {"UTF-8", "utf8", true},
        {"UTF-8", "utf-8", true},
        {"windows-1252", "cp1252", true},
        {"ISO-8859-1", "latin1", true},
        {"ISO-8859-1", "ISO-8859-15", false},
        {"UTF-8", "UTF-16", false},
        {"US-ASCII", "ascii", true},
        {"keine-solche", "KEINE_SOLCHE", true},
        {"keine-solche", "andere", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.a) + " " + f.b);
        EXPECT_EQ(vuko::vukoxml::gleicheKodierung(f.a, f.b), f.gleich);
        // ICU's own view: the converters of equal names are one.
        UErrorCode sa = U_ZERO_ERROR;
        UErrorCode sb = U_ZERO_ERROR;
        const char* na = ucnv_getAlias(f.a, 0, &sa);
        const char* nb = ucnv_getAlias(f.b, 0, &sb);
        if (U_SUCCESS(sa) && U_SUCCESS(sb) && na != nullptr && nb != nullptr) {
            EXPECT_EQ(std::string(na) == std::string(nb), f.gleich);
        }
    }
}

// The strict conversion turns what the encoding holds into UTF-8 and refuses the rest,
// whatever the spelling of the encoding's name; ICU's own conversion is the peer.
TEST(XmlZeichenTest, StrictConversionAgreesWithIcuAndRefusesWhatItCannotRead) {
    for (const char* kodierung : {"ISO-8859-15", "iso-8859-15", "ISO-8859-1", "windows-1252", "US-ASCII", "UTF-8"}) {
        for (int b = 1; b < 256; ++b) {
            SCOPED_TRACE(std::string(kodierung) + " " + std::to_string(b));
            const std::string text = std::string("x") + static_cast<char>(b);
            UErrorCode status = U_ZERO_ERROR;
            UConverter* von = ucnv_open(kodierung, &status);
            ASSERT_TRUE(U_SUCCESS(status));
            ucnv_setToUCallBack(von, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
            char utf8[16];
            const int32_t laenge = ucnv_convert("UTF-8", kodierung, utf8, sizeof utf8, text.data(),
                                                static_cast<int32_t>(text.size()), &status);
            ucnv_close(von);
            UErrorCode streng = U_ZERO_ERROR;
            UConverter* pruefer = ucnv_open(kodierung, &streng);
            ucnv_setToUCallBack(pruefer, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &streng);
            UChar einheiten[8];
            ucnv_toUChars(pruefer, einheiten, 8, text.data(), static_cast<int32_t>(text.size()), &streng);
            ucnv_close(pruefer);
            bool bekannt = false;
            if (U_FAILURE(streng)) {
                EXPECT_THROW(vuko::vukoxml::eingabeAlsUtf8(kodierung, text, "Text", bekannt), UngueltigesXmlZeichen);
            } else {
                EXPECT_EQ(vuko::vukoxml::eingabeAlsUtf8(kodierung, text, "Text", bekannt),
                          std::string(utf8, static_cast<std::size_t>(laenge)));
                EXPECT_TRUE(bekannt);
            }
        }
    }
    bool bekannt = true;
    EXPECT_EQ(vuko::vukoxml::eingabeAlsUtf8("keine-solche-Kodierung", "abc", "Text", bekannt), "");
    EXPECT_FALSE(bekannt);
    // A NUL does not end the conversion.
    EXPECT_EQ(vuko::vukoxml::eingabeAlsUtf8("ISO-8859-1", std::string("a\0\374", 3), "Text", bekannt),
              std::string("a\0\303\274", 4));
}

}  // namespace
