/*
 * Builds DOM trees through small VukoXML subclasses or directly through Xerces, serialises them in
 * many encodings, and checks the bytes, the failures and the log. A test takes a document from
 * createDocument, hangs elements on it and calls toXmlString, erzeugeXMLFromDOMElement or
 * appendXMLFromDOMElement. Results are compared with fixtures, with literal strings, with the
 * output of Xerces alone, or with the built tree after parsing the bytes again. The output has no
 * XML declaration, so the tests put one in front where the parser needs it. The log records are
 * shared state, which the fixture class resets around its tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <unicode/uchar.h>
#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "platform/VukoXMLSerialisation.h"
#include "support/ParseBack.h"
#include "support/TestPaths.h"
#include "vukoutil/Logger.h"
#include "vukoutil/VukoException.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/DomResourceHandles.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXML.h"
#include "vukoxml/iconv_string.h"

namespace {

using vuko::logger::Level;
using vuko::logger::Logger;

// Builds with UTF-8 input: the characters that ISO-8859-15 cannot hold.
class Utf8Helfer : public VukoXML {
public:
    Utf8Helfer() : VukoXML("Helfer") { setInputEncoding("UTF-8"); }
    xercesc::DOMElement* toDom(xercesc::DOMDocument* doc) const override { return createElement("Helfer", doc); }
};

// The nested tree of the fixtures; its own input is ISO-8859-15.
class Baum : public VukoXML {
public:
    // Sets neither input nor output encoding, so tests that do not call setOutputEncoding exercise
    // the defaults.
    Baum() : VukoXML("Baum") {}

    // Returns the root without appending it to the document. The document still owns the nodes, so
    // it has to outlive every use of the returned element.
    xercesc::DOMElement* toDom(xercesc::DOMDocument* doc) const override {
        xercesc::DOMElement* baum = createElement("Baum", doc);
        // Added in another order than the names sort.
        addAttributeToElement("zeta", "\244 und \374", baum, doc);  // €, ü
        // The fixtures are compared byte for byte, so the place and order of these calls count. A
        // changed name, value or child here needs both fixture files changed too.
        addAttributeToElement("alpha", "erstes", baum, doc);
        addAttributeToElement("mitte", "", baum, doc);
        baum->appendChild(
            createElement("Name", "J\366rg M\374ller-L\374denscheidt", doc));         // Jörg, Müller-Lüdenscheidt
        xercesc::DOMElement* betrag = createElement("Betrag", "1.234,56 \244", doc);  // €
        addAttributeToElement("waehrung", "\244", betrag, doc);                       // €
        baum->appendChild(betrag);
        // The five characters with a meaning in markup, once as text and once as an attribute
        // value, because the two places are escaped by different rules.
        xercesc::DOMElement* sonder = createElement("Sonderzeichen", "<>&\"'", doc);
        addAttributeToElement("zeichen", "<>&\"'", sonder, doc);
        baum->appendChild(sonder);
        // An empty text, next to the empty attribute value above: both edge cases have to survive
        // the round trip.
        baum->appendChild(createElement("Leer", "", doc));
        xercesc::DOMElement* gruppe = createElement("Gruppe", doc);
        // Octal escapes end after three digits. A hex escape would run on into the letter that
        // follows: in "\xDFe" the e would count as a digit.
        gruppe->appendChild(createElement("Strasse", "Hauptstra\337e 5", doc));  // Hauptstraße
        gruppe->appendChild(
            createElement("Ort", "\274uvre \246ibenik \264abljak \276", doc));  // Œuvre, Šibenik, Žabljak, Ÿ
        baum->appendChild(gruppe);
        // U+0100 and U+0142; U+1F600 after a character of ISO-8859-15 and before U+1F601.
        xercesc::DOMElement* fremd = utf8.createElement("Fremd", "\304\200\305\202", doc);
        // Two UTF-8 bytes for one character: \304\200 is 0xC4 0x80, which gives 4 * 64 + 0 =
        // 0x100.
        utf8.addAttributeToElement("sprache", "\304\200", fremd, doc);
        baum->appendChild(fremd);
        // Two characters of four UTF-8 bytes in a row, so two surrogate pairs touch in the DOM. A
        // serialiser that pairs the halves wrongly shows up here.
        xercesc::DOMElement* jenseits = utf8.createElement("Jenseits", "a\360\237\230\200\360\237\230\201b", doc);
        utf8.addAttributeToElement("zeichen", "\360\237\230\200", jenseits, doc);
        baum->appendChild(jenseits);
        return baum;
    }

private:
    // Makes nodes in the same document as the outer builder; only the decoding of the char texts
    // differs.
    Utf8Helfer utf8;
};

// A builder whose element holds one text (and optionally one attribute) given as UTF-16.
class TextBuilder : public VukoXML {
public:
    // An empty attributeName means no attribute. The texts reach Xerces through c_str(), so a
    // U+0000 inside one would end it there.
    TextBuilder(std::u16string elementName, std::u16string text, std::u16string attributeName = u"")
        : VukoXML("Text"), name(std::move(elementName)), value(std::move(text)), attribute(std::move(attributeName)) {}
    xercesc::DOMElement* toDom(xercesc::DOMDocument* doc) const override {
        // Goes straight to the DOM, past the input decoding of VukoXML. That lets a test place
        // characters such as U+0001 in the tree and see what the serialiser does with them.
        xercesc::DOMElement* element = doc->createElementNS(u"urn:morvex:filing", name.c_str());
        element->appendChild(doc->createTextNode(value.c_str()));
        if (!attribute.empty()) {
            element->setAttribute(attribute.c_str(), u"v");
        }
        return element;
    }

private:
    std::u16string name;
    std::u16string value;
    std::u16string attribute;
};

// The element serialised by Xerces alone, for comparison.
std::string bareXerces(xercesc::DOMElement* element, const char16_t* encoding) {
    // "LS" asks for an implementation with the load and save feature, which supplies the
    // serialiser and the output object below.
    xercesc::DOMImplementation* implementation = xercesc::DOMImplementationRegistry::getDOMImplementation(u"LS");
    xercesc::DOMLSSerializer* serializer = implementation->createLSSerializer();
    xercesc::DOMLSOutput* output = implementation->createLSOutput();
    // 1023 is the starting capacity; the target grows with the output. It has to outlive the
    // write, since the output object refers to it by pointer.
    xercesc::MemBufFormatTarget target(1023);
    output->setEncoding(encoding);
    output->setByteStream(&target);
    serializer->getDomConfig()->setParameter(xercesc::XMLUni::fgDOMWRTDiscardDefaultContent, true);
    // The library writes an element without a declaration, so the comparison needs it switched off
    // here as well.
    serializer->getDomConfig()->setParameter(xercesc::XMLUni::fgDOMXMLDeclaration, false);
    const bool written = serializer->write(element, output);
    // Xerces hands these objects to the caller, who gives them back with release(), not with
    // delete.
    output->release();
    serializer->release();
    EXPECT_TRUE(written);
    // The length is passed along because UTF-16 output holds zero bytes, at which a plain C string
    // would end.
    return std::string(reinterpret_cast<const char*>(target.getRawBuffer()), target.getLen());
}

// "" for equal texts, else the position of the first difference with a little context.
std::string firstDifference(const std::string& a, const std::string& b) {
    // The first range is cut to the shorter length, because std::mismatch would otherwise read
    // past the end of b when a is longer.
    const std::size_t at =
        std::mismatch(a.begin(), a.begin() + static_cast<long>(std::min(a.size(), b.size())), b.begin()).first -
        a.begin();
    // Both lengths are checked, so a text that is the beginning of the other still counts as
    // different: "abc" and "abcd" give at = 3, which is the size of a but not of b.
    if (at == a.size() && at == b.size()) {
        return "";
    }
    // The test for 20 keeps the unsigned subtraction from wrapping. As from is at most the shorter
    // length, substr cannot throw for either text.
    const std::size_t from = at > 20 ? at - 20 : 0;
    return "at " + std::to_string(at) + ": [" + a.substr(from, 60) + "] vs [" + b.substr(from, 60) + "]";
}

using vuko_test::canonicalTree;

// Parses bytes with a namespace-aware Xerces parser; fails the test on any parse error.
std::u16string parsedBack(const std::string& bytes) {
    // The source refers to the caller's bytes and does not take them over, so they must stay alive
    // until parse has returned.
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(), "serialised");
    xercesc::XercesDOMParser parser;
    parser.setDoNamespaces(true);
    parser.setLoadExternalDTD(false);
    parser.parse(source);
    // An EXPECT, because the ASSERT macros return without a value and so cannot stand in a
    // function that returns one. The code goes on after a failure, hence the second check below.
    EXPECT_EQ(parser.getErrorCount(), 0u);
    if (parser.getErrorCount() != 0 || parser.getDocument() == nullptr ||
        parser.getDocument()->getDocumentElement() == nullptr) {
        // A value that no expected tree equals, so the caller's comparison fails too and no null
        // document is touched.
        return u"(unreadable)";
    }
    // The parser owns the document and both end here; the canonical text is returned as a string
    // of its own.
    return canonicalTree(parser.getDocument()->getDocumentElement());
}

// Resets the loggers before and after each test, so that errors() sees only what the test itself
// caused, whatever ran before it.
class VukoXMLSerialisationTest : public ::testing::Test {
protected:
    void SetUp() override { vuko::standin::resetLoggers(); }
    void TearDown() override { vuko::standin::resetLoggers(); }

    // Returns the texts at level Error from the logger "vuko.xml", in the order of the records.
    // They add up over a test, so a test that compares the whole list has to ask before it
    // provokes the next failure.
    std::vector<std::string> errors() {
        std::vector<std::string> result;
        for (const auto& record : vuko::standin::logRecordsOf("vuko.xml")) {
            if (record.level == Level::Error) {
                result.push_back(record.text);
            }
        }
        return result;
    }
};

TEST_F(VukoXMLSerialisationTest, NestedTreeInIso885915MatchesTheFixture) {
    // No output encoding is set, so this also pins ISO-8859-15 as the default.
    Baum baum;
    EXPECT_EQ(baum.toXmlString(), vuko_test::readFixture("dom/baum-iso-8859-15.xml"));
}

TEST_F(VukoXMLSerialisationTest, NestedTreeInUtf8MatchesTheFixture) {
    Baum baum;
    baum.setOutputEncoding("UTF-8");
    EXPECT_EQ(baum.toXmlString(), vuko_test::readFixture("dom/baum-utf-8.xml"));
}

TEST_F(VukoXMLSerialisationTest, EveryOutputReadsBackAsTheTreeThatWasBuilt) {
    Baum baum;
    boost::shared_ptr<xercesc::DOMDocument> document = getDOMDocumentSPtr(baum.createDocument());
    const std::u16string built = canonicalTree(baum.toDom(document.get()));
    // Guards the comparisons below: if the builder had already lost the pairs, built and the
    // parsed tree could agree and prove nothing. ASSERT ends the test in that case.
    ASSERT_NE(built.find(u"a\U0001F600\U0001F601b"), std::u16string::npos);

    const std::string latin9 = baum.toXmlString();
    // Without the declaration the parser would take the bytes for UTF-8 and fail at the first
    // character above 0x7F. For UTF-8 and US-ASCII below none is needed, as ASCII is a part of
    // UTF-8.
    EXPECT_EQ(parsedBack("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>" + latin9), built);
    baum.setOutputEncoding("UTF-8");
    EXPECT_EQ(parsedBack(baum.toXmlString()), built);
    baum.setOutputEncoding("US-ASCII");
    const std::string ascii = baum.toXmlString();
    EXPECT_EQ(ascii.find_first_of(std::string("\200\377", 2)), std::string::npos);
    EXPECT_EQ(parsedBack(ascii), built);
    // Code pages that Xerces writes through ICU and through tables of its own.
    for (const std::string encoding : {"ISO-8859-2", "windows-1250", "windows-1252", "IBM037"}) {
        SCOPED_TRACE(encoding);
        baum.setOutputEncoding(encoding);
        const std::string declaration = "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>";
        char* converted = nullptr;
        unsigned long length = 0;
        // The declaration must be in the same code page as the text behind it. In IBM037 even "<"
        // has another byte than in ASCII, so a plain ASCII declaration would not fit the body.
        ASSERT_EQ(iconv_string(encoding, "US-ASCII", declaration.data(), declaration.data() + declaration.size(),
                               &converted, &length),
                  0);
        // iconv_string reports the length separately, so the copy does not depend on a closing
        // zero. The buffer belongs to the caller and is freed right after the copy.
        const std::string encodedDeclaration(converted, length);
        std::free(converted);
        EXPECT_EQ(parsedBack(encodedDeclaration + baum.toXmlString()), built);
    }
    baum.setOutputEncoding("UTF-16");
    const std::u16string declaration = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>";
    // The declaration goes in as the raw bytes of its units, two each, in the byte order of the
    // machine. The text behind it has to use the same order, or the parse fails.
    const std::string utf16 =
        std::string(reinterpret_cast<const char*>(declaration.data()), declaration.size() * 2) + baum.toXmlString();
    EXPECT_EQ(parsedBack(utf16), built);
}

TEST_F(VukoXMLSerialisationTest, CharactersBeyondTheBasicPlaneBecomeOneReferenceEach) {
    // Alone, after a character the encoding holds, and in a row: each gives one reference.
    TextBuilder builder(u"T", u"\U0001F600x\U0001F600\U0001F601\U0010FFFF\u00E4");
    // Three spellings of one encoding, then two others. The case of the name or the use of an
    // alias must not change the output.
    for (const std::string encoding : {"ISO-8859-15", "iso-8859-15", "latin9", "ISO-8859-1", "US-ASCII"}) {
        SCOPED_TRACE(encoding);
        builder.setOutputEncoding(encoding);
        // Only the last character depends on the encoding: U+00E4 is the byte \344 in both
        // ISO-8859 forms, but US-ASCII lacks it and gets "&#xE4;". The characters beyond U+FFFF
        // are references in all five.
        const std::string expected =
            encoding == "US-ASCII" ? "<T xmlns=\"urn:morvex:filing\">&#x1F600;x&#x1F600;&#x1F601;&#x10FFFF;&#xE4;</T>"
                                   : "<T xmlns=\"urn:morvex:filing\">&#x1F600;x&#x1F600;&#x1F601;&#x10FFFF;\344</T>";
        EXPECT_EQ(builder.toXmlString(), expected);
    }
}

// Below U+10000 the library writes exactly what Xerces writes, character for character,
// except for the default-ignorable characters (next test) and "]]>" in a CDATA section
// (which Xerces drops). Xerces' own tables for windows-1252 and IBM037 write some
// characters as a look-alike (U+FF01 as "!", U+0110 as 0xAC); the library writes those as
// references, and the round trip over every code page covers them.
TEST_F(VukoXMLSerialisationTest, BasicPlaneOutputIsXercesOwn) {
    std::u16string all;
    // Stops at U+FFFD because XML allows neither U+FFFE nor U+FFFF. Surrogates are left out since
    // a single one is not a character.
    for (char32_t c = 0x20; c <= 0xFFFD; ++c) {
        if ((c >= 0xD800 && c <= 0xDFFF) ||
            u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) {
            continue;
        }
        all.push_back(static_cast<char16_t>(c));
    }
    // The only characters below U+0020 that XML 1.0 allows.
    all += u"\t\n\r";
    Baum helper;
    boost::shared_ptr<xercesc::DOMDocument> document = getDOMDocumentSPtr(helper.createDocument());
    xercesc::DOMElement* element = document->createElementNS(u"urn:morvex:filing", u"Alle");
    element->appendChild(document->createTextNode(all.c_str()));
    // The same characters once more as an attribute value, where quotes and white space are
    // escaped differently from text.
    element->setAttribute(u"wert", all.c_str());
    xercesc::DOMElement* cdata = document->createElementNS(u"urn:morvex:filing", u"Roh");
    // Here "]]" is followed by "c", so nothing ends the section early and Xerces and the library
    // can agree. U+0100 and U+20AC force a split in the encodings that lack them.
    cdata->appendChild(document->createCDATASection(u"a\u0100b]]c>\u20AC"));
    element->appendChild(cdata);
    for (const char16_t* encoding : {u"ISO-8859-15", u"ISO-8859-1", u"US-ASCII", u"UTF-8", u"UTF-16", u"windows-1250",
                                     u"ISO-8859-2", u"Shift_JIS", u"GB18030", u"KOI8-R"}) {
        // Narrows unit by unit, which is enough because these encoding names are plain ASCII.
        const std::string name(encoding, encoding + std::char_traits<char16_t>::length(encoding));
        SCOPED_TRACE(name);
        // The texts hold tens of thousands of characters; firstDifference keeps a failure message
        // down to the spot that matters.
        EXPECT_EQ(
            firstDifference(VukoXML::erzeugeXMLFromDOMElement(element, name, false), bareXerces(element, encoding)),
            "");
    }
}

// Xerces' own code-page output drops default-ignorable characters such as U+200B or
// U+FEFF without a trace; the library keeps them as references.
TEST_F(VukoXMLSerialisationTest, DefaultIgnorableCharactersAreKept) {
    TextBuilder builder(u"T", u"a\u200Bb\uFEFFc\u034F");
    const std::string text = builder.toXmlString();
    // References are written in upper-case hex without leading zeros: U+034F gives "&#x34F;".
    EXPECT_EQ(text, "<T xmlns=\"urn:morvex:filing\">a&#x200B;b&#xFEFF;c&#x34F;</T>");
    // canonicalTree writes an element as its name with the namespace in braces, then its text,
    // then "</>".
    EXPECT_EQ(parsedBack(text), u"<{urn:morvex:filing}T>a\u200Bb\uFEFFc\u034F</>");
}

// Inside a CDATA section too: a character reference between split sections, never a refusal.
TEST_F(VukoXMLSerialisationTest, DefaultIgnorableCharactersInCdataBecomeReferences) {
    struct Row {
        std::u16string character;
        const char* reference;
    };
    // The last row lies beyond U+FFFF and is two units in the DOM, yet it has to give one
    // reference like the others.
    const std::vector<Row> table = {
        {u"\u200B", "&#x200B;"}, {u"\u2060", "&#x2060;"}, {u"\uFEFF", "&#xFEFF;"},      {u"\u034F", "&#x34F;"},
        {u"\u180E", "&#x180E;"}, {u"\uFE0F", "&#xFE0F;"}, {u"\U000E0001", "&#xE0001;"},
    };
    Baum helper;
    boost::shared_ptr<xercesc::DOMDocument> document = getDOMDocumentSPtr(helper.createDocument());
    for (const Row& row : table) {
        SCOPED_TRACE(row.reference);
        // The element stays unattached; the document frees it at the end along with the rest.
        xercesc::DOMElement* element = document->createElementNS(u"urn:morvex:filing", u"Roh");
        element->appendChild(document->createCDATASection((u"a" + row.character + u"b").c_str()));
        for (const std::string encoding : {"ISO-8859-15", "KOI8-R", "ISO-8859-2"}) {
            SCOPED_TRACE(encoding);
            const std::string text = VukoXML::erzeugeXMLFromDOMElement(element, encoding, false);
            EXPECT_EQ(text, std::string("<Roh xmlns=\"urn:morvex:filing\"><![CDATA[a]]>") + row.reference +
                                "<![CDATA[b]]></Roh>");
            // Reading back joins the first section, the reference and the second section to one
            // text, so the split does not show in the canonical tree.
            EXPECT_EQ(parsedBack("<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>" + text),
                      u"<{urn:morvex:filing}Roh>a" + row.character + u"b</>");
        }
    }
    // U+00AD where the code page lacks it; ISO-8859-15 holds it as 0xAD.
    xercesc::DOMElement* soft = document->createElementNS(u"urn:morvex:filing", u"Roh");
    soft->appendChild(document->createCDATASection(u"a\u00ADb"));
    EXPECT_EQ(VukoXML::erzeugeXMLFromDOMElement(soft, "KOI8-R", false),
              "<Roh xmlns=\"urn:morvex:filing\"><![CDATA[a]]>&#xAD;<![CDATA[b]]></Roh>");
    // The same node, now in one piece with the byte \255, which is 0xAD. Whether a section is
    // split depends on the code page, not on the character alone.
    EXPECT_EQ(VukoXML::erzeugeXMLFromDOMElement(soft, "ISO-8859-15", false),
              "<Roh xmlns=\"urn:morvex:filing\"><![CDATA[a\255b]]></Roh>");
}

// The code pages Xerces writes with tables of its own: a character beyond U+FFFF in a CDATA
// section is one reference between split sections there too, never two surrogate halves.
TEST_F(VukoXMLSerialisationTest, CharactersBeyondTheBasicPlaneInCdataOfXercesOwnCodePages) {
    Baum helper;
    boost::shared_ptr<xercesc::DOMDocument> document = getDOMDocumentSPtr(helper.createDocument());
    xercesc::DOMElement* element = document->createElementNS(u"urn:morvex:filing", u"Roh");
    element->appendChild(document->createCDATASection(u"x\U0001F600y"));
    for (const std::string encoding : {"ISO-8859-1", "US-ASCII", "windows-1252"}) {
        SCOPED_TRACE(encoding);
        // The sections, the reference and the markup are all ASCII, so one expected text serves
        // the three encodings.
        const std::string text = VukoXML::erzeugeXMLFromDOMElement(element, encoding, false);
        EXPECT_EQ(text, "<Roh xmlns=\"urn:morvex:filing\"><![CDATA[x]]>&#x1F600;<![CDATA[y]]></Roh>");
    }
    // EBCDIC: "&#x1F600;" between the sections, in EBCDIC bytes.
    for (const std::string encoding : {"IBM037", "IBM1047", "IBM1140"}) {
        SCOPED_TRACE(encoding);
        const std::string text = VukoXML::erzeugeXMLFromDOMElement(element, encoding, false);
        // Only the reference is searched for, because the markup around it is in EBCDIC as well
        // and a literal for the whole would be hard to read.
        EXPECT_NE(text.find("\x50\x7B\247\361\306\366\360\360\x5E"), std::string::npos);
        // U+D83D is the first half of the pair for U+1F600. Its reference would show that the
        // halves had been written one by one, which no XML parser accepts.
        EXPECT_EQ(text.find("\x50\x7B\247\304\370\363\304\x5E"), std::string::npos);  // no "&#xD83D;"
    }
}

// "]]>" inside a CDATA section: the section is cut after "]]", so that the text reads back
// whole (Xerces itself writes "x]]>y" as "xy").
TEST_F(VukoXMLSerialisationTest, CdataEndInsideASectionReadsBack) {
    struct Row {
        std::u16string text;
        std::string written;
    };
    // The cut falls before each ">" that follows "]]". In the third row this gives "a]]", ">]]"
    // and ">b"; in the fourth, three brackets stay together in front of the cut. The last row
    // begins and ends with a reference and must not gain empty sections there.
    const std::vector<Row> table = {
        {u"x]]>y", "<![CDATA[x]]]]><![CDATA[>y]]>"},
        {u"]]>", "<![CDATA[]]]]><![CDATA[>]]>"},
        {u"a]]>]]>b", "<![CDATA[a]]]]><![CDATA[>]]]]><![CDATA[>b]]>"},
        {u"a]]]>b", "<![CDATA[a]]]]]><![CDATA[>b]]>"},
        {u"\u0100]]>\U0001F600", "&#x100;<![CDATA[]]]]><![CDATA[>]]>&#x1F600;"},
    };
    Baum helper;
    boost::shared_ptr<xercesc::DOMDocument> document = getDOMDocumentSPtr(helper.createDocument());
    for (const Row& row : table) {
        SCOPED_TRACE(row.written);
        xercesc::DOMElement* element = document->createElementNS(u"urn:morvex:filing", u"Roh");
        xercesc::DOMNode* section = element->appendChild(document->createCDATASection(row.text.c_str()));
        for (const std::string encoding : {"ISO-8859-15", "US-ASCII", "UTF-8"}) {
            SCOPED_TRACE(encoding);
            const std::string text = VukoXML::erzeugeXMLFromDOMElement(element, encoding, false);
            // UTF-8 holds U+0100 and U+1F600 itself, so the references of the last row do not
            // apply; for UTF-8 the reading back is the check.
            if (encoding != "UTF-8") {
                EXPECT_EQ(text, "<Roh xmlns=\"urn:morvex:filing\">" + row.written + "</Roh>");
            }
            EXPECT_EQ(parsedBack("<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>" + text),
                      u"<{urn:morvex:filing}Roh>" + row.text + u"</>");
        }
        // The caller's tree stays as it was.
        EXPECT_EQ(element->getFirstChild(), section);
        // A split carried out in the caller's tree would leave further nodes behind the section.
        EXPECT_EQ(section->getNextSibling(), nullptr);
        EXPECT_TRUE(std::u16string(section->getNodeValue()) == row.text);
    }
}

TEST_F(VukoXMLSerialisationTest, CdataSectionsAreSplitAroundReferences) {
    Baum helper;
    boost::shared_ptr<xercesc::DOMDocument> document = getDOMDocumentSPtr(helper.createDocument());
    xercesc::DOMElement* element = document->createElementNS(u"urn:morvex:filing", u"Roh");
    element->appendChild(document->createCDATASection(u"a\u0100b\U0001F600c"));
    const std::string text = VukoXML::erzeugeXMLFromDOMElement(element, "ISO-8859-15", false);
    // Three sections with two references between them: the text is cut once for a character of one
    // unit and once for a character of two.
    EXPECT_EQ(text, "<Roh xmlns=\"urn:morvex:filing\"><![CDATA[a]]>&#x100;<![CDATA[b]]>&#x1F600;<![CDATA[c]]></Roh>");
    EXPECT_EQ(parsedBack("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>" + text),
              u"<{urn:morvex:filing}Roh>a\u0100b\U0001F600c</>");
}

// Texts far longer than the pieces Xerces writes and the library converts, with characters
// beyond U+FFFF at every alignment, so that some lie across each piece's end; texts of
// such characters only, at even and odd offsets, put one across the end of the first
// piece whatever its size.
TEST_F(VukoXMLSerialisationTest, LongTextComesOutWhole) {
    // One text and its expected form in both encodings. They grow in step through add, so a change
    // to one branch has to be made in all three strings.
    struct Expected {
        std::u16string text;
        std::string latin9;
        std::string utf8;
        // Character i of the texts: a few letters and one of U+1F600 ... U+1F60F,
        // U+20AC with '&', or U+0100.
        void add(unsigned i, bool pairsOnly) {
            // Lengths 0 to 4 in turn shift the following character through different offsets. For
            // i = 0 to 3 the mixed text gets U+1F600, "a" with U+20AC and "&", "aa" with U+1F602,
            // and "aaa" with U+0100.
            const std::size_t letters = pairsOnly ? 0 : i % 5;
            text.append(letters, u'a');
            latin9.append(letters, 'a');
            utf8.append(letters, 'a');
            if (pairsOnly || i % 2 == 0) {
                // U+1F600 to U+1F60F share the first half 0xD83D and differ in the low four bits
                // of the second. For i = 10 that is 0xDE0A, "&#x1F60A;" and the last UTF-8 byte
                // 0x8A.
                text += static_cast<char16_t>(0xD83D);
                text += static_cast<char16_t>(0xDE00 + i % 16);
                latin9 += "&#x1F60" + std::string(1, "0123456789ABCDEF"[i % 16]) + ";";
                utf8 += "\360\237\230" + std::string(1, static_cast<char>(0x80 + i % 16));
            } else if (i % 4 == 1) {
                text += u"\u20AC&";
                // U+20AC is the single byte \244 in ISO-8859-15 and three bytes in UTF-8. The "&"
                // is escaped in both, so the output grows differently from the input.
                latin9 += "\244&amp;";
                utf8 += "\342\202\254&amp;";
            } else {
                text += u"\u0100";
                latin9 += "&#x100;";
                utf8 += "\304\200";
            }
        }
    };
    // Row 0 is the mixed text, row 1 has pairs at odd offsets, row 2 pairs at even offsets.
    std::vector<Expected> table(3);
    // One letter first: the characters of two units then start at odd offsets.
    table[1].text = u"b";
    table[1].latin9 = table[1].utf8 = "b";
    // The mixed text sets the end. It grows by 3.75 units a step on average, so there are about
    // 53,000 steps, and the two texts of pairs reach about 107,000 units each.
    for (unsigned i = 0; table[0].text.size() < 200000; ++i) {
        table[0].add(i, false);
        table[1].add(i, true);
        table[2].add(i, true);
    }
    const std::string start = "<T xmlns=\"urn:morvex:filing\">";
    for (const Expected& row : table) {
        TextBuilder builder(u"T", row.text);
        // The default encoding has to be checked before setOutputEncoding, which changes the
        // builder for all later calls.
        EXPECT_EQ(firstDifference(builder.toXmlString(), start + row.latin9 + "</T>"), "");
        builder.setOutputEncoding("UTF-8");
        EXPECT_EQ(firstDifference(builder.toXmlString(), start + row.utf8 + "</T>"), "");
    }
}

// The internal entry writes onto the end of a string; after a failure of any kind the
// string is as it was.
TEST_F(VukoXMLSerialisationTest, AppendingKeepsWhatWasThereAndTakesNothingOnFailure) {
    Baum baum;
    boost::shared_ptr<xercesc::DOMDocument> document = getDOMDocumentSPtr(baum.createDocument());
    xercesc::DOMElement* element = baum.toDom(document.get());
    for (const std::string encoding : {"ISO-8859-15", "UTF-8", "UTF-16"}) {
        SCOPED_TRACE(encoding);
        std::string out = "<?xml version=\"1.0\"?>\n";
        // The flag is true and the string already holds a declaration; as an element gets none of
        // its own, the result has just the one in front.
        vuko::vukoxml::appendXMLFromDOMElement(element, encoding, true, out);
        EXPECT_EQ(out, "<?xml version=\"1.0\"?>\n" + VukoXML::erzeugeXMLFromDOMElement(element, encoding, true));
    }

    // Each fails after much of the text has been written.
    TextBuilder refusedByXerces(u"T", u"lang" + std::u16string(70000, u'x') + u"\u0001");
    boost::shared_ptr<xercesc::DOMDocument> other = getDOMDocumentSPtr(refusedByXerces.createDocument());
    xercesc::DOMElement* control = refusedByXerces.toDom(other.get());
    xercesc::DOMElement* name = other->createElementNS(u"urn:morvex:filing", u"T");
    name->appendChild(other->createTextNode(std::u16string(70000, u'x').c_str()));
    // The same idea for a name: ISO-8859-15 lacks U+0100, and a name cannot hold a reference.
    // UTF-8 could write it, so this element is tried with ISO-8859-15 alone.
    name->appendChild(other->createElementNS(u"urn:morvex:filing", u"N\u0100me"));
    const std::string before = "vorher";
    for (const std::string encoding : {"ISO-8859-15", "UTF-8"}) {
        SCOPED_TRACE(encoding);
        std::string out = before;
        // The exception of Xerces comes through unchanged here, while a null element gives a
        // VukoException. The string has to be intact in both cases.
        EXPECT_THROW(vuko::vukoxml::appendXMLFromDOMElement(control, encoding, false, out), xercesc::DOMLSException);
        EXPECT_EQ(out, before);
        EXPECT_THROW(vuko::vukoxml::appendXMLFromDOMElement(nullptr, encoding, false, out),
                     vuko::exception::VukoException);
        EXPECT_EQ(out, before);
    }
    std::string out = before;
    EXPECT_THROW(vuko::vukoxml::appendXMLFromDOMElement(name, "ISO-8859-15", false, out),
                 vuko::exception::VukoException);
    EXPECT_EQ(out, before);
    // Here the element is fine and the encoding name is the cause.
    EXPECT_THROW(vuko::vukoxml::appendXMLFromDOMElement(element, "keine-solche-Kodierung", false, out),
                 vuko::exception::VukoException);
    EXPECT_EQ(out, before);
}

TEST_F(VukoXMLSerialisationTest, ElementWithDeclarationFlagGetsNoDeclaration) {
    Baum baum;
    boost::shared_ptr<xercesc::DOMDocument> document = getDOMDocumentSPtr(baum.createDocument());
    xercesc::DOMElement* leer = baum.createElement("Leer", document.get());
    // The flag asks for a declaration, but that belongs to a document; an element is written the
    // same with true and false.
    EXPECT_EQ(VukoXML::erzeugeXMLFromDOMElement(leer, "ISO-8859-15", true), "<Leer xmlns=\"urn:morvex:filing\"/>");
    EXPECT_EQ(VukoXML::erzeugeXMLFromDOMElement(leer, "UTF-8", true), "<Leer xmlns=\"urn:morvex:filing\"/>");
    std::string out = "alt";
    // This overload replaces the content of the string: "alt" is gone afterwards.
    // appendXMLFromDOMElement writes behind it instead.
    EXPECT_TRUE(VukoXML::erzeugeXMLFromDOMElement(leer, "ISO-8859-15", out, false));
    EXPECT_EQ(out, "<Leer xmlns=\"urn:morvex:filing\"/>");
    // An empty encoding name leaves the choice to Xerces, which writes UTF-8.
    EXPECT_EQ(VukoXML::erzeugeXMLFromDOMElement(leer, "", false), "<Leer xmlns=\"urn:morvex:filing\"/>");
}

// --- Failures are failures ---------------------------------------------------------------

TEST_F(VukoXMLSerialisationTest, UnknownOutputEncodingIsReportedAsFailure) {
    Baum baum;
    // Setting the name does not fail; the error appears when the tree is serialised.
    baum.setOutputEncoding("keine-solche-Kodierung");
    try {
        baum.toXmlString();
        ADD_FAILURE() << "no exception";
    } catch (const vuko::exception::VukoException& e) {
        // The caller of toXmlString gets a general message. The cause, with the name of the
        // encoding, is found only in the log.
        EXPECT_EQ(e.getMessage(), "toXmlString(namespace): Fehler bei der Serializierung des XMLs aufgetreten!");
        EXPECT_EQ(e.getErrorcode(), VUKO_XERCES_AUSNAHME);
    }
    const std::string serialiserText =
        "erzeugeXMLFromDOMElement: Serialisierung im Encoding 'keine-solche-Kodierung' fehlgeschlagen";
    // Two records in this order: first the cause, then the general message. They are compared
    // before the direct calls below, which might add records of their own.
    EXPECT_EQ(errors(), (std::vector<std::string>{
                            "Ausnahme w\344hrend der XML Erzeugung aufgetreten: " + serialiserText,  // während
                            "toXmlString(namespace): Fehler bei der Serializierung des XMLs "
                            "aufgetreten!"}));

    boost::shared_ptr<xercesc::DOMDocument> document = getDOMDocumentSPtr(baum.createDocument());
    xercesc::DOMElement* element = baum.toDom(document.get());
    try {
        VukoXML::erzeugeXMLFromDOMElement(element, "keine-solche-Kodierung", true);
        ADD_FAILURE() << "no exception";
    } catch (const vuko::exception::VukoException& e) {
        // Called directly, the serialiser gives its own message, the one that toXmlString put in
        // the log.
        EXPECT_EQ(e.getMessage(), serialiserText);
        EXPECT_EQ(e.getErrorcode(), VUKO_XERCES_AUSNAHME);
    }
    std::string out = "vorher";
    // The form with a bool reports this failure through its result and empties the string, so the
    // old content is not kept as it is with appendXMLFromDOMElement.
    EXPECT_FALSE(VukoXML::erzeugeXMLFromDOMElement(element, "keine-solche-Kodierung", out, true));
    EXPECT_EQ(out, "");
}

TEST_F(VukoXMLSerialisationTest, CharacterTheSerialiserRefusesIsReportedAsFailure) {
    TextBuilder builder(u"T", u"Steuer\u0001zeichen");
    try {
        builder.toXmlString();
        ADD_FAILURE() << "no exception";
    } catch (const vuko::exception::VukoException& e) {
        // toXmlString turns the exception of Xerces into a VukoException, and the log holds the
        // same message behind a fixed prefix, in a single record.
        EXPECT_EQ(e.getErrorcode(), VUKO_XERCES_AUSNAHME);
        EXPECT_FALSE(e.getMessage().empty());
        EXPECT_EQ(errors(), std::vector<std::string>{"Xerces Ausnahme gefangen: " + e.getMessage()});
    }
    boost::shared_ptr<xercesc::DOMDocument> document = getDOMDocumentSPtr(builder.createDocument());
    xercesc::DOMElement* element = builder.toDom(document.get());
    for (const std::string encoding : {"ISO-8859-15", "UTF-8"}) {
        std::string out = "vorher";
        EXPECT_THROW(VukoXML::erzeugeXMLFromDOMElement(element, encoding, false), xercesc::DOMLSException);
        // The form with a bool does not return false for this failure: a DOMLSException passes
        // through it. Callers have to be ready for both.
        EXPECT_THROW(VukoXML::erzeugeXMLFromDOMElement(element, encoding, out, false), xercesc::DOMLSException);
    }
}

TEST_F(VukoXMLSerialisationTest, CharacterOutsideTextThatTheEncodingCannotHoldIsAFailure) {
    struct Row {
        std::u16string element;
        std::u16string attribute;
        std::string refused;
    };
    // An element name, an attribute name, characters beyond U+FFFF in names.
    const std::vector<Row> table = {
        {u"N\u0100me", u"", "U+0100"},
        {u"Name", u"\u0142ang", "U+0142"},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.refused);
        // The first row has an empty attribute name and so tests the element name alone; the
        // second has a plain element name and tests the attribute name.
        TextBuilder builder(row.element, u"text", row.attribute);
        boost::shared_ptr<xercesc::DOMDocument> document = getDOMDocumentSPtr(builder.createDocument());
        xercesc::DOMElement* element = builder.toDom(document.get());
        try {
            VukoXML::erzeugeXMLFromDOMElement(element, "ISO-8859-15", false);
            ADD_FAILURE() << "no exception";
        } catch (const vuko::exception::VukoException& e) {
            EXPECT_EQ(e.getErrorcode(), VUKO_XERCES_AUSNAHME);
            // The message names the character as a code point and the encoding, so the place in
            // the data can be found.
            EXPECT_EQ(e.getMessage(), "erzeugeXMLFromDOMElement: Das Zeichen " + row.refused +
                                          " ist im Encoding 'ISO-8859-15' an dieser Stelle nicht darstellbar");
        }
        // The failure has to reach the caller through the builder as well, not just through the
        // static function.
        EXPECT_THROW(builder.toXmlString(), vuko::exception::VukoException);
        // In a Unicode form the same names are fine.
        builder.setOutputEncoding("UTF-8");
        EXPECT_NO_THROW(builder.toXmlString());
    }

    // Comments and processing instructions hold no references either.
    Baum helper;
    boost::shared_ptr<xercesc::DOMDocument> document = getDOMDocumentSPtr(helper.createDocument());
    xercesc::DOMElement* withComment = document->createElementNS(u"urn:morvex:filing", u"K");
    withComment->appendChild(document->createComment(u"\u0100"));
    EXPECT_THROW(VukoXML::erzeugeXMLFromDOMElement(withComment, "ISO-8859-15", false), vuko::exception::VukoException);
    xercesc::DOMElement* withInstruction = document->createElementNS(u"urn:morvex:filing", u"P");
    // The data of an instruction is written as it stands. A reference there would be read back as
    // plain letters, so refusing is the only way not to change the content.
    withInstruction->appendChild(document->createProcessingInstruction(u"ziel", u"\U0001F600"));
    EXPECT_THROW(VukoXML::erzeugeXMLFromDOMElement(withInstruction, "ISO-8859-15", false),
                 vuko::exception::VukoException);
}

TEST_F(VukoXMLSerialisationTest, NullElementIsAFailure) {
    EXPECT_THROW(VukoXML::erzeugeXMLFromDOMElement(nullptr, "ISO-8859-15", false), vuko::exception::VukoException);
    std::string out = "vorher";
    // A null element is treated like an unknown encoding: the throwing form throws, the form with
    // a bool returns false and leaves an empty string.
    EXPECT_FALSE(VukoXML::erzeugeXMLFromDOMElement(nullptr, "UTF-8", out, false));
    EXPECT_EQ(out, "");
}

TEST_F(VukoXMLSerialisationTest, ImplementationIsTheLoadAndSaveOne) {
    xercesc::DOMImplementation* implementation = VukoXML::getXmlImplementation();
    ASSERT_NE(implementation, nullptr);
    // Compares the pointers: the library has to use the very object that the registry gives for
    // "LS", as that one can create serialisers.
    EXPECT_EQ(implementation, xercesc::DOMImplementationRegistry::getDOMImplementation(u"LS"));
}

}  // namespace

namespace {

// A CDATA section is checked like text: a character XML cannot carry is refused in every
// encoding, named, and nothing is written.
TEST(VukoXMLSerialisationCdataTest, CharacterXmlCannotCarryInCdataIsRefused) {
    struct Row {
        std::u16string text;
        std::string refused;
    };
    const std::vector<Row> table = {
        {std::u16string(u"a") + char16_t(0xD800) + u"b", "U+D800"},
        {std::u16string(u"a") + char16_t(0xDC00), "U+DC00"},
        {u"x\u0001y", "U+0001"},
        {u"x\uFFFEy", "U+FFFE"},
        {u"x\uFFFF", "U+FFFF"},
        {u"\u001F", "U+001F"},
    };
    Utf8Helfer helper;
    boost::shared_ptr<xercesc::DOMDocument> document = getDOMDocumentSPtr(helper.createDocument());
    for (const Row& row : table) {
        xercesc::DOMElement* element = document->createElement(u"R");
        // The section sits one level below the element that is passed in, so a check of the direct
        // children alone would miss it.
        xercesc::DOMElement* inner = document->createElement(u"I");
        inner->appendChild(document->createCDATASection(row.text.c_str()));
        element->appendChild(inner);
        for (const char* encoding : {"UTF-8", "ISO-8859-15", "UTF-16", "IBM037"}) {
            SCOPED_TRACE(row.refused + " " + encoding);
            // Filled beforehand, so that the last check can tell an untouched string from an
            // emptied one.
            std::string out = "vorher";
            try {
                vuko::vukoxml::appendXMLFromDOMElement(element, encoding, false, out);
                ADD_FAILURE() << "no exception";
            } catch (const vuko::exception::VukoException& e) {
                EXPECT_EQ(e.getErrorcode(), VUKO_XERCES_AUSNAHME);
                // The same message in all four encodings: the refusal depends on the character,
                // not on what the code page can hold.
                EXPECT_EQ(e.getMessage(), "erzeugeXMLFromDOMElement: Das Zeichen " + row.refused +
                                              " ist in einem CDATA-Abschnitt nicht erlaubt");
            }
            EXPECT_EQ(out, "vorher");
        }
    }
    // What XML carries stays: tab, line end, a pair beyond U+FFFF, the last character of the
    // private use plane.
    xercesc::DOMElement* element = document->createElement(u"R");
    element->appendChild(document->createCDATASection(u"\t\n\r\U0001F600\uFFFD\U0010FFFD"));
    // The last eight bytes of the section are two characters: \357\277\275 is U+FFFD and
    // \364\217\277\275 is U+10FFFD. No xmlns is written because the element was made without a
    // namespace.
    EXPECT_EQ(VukoXML::erzeugeXMLFromDOMElement(element, "UTF-8", false),
              "<R><![CDATA[\t\n\r\360\237\230\200\357\277\275\364\217\277\275]]></R>");
}

// Names under which the serialiser would write UTF-16 or UCS-4 that neither Xerces nor the
// library reads back are refused as the other unreadable encodings are.
TEST(VukoXMLSerialisationCdataTest, UnicodeNamesThatDoNotReadBackAreRefused) {
    Utf8Helfer helper;
    boost::shared_ptr<xercesc::DOMDocument> document = getDOMDocumentSPtr(helper.createDocument());
    xercesc::DOMElement* element = document->createElement(u"R");
    // The name itself decides: "ISO_8859-1:1987" is refused here, while "ISO-8859-1" is accepted
    // below.
    for (const char* encoding : {"unicode", "UTF_16", "UCS-4LE", "UCS-4BE", "UTF-16,version=1", "ISO_8859-1:1987"}) {
        SCOPED_TRACE(encoding);
        std::string out;
        try {
            vuko::vukoxml::appendXMLFromDOMElement(element, encoding, true, out);
            ADD_FAILURE() << "no exception";
        } catch (const vuko::exception::VukoException& e) {
            EXPECT_EQ(e.getErrorcode(), VUKO_XERCES_AUSNAHME);
            EXPECT_EQ(e.getMessage(), "erzeugeXMLFromDOMElement: Im Encoding '" + std::string(encoding) +
                                          "' geschriebenes XML kann nicht wieder gelesen werden");
        }
    }
    // The counterpart to the list above: the plain names of the Unicode forms and of ISO-8859-1
    // must still work. Only the absence of an exception is checked, not the bytes.
    for (const char* encoding : {"UTF-16", "UTF-16LE", "UTF-16BE", "ISO-8859-1", "UTF-8"}) {
        SCOPED_TRACE(encoding);
        std::string out;
        EXPECT_NO_THROW(vuko::vukoxml::appendXMLFromDOMElement(element, encoding, true, out));
    }
}

}  // namespace
