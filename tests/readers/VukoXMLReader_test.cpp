// Reader base: walking, element texts, positioning, errors, control characters and the
// process-wide last-errors text.

#include <string>

#include <gtest/gtest.h>

#include "readers/ReaderTestSupport.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoException.h"

namespace {

class VukoXMLReaderTest : public ::testing::Test {
protected:
    void SetUp() override { vuko::standin::resetLoggers(); }
};

// Runs f and checks that it throws VukoException with code and message.
template <typename F>
void erwarteAusnahme(F f, int code, const std::string& meldung) {
    // Code and message are compared exactly. An exception of another type is not caught here and
    // fails the test through the framework.
    try {
        f();
        ADD_FAILURE() << "no exception, expected " << meldung;
    } catch (const ::VukoException& e) {
        EXPECT_EQ(code, e.getCode());
        EXPECT_EQ(meldung, e.toString());
    }
}

}  // namespace

// The text of B and of C inside it is left out, while A's own text on both sides of B is joined.
// Reading stops at A's end tag, so D is still ahead and the walk goes on.
TEST_F(VukoXMLReaderTest, ElementTextSkipsChildText) {
    TestReader r;
    r.setzeDokument("<R><A>eins<B>zwei<C>x</C></B>drei</A><D/></R>");
    r.geheZu("A");
    EXPECT_EQ("einsdrei", r.getElementString());
    EXPECT_TRUE(r.p().elementWasClosed());
    EXPECT_EQ("A", r.p().getNameofClosedElement());
    EXPECT_TRUE(r.mehr());
}

// An element written as <A/> is reported as opened and closed in the same step, whereas <A></A>
// takes two. A caller that always stepped on to find the end tag would run past the first form.
TEST_F(VukoXMLReaderTest, EmptyElements) {
    TestReader r;
    r.setzeDokument("<R><A/><A></A><X>v</X></R>");
    r.geheZu("A");
    // Opened and closed in one step: no advance.
    EXPECT_EQ("", r.getElementString());
    EXPECT_TRUE(r.p().hasNewElement());
    EXPECT_TRUE(r.p().elementWasClosed());
    // Leaves the first A, so that the next search arrives at the second.
    r.parseNext();
    r.geheZu("A");
    EXPECT_FALSE(r.p().elementWasClosed());
    EXPECT_EQ("", r.getElementString());
    EXPECT_TRUE(r.p().elementWasClosed());
    EXPECT_EQ("A", r.p().getNameofClosedElement());
}

// The end is recognised by the closed element's name and nesting is not counted. The inner <A/>
// therefore ends the outer text, and y is not part of the result.
TEST_F(VukoXMLReaderTest, InnerEmptyElementOfTheSameNameEndsTheText) {
    TestReader r;
    r.setzeDokument("<R><A>x<A/>y</A></R>");
    r.geheZu("A");
    EXPECT_EQ("x", r.getElementString());
}

// The comment, the CDATA section and the processing instruction cut the text into pieces. Each
// piece must be added exactly once and in order, and the content of the comment and of the
// instruction must not slip in.
TEST_F(VukoXMLReaderTest, TextAroundCommentsAndCdataCountsOnce) {
    TestReader r;
    r.setzeDokument("<R><A>x<!--c-->y<![CDATA[z]]>w<?pi b?>v</A></R>");
    r.geheZu("A");
    EXPECT_EQ("xyzwv", r.getElementString());
}

TEST_F(VukoXMLReaderTest, EndOfInputInsideTheElement) {
    TestReader r;
    r.setzeDokument("<R><A>abc");
    r.geheZu("A");
    ASSERT_TRUE(r.mehr());
    // No failure: the text read so far comes back and the walk has ended.
    EXPECT_NO_THROW(r.getElementString());
    EXPECT_FALSE(r.mehr());
    EXPECT_FALSE(r.parseNext());

    // The first reader's walk has ended, so a second one is needed. On the same cut-off input
    // getCurrentElementString throws where getElementString returns quietly, so a caller that must
    // notice a missing end tag needs the former.
    TestReader s;
    s.setzeDokument("<R><A>abc");
    s.geheZu("A");
    erwarteAusnahme([&] { s.getCurrentElementString("A"); }, 610301006,
                    "Unerwartetes Fileende. Schliessendes Tag von Element 'A' nicht gefunden.");
}

TEST_F(VukoXMLReaderTest, CurrentElementStringComparesNamespaceAndLocalName) {
    TestReader r;
    // The filing namespace under any prefix reads by the local name; a foreign one never matches.
    r.setzeDokument("<R xmlns:p=\"urn:morvex:filing\" xmlns:q=\"urn:q\"><p:A>t<B>u</B>s</p:A><q:A>x</q:A></R>");
    r.geheZu("A");
    EXPECT_EQ("ts", r.getCurrentElementString("A"));
    EXPECT_EQ("A", r.p().getNameofClosedElement());
    // A name outside the filing namespace is written with its namespace in braces, so it can't be
    // mistaken for the plain A. The mismatch has its own code, different from the one for a
    // missing end tag.
    r.geheZu("{urn:q}A");
    EXPECT_EQ("{urn:q}A", r.getCurrentElementName());
    erwarteAusnahme([&] { r.getCurrentElementString("A"); }, 610301001,
                    "Habe qname 'A' erwartet, aber '{urn:q}A' bekommen.");

    TestReader leer;
    leer.setzeDokument("<R><A/></R>");
    leer.geheZu("A");
    EXPECT_EQ("", leer.getCurrentElementString("A"));
}

// E is opened and closed in one step and is skipped, so the walk lands on F. A document made up of
// a single empty element has nothing to stop at: the call returns false and the walk is over.
TEST_F(VukoXMLReaderTest, ParseToNextElementPassesOverEmptyElements) {
    TestReader r;
    r.setzeDokument("<R><E/><F>t</F></R>");
    r.geheZu("R");
    EXPECT_TRUE(r.parseToNextElement());
    EXPECT_EQ("F", r.getCurrentElementName());
    EXPECT_EQ(20, r.p().getState());

    TestReader aus;
    aus.setzeDokument("<R/>");
    EXPECT_FALSE(aus.parseToNextElement());
    EXPECT_FALSE(aus.parseNext());
}

// parseToElement stays on an element that already matches, so calling it twice still gives the
// text 1. parseToNamespaceElement steps first and so goes from the first X to the second, giving
// 2. Finding no further X returns false and is not counted as an error.
TEST_F(VukoXMLReaderTest, ParseToElementStaysParseToNamespaceElementMovesOn) {
    const std::string xml = "<P xmlns=\"urn:n\"><X>1</X><X>2</X></P>";
    TestReader r;
    r.setzeDokument("<P xmlns=\"urn:morvex:filing\" xmlns:n=\"urn:n\"><n:X>0</n:X><X>1</X><X>2</X></P>");
    r.geheZu("P");
    // The element of the foreign namespace is passed over.
    EXPECT_TRUE(r.parseToElement("X", "P"));
    EXPECT_TRUE(r.parseToElement("X", "P"));
    EXPECT_EQ("1", r.getElementString());

    TestReader n;
    n.setzeDokument(xml);
    n.geheZu("{urn:n}X");
    EXPECT_TRUE(n.parseToNamespaceElement("urn:n", "X"));
    EXPECT_EQ("2", n.getElementString());
    EXPECT_FALSE(n.parseToNamespaceElement("urn:n", "X"));
    EXPECT_EQ(0, n.getErrorCount());
}

// The second name bounds the search: once Hersteller closes without a ProduktName, the reader
// throws instead of taking one from further on. If the input ends before Hersteller closes, the
// result is an empty text and no exception.
TEST_F(VukoXMLReaderTest, ElementStringWithEnclosingElement) {
    TestReader r;
    r.setzeDokument("<R><Hersteller><ProduktVersion>1</ProduktVersion></Hersteller></R>");
    r.geheZu("Hersteller");
    erwarteAusnahme([&] { r.getElementString("ProduktName", "Hersteller"); }, 610301006,
                    "Das uebergreifende Element 'Hersteller' wurde geschlossen, bevor das Element 'ProduktName' "
                    "gefunden wurde.");

    TestReader ende;
    ende.setzeDokument("<R><Hersteller>");
    ende.geheZu("Hersteller");
    EXPECT_EQ("", ende.getElementString("ProduktName", "Hersteller"));
}

TEST_F(VukoXMLReaderTest, ErrorsJoinTheParserLog) {
    TestReader r;
    r.setzeDokument("<R><A/></R>");
    r.startParse();
    r.reportError("e1");
    r.reportError("e2");
    // The reader's own messages come first and the parser's log behind them; the error count is
    // likewise the sum of both.
    EXPECT_EQ("\ne1\ne2\n" + r.p().getErrorLog(), r.getErrors());
    EXPECT_EQ(2 + r.p().getErrors(), r.getErrorCount());
    EXPECT_EQ(r.p().getWarnings(), r.getWarningCount());
    const std::vector<vuko::logger::LogRecord> log = vuko::standin::logRecordsOf("vuko.xml.readers.VukoXMLReader");
    ASSERT_EQ(2u, log.size());
    EXPECT_EQ("e1", log[0].text);

    // The end tag of A is missing, which is a fatal error of the parser. It ends the walk and
    // shows up in the reader's count and text although reportError was never called.
    TestReader kaputt;
    kaputt.setzeDokument("<R><A></R>");
    kaputt.startParse();
    kaputt.parseAndPrint();
    EXPECT_FALSE(kaputt.mehr());
    EXPECT_GE(kaputt.getErrorCount(), 1);
    EXPECT_NE(std::string::npos, kaputt.getErrors().find("Fataler Fehler: "));
}

// The copy takes over the error count of 3 but starts with an empty error text, so count and text
// don't match in a copy. Both readers use one parser, so stepping the copy to B moves the original
// there as well.
TEST_F(VukoXMLReaderTest, CopySharesTheParserAndCountsButNotTheText) {
    TestReader r;
    r.setzeDokument("<R><A>1</A><B>2</B></R>");
    r.geheZu("A");
    r.reportError("a");
    r.reportError("b");
    r.reportError("c");
    TestReader kopie(r);
    EXPECT_EQ(3, kopie.eigeneFehler());
    EXPECT_EQ("", kopie.eigenerFehlertext());
    EXPECT_EQ(r.parserZeiger().get(), kopie.parserZeiger().get());
    EXPECT_TRUE(kopie.mehr());
    EXPECT_EQ("1", kopie.getElementString());
    kopie.parseToNextElement();
    EXPECT_EQ("B", r.getCurrentElementName());
}

TEST_F(VukoXMLReaderTest, ControlCharacters) {
    TestReader r;
    struct Fall {
        std::string wert;
        bool mitNewline;
        bool fehler;
    };
    // With mitNewline set, tab and carriage return are refused too; without it, tab and newline
    // pass. 0x7F is refused either way. The bytes 344 and 374 lie above the ASCII range and must
    // pass, also where char is signed. The 0x7F literals are split because a hex escape would
    // otherwise take in the b.
    const Fall faelle[] = {
        {"a\tb", false, false},
        {"a\tb", true, true},
        {"a\nb", false, false},
        {"a\rb", true, true},
        {"a\x7F"
         "b",
         false, true},
        {"a\x7F"
         "b",
         true, true},
        {"a\x01", false, true},
        {"\344\374", true, false},
        {"", true, false},
    };
    for (const Fall& f : faelle) {
        if (f.fehler) {
            erwarteAusnahme(
                [&] { r.checkForSteuerzeichen("Feld", f.wert, f.mitNewline, VUKO_IO_READER_STEUERZEICHEN_EST); },
                610301152, "Im Element oder der Feldkennung 'Feld' wurde ein illegales Steuerzeichen gefunden!");
        } else {
            EXPECT_NO_THROW(r.checkForSteuerzeichen("Feld", f.wert, f.mitNewline, VUKO_IO_READER_STEUERZEICHEN_EST));
        }
    }
}

// The reference &#9; reaches the reader as a real tab, so the check works on the parsed value and
// not on the raw text. The flag decides whether the tab is refused, and the message takes its name
// from the current element.
TEST_F(VukoXMLReaderTest, ElementValueChecked) {
    TestReader r;
    r.setzeDokument("<R><A>x&#9;y</A><B>x&#9;y</B></R>");
    r.geheZu("A");
    EXPECT_EQ("x\ty", r.getElementWertChecked(false));
    r.geheZu("B");
    erwarteAusnahme([&] { r.getElementWertChecked(true); }, 610301150,
                    "Im Element oder der Feldkennung 'B' wurde ein illegales Steuerzeichen gefunden!");
}

TEST_F(VukoXMLReaderTest, LastErrorsAreReplaced) {
    VukoXMLReader::setLastErrors("a");
    VukoXMLReader::setLastErrors("b");
    EXPECT_EQ("b", VukoXMLReader::getLastErrors());
    // Both functions give the same object, so a reference kept from getLastErrors changes with the
    // next write. Whoever needs the text later has to copy it.
    EXPECT_EQ(&VukoXMLReader::getLastErrors(), &VukoXMLReader::lastErrors());
    VukoXMLReader::lastErrors() = "c";
    EXPECT_EQ("c", VukoXMLReader::getLastErrors());
}

TEST_F(VukoXMLReaderTest, NoStepOnceTheWalkHasEnded) {
    TestReader r;
    r.setzeDokument("<R><A>1</A><B/></R>");
    r.geheZu("A");
    r.setMehr(false);
    EXPECT_FALSE(r.parseNext());
    EXPECT_FALSE(r.parseToNextElement());
    // B does lie ahead in the document, so the false comes from the ended walk and not from a
    // search that found nothing.
    EXPECT_FALSE(r.parseToNamespaceElement("", "B"));
    EXPECT_EQ("A", r.getCurrentElementName());
    EXPECT_TRUE(r.p().hasNewElement());
    // The parser stands where it stood: its next step still delivers A's text.
    r.setMehr(true);
    EXPECT_EQ("1", r.getElementString());
}
