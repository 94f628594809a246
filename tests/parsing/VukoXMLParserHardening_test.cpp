#include "vukoxml/VukoXMLParser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "parsing/VukoContentHandler.h"
#include "platform/StartTagLimits.h"
#include "support/TestPaths.h"
#include "support/UnbeginnableTexts.h"
#include "tests/parsing/ParserTestSupport.h"
#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoException.h"

using vuko::logger::Logger;

namespace {

class VukoXMLParserHardeningTest : public ::testing::Test {
protected:
    void SetUp() override { vuko::standin::resetLoggers(); }
};

// One hostile or broken input and what the walk over it must give.
struct MalformedCase {
    std::string fixture;  // file under fixtures/parsing
    std::string trace;    // whole walk (see walkAll); "*" when too long to write out
    int errors;
    int fatalErrors;
    std::string errorLog;  // whole error log
};

TEST_F(VukoXMLParserHardeningTest, MalformedAndHostileInputs) {
    const std::vector<MalformedCase> cases = {
        {"truncated.xml", "<a <b T(x) >b <c T(y)", 1, 1,
         "EC(1000): Fataler Fehler: truncated.xml in Zeile 2 in Spalte 16: 'input ended before all started tags were "
         "ended; last tag started is 'c''\n"},
        {"nul.xml", "<a", 1, 1, "EC(1000): Fataler Fehler: nul.xml in Zeile 2 in Spalte 6: 'invalid character 0x0'\n"},
        {"wrong-encoding.xml", "", 1, 1,
         "EC(1000): Fataler Fehler: wrong-encoding.xml in Zeile 1 in Spalte 39: 'invalid byte '<' at position 2 of a "
         "3-byte sequence'\n"},
        {"unknown-encoding.xml", "", 1, 1,
         "EC(1000): Fataler Fehler: unknown-encoding.xml in Zeile 1 in Spalte 45: 'unable to create converter for "
         "'KLINGONISCH' encoding'\n"},
        {"bom-utf8.xml", "<a T(\344) >a", 0, 0, ""},
        {"external-dtd.xml", "", 1, 1,
         "EC(1000): Fataler Fehler: external-dtd.xml in Zeile 2 in Spalte 54: 'Eine DOCTYPE-Deklaration ist nicht "
         "erlaubt'\n"},
        {"schema-hint.xml", "<a T(x) >a", 0, 0, ""},
        {"nesting-300.xml", "*", 1, 1,
         "EC(1000): Fataler Fehler: nesting-300.xml in Zeile 2 in Spalte 772: 'Elemente sind tiefer als 256 Ebenen "
         "verschachtelt'\n"},
        {"nesting-256.xml", "*", 0, 0, ""},
        {"billion-laughs.xml", "", 1, 1,
         "EC(1000): Fataler Fehler: billion-laughs.xml in Zeile 2 in Spalte 16: 'Eine DOCTYPE-Deklaration ist nicht "
         "erlaubt'\n"},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.fixture);
        VukoXMLParser parser;
        parser.setDocument(vuko_test::readFixture("parsing/" + c.fixture), c.fixture);
        std::string trace = vuko_test::walkAll(parser);
        if (c.trace != "*") {
            EXPECT_EQ(c.trace, trace);
        }
        EXPECT_EQ(c.errors, parser.getErrors());
        EXPECT_EQ(c.fatalErrors, parser.getFatalErrors());
        EXPECT_EQ(0, parser.getWarnings());
        EXPECT_EQ(c.errorLog, parser.getErrorLog());
        // A further step after the end is refused, never taken on a broken reader.
        EXPECT_FALSE(parser.parseNext());
    }
}

// After the root element only blanks, comments and processing instructions may follow; a NUL
// or other bytes there are a fatal error with line and column, in a walk as in a whole
// parse and as the validator reports them.
TEST_F(VukoXMLParserHardeningTest, BytesAfterTheRootElement) {
    struct Fall {
        const char* name;
        std::string xml;
        std::string errorLog;
    };
    const Fall faelle[] = {
        {"blanks, a comment and a PI", "<a/>\n  <!-- c --><?pi x?>\r\n", ""},
        {"a NUL", std::string("<a/>\n\0", 6),
         "EC(1000): Fataler Fehler: t.xml in Zeile 2 in Spalte 1: 'invalid character 0x0'\n"},
        {"a NUL after blanks", std::string("<a>x</a>  \n \0 \n", 15),
         "EC(1000): Fataler Fehler: t.xml in Zeile 2 in Spalte 2: 'invalid character 0x0'\n"},
        {"text", "<a/>\nxy",
         "EC(1000): Fataler Fehler: t.xml in Zeile 2 in Spalte 1: 'comment or processing instruction expected'\n"},
        {"a NUL after a trailing comment", std::string("<a/><!-- c -->\0", 15),
         "EC(1000): Fataler Fehler: t.xml in Zeile 1 in Spalte 15: 'invalid character 0x0'\n"},
        {"a NUL after a trailing PI", std::string("<a/>\n<?pi x?>\0", 14),
         "EC(1000): Fataler Fehler: t.xml in Zeile 2 in Spalte 9: 'invalid character 0x0'\n"},
        {"text after a trailing PI", "<a/><?pi x?>y",
         "EC(1000): Fataler Fehler: t.xml in Zeile 1 in Spalte 13: 'comment or processing instruction expected'\n"},
        {"a NUL after the root in UTF-16", std::string("\377\376<\0a\0/\0>\0\n\0 \0\0\0", 16),
         "EC(1000): Fataler Fehler: t.xml in Zeile 2 in Spalte 2: 'invalid character 0x0'\n"},
        {"text after the root in UTF-16", std::string("\377\376<\0a\0/\0>\0x\0", 12),
         "EC(1000): Fataler Fehler: t.xml in Zeile 1 in Spalte 5: 'comment or processing instruction expected'\n"},
        {"a second element", "<a/><b/>",
         "EC(1000): Fataler Fehler: t.xml in Zeile 1 in Spalte 5: 'comment or processing instruction expected'\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        VukoXMLParser walked;
        walked.setDocument(f.xml, "t.xml");
        vuko_test::walkAll(walked);
        EXPECT_EQ(walked.getErrorLog(), f.errorLog);
        VukoXMLParser whole;
        whole.setDocument(f.xml, "t.xml");
        whole.parse();
        EXPECT_EQ(whole.getErrorLog(), f.errorLog);
        VukoXMLParser inPlace;
        inPlace.setDocumentInPlace(f.xml, "t.xml");
        vuko_test::walkAll(inPlace);
        EXPECT_EQ(inPlace.getErrorLog(), f.errorLog);
    }
}

TEST_F(VukoXMLParserHardeningTest, NestingLimitStopsAtTheFirstTooDeepElement) {
    VukoXMLParser parser;
    parser.setDocument(vuko_test::readFixture("parsing/nesting-300.xml"), "tief.xml");
    std::string trace = vuko_test::walkAll(parser);
    // 256 elements opened, none closed, no text: the walk ended at the 257th start tag.
    std::string expected;
    for (unsigned i = 0; i < VukoContentHandler::MAX_ELEMENT_DEPTH; ++i) {
        expected += (i == 0 ? "" : " ") + std::string("<e");
    }
    EXPECT_EQ(expected, trace);
    EXPECT_EQ(256u, parser.getContentHandler()->getElementCount());
    EXPECT_FALSE(parser.parseNext());
    EXPECT_FALSE(parser.parseNext());
    // A new walk over the same input starts cleanly and stops at the same place.
    EXPECT_EQ(expected, vuko_test::walkAll(parser));
    // The reader clears the error counts and logs at each new walk; the fatal count stays.
    EXPECT_EQ(2, parser.getFatalErrors());
    EXPECT_EQ(1, parser.getErrors());
}

TEST_F(VukoXMLParserHardeningTest, NestingLimitAlsoHoldsForWholeDocumentParse) {
    VukoXMLParser parser;
    parser.setDocument(vuko_test::readFixture("parsing/nesting-300.xml"), "tief.xml");
    parser.parse();
    EXPECT_EQ(1, parser.getFatalErrors());
    EXPECT_EQ(256u, parser.getContentHandler()->getElementCount());

    // The parser is usable again for a well-formed document.
    parser.setDocument("<a>x</a>", "danach");
    EXPECT_EQ("<a T(x) >a", vuko_test::walkAll(parser));
}

// Inputs on which the reader cannot even begin its walk: the failure is counted, the walk is
// over, and the parser takes the next input without a platform exception.
TEST_F(VukoXMLParserHardeningTest, AWalkThatCannotBeginCountsItsErrorAndEnds) {
    const std::vector<std::string> inputs = vuko_test::textsTheReaderCannotBegin("<a/>");
    for (const std::string& input : inputs) {
        SCOPED_TRACE(::testing::PrintToString(input));
        for (bool check : {false, true}) {
            VukoXMLParser parser;
            if (check) {
                parser.initParserForCheck();
            }
            parser.setDocument(input, "kaputt.xml");
            const bool first = parser.parseFirst();
            while (parser.parseNext()) {
            }
            EXPECT_GE(parser.getErrors(), 1) << first;
            EXPECT_GE(parser.getFatalErrors(), 1);
            EXPECT_NE(parser.getErrorLog().find("kaputt.xml"), std::string::npos) << parser.getErrorLog();
            EXPECT_FALSE(parser.parseNext());
            // The next input starts cleanly, by walk and by whole-document parse.
            EXPECT_NO_THROW(parser.setDocument("<a>x</a>", "danach"));
            EXPECT_EQ("<a T(x) >a", vuko_test::walkAll(parser));
            EXPECT_NO_THROW(parser.setDocument(input, "wieder.xml"));
            parser.reset();
            EXPECT_NO_THROW(parser.parse());
            EXPECT_GE(parser.getErrors(), 1);
            EXPECT_NO_THROW(parser.setDocument("<a>y</a>", "zuletzt"));
            EXPECT_EQ("<a T(y) >a", vuko_test::walkAll(parser));
        }
    }
}

TEST_F(VukoXMLParserHardeningTest, AReleasedInputIsNoLongerWalked) {
    VukoXMLParser parser;
    EXPECT_FALSE(parser.parseFirst());
    EXPECT_NO_THROW(parser.parse());
    parser.setDocument("<a>x</a>", "eins");
    ASSERT_TRUE(parser.parseFirst());
    parser.releaseInput();
    EXPECT_FALSE(parser.parseNext());
    EXPECT_FALSE(parser.parseFirst());
    EXPECT_NO_THROW(parser.parse());
    EXPECT_EQ(0, parser.getErrors());
    parser.setDocument("<b>y</b>", "zwei");
    EXPECT_EQ("<b T(y) >b", vuko_test::walkAll(parser));
}

TEST_F(VukoXMLParserHardeningTest, ExternalEntityDoesNotReadTheFile) {
    const std::string secretPath = vuko_test::temporaryDirectory() + "/geheim.txt";
    {
        std::ofstream out(secretPath);
        out << "GEHEIMNIS";
    }
    std::string xml =
        vuko::vukoutil::replacePattern(vuko_test::readFixture("parsing/external-entity.xml"), "@SECRET@", secretPath);
    VukoXMLParser parser;
    parser.setDocument(xml, "entity.xml");
    std::string text = vuko_test::collectText(parser);
    EXPECT_EQ("", text);
    EXPECT_EQ(1, parser.getFatalErrors());
    // The DOCTYPE is refused before its internal subset declares the entity.
    EXPECT_EQ("EC(1000): Fataler Fehler: entity.xml in Zeile 2 in Spalte 13: 'Eine DOCTYPE-Deklaration ist nicht "
              "erlaubt'\n",
              parser.getErrorLog());
}

TEST_F(VukoXMLParserHardeningTest, CheckModeIsHardenedToo) {
    const std::string secretPath = vuko_test::temporaryDirectory() + "/geheim.txt";
    {
        std::ofstream out(secretPath);
        out << "GEHEIMNIS";
    }
    std::string xml =
        vuko::vukoutil::replacePattern(vuko_test::readFixture("parsing/external-entity.xml"), "@SECRET@", secretPath);
    VukoXMLParser parser(true);
    parser.setDocument(xml, "entity.xml");
    EXPECT_EQ(std::string::npos, vuko_test::collectText(parser).find("GEHEIMNIS"));
    EXPECT_EQ(1, parser.getFatalErrors());

    VukoXMLParser hint(true);
    hint.setDocument(vuko_test::readFixture("parsing/schema-hint.xml"), "hint.xml");
    hint.parse();
    EXPECT_EQ(std::string::npos, hint.getErrorLog().find("hinweis.xsd")) << hint.getErrorLog();
    EXPECT_EQ(0, hint.getWarnings());

    VukoXMLParser laughs(true);
    laughs.setDocument(vuko_test::readFixture("parsing/billion-laughs.xml"), "laughs.xml");
    laughs.parse();
    EXPECT_EQ(1, laughs.getFatalErrors());
}

}  // namespace

namespace {

TEST_F(VukoXMLParserHardeningTest, SchemaFilesAreOpenedOnlyThroughAResolver) {
    // Default entity resolution is off: without a resolver the reader opens no file itself.
    VukoXMLParser parser(true);
    const std::string path = vuko_test::fixturePath("parsing/validator_ohne_namensraum.xsd");
    try {
        parser.loadGrammar(path);
        FAIL() << "no exception";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(610301001, static_cast<int>(e.getCode()));
        EXPECT_EQ("Schema '" + path + "' konnte nicht geladen werden.", std::string(e.what()));
    }
}

}  // namespace

// The distinct-name limit through one parser: an attribute named as its element counts once
// with it, and each document counts its names anew, those of the document before included.
TEST_F(VukoXMLParserHardeningTest, DistinctNamesCountOncePerDocumentOnOneParser) {
    const std::size_t max = vuko::vukoxml::StartTagLimits::MAX_DISTINCT_NAMES;
    const std::string reason = "mehr als " + std::to_string(max) + " verschiedene Namen in einem Dokument";
    // R and R: one name; e1 .. e(n-1): n names in all.
    const auto document = [](std::size_t n) {
        std::string xml = "<R R=\"v\">x";
        for (std::size_t i = 1; i < n; ++i) xml += "<e" + std::to_string(i) + " e" + std::to_string(i) + "=\"v\"/>";
        return xml + "</R>";
    };
    VukoXMLParser parser;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        parser.setDocument(document(max), "namen.xml");
        parser.parse();
        EXPECT_EQ(std::string::npos, parser.getErrorLog().find(reason));
    }
    parser.setDocument(document(max + 1), "namen.xml");
    parser.parse();
    EXPECT_NE(std::string::npos, parser.getErrorLog().find(reason));
}

// One parser reads documents that take different scanners one after another: a DOCTYPE is
// refused between them, and the documents around it read as on a fresh parser.
TEST_F(VukoXMLParserHardeningTest, ADoctypeBetweenOtherDocumentsOnOneParser) {
    const std::string plain = "<?xml version=\"1.0\"?><a x=\"1\"><!-- c --><b>t</b></a>";
    const std::string doctype = vuko_test::readFixture("parsing/external-dtd.xml");
    VukoXMLParser fresh;
    fresh.setDocument(plain, "p.xml");
    const std::string expected = vuko_test::walkAll(fresh);
    ASSERT_EQ("<a <b T(t) >b >a", expected);
    VukoXMLParser parser;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        parser.setDocument(plain, "p.xml");
        EXPECT_EQ(expected, vuko_test::walkAll(parser));
        parser.setDocument(doctype, "external-dtd.xml");
        EXPECT_EQ("", vuko_test::walkAll(parser));
        EXPECT_NE(std::string::npos, parser.getErrorLog().find(VukoXMLParser::DOCTYPE_REFUSED));
        parser.reset();
    }
    parser.setDocument(plain, "p.xml");
    parser.parse();
    EXPECT_EQ("", parser.getErrorLog());
}
