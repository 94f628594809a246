/*
 * Drives VukoXMLParser through its pull interface and checks what it answers after each step. A
 * test sets the input with setDocument, setDocumentInPlace or setFile, opens a walk with
 * parseFirst and moves on with parseNext, the parseUntilFound calls or parseToNextElement; parse
 * instead runs through the whole document at once. walkAll and collectText condense a walk into
 * one string, so that many documents can be compared in tables. Log output is checked through
 * records shared by the whole process, which the fixture resets before each test. Non-ASCII bytes
 * are written as octal escapes, since the parser hands out Latin-9 whatever the encoding of the
 * input.
 */
#include "vukoxml/VukoXMLParser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "parsing/VukoContentHandler.h"
#include "support/TestPaths.h"
#include "tests/parsing/ParserTestSupport.h"
#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoException.h"

using vuko::logger::Level;
using vuko::logger::Logger;

namespace {

const char* const PARSER_CATEGORY = "vuko.xml.parser";
// countRecords compares this text in full, so it has to change together with the parser's message.
// Otherwise the tests expecting 1 record fail, while those expecting 0 go on passing without
// checking anything.
const std::string NO_ENCODING_TEXT = "Keine Kodierungsinformationen im XML-Dokument gefunden! Nehme ISO-8859-15 an!";

// Level and whole text must both match. The number is returned rather than a yes or no, so that a
// message logged twice is noticed as well.
int countRecords(const std::string& category, Level level, const std::string& text) {
    int count = 0;
    for (const auto& record : vuko::standin::logRecordsOf(category)) {
        if (record.level == level && record.text == text) {
            ++count;
        }
    }
    return count;
}

// Compares only the start, because the messages looked for end in an exception text the tests
// don't pin down. A record shorter than the prefix compares unequal and is passed over; an empty
// prefix would match any Error record.
bool hasErrorRecordStartingWith(const std::string& prefix) {
    for (const auto& record : vuko::standin::logRecordsOf(PARSER_CATEGORY)) {
        if (record.level == Level::Error && record.text.compare(0, prefix.size(), prefix) == 0) {
            return true;
        }
    }
    return false;
}

void writeFile(const std::string& path, const std::string& content) {
    // Binary mode keeps line ends and non-ASCII bytes as given on every platform. The file is
    // closed when the stream goes out of scope, so it is complete once the function returns.
    std::ofstream out(path, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

class VukoXMLParserTest : public ::testing::Test {
protected:
    // Runs before each test; the exact counts of log records below rely on starting without
    // records of an earlier test.
    void SetUp() override { vuko::standin::resetLoggers(); }
};

// What the parser answers after one step.
struct StepView {
    // In the table below 20 goes with a new element, 30 with text and 50 with a close.
    int state;
    bool newElement;
    bool newText;
    bool closed;
    std::string qname;  // record of the element opened last
    // Counts elements in the order of opening, from 1: a is 1, b is 2. It belongs to the record
    // and so stays 2 while a is being closed.
    long index;
    std::string text;  // checked only when newText
    std::string closedName;
    std::string path;
};

TEST_F(VukoXMLParserTest, StepByStepAnswersOverNestedDocument) {
    VukoXMLParser parser;
    parser.setDocument(vuko_test::readFixture("parsing/walk.xml"), "walk.xml");
    EXPECT_EQ(10, parser.getState());
    ASSERT_TRUE(parser.parseFirst());

    // The answers have different lifetimes. The three flags hold for one step only, whereas the
    // record changes only on an opening and the closed name only on a close. So the fifth step,
    // text y inside a, still shows record b and closed name b, but the path is already back at
    // /a[1].
    const std::vector<StepView> expected = {
        {20, true, false, false, "a", 1, "", "", "/a[1]"},
        {20, true, false, false, "b", 2, "", "", "/a[1]/b[1]"},
        {30, false, true, false, "b", 2, "x", "", "/a[1]/b[1]"},
        {50, false, false, true, "b", 2, "", "b", "/a[1]/b[1]"},
        {30, false, true, false, "b", 2, "y", "b", "/a[1]"},
        {50, false, false, true, "b", 2, "", "a", "/a[1]"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        // Fatal on failure: after a missed step every later row would be compared with the wrong
        // position.
        ASSERT_TRUE(parser.parseNext());
        const StepView& want = expected[i];
        EXPECT_EQ(want.state, parser.getState());
        EXPECT_EQ(want.newElement, parser.hasNewElement());
        EXPECT_EQ(want.newText, parser.hasNewText());
        EXPECT_EQ(want.closed, parser.elementWasClosed());
        EXPECT_EQ(want.qname, parser.getLastElementData().getQname());
        EXPECT_EQ(want.index, parser.getLastElementData().getIndex());
        if (want.newText) {
            EXPECT_EQ(want.text, parser.getLastTextData());
        }
        EXPECT_EQ(want.closedName, parser.getNameofClosedElement());
        EXPECT_EQ(want.path, parser.getCurrentXpath());
    }
    // The rest of the document (the trailing line feed) ends the walk.
    while (parser.parseNext()) {
    }
    EXPECT_EQ("a", parser.getNameofClosedElement());
    EXPECT_EQ(0, parser.getErrors());
}

// Notation of walkAll: "<" with the qualified name for an opening, T(...) for a text, ">" with the
// local name for a close, and a blank between steps. <c/> gives "<c>c" without a blank because
// both happen in one step; <p:b> opens as p:b but closes as b.
TEST_F(VukoXMLParserTest, WalkTraces) {
    struct Case {
        std::string xml;
        std::string trace;
    };
    // Entity and character references stay within one text step, so M&amp;M &#228; arrives as a
    // single T(...). A comment, a processing instruction or the borders of a CDATA section split
    // the text: x<!--k-->y takes two steps.
    const std::vector<Case> cases = {
        {"<a><b>1</b><c/><b>2</b></a>", "<a <b T(1) >b <c>c <b T(2) >b >a"},
        {"<p:a xmlns:p='urn:p'><p:b q='1'/></p:a>", "<p:a <p:b>b >a"},
        {"<a>M&amp;M &#228;</a>", "<a T(M&M \344) >a"},
        {"<a>x<!--k-->y</a>", "<a T(x) T(y) >a"},
        {"<a>x<![CDATA[<z>]]>w</a>", "<a T(x) T(<z>) T(w) >a"},
        {"<a>x<?pi d?>y</a>", "<a T(x) T(y) >a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        VukoXMLParser parser;
        parser.setDocument(c.xml, "t");
        EXPECT_EQ(c.trace, vuko_test::walkAll(parser));
        EXPECT_EQ(0, parser.getErrors());
    }
}

// Here the pieces are joined, so a piece delivered twice or lost at a split would show. In the
// last case a, b, c and d are parted by two adjacent comments, an empty processing instruction and
// a CDATA section, and must still give "abcd".
TEST_F(VukoXMLParserTest, TextAroundCommentsPisAndCdataCountsOnce) {
    struct Case {
        std::string xml;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"<A>x<!--c-->y</A>", "xy"},
        {"<A>x<![CDATA[z]]>w</A>", "xzw"},
        {"<A>a<?pi b?>c</A>", "ac"},
        {"<A>M&amp;M</A>", "M&M"},
        {"<A>a<!--1--><!--2-->b<?p?><![CDATA[c]]>d</A>", "abcd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        VukoXMLParser parser;
        parser.setDocument(c.xml, "t");
        EXPECT_EQ(c.text, vuko_test::collectText(parser));
    }
}

TEST_F(VukoXMLParserTest, PathsCountSiblingsOfTheSameName) {
    VukoXMLParser parser;
    parser.setDocument("<r><x/><y/><x><z/></x></r>", "t");
    std::vector<std::string> paths;
    bool more = parser.parseFirst();
    while (more) {
        // The flag is looked at even when parseNext has just returned false; the expected list
        // shows that this last call leaves no new element behind.
        more = parser.parseNext();
        if (parser.hasNewElement()) {
            paths.push_back(parser.getCurrentXpath());
        }
    }
    // The number in brackets counts siblings of the same name only: the y in between doesn't stop
    // the second x from becoming x[2]. Counting starts anew in each parent, hence z[1].
    const std::vector<std::string> expected = {"/r[1]", "/r[1]/x[1]", "/r[1]/y[1]", "/r[1]/x[2]", "/r[1]/x[2]/z[1]"};
    EXPECT_EQ(expected, paths);
}

TEST_F(VukoXMLParserTest, AttributesOfTheRecordAreLatin9) {
    VukoXMLParser parser;
    parser.setDocument("<?xml version=\"1.0\" encoding=\"UTF-8\"?><p:e xmlns:p=\"urn:p\" p:k=\"\303\244\" k=\"2\"/>",
                       "t");
    ASSERT_TRUE(parser.parseFirst());
    ASSERT_TRUE(parser.parseUntilFound("p:e"));
    const VukoParserElementData& record = parser.getLastElementData();
    EXPECT_EQ("urn:p", record.getUri());
    EXPECT_EQ("e", record.getName());
    // The two UTF-8 bytes 303 244 of the input come out as the single Latin-9 byte 344. With one
    // argument the attribute is looked up by its qualified name, prefix included; with two, by
    // namespace URI and local name.
    EXPECT_EQ("\344", record.getAttribute("p:k"));
    EXPECT_EQ("2", record.getAttribute("k"));
    // This lookup returns a pointer, null when there is no match, so it is checked before it is
    // dereferenced.
    ASSERT_NE(nullptr, record.getAttribute("urn:p", "k"));
    EXPECT_EQ("\344", record.getAttribute("urn:p", "k")->getValue());
    EXPECT_EQ(0, countRecords(PARSER_CATEGORY, Level::Error, NO_ENCODING_TEXT));
}

// Attributes by namespace and local name: an unprefixed one is in no namespace, also under a
// default namespace; a prefixed one in its prefix's.
TEST_F(VukoXMLParserTest, AttributeNamespacesOfTheRecord) {
    struct Case {
        const char* document;
        const char* uri;
        const char* localName;
        const char* value;  // nullptr: no such attribute
    };
    // The second row asks for an unprefixed k in the default namespace and gets nothing. The third
    // and fourth find two different attributes, both with local name k, in one element. The last
    // shows that the prefix xml is bound without a declaration.
    const Case cases[] = {
        {"<e xmlns='urn:d' k='1'/>", "", "k", "1"},
        {"<e xmlns='urn:d' k='1'/>", "urn:d", "k", nullptr},
        {"<d:e xmlns:d='urn:d' k='1' d:k='2'/>", "", "k", "1"},
        {"<d:e xmlns:d='urn:d' k='1' d:k='2'/>", "urn:d", "k", "2"},
        {"<e xmlns:d='urn:d' xmlns='urn:x' d:k='2'/>", "", "k", nullptr},
        {"<e xml:lang='de'/>", "http://www.w3.org/XML/1998/namespace", "lang", "de"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.document) + " " + c.uri + " " + c.localName);
        VukoXMLParser parser;
        parser.setDocument(c.document, "t");
        ASSERT_TRUE(parser.parseFirst());
        // parseFirst only opens the walk; the root element arrives with the first parseNext.
        ASSERT_TRUE(parser.parseNext());
        const vuko::vukoxml::parser::XMLAttribute* attribute =
            parser.getLastElementData().getAttribute(c.uri, c.localName);
        if (c.value == nullptr) {
            EXPECT_EQ(nullptr, attribute);
        } else {
            ASSERT_NE(nullptr, attribute);
            EXPECT_EQ(c.value, attribute->getValue());
        }
    }
}

TEST_F(VukoXMLParserTest, ParseUntilFoundTakesAStepAndMatchesQualifiedNames) {
    VukoXMLParser parser;
    parser.setDocument("<r xmlns:p='urn:p'><p:x i='1'/><x i='2'/><p:x i='3'/></r>", "t");
    ASSERT_TRUE(parser.parseFirst());
    // The unprefixed x with i='2' must not match "p:x", which is why the second search lands on
    // i='3'.
    ASSERT_TRUE(parser.parseUntilFound("p:x"));
    EXPECT_EQ("1", parser.getLastElementData().getAttribute("i"));
    EXPECT_TRUE(parser.elementWasClosed());  // an empty-element tag opens and closes in one step
    EXPECT_FALSE(parser.hasNewText());
    // Opening and closing fall into the same step, and the state left behind is that of the close.
    EXPECT_EQ(50, parser.getState());
    // The element just found is not found again.
    ASSERT_TRUE(parser.parseUntilFound("p:x"));
    EXPECT_EQ("3", parser.getLastElementData().getAttribute("i"));
    EXPECT_FALSE(parser.parseUntilFound("p:x"));
}

// All three elements have the local name x; q:x is in another namespace and the second x in none,
// so only the third one matches. The first search has to pass over both.
TEST_F(VukoXMLParserTest, ParseUntilFoundWithNamespaceMatchesUriAndLocalName) {
    VukoXMLParser parser;
    parser.setDocument("<r xmlns:p='urn:p' xmlns:q='urn:q'><q:x i='1'/><x i='2'/><p:x i='3'/></r>", "t");
    ASSERT_TRUE(parser.parseFirst());
    ASSERT_TRUE(parser.parseUntilFoundWithNamespace("urn:p", "x"));
    EXPECT_EQ("3", parser.getLastElementData().getAttribute("i"));
    EXPECT_FALSE(parser.parseUntilFoundWithNamespace("urn:p", "x"));
}

TEST_F(VukoXMLParserTest, ParseUntilFoundWithinEnclosingElement) {
    VukoXMLParser parser;
    parser.setDocument("<r><Kopf><a/></Kopf><p:Teil xmlns:p='urn:p'><b/></p:Teil><c/></r>", "t");
    ASSERT_TRUE(parser.parseFirst());
    // The walk now stands inside Kopf. The next search names Teil as its enclosing element, so the
    // closing of Kopf on the way doesn't end it.
    ASSERT_TRUE(parser.parseUntilFound("a", "Kopf"));
    try {
        // Passes b and then meets the end tag of p:Teil before any c. The enclosing element is
        // given without its prefix and still matches, as closed elements are reported by local
        // name.
        parser.parseUntilFound("c", "Teil");
        FAIL() << "no exception";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(610301006, static_cast<int>(e.getCode()));
        // The std::string makes this a comparison of contents; with two char pointers EXPECT_EQ
        // would compare addresses.
        EXPECT_EQ(
            std::string("Das uebergreifende Element 'Teil' wurde geschlossen, bevor das Element 'c' gefunden wurde."),
            e.what());
    }
}

// Kopf opens and closes in a single step, and this doesn't count as leaving the enclosing element:
// the search goes on and finds a behind it.
TEST_F(VukoXMLParserTest, EnclosingEmptyElementTagRaisesNothing) {
    VukoXMLParser parser;
    parser.setDocument("<r><Kopf/><a/></r>", "t");
    ASSERT_TRUE(parser.parseFirst());
    EXPECT_TRUE(parser.parseUntilFound("a", "Kopf"));
    EXPECT_EQ("a", parser.getLastElementData().getQname());
}

TEST_F(VukoXMLParserTest, ParseToNextElementPassesOverEmptyElementTags) {
    VukoXMLParser parser;
    parser.setDocument("<r><e/>text<f>x</f></r>", "t");
    ASSERT_TRUE(parser.parseFirst());
    // Stops at r, the first element to be opened. The second call passes over <e/>, whose step
    // ends in the state of a close, and over the text, and stops at f. Nothing opens after f, so
    // the third call returns false.
    ASSERT_TRUE(parser.parseToNextElement());
    EXPECT_EQ("r", parser.getLastElementData().getQname());
    ASSERT_TRUE(parser.parseToNextElement());
    EXPECT_EQ("f", parser.getLastElementData().getQname());
    EXPECT_FALSE(parser.parseToNextElement());
}

TEST_F(VukoXMLParserTest, MalformedInputEndsTheWalkWithAFatalError) {
    VukoXMLParser parser;
    parser.setDocument("<a><b></a>", "kaputt.xml");
    // b is open when </a> arrives, so the walk breaks off there without reporting a close for
    // either element.
    EXPECT_EQ("<a <b", vuko_test::walkAll(parser));
    EXPECT_EQ(1, parser.getFatalErrors());
    EXPECT_EQ(1, parser.getErrors());
    // Column 9 is the a in </a>: <a> takes columns 1 to 3, <b> 4 to 6, and "</" 7 and 8.
    EXPECT_EQ("EC(1000): Fataler Fehler: kaputt.xml in Zeile 1 in Spalte 9: 'expected end of tag 'b''\n",
              parser.getErrorLog());
    // reset clears the error count and the log text, but neither the count of fatal errors nor the
    // error flag of the handler.
    parser.reset();
    EXPECT_EQ(0, parser.getErrors());
    EXPECT_EQ("", parser.getErrorLog());
    EXPECT_EQ(1, parser.getFatalErrors());
    EXPECT_TRUE(parser.getContentHandler()->hadErrors());
}

TEST_F(VukoXMLParserTest, ParseNextWithoutWalkIsRefused) {
    VukoXMLParser parser;
    // The input is set but no walk has been opened, so parseNext returns false and logs an error
    // instead of throwing.
    parser.setDocument("<a/>", "ohne.xml");
    EXPECT_FALSE(parser.parseNext());
    EXPECT_TRUE(
        hasErrorRecordStartingWith("VukoxmlParser:XMLException: An error occurred in 'ohne.xml'! Exception message: "));
    ASSERT_TRUE(parser.parseFirst());
    while (parser.parseNext()) {
    }
    parser.parseReset();
    // Without this the record of the first refusal would satisfy the check below.
    vuko::standin::clearLogRecords();
    EXPECT_FALSE(parser.parseNext());
    EXPECT_TRUE(hasErrorRecordStartingWith("VukoxmlParser:XMLException: An error occurred in 'ohne.xml'!"));
}

TEST_F(VukoXMLParserTest, StepsAfterTheEndAreRefused) {
    VukoXMLParser parser;
    parser.setDocument("<a>x</a>", "ende.xml");
    EXPECT_EQ("<a T(x) >a", vuko_test::walkAll(parser));
    // The answers of the last step can still be read.
    EXPECT_EQ("a", parser.getNameofClosedElement());
    vuko::standin::clearLogRecords();
    // The walk has run to its end but hasn't been reset; a further step is refused just as it is
    // without any walk, and again after parseReset.
    EXPECT_FALSE(parser.parseNext());
    EXPECT_TRUE(hasErrorRecordStartingWith("VukoxmlParser:XMLException: An error occurred in 'ende.xml'!"));
    parser.parseReset();
    EXPECT_FALSE(parser.parseNext());
}

TEST_F(VukoXMLParserTest, NewInputEndsTheWalkOverThePreviousOne) {
    VukoXMLParser parser;
    parser.setDocument("<a><b>x</b><c>y</c></a>", "alt");
    ASSERT_TRUE(parser.parseFirst());
    ASSERT_TRUE(parser.parseUntilFound("b"));
    parser.setDocument("<neu>z</neu>", "neu");
    // The walk over the old input ended with setDocument, and the new one isn't opened by it: a
    // step is refused until parseFirst is called, which walkAll does itself.
    EXPECT_FALSE(parser.parseNext());
    EXPECT_EQ("<neu T(z) >neu", vuko_test::walkAll(parser));
}

TEST_F(VukoXMLParserTest, WholeDocumentParseAfterAnUnfinishedWalk) {
    VukoXMLParser parser;
    parser.setDocument("<a><b>x</b><c>y</c></a>", "t");
    ASSERT_TRUE(parser.parseFirst());
    ASSERT_TRUE(parser.parseUntilFound("b"));
    // Starts over from the beginning of the document, though the walk stood at b. Afterwards no
    // walk is open, so the parseNext below is refused.
    parser.parse();
    EXPECT_EQ(0, parser.getErrors());
    EXPECT_EQ(0, parser.getFatalErrors());
    EXPECT_FALSE(parser.parseNext());
}

TEST_F(VukoXMLParserTest, SecondParseFirstRestartsTheWalk) {
    VukoXMLParser parser;
    parser.setDocument("<a><b/></a>", "t");
    EXPECT_EQ("<a <b>b >a", vuko_test::walkAll(parser));
    EXPECT_EQ("<a <b>b >a", vuko_test::walkAll(parser));
    // The handler's count runs on over both walks: two elements each, 2 + 2 = 4.
    EXPECT_EQ(4u, parser.getContentHandler()->getElementCount());
}

TEST_F(VukoXMLParserTest, WholeDocumentParseCountsErrors) {
    VukoXMLParser parser;
    parser.setDocument("<a><b></a>", "ganz.xml");
    parser.parse();
    EXPECT_EQ(1, parser.getErrors());
    EXPECT_EQ(1, parser.getFatalErrors());
    // a and b were both opened before the faulty end tag and stay counted.
    EXPECT_EQ(2u, parser.getContentHandler()->getElementCount());
}

TEST_F(VukoXMLParserTest, TextWithoutDeclarationIsLatin9AndLogged) {
    VukoXMLParser parser;
    parser.setDocument("<\344 k=\"\344\">\344</\344>", "t");
    // Checked before the walk: the message is already logged when the input is set.
    EXPECT_EQ(1, countRecords(PARSER_CATEGORY, Level::Error, NO_ENCODING_TEXT));
    EXPECT_EQ("<\344 T(\344) >\344", vuko_test::walkAll(parser));
    EXPECT_EQ("\344", parser.getLastElementData().getName());
    EXPECT_EQ("\344", parser.getLastElementData().getAttribute("k"));
}

TEST_F(VukoXMLParserTest, DeclarationWithoutEncodingIsLatin9) {
    VukoXMLParser parser;
    // A declaration alone isn't enough; only a stated encoding avoids the Latin-9 assumption and
    // its log record.
    parser.setDocument("<?xml version=\"1.0\"?><a>\344</a>", "t");
    EXPECT_EQ(1, countRecords(PARSER_CATEGORY, Level::Error, NO_ENCODING_TEXT));
    EXPECT_EQ("<a T(\344) >a", vuko_test::walkAll(parser));
}

TEST_F(VukoXMLParserTest, Utf8DeclarationIsDecodedAndNothingLogged) {
    VukoXMLParser parser;
    parser.setDocument("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\303\244\342\202\254</a>", "t");
    EXPECT_EQ(0, countRecords(PARSER_CATEGORY, Level::Error, NO_ENCODING_TEXT));
    // The umlaut shrinks from two bytes to one, and the euro sign from three (342 202 254) to one,
    // 244 in ISO-8859-15.
    EXPECT_EQ("<a T(\344\244) >a", vuko_test::walkAll(parser));
}

TEST_F(VukoXMLParserTest, CharacterOutsideLatin9InTextEndsTheWalk) {
    VukoXMLParser parser;
    parser.setDocument("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><b>\342\204\242</b><c/></a>", "t");
    // The trade mark sign has no place in Latin-9. The error strikes at the text of b, so neither
    // that text nor the close of b is reported, and <c/> isn't reached.
    EXPECT_EQ("<a <b", vuko_test::walkAll(parser));
    EXPECT_EQ(1, parser.getFatalErrors());
}

TEST_F(VukoXMLParserTest, SetDocumentTwiceWalksTheSecondInput) {
    VukoXMLParser parser;
    parser.setDocument("<erstes/>", "eins");
    parser.setDocument("<zweites/>", "zwei");
    EXPECT_EQ("zwei", parser.getInputName());
    EXPECT_EQ("<zweites>zweites", vuko_test::walkAll(parser));
}

TEST_F(VukoXMLParserTest, InPlaceInputWalksAsTheCopiedOne) {
    // Covers input without a declaration, with UTF-8, with a character that ends the walk, and
    // plain markup, so both ways of input are compared on failure as well.
    const std::vector<std::string> documents = {
        "<\344 k=\"\344\">\344</\344>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\303\244\342\202\254</a>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><b>\342\204\242</b><c/></a>",
        "<a><b x='1'/>t<!-- c --><b/></a>",
    };
    for (const std::string& xml : documents) {
        SCOPED_TRACE(xml);
        vuko::standin::resetLoggers();
        VukoXMLParser copied;
        copied.setDocument(xml, "t");
        VukoXMLParser inPlace;
        inPlace.setDocumentInPlace(xml, "t");
        EXPECT_EQ(vuko_test::walkAll(copied), vuko_test::walkAll(inPlace));
        EXPECT_EQ(copied.getFatalErrors(), inPlace.getFatalErrors());
        EXPECT_EQ("t", inPlace.getInputName());
    }
}

TEST_F(VukoXMLParserTest, InPlaceInputReadsTheCallersText) {
    // Declared before the parser and kept until the end of the test, since the parser reads these
    // bytes during the walk.
    std::string xml = "<erstes/>";
    VukoXMLParser parser;
    parser.setDocumentInPlace(xml, "t");
    // Same length, changed before the walk: the walk sees the caller's bytes, no copy of them.
    xml.replace(1, 6, "zweite");
    EXPECT_EQ("<zweite>zweite", vuko_test::walkAll(parser));
}

TEST_F(VukoXMLParserTest, SetFileWithBlanksUsesUnderscoresInTheInputName) {
    const std::string dir = vuko_test::temporaryDirectory();
    std::string path = dir + "/mit leer zeichen.xml";
    writeFile(path, "<a><b></a>");
    VukoXMLParser parser;
    parser.setFile(path);
    // Only the name used in messages gets underscores; the file is still opened under its real
    // path. The directory is taken over unchanged, so the test presumes a temporary path without
    // blanks.
    std::string expectedName = dir + "/mit_leer_zeichen.xml";
    EXPECT_EQ(expectedName, parser.getInputName());
    EXPECT_EQ("<a <b", vuko_test::walkAll(parser));
    EXPECT_EQ("EC(1000): Fataler Fehler: " + expectedName + " in Zeile 1 in Spalte 9: 'expected end of tag 'b''\n",
              parser.getErrorLog());
}

TEST_F(VukoXMLParserTest, SetFileOnEmptyOrMissingFileRaises) {
    const std::string dir = vuko_test::temporaryDirectory();
    std::string empty = dir + "/leer.xml";
    writeFile(empty, "");
    // An empty file is treated like a missing one, with the same code and the same text.
    const std::vector<std::string> paths = {empty, dir + "/fehlt.xml"};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        VukoXMLParser parser;
        parser.setDocument("<vorher/>", "vorher");
        try {
            parser.setFile(path);
            // Ends the test if setFile returns normally; otherwise a missing exception would go
            // unnoticed.
            FAIL() << "no exception";
        } catch (const ::VukoException& e) {
            EXPECT_EQ(610301001, static_cast<int>(e.getCode()));
            // An octal escape ends after three digits, so the "ff" behind it stays text. A
            // hexadecimal escape would take both letters in as digits.
            EXPECT_EQ(path + " konnte nicht ge\366ffnet werden", std::string(e.what()));
        }
        // The input name already changes when the file can't be opened, although the document
        // doesn't. Messages from the walk below would carry the name of the failed file.
        EXPECT_EQ(path, parser.getInputName());
        // The previous input stays current.
        EXPECT_EQ("<vorher>vorher", vuko_test::walkAll(parser));
    }
}

TEST_F(VukoXMLParserTest, ConstructionSwitches) {
    VukoXMLParser withNamespaces;
    withNamespaces.setDocument("<p:a xmlns:p='urn:p'/>", "t");
    ASSERT_TRUE(withNamespaces.parseFirst());
    ASSERT_TRUE(withNamespaces.parseNext());
    EXPECT_EQ("urn:p", withNamespaces.getLastElementData().getUri());
    EXPECT_EQ("a", withNamespaces.getLastElementData().getName());

    // Passing false turns namespace processing off: the URI stays empty and the prefix is just
    // part of the name.
    VukoXMLParser withoutNamespaces(false);
    withoutNamespaces.setDocument("<p:a xmlns:p='urn:p'/>", "t");
    ASSERT_TRUE(withoutNamespaces.parseFirst());
    ASSERT_TRUE(withoutNamespaces.parseNext());
    EXPECT_EQ("", withoutNamespaces.getLastElementData().getUri());
    EXPECT_EQ("p:a", withoutNamespaces.getLastElementData().getQname());

    EXPECT_FALSE(withNamespaces.getEntityResolver());
}

TEST_F(VukoXMLParserTest, ReplacedHandlerReceivesEventsOnlyAfterInit) {
    VukoXMLParser parser;
    // Holding the old handler here keeps it alive after the parser has switched to the other one,
    // so its count can still be read at the end.
    boost::shared_ptr<VukoContentHandler> old = parser.getContentHandler();
    boost::shared_ptr<VukoContentHandler> replacement(new VukoContentHandler());
    parser.setContentHandler(replacement);
    parser.setDocument("<a/>", "t");
    parser.parse();
    EXPECT_EQ(1u, old->getElementCount());
    EXPECT_EQ(0u, replacement->getElementCount());
    // setContentHandler alone doesn't redirect the events; the replacement takes over only here.
    // The document set before stays in place, so the next parse reads it again.
    parser.initParser();
    parser.parse();
    EXPECT_EQ(1u, replacement->getElementCount());
    EXPECT_EQ(1u, old->getElementCount());
}

TEST_F(VukoXMLParserTest, LoadGrammarWithoutGrammarRaises) {
    VukoXMLParser parser(true);
    try {
        parser.loadGrammar("/nicht/vorhanden.xsd");
        FAIL() << "no exception";
    } catch (const ::VukoException& e) {
        // The same code as for a file that can't be opened; only the text tells the two cases
        // apart.
        EXPECT_EQ(610301001, static_cast<int>(e.getCode()));
        EXPECT_EQ(std::string("Schema '/nicht/vorhanden.xsd' konnte nicht geladen werden."), e.what());
    }
}

TEST_F(VukoXMLParserTest, DebugTracesOfAWalk) {
    vuko::standin::setAllDebugEnabled(true);
    VukoXMLParser parser;
    parser.setDocument("<a><b/></a>", "t");
    ASSERT_TRUE(parser.parseFirst());
    // A single step reaches a, which is why the step messages below are expected exactly once. A
    // further step would log them again.
    ASSERT_TRUE(parser.parseToNextElement());
    EXPECT_EQ(1, countRecords(PARSER_CATEGORY, Level::Trace, "enter VukoXMLParser::setDocument"));
    EXPECT_EQ(1, countRecords(PARSER_CATEGORY, Level::Trace, "leave VukoXMLParser::setDocument"));
    EXPECT_EQ(1, countRecords(PARSER_CATEGORY, Level::Trace, "enter bool VukoXMLParser::parseFirst()"));
    EXPECT_EQ(1, countRecords(PARSER_CATEGORY, Level::Trace, "leave bool VukoXMLParser::parseFirst()"));
    EXPECT_EQ(1, countRecords(PARSER_CATEGORY, Level::Debug, "generiere Token"));
    EXPECT_EQ(1, countRecords(PARSER_CATEGORY, Level::Debug, "20 == 20"));
    EXPECT_EQ(1, countRecords(PARSER_CATEGORY, Level::Trace,
                              "leave VukoXMLParser::parseToNextElement() RC: " + vuko::vukoutil::bool2String(true)));
    // The handler logs under a category of its own. b hasn't been reached, so a is the only start
    // to look for.
    EXPECT_EQ(1, countRecords("vuko.xml.contenthandler", Level::Debug, "StartElement: a"));
}

TEST_F(VukoXMLParserTest, WorksWithoutLogger) {
    // Set before the parser is created, so that its construction also runs without a logger.
    vuko::standin::setLoggerUnavailable(PARSER_CATEGORY, true);
    {
        // The inner block destroys the parser before the records are checked, so anything logged
        // on destruction would be caught too.
        VukoXMLParser parser;
        parser.setDocument("<a>x</a>", "t");
        EXPECT_EQ("<a T(x) >a", vuko_test::walkAll(parser));
    }
    EXPECT_TRUE(vuko::standin::logRecordsOf(PARSER_CATEGORY).empty());
    // Restored by hand for the tests that follow. The checks above are non-fatal, so a failed one
    // doesn't skip this line.
    vuko::standin::setLoggerUnavailable(PARSER_CATEGORY, false);
}

}  // namespace
