#include "parsing/VukoContentHandler.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unicode/ucnv.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>

#include "parsing/ParserTestSupport.h"
#include "platform/StrX.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/XercesClient.h"

using vuko::logger::Logger;

namespace {

class VukoContentHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { vuko::standin::resetLoggers(); }

    // Reports one problem of the given kind at line 3, column 7 of "doc.xml".
    void report(VukoContentHandler& handler, int kind) {
        XMLCh* message = nullptr;
        XMLCh* systemId = nullptr;
        // transcodeToXMLCh() allocates the buffers, and they are released with delete[] below.
        transcodeToXMLCh(&message, "kaputt");
        transcodeToXMLCh(&systemId, "doc.xml");
        xercesc::SAXParseException exc(message, nullptr, systemId, 3, 7);
        // Can be released before exc is used, because a SAXParseException keeps its own copies of
        // the message and the system id.
        delete[] message;
        delete[] systemId;
        if (kind == 0) {
            handler.warning(exc);
        } else if (kind == 1) {
            handler.error(exc);
        } else {
            handler.fatalError(exc);
        }
    }

    // As a member of the fixture, it exists before the test body starts and outlives the handlers
    // and exceptions created there.
    vuko::vukoxml::xerces::XercesClient client;
};

TEST_F(VukoContentHandlerTest, WarningCountsAsErrorAndGoesIntoTheErrorLog) {
    VukoContentHandler handler;
    report(handler, 0);
    EXPECT_EQ(1, handler.getWarnings());
    // A warning raises both counters, so getErrors() alone does not tell warnings from errors.
    EXPECT_EQ(1, handler.getErrors());
    EXPECT_EQ(0, handler.getFatalErrors());
    EXPECT_TRUE(handler.hadErrors());
    EXPECT_EQ("EC(1000): Warnung: doc.xml in Zeile 3 in Spalte 7: 'kaputt'\n", handler.getErrorLog());
}

TEST_F(VukoContentHandlerTest, ErrorAndFatalErrorLinesAndProtocolRecords) {
    VukoContentHandler handler;
    report(handler, 1);
    report(handler, 2);
    // The fatal error is counted twice, once among the errors and once on its own: 1 + 1 = 2
    // errors, 1 of them fatal.
    EXPECT_EQ(2, handler.getErrors());
    EXPECT_EQ(1, handler.getFatalErrors());
    EXPECT_EQ(0, handler.getWarnings());
    EXPECT_EQ("EC(1000): Fehler: doc.xml in Zeile 3 in Spalte 7: 'kaputt'\n"
              "EC(1000): Fataler Fehler: doc.xml in Zeile 3 in Spalte 7: 'kaputt'\n",
              handler.getErrorLog());
    int protocols = 0;
    // Other records may share this category, so the loop picks out those of protocol level and
    // expects one per reported problem.
    for (const auto& record : vuko::standin::logRecordsOf("vuko.xml.contenthandler")) {
        if (record.level == vuko::logger::Level::Protocol) {
            ++protocols;
            EXPECT_EQ("XML-Validierer", record.context);
            EXPECT_EQ(99, record.number);
            EXPECT_EQ(99, record.code);
        }
    }
    EXPECT_EQ(2, protocols);
}

TEST_F(VukoContentHandlerTest, ResetKeepsFatalCountAndHadErrors) {
    VukoContentHandler handler;
    report(handler, 2);
    // Clears the error and warning counters and the log text. The fatal count and hadErrors()
    // remain, so they still tell about problems from before the reset, while hasErrors() covers
    // the time since.
    handler.reset();
    EXPECT_EQ(0, handler.getErrors());
    EXPECT_EQ(0, handler.getWarnings());
    EXPECT_EQ("", handler.getErrorLog());
    EXPECT_EQ(1, handler.getFatalErrors());
    EXPECT_TRUE(handler.hadErrors());
    EXPECT_FALSE(handler.hasErrors());
}

TEST_F(VukoContentHandlerTest, AddErrorWithCodeAndCommandsOnState) {
    VukoContentHandler handler;
    EXPECT_EQ(10, handler.getState());
    handler.addError(610301006, "eigener Text");
    EXPECT_EQ("EC(610301006): eigener Text\n", handler.getErrorLog());
    // addError() adds a line to the log but leaves the counter at 0. A caller looking for such
    // entries has to read the log.
    EXPECT_EQ(0, handler.getErrors());

    handler.addText("ab");
    handler.addText("cd");
    EXPECT_EQ(30, handler.getState());
    // Consecutive pieces of text are joined until another event comes in between.
    EXPECT_EQ("abcd", handler.getLastTextData());
    handler.setElementClosed("x");
    EXPECT_EQ(50, handler.getState());
    EXPECT_TRUE(handler.elementWasClosed());
    // Text after a closed element starts afresh: the result is "neu", not "abcdneu", and the
    // closed flag is gone.
    handler.addText("neu");
    EXPECT_EQ("neu", handler.getLastTextData());
    EXPECT_FALSE(handler.elementWasClosed());
}

TEST_F(VukoContentHandlerTest, ASetRecordIsTheLastElementAndItsNameStays) {
    VukoContentHandler handler;
    EXPECT_EQ("", handler.getLastElementName());
    VukoParserElementData record("urn:x", "Feld\244", "j:Feld\244", {}, 3);
    handler.setElementData(record);
    EXPECT_EQ(20, handler.getState());
    EXPECT_EQ("j:Feld\244", handler.getLastElementData().getQname());
    const std::string& name = handler.getLastElementName();
    EXPECT_EQ("Feld\244", name);
    handler.setElementData(VukoParserElementData("", "Kz403", "Kz403", {}, 4));
    EXPECT_EQ("Kz403", handler.getLastElementName());
    EXPECT_EQ("Feld\244", name);
}

TEST_F(VukoContentHandlerTest, WorksWithoutLogger) {
    // Set before the handler is constructed, so it finds no logger from the start. Counting has to
    // work all the same.
    vuko::standin::setLoggerUnavailable("vuko.xml.contenthandler", true);
    VukoContentHandler handler;
    report(handler, 0);
    report(handler, 2);
    EXPECT_EQ(2, handler.getErrors());
    EXPECT_TRUE(vuko::standin::logRecordsOf("vuko.xml.contenthandler").empty());
    vuko::standin::setLoggerUnavailable("vuko.xml.contenthandler", false);
}

}  // namespace

namespace {

struct Umsetzung {
    const char* name;
    std::string xml;
    std::string walk;     // the walk of a document that converts; empty when it is refused
    std::string meldung;  // part of the error line when refused
};

class ContentHandlerLatin9Test : public ::testing::TestWithParam<Umsetzung> {
protected:
    void SetUp() override { vuko::standin::resetLoggers(); }
    vuko::vukoxml::xerces::XercesClient client;
};

// The declared encoding applies to the input bytes. The handler's output is ISO-8859-15 in both
// cases.
const std::string LATIN9 = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>";
const std::string UTF8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

TEST_P(ContentHandlerLatin9Test, NamesAndValuesConvertStraightOrAreRefusedWithCharacterAndPlace) {
    const Umsetzung& u = GetParam();
    VukoXMLParser parser;
    parser.setDocument(u.xml, "doc.xml");
    std::string attribute;
    std::string walk;
    bool more = parser.parseFirst();
    while (more) {
        // The step is read after parseNext() even if that returned false, because the last step
        // still carries data. One step can hold an opened and a closed element together.
        more = parser.parseNext();
        if (parser.hasNewElement()) {
            walk += "<" + parser.getLastElementData().getQname();
            for (const auto& a : parser.getLastElementData().getAttributes()) {
                walk += " " + a.getQname() + "=" + a.getValue();
            }
        }
        if (parser.hasNewText()) walk += "T(" + parser.getLastTextData() + ")";
        if (parser.elementWasClosed()) walk += ">" + parser.getNameofClosedElement();
    }
    // 0x1A is the substitute character converters commonly insert for something they cannot map. A
    // refused document must not contain it either.
    EXPECT_EQ(std::string::npos, walk.find('\x1A'));
    if (u.meldung.empty()) {
        EXPECT_EQ(0, parser.getErrors()) << parser.getErrorLog();
        EXPECT_EQ(u.walk, walk);
    } else {
        // Refusal shows as exactly one fatal error, and the walk up to that point is not compared.
        EXPECT_EQ(1, parser.getFatalErrors());
        EXPECT_NE(std::string::npos, parser.getErrorLog().find(u.meldung)) << parser.getErrorLog();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Zeichen, ContentHandlerLatin9Test,
    ::testing::Values(
        Umsetzung{"Latin9Sonderzeichen", LATIN9 + "<a w=\"&#x20AC;&#x160;&#x17D;&#x152;&#x178;\">\374&#xDF;</a>",
                  "<a w=\244\246\264\274\276T(\374\337)>a", ""},
        Umsetzung{"Utf8NamenEinmalUmgesetzt", UTF8 + "<r><\303\244 x=\"1\"/><\303\244 x=\"2\"/></r>",
                  "<r<\344 x=1>\344<\344 x=2>\344>r", ""},
        // An end tag closes the innermost element: after a child, its parent; with a prefix, the local name.
        Umsetzung{"GeschlosseneElemente",
                  LATIN9 + "<r xmlns:p=\"urn:x\"><a><b>1</b><p:b/>2<c><c/></c></a><p:d>3</p:d><a/></r>",
                  "<r<a<bT(1)>b<p:b>bT(2)<c<c>c>c>a<p:dT(3)>d<a>a>r", ""},
        Umsetzung{"Attributwert", LATIN9 + "<r>\n<a wert=\"x&#x141;y\"/></r>", "",
                  "doc.xml in Zeile 2 in Spalte 22: 'Das Zeichen U+0141 im Attribut 'wert' des Elements 'a' ist in "
                  "ISO-8859-15 nicht darstellbar'"},
        Umsetzung{"Text", LATIN9 + "<r><a>x&#x141;</a></r>", "",
                  "'Das Zeichen U+0141 im Text von '/r[1]/a[1]' ist in ISO-8859-15 nicht darstellbar'"},
        Umsetzung{"AusserhalbDerBasisebene", LATIN9 + "<r>&#x1F600;</r>", "", "'Das Zeichen U+1F600 im Text"},
        Umsetzung{"Elementname", UTF8 + "<r><\305\201/></r>", "", "'Das Zeichen U+0141 im Elementnamen ist"},
        Umsetzung{"Attributname", UTF8 + "<r><a \305\201=\"1\"/></r>", "",
                  "'Das Zeichen U+0141 im Attributnamen des Elements 'a' ist"}),
    [](const ::testing::TestParamInfo<Umsetzung>& p) { return std::string(p.param.name); });

}  // namespace

namespace {

// Reads <a w="refs">refs</a>: the text and the value of w as the handler gives them.
// Reads refs as an element's text and as an attribute value: both must give expected, without an error.
void erwarteWertUndText(const std::string& refs, const std::string& expected) {
    VukoXMLParser parser;
    parser.setDocument(LATIN9 + "<a w=\"" + refs + "\">" + refs + "</a>", "doc.xml");
    std::string text;
    std::string attribute;
    bool more = parser.parseFirst();
    while (more) {
        more = parser.parseNext();
        // The attribute is read in the step that opens the element, while the text may arrive in
        // several steps and is therefore appended.
        if (parser.hasNewElement()) attribute = parser.getLastElementData().getAttribute("w");
        if (parser.hasNewText()) text += parser.getLastTextData();
    }
    EXPECT_EQ(0, parser.getErrors()) << parser.getErrorLog();
    EXPECT_EQ(expected, text);
    EXPECT_EQ(expected, attribute);
}

// Every character that ICU's ISO-8859-15 converter maps (up to U+2FFF) comes out of the
// content handler as the converter's byte, in text and in attribute values.
TEST(ContentHandlerLatin9PeerTest, DirectMappingAgreesWithTheConverter) {
    vuko::vukoxml::xerces::XercesClient client;
    UErrorCode status = U_ZERO_ERROR;
    UConverter* peer = ucnv_open("ISO-8859-15", &status);
    ASSERT_TRUE(U_SUCCESS(status));
    // Makes unmappable characters fail. By default ICU would write a substitute byte, and that
    // would be taken for a real mapping.
    ucnv_setFromUCallBack(peer, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    std::string refs;
    std::string expected;
    for (UChar c = 0x20; c < 0x3000; ++c) {
        if (c == 0x7F || (c >= 0x80 && c < 0xA0)) continue;  // not in the document's characters
        char byte = 0;
        // A fresh status for each character: ICU functions return at once when they are given a
        // status that already holds a failure.
        UErrorCode s2 = U_ZERO_ERROR;
        // One byte of room is enough, as a missing terminator is only a warning in ICU and not a
        // failure.
        const int32_t n = ucnv_fromUChars(peer, &byte, 1, &c, 1, &s2);
        if (U_FAILURE(s2) || n != 1) continue;
        char ref[16];
        // Character references let "<", "&", the quote and the blank stand in both places without
        // being taken as markup. The longest one, such as "&#x2FFF;", has 8 characters and fits
        // the 16 bytes.
        std::snprintf(ref, sizeof ref, "&#x%X;", static_cast<unsigned>(c));
        refs += ref;
        expected += byte;
    }
    ucnv_close(peer);
    erwarteWertUndText(refs, expected);
}

// The handler converts runs of plain characters several at a time: a character that needs
// its own byte, or cannot be held, is found at every place of a value or text.
TEST(ContentHandlerLatin9PeerTest, SpecialCharacterAtEveryPlaceOfAValue) {
    vuko::vukoxml::xerces::XercesClient client;
    for (std::size_t length = 1; length <= 26; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            SCOPED_TRACE(std::to_string(length) + "/" + std::to_string(at));
            std::string refs;
            std::string expected;
            for (std::size_t i = 0; i < length; ++i) {
                refs += i == at ? "&#x20AC;" : std::string(1, static_cast<char>('a' + i % 26));
                expected += i == at ? '\244' : static_cast<char>('a' + i % 26);
            }
            erwarteWertUndText(refs, expected);

            std::string refused = refs;
            refused.replace(refused.find("&#x20AC;"), 8, "&#x141;");
            VukoXMLParser refusing;
            refusing.setDocument(LATIN9 + "<a w=\"" + refused + "\"/>", "doc.xml");
            bool more = refusing.parseFirst();
            while (more) more = refusing.parseNext();
            EXPECT_EQ(1, refusing.getFatalErrors());
            EXPECT_NE(std::string::npos, refusing.getErrorLog().find("U+0141 im Attribut 'w'"))
                << refusing.getErrorLog();
        }
    }
}

// A long text comes out whole and unchanged, whether it grows in place, fills one block or
// spans several (the handler keeps the chunks of a long text apart and joins them once).
TEST(ContentHandlerLongTextTest, TextsOfEveryLengthComeOutWhole) {
    for (const std::size_t length :
         {std::size_t(10), std::size_t(70000), std::size_t(1) << 20, std::size_t(1200000), std::size_t(40) << 20}) {
        SCOPED_TRACE(length);
        std::string value(length, ' ');
        for (std::size_t i = 0; i < length; ++i) {
            value[i] = "abcdefg\344\366\374\244 hijklmnop"[i % 21];
        }
        VukoXMLParser parser;
        parser.setDocument("<a>" + value + "</a>", "lang");
        EXPECT_TRUE(vuko_test::collectText(parser) == value);
        EXPECT_EQ(0, parser.getErrors());
    }
}

// ASCII text of a parser string (the documents below hold ASCII only).
std::string ascii(const XMLCh* text) {
    std::string out;
    for (; text != nullptr && *text != 0; ++text) out += static_cast<char>(*text);
    return out;
}

// Every start tag as a plain SAX handler of Xerces reports it, in the words of the test below.
class StartTagRecorder : public xercesc::DefaultHandler {
public:
    void startElement(const XMLCh* const uri, const XMLCh* const localname, const XMLCh* const qname,
                      const xercesc::Attributes& attrs) override {
        std::string text = ascii(uri) + "|" + ascii(localname) + "|" + ascii(qname);
        for (XMLSize_t i = 0; i < attrs.getLength(); ++i) {
            text += "|" + ascii(attrs.getURI(i)) + "," + ascii(attrs.getLocalName(i)) + "," + ascii(attrs.getQName(i)) +
                    "=" + ascii(attrs.getValue(i));
        }
        tags.push_back(text);
    }
    std::vector<std::string> tags;
};

std::vector<std::string> startTagsOfXerces(const std::string& xml) {
    std::unique_ptr<xercesc::SAX2XMLReader> reader(xercesc::XMLReaderFactory::createXMLReader());
    reader->setFeature(xercesc::XMLUni::fgSAX2CoreNameSpaces, true);
    StartTagRecorder recorder;
    reader->setContentHandler(&recorder);
    reader->setErrorHandler(&recorder);
    xercesc::MemBufInputSource input(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), "random");
    reader->parse(input);
    return recorder.tags;
}

std::vector<std::string> startTagsOfTheHandler(VukoXMLParser& parser, const std::string& xml) {
    std::vector<std::string> tags;
    parser.setDocument(xml, "random");
    bool more = parser.parseFirst();
    while (more) {
        more = parser.parseNext();
        if (!parser.hasNewElement()) continue;
        const VukoParserElementData& record = parser.getLastElementData();
        std::string text = record.getUri() + "|" + record.getName() + "|" + record.getQname();
        for (const auto& a : record.getAttributes()) {
            text += "|" + a.getUri() + "," + a.getLocalName() + "," + a.getQname() + "=" + a.getValue();
        }
        tags.push_back(text);
    }
    EXPECT_EQ(0, parser.getErrors()) << parser.getErrorLog();
    return tags;
}

// Random documents of few names, with prefixes bound anew in nested elements, a default
// namespace that comes and goes, and attributes that change place, number and prefix: one
// parser reads them one after another, and each start tag's record reads as Xerces's own
// report of the tag.
TEST(ContentHandlerRecordTest, RecordsOfRandomDocumentsAgreeWithXerces) {
    vuko::vukoxml::xerces::XercesClient client;
    std::mt19937 random(5);
    const std::vector<std::string> names{"Feld", "Kz", "nr", "wert", "index", "a-ziemlich-langer-name"};
    const std::vector<std::string> uris{"urn:eins", "urn:zwei", "urn:ein-deutlich-laengerer-namensraum"};
    VukoXMLParser parser;
    for (int document = 0; document < 60; ++document) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>";
        std::vector<std::string> open;
        const auto pick = [&random](const std::vector<std::string>& from) { return from[random() % from.size()]; };
        const auto startTag = [&]() {
            const unsigned prefix = random() % 3;  // none, p or q
            std::string tag = (prefix == 0 ? "" : prefix == 1 ? "p:" : "q:") + pick(names);
            std::string text = "<" + tag;
            // The prefixes are bound at the root and bound anew now and then.
            if (open.empty() || random() % 4 == 0)
                text += " xmlns:p=\"" + pick(uris) + "\" xmlns:q=\"" + pick(uris) + "\"";
            if (random() % 5 == 0) text += random() % 2 == 0 ? " xmlns=\"" + pick(uris) + "\"" : " xmlns=\"\"";
            std::vector<std::string> used;
            for (unsigned n = random() % 5; n > 0; --n) {
                const unsigned attributePrefix = random() % 4;
                const std::string attribute = (attributePrefix == 1   ? "p:"
                                               : attributePrefix == 2 ? "q:"
                                                                      : "") +
                                              pick(names);
                // The same name twice is refused, and so are p:x and q:x when both prefixes are
                // bound to one namespace: a prefixed local name is used once per tag.
                const std::string local = attributePrefix == 1 || attributePrefix == 2 ? attribute.substr(2) : "";
                bool twice = false;
                for (const std::string& u : used)
                    twice = twice || u == attribute || (!local.empty() && u == "p:" + local) ||
                            (!local.empty() && u == "q:" + local);
                if (twice) continue;
                used.push_back(attribute);
                text +=
                    " " + attribute + "=\"" + std::string(random() % 4, static_cast<char>('a' + random() % 26)) + "\"";
            }
            open.push_back(tag);
            return text;
        };
        xml += startTag() + ">";
        for (int step = 0; step < 300; ++step) {
            const unsigned what = random() % 3;
            if (what == 0 && open.size() < 6) {
                xml += startTag() + ">";
            } else if (what == 1) {
                xml += startTag() + "/>";
                open.pop_back();
            } else if (open.size() > 1) {
                xml += "</" + open.back() + ">";
                open.pop_back();
            }
        }
        while (!open.empty()) {
            xml += "</" + open.back() + ">";
            open.pop_back();
        }
        SCOPED_TRACE(xml);
        const std::vector<std::string> expected = startTagsOfXerces(xml);
        ASSERT_FALSE(expected.empty());
        ASSERT_EQ(expected, startTagsOfTheHandler(parser, xml));
    }
}

// A parser that has read a document of very many names starts its name table afresh at the
// next document: a record still holding the last document's names gets the new ones.
TEST(ContentHandlerRecordTest, RecordsAfterTheNameTableStartedAfresh) {
    vuko::vukoxml::xerces::XercesClient client;
    std::string many = "<r a=\"1\">";
    for (int n = 0; n < 17000; ++n) many += "<e" + std::to_string(n) + "/>";
    many += "<r a=\"2\"/></r>";
    VukoXMLParser parser;
    EXPECT_EQ(startTagsOfXerces(many), startTagsOfTheHandler(parser, many));
    const std::string next = "<s b=\"3\"><r a=\"4\"/></s>";
    EXPECT_EQ(startTagsOfXerces(next), startTagsOfTheHandler(parser, next));
}

}  // namespace
