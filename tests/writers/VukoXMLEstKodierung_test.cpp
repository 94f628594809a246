#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unicode/ucnv.h>

#include "tests/writers/EstTestFall.h"
#include "vukobasis/DatenLieferant.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLEst.h"

namespace {

// Two separate reasons: the first is for characters that XML 1.0 excludes, such as 0x01 or U+FFFE;
// the second is for 0x7F and the range 0x80 to 0x9F, which XML 1.0 allows but the library's
// readers reject.
const std::string ENDE_XML = " (in XML 1.0 nicht darstellbar)";
const std::string ENDE_LESER = " (Steuerzeichen, das die Leser der Bibliothek abweisen)";

struct Kodierungsfall {
    const char* kodierung;
    std::string copyright;
    std::string meldung;  // empty: written
};

class EstEingabekodierung : public ::testing::Test {
protected:
    void SetUp() override {
        est_test::standardZustand();
        est_test::registriereDienst({{"0100", vuko::common::Formular("A", 1)}}, {est_test::Meta("0100")},
                                    {vuko::common::Formular("A", 1)});
    }

    // The document of a case whose Copyright is the given text, under the input encoding;
    // the refusal's text when it is refused.
    static std::string schreibe(const char* kodierung, const std::string& copyright, std::string& xml) {
        auto fall = est_test::neuerFall("2006", "9198011310010", "", "", {est_test::Wert("0100", "1")});
        fall->setHerstellerId("74931");
        fall->setDatenLieferant(DatenLieferant("N", "S", "P", "O"));
        fall->setCopyright(copyright);
        VukoXMLEst est(fall.get(), "send-NoSig");
        // This call stands outside the try block, so the refusal is expected from toXmlString and
        // not from setting the encoding.
        est.setInputEncoding(kodierung);
        try {
            // When toXmlString throws, the assignment does not take place and xml keeps its former
            // content; it should be read only after an empty result.
            xml = est.toXmlString();
            return "";
        } catch (const ::VukoException& e) {
            EXPECT_EQ(e.getErrorcode(), VUKO_XML_FEHLER);
            return e.toString();
        }
    }
};

// NUL, C0, C1 and a byte the encoding does not hold: each refused naming the byte and the
// element, whatever the spelling of the encoding's name; never cut, never replaced.
TEST_F(EstEingabekodierung, ControlBytesAndBytesOutsideTheEncodingAreRefused) {
    const std::string ort = "Ung\374ltiges Zeichen ";
    const std::string copyright = " in Element Vorsatz/Copyright";
    std::vector<Kodierungsfall> faelle;
    for (const char* kodierung : {"ISO-8859-15", "iso-8859-15", "ISO-8859-1", "windows-1252", "US-ASCII", "UTF-8",
                                  "latin9", "ISO_8859-15", "cp1252", "ASCII", "utf8"}) {
        // The literal is split because "\034" would be read as a single octal escape. The length 5
        // counts the NUL and keeps the two digits after it.
        faelle.push_back({kodierung,
                          std::string("12\0"
                                      "34",
                                      5),
                          ort + "0x00" + copyright + ENDE_XML});
        // Split for a similar reason: \x takes every hex digit that follows, so 34 would become
        // part of the escape.
        faelle.push_back({kodierung,
                          "12\x01"
                          "34",
                          ort + "0x01" + copyright + ENDE_XML});
        faelle.push_back({kodierung, "12\x1F", ort + "0x1F" + copyright + ENDE_XML});
        faelle.push_back({kodierung, "12\x7F", ort + "0x7F" + copyright + ENDE_LESER});
    }
    // In these encodings the bytes 0x80 to 0x9F are control characters; the rows take both ends of
    // the range and one byte inside it.
    for (const char* kodierung : {"ISO-8859-15", "iso-8859-15", "ISO-8859-1"}) {
        faelle.push_back({kodierung, "12\205", ort + "0x85" + copyright + ENDE_LESER});
        faelle.push_back({kodierung, "\200", ort + "0x80" + copyright + ENDE_LESER});
        faelle.push_back({kodierung, "\237", ort + "0x9F" + copyright + ENDE_LESER});
        faelle.push_back({kodierung, "M\374ller", ""});
    }
    // In windows-1252 the byte 0x80 is the euro sign and is accepted, while 0x81 maps to a control
    // character and is refused for that reason.
    faelle.push_back({"windows-1252", "12\201", ort + "0x81" + copyright + ENDE_LESER});
    faelle.push_back({"windows-1252", "12\200 M\374ller", ""});
    // A byte outside the encoding is reported as such even when its value lies in the control
    // range, as 0x85 does here. The message repeats the encoding's name as the caller spelled it.
    faelle.push_back({"US-ASCII", "M\374ller", ort + "0xFC" + copyright + " (nicht in der Eingabekodierung US-ASCII)"});
    faelle.push_back({"US-ASCII", "12\205", ort + "0x85" + copyright + " (nicht in der Eingabekodierung US-ASCII)"});
    faelle.push_back({"UTF-8", "M\374ller", ort + "0xFC" + copyright + " (nicht in der Eingabekodierung UTF-8)"});
    // A character of several bytes is named with all of them: 0xC2 0x85 is U+0085, and 0xEF 0xBF
    // 0xBE in the next row is U+FFFE.
    faelle.push_back({"UTF-8", "12\302\205", ort + "0xC2 0x85" + copyright + ENDE_LESER});
    faelle.push_back({"UTF-8", "12\357\277\276", ort + "0xEF 0xBF 0xBE" + copyright + ENDE_XML});
    faelle.push_back({"UTF-8", "M\303\274ller", ""});
    faelle.push_back({"ASCII", "M\374ller", ort + "0xFC" + copyright + " (nicht in der Eingabekodierung ASCII)"});
    faelle.push_back({"utf8", "M\374ller", ort + "0xFC" + copyright + " (nicht in der Eingabekodierung utf8)"});
    faelle.push_back({"utf8", "12\302\205", ort + "0xC2 0x85" + copyright + ENDE_LESER});
    faelle.push_back({"utf8", "M\303\274ller", ""});
    faelle.push_back({"latin9", "12\205", ort + "0x85" + copyright + ENDE_LESER});
    faelle.push_back({"ISO_8859-15", "M\374ller", ""});
    faelle.push_back({"cp1252", "12\201", ort + "0x81" + copyright + ENDE_LESER});
    for (const Kodierungsfall& f : faelle) {
        SCOPED_TRACE(std::string(f.kodierung) + " " + f.meldung);
        std::string xml;
        EXPECT_EQ(schreibe(f.kodierung, f.copyright, xml), f.meldung);
        if (f.meldung.empty()) {
            // Written whole in the output encoding ISO-8859-15.
            EXPECT_EQ(est_test::parseFehler(xml), 0);
            // Each accepted text contains "Müller"; only the windows-1252 row puts "12" and a euro
            // sign before it, read as 0x80 and written as 0xA4.
            const bool euro = std::string(f.kodierung) == "windows-1252";
            EXPECT_NE(xml.find(std::string("<Copyright>") + (euro ? "12\244 " : "") + "M\374ller</Copyright>"),
                      std::string::npos)
                << xml;
        }
    }
}

// An emoji: under ISO-8859-15 its bytes hold C1 and are refused; under UTF-8 it is one
// character that the output encoding lacks, written as a character reference.
TEST_F(EstEingabekodierung, AnEmojiIsRefusedOrWrittenWhole) {
    // These are the four UTF-8 bytes of U+1F600: F0 9F 98 80. Read as ISO-8859-15, F0 is an
    // ordinary letter, so 0x9F is the first byte refused.
    const std::string emoji = "12\360\237\230\200";
    std::string xml;
    EXPECT_EQ(schreibe("ISO-8859-15", emoji, xml),
              "Ung\374ltiges Zeichen 0x9F in Element Vorsatz/Copyright" + ENDE_LESER);
    EXPECT_EQ(schreibe("UTF-8", emoji, xml), "");
    EXPECT_EQ(est_test::parseFehler(xml), 0);
    EXPECT_NE(xml.find("<Copyright>12&#x1F600;</Copyright>"), std::string::npos) << xml;
}

// ISO-8859-1, ISO-8859-15 and (in ICU) windows-1252 hold every byte: no byte lies outside
// them, so their refusals are the control bytes above. ICU is asked.
TEST_F(EstEingabekodierung, TheSingleByteEncodingsHoldEveryByte) {
    for (const char* kodierung : {"ISO-8859-15", "ISO-8859-1", "windows-1252"}) {
        for (int b = 1; b < 256; ++b) {
            const char byte = static_cast<char>(b);
            UErrorCode status = U_ZERO_ERROR;
            UConverter* konverter = ucnv_open(kodierung, &status);
            // By default ICU replaces a byte it cannot map and still reports success; the stop
            // callback turns that into an error status.
            ucnv_setToUCallBack(konverter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
            UChar einheit[4];
            // ICU functions do nothing when status already holds an error, so a failed open also
            // reaches the check below. One byte yields one unit here, and the buffer has room for
            // the terminator.
            ucnv_toUChars(konverter, einheit, 4, &byte, 1, &status);
            ucnv_close(konverter);
            EXPECT_TRUE(U_SUCCESS(status)) << kodierung << " " << b;
        }
    }
}

}  // namespace
