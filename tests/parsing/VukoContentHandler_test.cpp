#include "parsing/VukoContentHandler.h"

#include <gtest/gtest.h>

#include <xercesc/sax/SAXParseException.hpp>

#include "platform/StrX.h"
#include "vukoutil/Logger.h"
#include "vukoxml/XercesClient.h"

using vuko::logger::Logger;

namespace {

class VukoContentHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { Logger::reset(); }

    // Reports one problem of the given kind at line 3, column 7 of "doc.xml".
    void report(VukoContentHandler& handler, int kind) {
        XMLCh* message = nullptr;
        XMLCh* systemId = nullptr;
        transcodeToXMLCh(&message, "kaputt");
        transcodeToXMLCh(&systemId, "doc.xml");
        xercesc::SAXParseException exc(message, nullptr, systemId, 3, 7);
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

    vuko::vukoxml::xerces::XercesClient client;
};

TEST_F(VukoContentHandlerTest, WarningCountsAsErrorAndGoesIntoTheErrorLog) {
    VukoContentHandler handler;
    report(handler, 0);
    EXPECT_EQ(1, handler.getWarnings());
    EXPECT_EQ(1, handler.getErrors());
    EXPECT_EQ(0, handler.getFatalErrors());
    EXPECT_TRUE(handler.hadErrors());
    EXPECT_EQ("EC(1000): Warnung: doc.xml in Zeile 3 in Spalte 7: 'kaputt'\n", handler.getErrorLog());
}

TEST_F(VukoContentHandlerTest, ErrorAndFatalErrorLinesAndProtocolRecords) {
    VukoContentHandler handler;
    report(handler, 1);
    report(handler, 2);
    EXPECT_EQ(2, handler.getErrors());
    EXPECT_EQ(1, handler.getFatalErrors());
    EXPECT_EQ(0, handler.getWarnings());
    EXPECT_EQ("EC(1000): Fehler: doc.xml in Zeile 3 in Spalte 7: 'kaputt'\n"
              "EC(1000): Fataler Fehler: doc.xml in Zeile 3 in Spalte 7: 'kaputt'\n",
              handler.getErrorLog());
    int protocols = 0;
    for (const auto& record : Logger::recordsOf("vuko.xml.contenthandler")) {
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
    EXPECT_EQ(0, handler.getErrors());

    handler.addText("ab");
    handler.addText("cd");
    EXPECT_EQ(30, handler.getState());
    EXPECT_EQ("abcd", handler.getLastTextData());
    handler.setElementClosed("x");
    EXPECT_EQ(50, handler.getState());
    EXPECT_TRUE(handler.elementWasClosed());
    handler.addText("neu");
    EXPECT_EQ("neu", handler.getLastTextData());
    EXPECT_FALSE(handler.elementWasClosed());
}

TEST_F(VukoContentHandlerTest, WorksWithoutLogger) {
    Logger::setUnavailable("vuko.xml.contenthandler", true);
    VukoContentHandler handler;
    report(handler, 0);
    report(handler, 2);
    EXPECT_EQ(2, handler.getErrors());
    EXPECT_TRUE(Logger::recordsOf("vuko.xml.contenthandler").empty());
    Logger::setUnavailable("vuko.xml.contenthandler", false);
}

}  // namespace
