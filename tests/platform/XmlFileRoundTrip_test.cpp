// The file functions under every encoding name ICU or Xerces accepts: what
// writeXmlStringToFile writes reads back to the same characters through
// readXmlStringFromFile and Xerces (and xmllint where it knows the name), or it is refused
// with a text saying why. And undeclared files are read as Xerces reads them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <unicode/ucnv.h>
#include <unicode/utf16.h>

#include "support/IcuText.h"
#include "support/ParseBack.h"
#include "support/Peer.h"
#include "support/TestPaths.h"
#include "vukoutil/FileUtils.h"
#include "vukoutil/VukoException.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/XmlUtils.h"

namespace {

using vuko_test::parsedTree;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using vuko_test::utf8Of;

std::string icuDecodedUtf8(const std::string& name, const std::string& bytes) {
    UErrorCode status = U_ZERO_ERROR;
    std::string utf8(bytes.size() * 4 + 16, '\0');
    const int32_t length = ucnv_convert("UTF-8", name.c_str(), &utf8[0], static_cast<int32_t>(utf8.size()),
                                        bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    return U_SUCCESS(status) ? utf8.substr(0, static_cast<std::size_t>(length)) : std::string("(failed)");
}

// Whether the code page writes the character as bytes of its own that read back.
bool holds(UConverter* converter, const std::u16string& c) {
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetFromUnicode(converter);
    char bytes[64];
    const int32_t length = ucnv_fromUChars(converter, bytes, sizeof bytes, reinterpret_cast<const UChar*>(c.data()),
                                           static_cast<int32_t>(c.size()), &status);
    if (U_FAILURE(status) || length <= 0) return false;
    UChar back[16];
    status = U_ZERO_ERROR;
    ucnv_resetToUnicode(converter);
    const int32_t units = ucnv_toUChars(converter, back, 16, bytes, length, &status);
    return U_SUCCESS(status) &&
           std::u16string(reinterpret_cast<const char16_t*>(back), static_cast<std::size_t>(units)) == c;
}

// All of ISO-8859-15 (markup characters left out), default-ignorable characters and one
// beyond U+FFFF.
std::vector<std::u16string> allCharacters() {
    std::vector<std::u16string> characters;
    for (int byte = 0x20; byte < 0x100; ++byte) {
        if ((byte >= 0x7F && byte < 0xA0) || byte == '<' || byte == '&' || byte == '"' || byte == ']' || byte == '>') {
            continue;
        }
        const char latin9 = static_cast<char>(byte);
        UErrorCode status = U_ZERO_ERROR;
        UChar unit[4];
        const int32_t length =
            ucnv_convert("UTF-16LE", "ISO-8859-15", reinterpret_cast<char*>(unit), sizeof unit, &latin9, 1, &status);
        characters.emplace_back(reinterpret_cast<const char16_t*>(unit), static_cast<std::size_t>(length / 2));
    }
    for (const char16_t* c : {u"\u200B", u"\uFEFF", u"\u2060", u"\U000E0001", u"\u00AD", u"\U0001F600"}) {
        characters.emplace_back(c);
    }
    return characters;
}

// A UTF-8 document with the characters in an attribute, in text and in a CDATA section.
std::string documentOf(const std::u16string& characters) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a b=\"" + utf8Of(characters) + "\">" + utf8Of(characters) +
           "<![CDATA[" + utf8Of(characters) + "]]></a>";
}

// Every name ICU knows, aliases included, and the names Xerces knows without ICU.
std::set<std::string> everyName() {
    std::set<std::string> names = {"UCS-4",           "UCS-4LE",         "UCS-4BE", "UCS-2",
                                   "ISO-10646-UCS-2", "ISO-10646-UCS-4", "USASCII", "EBCDIC-CP-US",
                                   "UTF16",           "UTF-16 (LE)",     "UTF_16"};
    for (int32_t i = 0; i < ucnv_countAvailable(); ++i) {
        const char* name = ucnv_getAvailableName(i);
        names.insert(name);
        UErrorCode status = U_ZERO_ERROR;
        const uint16_t count = ucnv_countAliases(name, &status);
        for (uint16_t k = 0; U_SUCCESS(status) && k < count; ++k) {
            const char* alias = ucnv_getAlias(name, k, &status);
            if (U_SUCCESS(status) && alias != nullptr && *alias != 0) names.insert(alias);
        }
    }
    return names;
}

// The reason a refusal gives, as a short key for the totals.
std::string reasonOf(const std::string& text) {
    for (const char* reason : {"nicht erlaubt", "kein Konverter", "kein Leser findet", "letzte Zeichen", "Xerces liest",
                               "die Bibliothek liest", "nicht darstellbar", "verloren", "letzte Zeichen"}) {
        if (text.find(reason) != std::string::npos) return reason;
    }
    return text;
}

TEST(XmlFileRoundTripTest, EveryEncodingReadsBackOrIsRefused) {
    vuko::standin::resetLoggers();
    const std::string dir = vuko_test::temporaryDirectory();
    const std::string path = dir + "/round.xml";
    const std::vector<std::u16string> characters = allCharacters();
    std::u16string every;
    for (const std::u16string& c : characters) every += c;
    const std::string full = documentOf(every);
    const std::u16string fullTree = parsedTree(full);
    const bool xmllint = vuko_test::peerInstalled("xmllint") && vuko_test::peerInstalled("iconv");

    std::map<std::string, int> refusedBy;
    std::map<std::string, int> fullRefusedBy;
    std::map<std::string, std::string> refusedNames;
    std::set<std::string> askedXmllint;
    int namesWritten = 0;
    int fullWritten = 0;
    int namesRefused = 0;
    int xmllintChecked = 0;
    const std::set<std::string> names = everyName();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // The whole text, and the part of it the code page holds.
        std::u16string held = u"x";
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(name.c_str(), &status);
        std::string codePage = name;
        if (U_SUCCESS(status)) {
            codePage = ucnv_getName(converter, &status);
            ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
            for (const std::u16string& c : characters) {
                if (holds(converter, c)) held += c;
            }
            ucnv_close(converter);
        }
        bool written = false;
        std::string heldRefusal;
        for (const std::string& xml : {full, documentOf(held)}) {
            std::string refusal;
            try {
                if (!XmlUtils::writeXmlStringToFile(name, path, xml)) refusal = "write failed";
            } catch (const vuko::exception::VukoException& e) {
                refusal = e.getMessage();
                EXPECT_TRUE(e.getErrorcode() == VUKO_XERCES_AUSNAHME || e.getErrorcode() == VUKO_XML_FEHLER);
                EXPECT_NE(refusal.find("'" + name + "'"), std::string::npos) << refusal;
            }
            if (!refusal.empty()) {
                if (xml == full) {
                    ++fullRefusedBy[reasonOf(refusal)];
                } else {
                    heldRefusal = refusal;
                }
                continue;
            }
            written = true;
            if (xml == full) ++fullWritten;
            const std::string bytes = readFile(path);
            std::string back;
            ASSERT_TRUE(XmlUtils::readXmlStringFromFile(path, back));
            EXPECT_TRUE(back == xml) << back.substr(0, 200);
            const std::u16string tree = parsedTree(bytes);
            EXPECT_TRUE(tree == parsedTree(xml)) << utf8Of(tree).substr(0, 200);
            // xmllint decodes through glibc iconv, where iconv knows the name and decodes as
            // ICU does; an EBCDIC declaration it reads in a way of its own (variant characters
            // of the first line come out as in code page 037), so EBCDIC is left to Xerces.
            // One name per code page keeps the number of runs down.
            std::string byIconv;
            if (xmllint && xml != full && bytes.compare(0, 4, "\x4C\x6F\247\224") != 0 &&
                askedXmllint.insert(codePage).second &&
                vuko_test::runPeer("iconv -f '" + name + "' -t UTF-8 {}", bytes, byIconv) == 0 &&
                byIconv == icuDecodedUtf8(name, bytes)) {
                std::string utf8;
                EXPECT_EQ(vuko_test::runPeer("xmllint --encode UTF-8 {}", bytes, utf8), 0);
                EXPECT_TRUE(parsedTree(utf8) == parsedTree(xml));
                ++xmllintChecked;
            }
        }
        if (written) {
            ++namesWritten;
        } else {
            ++namesRefused;
            ++refusedBy[reasonOf(heldRefusal)];
            refusedNames[reasonOf(heldRefusal)] += " " + name;
        }
    }
    std::string totals;
    for (const auto& entry : refusedBy) {
        totals += "  " + entry.first + ": " + std::to_string(entry.second) + " (" + refusedNames[entry.first] + " )\n";
    }
    std::string fullTotals;
    for (const auto& entry : fullRefusedBy)
        fullTotals += "  " + entry.first + ": " + std::to_string(entry.second) + "\n";
    std::printf("names: %zu; written and read back: %d; refused: %d, by reason:\n%s"
                "the whole text written and read back in %d, refused by reason:\n%sread back by xmllint: %d\n",
                names.size(), namesWritten, namesRefused, totals.c_str(), fullWritten, fullTotals.c_str(),
                xmllintChecked);
    EXPECT_TRUE(fullTree.find(u"unreadable") == std::u16string::npos);
    EXPECT_GT(namesWritten, 100);
    EXPECT_GT(fullWritten, 0);
}

// Undeclared files are read as Xerces reads them: a byte-order mark or the UTF-16 form of
// "<?" decides, and bytes that are UTF-8 are UTF-8. Only bytes that are not UTF-8 are
// taken as ISO-8859-15, as stored files have always been (Xerces refuses those).
TEST(XmlFileRoundTripTest, UndeclaredFilesAreReadAsXercesReadsThem) {
    const std::string dir = vuko_test::temporaryDirectory();
    const std::string path = dir + "/undeclared.xml";
    const std::u16string text = u"<a b=\"\u00E4\">\u00E4\u20AC x</a>";
    const std::u16string versionOnly = u"<?xml version=\"1.0\"?>" + text;
    auto in = [](const char* encoding, const std::u16string& characters) {
        UErrorCode status = U_ZERO_ERROR;
        std::string bytes(characters.size() * 4 + 16, '\0');
        const int32_t length = ucnv_convert(encoding, "UTF-16LE", &bytes[0], static_cast<int32_t>(bytes.size()),
                                            reinterpret_cast<const char*>(characters.data()),
                                            static_cast<int32_t>(characters.size() * 2), &status);
        return bytes.substr(0, static_cast<std::size_t>(length));
    };
    struct Row {
        const char* name;
        std::string bytes;
    };
    const std::vector<Row> rows = {
        {"UTF-8", in("UTF-8", text)},
        {"UTF-8 with mark", "\357\273\277" + in("UTF-8", text)},
        {"UTF-8 with version", in("UTF-8", versionOnly)},
        {"UTF-16LE with mark", "\377\376" + in("UTF-16LE", text)},
        {"UTF-16BE with mark", "\376\377" + in("UTF-16BE", text)},
        {"UTF-16LE with version", in("UTF-16LE", versionOnly)},
        {"UTF-16BE with version", in("UTF-16BE", versionOnly)},
        {"UTF-16LE with mark and version", "\377\376" + in("UTF-16LE", versionOnly)},
        {"ISO-8859-15, ASCII only", "<a b=\"x\">y</a>"},
        {"UTF-8 with mark, declaring it in other letters",
         "\357\273\277<?xml version=\"1.0\" encoding=\"utf8\"?>" + in("UTF-8", text)},
        {"UTF-16LE with mark, declaring UTF-16",
         "\377\376" + in("UTF-16LE", u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + text)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(vuko::vukoutil::writeString2File(path, row.bytes));
        const std::u16string byXerces = parsedTree(row.bytes);
        ASSERT_EQ(byXerces.find(u"unreadable"), std::u16string::npos) << utf8Of(byXerces);
        std::string xml;
        ASSERT_TRUE(XmlUtils::readXmlStringFromFile(path, xml));
        EXPECT_TRUE(parsedTree(xml) == byXerces) << xml;
        // The text handed out is UTF-8 and declares nothing else.
        EXPECT_EQ(xml.find("ISO-8859-1"), std::string::npos) << xml;
    }
    // A mark that its declaration contradicts decides nothing: refused, with the reason logged.
    for (const std::string& contradicted :
         {"\357\273\277<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + in("UTF-8", text),
          "\377\376" + in("UTF-16LE", u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + text)}) {
        vuko::standin::resetLoggers();
        ASSERT_TRUE(vuko::vukoutil::writeString2File(path, contradicted));
        std::string xml = "alt";
        EXPECT_FALSE(XmlUtils::readXmlStringFromFile(path, xml));
        EXPECT_EQ(xml, "");
        const std::vector<vuko::logger::LogRecord> records = vuko::standin::logRecordsOf("vuko.xml.util.xmlutils");
        ASSERT_FALSE(records.empty());
        EXPECT_NE(records.back().text.find("widerspricht"), std::string::npos) << records.back().text;
    }
    // Bytes that are not UTF-8: ISO-8859-15, which Xerces cannot read undeclared.
    const std::string latin9 = "<a b=\"\344\">\344\244 x</a>";
    ASSERT_TRUE(vuko::vukoutil::writeString2File(path, latin9));
    std::string xml;
    ASSERT_TRUE(XmlUtils::readXmlStringFromFile(path, xml));
    EXPECT_EQ(xml, in("UTF-8", text));
    EXPECT_NE(parsedTree(latin9).find(u"unreadable"), std::u16string::npos);
}

// What writeXmlStringToFile writes from a text without declaration carries what it needs
// to be read back: a declaration naming any encoding but ISO-8859-15, and one naming
// ISO-8859-15 where its bytes would pass for UTF-8.
TEST(XmlFileRoundTripTest, WrittenFilesDeclareTheirEncoding) {
    const std::string dir = vuko_test::temporaryDirectory();
    const std::string path = dir + "/written.xml";
    const std::string latin9 = "<a>\344\244</a>";
    const std::string utf8 = "<a>\303\244\342\202\254</a>";
    auto utf16le = [](const std::string& latin9Text) {  // markup and ISO-8859-15 letters
        std::string bytes;
        for (const char c : latin9Text) {
            const bool euro = c == '\244';
            bytes += euro ? '\254' : c;
            bytes += euro ? '\x20' : '\0';
        }
        return bytes;
    };
    struct Row {
        const char* encoding;
        std::string xml;
        std::string writtenAsLatin9;  // the file, where it is ASCII-compatible ("" otherwise)
        std::string readBack;
    };
    const std::vector<Row> rows = {
        {"UTF-8", latin9, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + utf8,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + utf8},
        {"UTF-16LE", latin9, "", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + utf8},
        {"UTF-16", latin9, "", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + utf8},
        {"ISO-8859-15", latin9, latin9, utf8},
        {"ISO-8859-15", "<a>\303\244</a>", "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a>\303\244</a>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\303\203\342\202\254</a>"},
        // A byte-order mark is not written on: the file declares what it was written in.
        {"UTF-16LE", "\357\273\277<a>\303\244</a>", "", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\303\244</a>"},
        {"windows-1252", "\357\273\277<a>\342\202\254\303\244</a>",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\200\344</a>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\342\202\254\303\244</a>"},
        {"ISO-8859-15", "\357\273\277" + utf8, latin9, utf8},
        // Bytes that pass for UTF-8 only once written: a UTF-16 text.
        {"ISO-8859-15", utf16le("<?xml version=\"1.0\"?><a>\303\244</a>"),
         "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a>\303\244</a>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\303\203\342\202\254</a>"},
        {"UTF-8", "<?xml version=\"1.0\" standalone=\"yes\"?>" + latin9,
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>" + utf8,
         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>" + utf8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.encoding) + " " + row.xml);
        ASSERT_TRUE(XmlUtils::writeXmlStringToFile(row.encoding, path, row.xml));
        const std::string bytes = readFile(path);
        if (!row.writtenAsLatin9.empty()) {
            EXPECT_EQ(bytes, row.writtenAsLatin9);
        }
        if (bytes != latin9) {  // undeclared ISO-8859-15 is for the library's own reader only
            EXPECT_EQ(parsedTree(bytes).find(u"unreadable"), std::u16string::npos);
        }
        std::string back;
        ASSERT_TRUE(XmlUtils::readXmlStringFromFile(path, back));
        EXPECT_EQ(back, row.readBack);
    }
}

// A declaration whose bytes are not in the encoding it names (UTF-16 over 8-bit bytes, an
// EBCDIC name over ASCII, UTF-8 over EBCDIC) would have the whole text read as other
// characters: reading refuses the file with the reason logged, writing refuses the text and
// writes nothing, convertXmlEncoding refuses it. Xerces or xmllint refuses each of these
// files too (Xerces reads 8-bit bytes labelled "UTF-16" as UTF-8, xmllint refuses them).
TEST(XmlFileRoundTripTest, DeclarationNotInItsOwnEncodingIsRefused) {
    const std::string dir = vuko_test::temporaryDirectory();
    const std::string path = dir + "/contradicting.xml";
    const bool xmllint = vuko_test::peerInstalled("xmllint");
    auto declaring = [](const char* name) {
        return std::u16string(u"<?xml version=\"1.0\" encoding=\"") + std::u16string(name, name + std::strlen(name)) +
               u"\"?><a b=\"x\">y z</a>";
    };
    auto inIbm37 = [](const std::u16string& text) {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open("ibm-37", &status);
        const std::string bytes = vuko_test::icuEncoded(converter, text);
        ucnv_close(converter);
        return bytes;
    };
    struct Row {
        const char* declared;
        std::string bytes;
    };
    const std::vector<Row> rows = {
        {"UTF-16", utf8Of(declaring("UTF-16"))},     {"UTF-16LE", utf8Of(declaring("UTF-16LE"))},
        {"UTF-16BE", utf8Of(declaring("UTF-16BE"))}, {"utf-16", utf8Of(declaring("utf-16")) + "\344"},
        {"IBM037", utf8Of(declaring("IBM037"))},     {"UTF-8", inIbm37(declaring("UTF-8"))},
        {"UTF-16", inIbm37(declaring("UTF-16"))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.declared) + " " + row.bytes);
        std::string ignored;
        EXPECT_TRUE(parsedTree(row.bytes).find(u"unreadable") != std::u16string::npos ||
                    (xmllint && vuko_test::runPeer("xmllint --noout {} 2>/dev/null", row.bytes, ignored) != 0));
        vuko::standin::resetLoggers();
        ASSERT_TRUE(vuko::vukoutil::writeString2File(path, row.bytes));
        std::string xml = "alt";
        EXPECT_FALSE(XmlUtils::readXmlStringFromFile(path, xml)) << xml;
        EXPECT_EQ(xml, "");
        const std::vector<vuko::logger::LogRecord> records = vuko::standin::logRecordsOf("vuko.xml.util.xmlutils");
        ASSERT_FALSE(records.empty());
        EXPECT_NE(records.back().text.find("'" + std::string(row.declared) + "'"), std::string::npos)
            << records.back().text;
        for (const char* target : {"UTF-8", "ISO-8859-15", "UTF-16"}) {
            std::remove(path.c_str());
            try {
                XmlUtils::writeXmlStringToFile(target, path, row.bytes);
                ADD_FAILURE() << "written in " << target;
            } catch (const vuko::exception::VukoException& e) {
                EXPECT_EQ(e.getErrorcode(), VUKO_XML_FEHLER);
                EXPECT_NE(e.getMessage().find("'" + std::string(row.declared) + "'"), std::string::npos)
                    << e.getMessage();
            }
            EXPECT_FALSE(vuko::vukoutil::fileExists(path));
            try {
                const std::string converted = XmlUtils::convertXmlEncoding(target, row.bytes, "ISO-8859-15");
                ADD_FAILURE() << "converted to " << target << ": " << converted;
            } catch (const vuko::exception::VukoException& e) {
                EXPECT_EQ(e.getErrorcode(), VUKO_XML_FEHLER);
                EXPECT_NE(e.getMessage().find("'" + std::string(row.declared) + "'"), std::string::npos)
                    << e.getMessage();
            }
        }
    }
}

// The encodings the serialiser refuses are refused by the file functions and
// convertXmlEncoding too, with the serialiser's code and a text naming encoding and reason;
// nothing is written.
TEST(XmlFileRoundTripTest, EncodingsTheSerialiserRefusesAreRefusedEverywhere) {
    const std::string dir = vuko_test::temporaryDirectory();
    const std::string path = dir + "/refused.xml";
    const std::string xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><a b=\"x\">Wert 1 \347</a>";
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"HZ", "kein Leser findet die Deklaration"},
        {"HZ-GB-2312", "kein Leser findet die Deklaration"},
        {"ISO-2022-KR", "kein Leser findet die Deklaration"},
        {"IBM1026", "kein Leser findet die Deklaration"},
        {"ibm-1155", "kein Leser findet die Deklaration"},
        {"IBM290", "kein Leser findet die Deklaration"},
        {"ibm-930", "kein Leser findet die Deklaration"},
        {"ibm-1390", "kein Leser findet die Deklaration"},
        {"ibm-8482", "kein Leser findet die Deklaration"},
        {"BOCU-1", "kein Leser findet die Deklaration"},
        {"UTF-32", "kein Leser findet die Deklaration"},
        {"unicode", "Xerces liest es anders oder gar nicht"},
        {"UTF_16", "Xerces liest es anders oder gar nicht"},
        {"x11-compound-text", "Xerces verliert das letzte Zeichen"},
        {"UCS-4LE", "kein Konverter"},
        {"UTF-16,version=1", "der Name ist in einer XML-Deklaration nicht erlaubt"},
        {"ISO_8859-1:1987", "der Name ist in einer XML-Deklaration nicht erlaubt"},
        {"ibm-1047_P100-1995,swaplfnl", "der Name ist in einer XML-Deklaration nicht erlaubt"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.first);
        std::remove(path.c_str());
        for (const char* operation : {"writeXmlStringToFile", "convertXmlEncoding"}) {
            try {
                if (operation == std::string("convertXmlEncoding")) {
                    XmlUtils::convertXmlEncoding(row.first, xml, "ISO-8859-15");
                } else {
                    XmlUtils::writeXmlStringToFile(row.first, path, xml);
                }
                ADD_FAILURE() << "no exception from " << operation;
            } catch (const vuko::exception::VukoException& e) {
                EXPECT_EQ(e.getErrorcode(), VUKO_XERCES_AUSNAHME);
                EXPECT_EQ(e.getMessage(), std::string(operation) + ": Im Encoding '" + row.first +
                                              "' geschriebenes XML kann nicht wieder gelesen werden (" + row.second +
                                              ")");
            }
        }
        EXPECT_FALSE(vuko::vukoutil::fileExists(path));
    }
}

}  // namespace
