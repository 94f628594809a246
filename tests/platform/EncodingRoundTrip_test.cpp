#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <unicode/ucnv.h>
#include <xercesc/dom/DOM.hpp>

#include "platform/VukoXMLSerialisation.h"
#include "support/IcuText.h"
#include "support/ParseBack.h"
#include "support/Peer.h"
#include "vukoutil/VukoException.h"
#include "vukoxml/DomResourceHandles.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXML.h"

namespace {

using vuko_test::canonicalTree;
using vuko_test::parsedTree;

class Helfer : public VukoXML {
public:
    Helfer() : VukoXML("Helfer") {}
    xercesc::DOMElement* toDom(xercesc::DOMDocument* doc) const override { return createElement("Helfer", doc); }
};

// Letters of many scripts, characters beyond U+FFFF, default-ignorable characters, markup
// characters and "]]>": in text, in an attribute value and in CDATA sections.
const std::u16string MIXED = u"a\u00E4\u20AC\u0141\u65E5\u0416\u05D0\U0001F600\u200B\u2060\uFEFF\u034F\u180E\uFE0F"
                             u"\U000E0001\u00AD\U00010348 <&>\"' ]]> \u0100z";

xercesc::DOMElement* buildTree(xercesc::DOMDocument* doc) {
    xercesc::DOMElement* root = doc->createElementNS(u"urn:morvex:filing", u"Probe");
    xercesc::DOMElement* text = doc->createElementNS(u"urn:morvex:filing", u"Text");
    text->appendChild(doc->createTextNode(MIXED.c_str()));
    text->setAttribute(u"wert", MIXED.c_str());
    root->appendChild(text);
    xercesc::DOMElement* raw = doc->createElementNS(u"urn:morvex:filing", u"Roh");
    raw->appendChild(doc->createCDATASection(MIXED.c_str()));
    raw->appendChild(doc->createCDATASection(u"x]]>y]]>]]>"));
    root->appendChild(raw);
    return root;
}

bool isEncodingName(const std::string& name) {
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0]))) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
    });
}

// The name a document names its encoding by: the MIME or IANA name where ICU has one that
// the XML grammar allows, else another alias it allows, else ICU's own name.
std::string declaredName(const char* icuName) {
    UErrorCode status = U_ZERO_ERROR;
    for (const char* standard : {"MIME", "IANA"}) {
        const char* name = ucnv_getStandardName(icuName, standard, &status);
        if (U_SUCCESS(status) && name != nullptr && isEncodingName(name)) {
            return name;
        }
        status = U_ZERO_ERROR;
    }
    const uint16_t count = ucnv_countAliases(icuName, &status);
    for (uint16_t i = 0; U_SUCCESS(status) && i < count; ++i) {
        const char* alias = ucnv_getAlias(icuName, i, &status);
        if (U_SUCCESS(status) && alias != nullptr && isEncodingName(alias)) {
            return alias;
        }
    }
    return icuName;
}

// The bytes decoded by ICU, as UTF-8.
std::string icuDecoded(const std::string& name, const std::string& bytes) {
    UErrorCode status = U_ZERO_ERROR;
    std::string utf8(bytes.size() * 4 + 16, '\0');
    const int32_t length = ucnv_convert("UTF-8", name.c_str(), &utf8[0], static_cast<int32_t>(utf8.size()),
                                        bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    return U_SUCCESS(status) ? utf8.substr(0, static_cast<std::size_t>(length)) : std::string("(failed)");
}

// The characters as UTF-8, as icuDecoded gives them.
std::string asBytes(const std::u16string& text) {
    UErrorCode status = U_ZERO_ERROR;
    std::string utf8(text.size() * 4 + 16, '\0');
    const int32_t length =
        ucnv_convert("UTF-8", "UTF-16LE", &utf8[0], static_cast<int32_t>(utf8.size()),
                     reinterpret_cast<const char*>(text.data()), static_cast<int32_t>(text.size() * 2), &status);
    return U_SUCCESS(status) ? utf8.substr(0, static_cast<std::size_t>(length)) : std::string();
}

// The text in a code page, as ICU writes it whole.
std::string icuEncoded(const std::string& name, const std::string& ascii) {
    UErrorCode status = U_ZERO_ERROR;
    std::string bytes(ascii.size() * 8 + 16, '\0');
    const int32_t length = ucnv_convert(name.c_str(), "US-ASCII", &bytes[0], static_cast<int32_t>(bytes.size()),
                                        ascii.data(), static_cast<int32_t>(ascii.size()), &status);
    return U_SUCCESS(status) ? bytes.substr(0, static_cast<std::size_t>(length)) : std::string();
}

std::string asUtf8(const std::u16string& text) {
    std::string utf8;
    for (char16_t c : text) {
        utf8 += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return utf8;
}

// Every encoding ICU offers, and the names Xerces writes with tables of its own: a document
// written in it reads back as the tree that was built, or it is refused as a failure of the
// serialiser (never written wrong). Where xmllint knows the encoding it reads it too.
TEST(EncodingRoundTripTest, EveryEncodingReadsBackOrIsRefused) {
    Helfer helper;
    boost::shared_ptr<xercesc::DOMDocument> owner = getDOMDocumentSPtr(helper.createDocument());
    xercesc::DOMElement* tree = buildTree(owner.get());
    std::u16string built = canonicalTree(tree);

    std::set<std::string> names = {"ISO-8859-1", "US-ASCII", "windows-1252", "IBM037",   "IBM1047",
                                   "IBM1140",    "UTF-8",    "UTF-16",       "UTF-16LE", "UTF-16BE",
                                   "UTF-32",     "UTF-32LE", "UTF-32BE",     "UCS-4",    "ISO-8859-15"};
    for (int32_t i = 0; i < ucnv_countAvailable(); ++i) {
        names.insert(declaredName(ucnv_getAvailableName(i)));
    }
    const bool xmllint = vuko_test::peerInstalled("xmllint") && vuko_test::peerInstalled("iconv");
    std::vector<std::string> refused;
    int peerChecked = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string document;
        try {
            vuko::vukoxml::appendXMLFromDOMElement(tree, name, true,
                                                   "<?xml version=\"1.0\" encoding=\"" + name + "\" ?>\n", document);
        } catch (const vuko::exception::VukoException& e) {
            EXPECT_EQ(e.getErrorcode(), VUKO_XERCES_AUSNAHME);
            refused.push_back(name);
            continue;
        }
        const std::u16string back = parsedTree(document);
        EXPECT_EQ(asUtf8(back), asUtf8(built));
        EXPECT_TRUE(back == built);
        // xmllint decodes through glibc iconv; where iconv does not know the name or decodes
        // the bytes otherwise than ICU (a few tables differ), it is no judge of this output.
        std::string byIconv;
        if (xmllint && vuko_test::runPeer("iconv -f '" + name + "' -t UTF-8 {}", document, byIconv) == 0 &&
            byIconv == icuDecoded(name, document)) {
            std::string utf8;
            EXPECT_EQ(vuko_test::runPeer("xmllint --encode UTF-8 {}", document, utf8), 0);
            EXPECT_TRUE(parsedTree(utf8) == built) << asUtf8(parsedTree(utf8));
            ++peerChecked;
        }
    }
    std::string list;
    for (const std::string& name : refused) {
        list += " " + name;
    }
    std::printf("refused (%zu of %zu):%s\nread back by xmllint: %d\n", refused.size(), names.size(), list.c_str(),
                peerChecked);
    // The encodings a filing document may use are never refused.
    for (const char* name :
         {"ISO-8859-15", "ISO-8859-1", "UTF-8", "UTF-16", "UTF-16LE", "UTF-16BE", "US-ASCII", "windows-1252", "IBM037",
          "IBM1047", "IBM1140", "Shift_JIS", "EUC-JP", "ISO-2022-JP", "GB18030", "Big5", "KOI8-R", "windows-1250"}) {
        EXPECT_EQ(std::find(refused.begin(), refused.end(), name), refused.end()) << name;
    }
    // No reader finds the encoding of these, or the parser cannot read them whole; names
    // that the declaration cannot hold go the same way.
    for (const char* name :
         {"BOCU-1", "UTF-32", "UTF-32LE", "IMAP-mailbox-name", "x-iscii-de", "x11-compound-text", "UTF-16,version=1"}) {
        if (names.count(name) > 0) {
            EXPECT_NE(std::find(refused.begin(), refused.end(), name), refused.end()) << name;
        }
    }
    EXPECT_GT(peerChecked, xmllint ? 50 : 0);
}

// Text handed over in the code page itself: converted into the tree, written in the same
// code page, read back. Each code page gets the characters of MIXED it holds, so that its
// shift states (ISO-2022-JP, EBCDIC double-byte runs, UTF-7) change along the text.
class InEncoding : public VukoXML {
public:
    // Names and text are all given in the code page.
    InEncoding(const std::string& encoding, std::string elementName, std::string attributeName, std::string value)
        : VukoXML("Wert"), name(std::move(elementName)), attribute(std::move(attributeName)), text(std::move(value)) {
        setInputEncoding(encoding);
        setOutputEncoding(encoding);
    }
    xercesc::DOMElement* toDom(xercesc::DOMDocument* doc) const override {
        xercesc::DOMElement* element = createElement(name, text, doc);
        addAttributeToElement(attribute, text, element, doc);
        return element;
    }

private:
    std::string name;
    std::string attribute;
    std::string text;
};

using vuko_test::icuEncoded;

TEST(EncodingRoundTripTest, TextInTheCodePageItselfComesBackWhole) {
    int checked = 0;
    for (int32_t i = 0; i < ucnv_countAvailable(); ++i) {
        const std::string name = declaredName(ucnv_getAvailableName(i));
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(name.c_str(), &status);
        if (U_FAILURE(status)) {
            continue;
        }
        ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        // The characters of MIXED this code page holds, markup characters left out.
        std::u16string held = u"v";
        for (std::size_t at = 0; at < MIXED.size();) {
            const std::size_t length = (MIXED[at] >= 0xD800 && MIXED[at] <= 0xDBFF) ? 2 : 1;
            const std::u16string c = MIXED.substr(at, length);
            at += length;
            if (c != u"<" && c != u"&" && c != u"\"" && c != u"'" && c != u">" && c != u"]" &&
                !icuEncoded(converter, c).empty() && icuDecoded(name, icuEncoded(converter, c)) == asBytes(c)) {
                held += c + u"x";
            }
        }
        const std::string input = icuEncoded(converter, held);
        ucnv_close(converter);
        SCOPED_TRACE(name);
        const std::string elementName = icuEncoded(name, "Wert");
        if (icuDecoded(name, elementName) != "Wert") {
            continue;  // a code page without Latin letters
        }
        InEncoding builder(name, elementName, icuEncoded(name, "a"), input);
        std::string written;
        try {
            written = builder.toXmlString();
        } catch (const vuko::exception::VukoException& e) {
            EXPECT_EQ(e.getErrorcode(), VUKO_XERCES_AUSNAHME);  // an encoding refused for output
            continue;
        }
        const std::string declaration = "<?xml version=\"1.0\" encoding=\"" + name + "\"?>";
        const std::string document = icuEncoded(name, declaration) + written;
        const std::u16string back = parsedTree(document);
        EXPECT_TRUE(back == u"<{urn:morvex:filing}Wert a=[" + held + u"]>" + held + u"</>") << asUtf8(back);
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

// The refusal names the encoding.
TEST(EncodingRoundTripTest, RefusalSaysWhy) {
    Helfer helper;
    boost::shared_ptr<xercesc::DOMDocument> owner = getDOMDocumentSPtr(helper.createDocument());
    xercesc::DOMElement* tree = buildTree(owner.get());
    std::string out = "vorher";
    try {
        vuko::vukoxml::appendXMLFromDOMElement(tree, "BOCU-1", false, out);
        ADD_FAILURE() << "no exception";
    } catch (const vuko::exception::VukoException& e) {
        EXPECT_EQ(e.getErrorcode(), VUKO_XERCES_AUSNAHME);
        EXPECT_EQ(e.getMessage(),
                  "erzeugeXMLFromDOMElement: Im Encoding 'BOCU-1' geschriebenes XML kann nicht wieder gelesen werden");
    }
    EXPECT_EQ(out, "vorher");
    helper.setOutputEncoding("SCSU");
    EXPECT_NO_THROW(helper.toXmlString());
    helper.setOutputEncoding("BOCU-1");
    EXPECT_THROW(helper.toXmlString(), vuko::exception::VukoException);
}

}  // namespace
