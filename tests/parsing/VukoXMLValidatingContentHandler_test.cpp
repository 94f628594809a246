/*
 * Shows that a content handler given a result collector turns reported parser problems into
 * findings there, while it still counts and logs like the plain handler. Two tests hand made-up
 * exceptions straight to the handler, one steers a parser to a chosen element first, and the last
 * two run a whole validating parse. The fixture owns the collector and lends it to the handlers,
 * so findings are read from the fixture after the calls.
 */
#include "parsing/VukoXMLValidatingContentHandler.h"

#include <string>
#include <vector>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <xercesc/sax/SAXParseException.hpp>

#include "parsing/VukoEntityResolver.h"
#include "platform/StrX.h"
#include "support/TestPaths.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoXMLParser.h"
#include "vukoxml/XercesClient.h"

namespace {

using vuko::xml::ValidatingContentHandler;

// The exception copies the message and the system id, so both buffers can be released before it is
// returned.
xercesc::SAXParseException problem(const std::string& message, int line, int column) {
    XMLCh* text = nullptr;
    XMLCh* systemId = nullptr;
    transcodeToXMLCh(&text, message);
    transcodeToXMLCh(&systemId, "doc.xml");
    xercesc::SAXParseException exc(text, nullptr, systemId, line, column);
    delete[] text;
    delete[] systemId;
    return exc;
}

// Rule, result number, indices and text are the same for errors, warnings and fatal errors. What
// varies is the name, which holds the element path, so it is the one thing callers pass in.
void expectSchemaFinding(const AufzeichnendesPruefErgebnis::Befund& befund, const std::string& name) {
    EXPECT_EQ(befund.regel.getText(), "XML_Schemapruefung");
    EXPECT_EQ(befund.regel.getNummer(), 0);
    EXPECT_EQ(befund.ergebnis.getNummer(), 10180);
    EXPECT_EQ(befund.ergebnis.getText(), "10180");
    EXPECT_EQ(befund.index, 0);
    EXPECT_EQ(befund.name, name);
    EXPECT_EQ(befund.vordruckindex, 1);
    EXPECT_EQ(befund.mzi, 1);
    EXPECT_EQ(befund.meldung, "Fehler bei der Schemapr\374fung!");
}

class ValidatingContentHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { vuko::standin::resetLoggers(); }

    vuko::vukoxml::xerces::XercesClient client;
    AufzeichnendesPruefErgebnis ergebnis;
};

TEST_F(ValidatingContentHandlerTest, EveryProblemIsOneFindingAndCountedAsByTheBase) {
    ValidatingContentHandler handler(ergebnis);
    VukoContentHandler basis;
    // Both handlers get the same three problems so that their logs can be compared. The plain one
    // has no collector, hence three findings and not six.
    for (VukoContentHandler* h : {static_cast<VukoContentHandler*>(&handler), &basis}) {
        h->error(problem("erster", 3, 4));
        h->warning(problem("Hinweis", 5, 6));
        h->error(problem("zweiter", 7, 8));
    }
    // Two errors and one warning: the warning becomes a finding too, although it is counted apart
    // from the errors.
    ASSERT_EQ(ergebnis.befunde().size(), 3u);
    for (const AufzeichnendesPruefErgebnis::Befund& befund : ergebnis.befunde()) {
        expectSchemaFinding(befund, "");  // before the first start tag the path is empty
    }
    EXPECT_EQ(handler.getErrors(), 3);
    EXPECT_EQ(handler.getWarnings(), 1);
    EXPECT_EQ(handler.getErrorLog(), basis.getErrorLog());
    EXPECT_NE(handler.getErrorLog().find("Fehler: doc.xml in Zeile 3 in Spalte 4: 'erster'"), std::string::npos);
}

TEST_F(ValidatingContentHandlerTest, AFatalErrorIsAFindingToo) {
    ValidatingContentHandler handler(ergebnis);
    handler.fatalError(problem("kaputt", 1, 2));
    ASSERT_EQ(ergebnis.befunde().size(), 1u);
    expectSchemaFinding(ergebnis.befunde()[0], "");
    EXPECT_EQ(handler.getFatalErrors(), 1);
}

TEST_F(ValidatingContentHandlerTest, TheFindingCarriesThePathOfTheLastContentEvent) {
    boost::shared_ptr<ValidatingContentHandler> handler = boost::make_shared<ValidatingContentHandler>(ergebnis);
    VukoXMLParser parser;
    parser.setContentHandler(handler);
    parser.initParser();
    parser.setDocument("<Jahressteuererklaerung><Vordruck><Feld/><Feld/><Feld/></Vordruck><Vordruck><Feld/></Vordruck>"
                       "</Jahressteuererklaerung>",
                       "doc");
    ASSERT_TRUE(parser.parseFirst());
    const std::string ziel = "/Jahressteuererklaerung[1]/Vordruck[1]/Feld[3]";
    // Steps through the document until the handler stands on the third Feld. A false from
    // parseNext ends the loop, and the assertion below then reports that the path was never
    // reached.
    while (parser.getCurrentXpath() != ziel && parser.parseNext()) {
    }
    ASSERT_EQ(parser.getCurrentXpath(), ziel);
    // Line and column of this problem do not enter the finding; the name comes from where the
    // parse stopped.
    handler->error(problem("hier", 1, 60));
    ASSERT_EQ(ergebnis.befunde().size(), 1u);
    expectSchemaFinding(ergebnis.befunde()[0], ziel);
}

class SchemaValidationTest : public ValidatingContentHandlerTest {
protected:
    // Findings land in the fixture's collector and the error count is returned. The schema is
    // named by a key and not by a path, so the resolver has to be set before it is loaded.
    int validate(const std::string& dokument) {
        boost::shared_ptr<ValidatingContentHandler> handler = boost::make_shared<ValidatingContentHandler>(ergebnis);
        VukoXMLParser parser(true);
        parser.setEntityResolver(boost::make_shared<vuko::xml::VukoEntityResolver>());
        parser.setContentHandler(handler);
        parser.initParserForCheck();
        parser.setNamespaceSchema("MorvexLohn2DatenVZ_UNABHAENGIG");
        parser.setDocument(dokument, "XML-File");
        parser.parse();
        return handler->getErrors();
    }

    std::string datenabholung() const {
        std::string text = vuko_test::readFixture("envelope/dokument-iso-8859-15.xml");
        const std::string::size_type start = text.find("<Nutzdaten>");
        // 12 is the length of the closing tag, so the whole Nutzdaten element is replaced, tags
        // included.
        const std::string::size_type ende = text.find("</Nutzdaten>") + 12;
        text.replace(start, ende - start,
                     "<Nutzdaten><Datenabholung version=\"4\"><Anfrage max=\"5\"/></Datenabholung></Nutzdaten>");
        return text;
    }
};

TEST_F(SchemaValidationTest, ACleanDocumentLeavesTheCollectorUntouched) {
    EXPECT_EQ(validate(datenabholung()), 0);
    EXPECT_TRUE(ergebnis.befunde().empty());
}

TEST_F(SchemaValidationTest, SchemaErrorsBecomeFindingsUnderTheirElementPaths) {
    std::string dokument = datenabholung();
    // Two independent faults, an id one digit short and a maximum of 0, must give two errors, with
    // their findings in document order.
    dokument.replace(dokument.find("74931"), 5, "7493");
    dokument.replace(dokument.find("max=\"5\""), 7, "max=\"0\"");
    EXPECT_EQ(validate(dokument), 2);
    ASSERT_EQ(ergebnis.befunde().size(), 2u);
    expectSchemaFinding(ergebnis.befunde()[0], "/Morvex[1]/TransferHeader[1]/HerstellerID[1]");
    // rfind with position 0 matches at the very start or not at all, so this is a prefix test that
    // leaves the end of the path open.
    EXPECT_EQ(ergebnis.befunde()[1].name.rfind("/Morvex[1]/DatenTeil[1]/Nutzdatenblock[1]/Nutzdaten[1]/", 0), 0u)
        << ergebnis.befunde()[1].name;
}

}  // namespace
