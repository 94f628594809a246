// Runs in a process of its own: client ids and the client count are process-wide and
// the first test relies on no client having existed before.
#include "vukoxml/XercesClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/util/PanicHandler.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"

using vuko::logger::Level;
using vuko::logger::Logger;
using vuko::vukoxml::xerces::XercesClient;

namespace {

// The same category has to be used for switching debug on and for reading the records back. With
// two different strings, debugTexts() would come back empty and NoRecordsWithDebugOff would pass
// without checking anything.
const char* const CATEGORY = "vuko.vukoxml.XercesClient";

class XercesClientTest : public ::testing::Test {
protected:
    // Runs before each test so that a debug switch or records left by one test don't reach the
    // next; NoRecordsWithDebugOff follows a test that turns debug on.
    void SetUp() override { vuko::standin::resetLoggers(); }
};

// Keeps the order in which the records were written and drops the other levels, so a test can
// compare the whole sequence of counts.
std::vector<std::string> debugTexts() {
    std::vector<std::string> texts;
    for (const vuko::logger::LogRecord& record : vuko::standin::logRecordsOf(CATEGORY)) {
        if (record.level == Level::Debug) texts.push_back(record.text);
    }
    return texts;
}

// An id is the count just after the client registered, so it is not unique: with ids 1 and 2
// alive, dropping the first leaves a count of 1, and the next client gets 2 again. The null check
// on the transcoding service holds only while nothing in the process has initialised Xerces, so
// this test has to come first.
TEST_F(XercesClientTest, IdsFollowTheCountAndRepeat) {
    EXPECT_EQ(XercesClient::getActiveClientCount(), 0u);
    EXPECT_FALSE(XercesClient::isInitalisiert());
    EXPECT_EQ(xercesc::XMLPlatformUtils::fgTransService, nullptr);

    // Held by pointer so that the first client can go before the second; plain locals would be
    // destroyed in reverse order.
    std::unique_ptr<XercesClient> first(new XercesClient());
    EXPECT_EQ(first->getClientId(), 1u);
    EXPECT_TRUE(XercesClient::isInitalisiert());
    EXPECT_NE(xercesc::XMLPlatformUtils::fgTransService, nullptr);

    std::unique_ptr<XercesClient> second(new XercesClient());
    EXPECT_EQ(second->getClientId(), 2u);
    EXPECT_EQ(XercesClient::getActiveClientCount(), 2u);

    first.reset();
    EXPECT_EQ(XercesClient::getActiveClientCount(), 1u);
    EXPECT_TRUE(XercesClient::isInitalisiert());
    XercesClient third;
    EXPECT_EQ(third.getClientId(), 2u);
    // The older client keeps its id even though the newcomer now has the same one.
    EXPECT_EQ(second->getClientId(), 2u);
    EXPECT_EQ(XercesClient::getActiveClientCount(), 2u);
}

TEST_F(XercesClientTest, LastClientTerminatesThePlatform) {
    // Fatal checks, because a client left over from elsewhere would keep the platform up and the
    // checks after the block would say nothing about these two.
    ASSERT_EQ(XercesClient::getActiveClientCount(), 0u);
    ASSERT_FALSE(XercesClient::isInitalisiert());
    {
        XercesClient a;
        XercesClient b;
        EXPECT_NE(xercesc::XMLPlatformUtils::fgTransService, nullptr);
    }
    EXPECT_EQ(XercesClient::getActiveClientCount(), 0u);
    EXPECT_FALSE(XercesClient::isInitalisiert());
    // The platform really went down: Xerces drops its services at the last Terminate.
    EXPECT_EQ(xercesc::XMLPlatformUtils::fgTransService, nullptr);
}

// Each record carries the count after the change: two constructions give 1 and 2, two destructions
// give 1 and 0.
TEST_F(XercesClientTest, DebugRecordsTheCountAtEveryConstructionAndDestruction) {
    Logger* logger = Logger::getInstance(CATEGORY);
    ASSERT_NE(logger, nullptr);
    vuko::standin::setDebugEnabled(*logger, true);
    {
        XercesClient a;
        XercesClient b;
    }
    EXPECT_EQ(debugTexts(), (std::vector<std::string>{"XercesClients active=1", "XercesClients active=2",
                                                      "XercesClients active=1", "XercesClients active=0"}));
}

TEST_F(XercesClientTest, NoRecordsWithDebugOff) {
    { XercesClient a; }
    EXPECT_TRUE(debugTexts().empty());
}

// A copy has to count itself, because its destructor counts down too; otherwise the count would
// reach zero while the original is still alive. Here the count goes 1, 2, 3 and back to 1 at the
// end of the block.
TEST_F(XercesClientTest, CopyIsARegistrationOfItsOwn) {
    XercesClient original;
    {
        XercesClient copy(original);
        EXPECT_EQ(copy.getClientId(), 2u);
        EXPECT_EQ(XercesClient::getActiveClientCount(), 2u);
        XercesClient assigned;
        // A separate statement, since initialising in the declaration would call the copy
        // constructor. Assignment leaves the target's id at 3 and registers nothing more.
        assigned = original;
        EXPECT_EQ(assigned.getClientId(), 3u);
        EXPECT_EQ(XercesClient::getActiveClientCount(), 3u);
    }
    EXPECT_EQ(XercesClient::getActiveClientCount(), 1u);
    EXPECT_TRUE(XercesClient::isInitalisiert());
}

// The client lives inside the loop body, so the platform goes down after round one and round two
// has to bring it up again, with the id starting at 1.
TEST_F(XercesClientTest, PlatformWorksAgainAfterTheLastClientWent) {
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(XercesClient::getActiveClientCount(), 0u);
        XercesClient client;
        EXPECT_EQ(client.getClientId(), 1u);
        xercesc::DOMImplementation* implementation = xercesc::DOMImplementationRegistry::getDOMImplementation(u"LS");
        ASSERT_NE(implementation, nullptr);
        xercesc::DOMDocument* document = implementation->createDocument(u"urn:morvex:filing", u"Morvex", nullptr);
        ASSERT_NE(document, nullptr);
        xercesc::DOMElement* child = document->createElementNS(u"urn:morvex:filing", u"TransferHeader");
        // The document owns the child from its creation, so the one release() below frees both.
        document->getDocumentElement()->appendChild(child);
        EXPECT_TRUE(xercesc::XMLString::equals(document->getDocumentElement()->getTagName(), u"Morvex"));
        EXPECT_TRUE(xercesc::XMLString::equals(document->getDocumentElement()->getFirstChild()->getNodeName(),
                                               u"TransferHeader"));
        // Must come before the end of the round, where the client's destructor takes down the
        // platform the document depends on.
        document->release();
    }
}

// Xerces counts its own Initialize calls: 1 from the test, 2 with the client, 1 after it has gone.
// The client flag is false by then although the services still exist.
TEST_F(XercesClientTest, FlagReportsOnlyTheClientsShareOfThePlatform) {
    // Another user of the platform (as the transcoder holders are) keeps it up on its own.
    xercesc::XMLPlatformUtils::Initialize();
    {
        XercesClient client;
        EXPECT_TRUE(XercesClient::isInitalisiert());
    }
    EXPECT_EQ(XercesClient::getActiveClientCount(), 0u);
    EXPECT_FALSE(XercesClient::isInitalisiert());
    EXPECT_NE(xercesc::XMLPlatformUtils::fgTransService, nullptr);
    // Balances the Initialize above; without it the platform would stay up for the tests that
    // follow.
    xercesc::XMLPlatformUtils::Terminate();
    EXPECT_EQ(xercesc::XMLPlatformUtils::fgTransService, nullptr);
}

// A panic of the platform (Xerces would print and end the process) is an exception the
// calling entry turns into its code; the platform stays usable.
TEST_F(XercesClientTest, APanicOfThePlatformIsAnException) {
    XercesClient client;
    try {
        // Calls the panic entry directly, as a real mutex failure can't be produced on demand.
        xercesc::XMLPlatformUtils::panic(xercesc::PanicHandler::Panic_MutexErr);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        // Searching backwards from position 0 can match only there, so this checks that the text
        // starts with the prefix.
        EXPECT_EQ(0, std::string(e.what()).rfind("XML-Plattform: ", 0)) << e.what();
    }
    // The same client is still alive, so this shows the platform working on without a fresh
    // initialisation.
    xercesc::DOMImplementation* implementation = xercesc::DOMImplementationRegistry::getDOMImplementation(u"LS");
    ASSERT_NE(nullptr, implementation);
    xercesc::DOMDocument* document = implementation->createDocument(nullptr, u"a", nullptr);
    ASSERT_NE(nullptr, document);
    document->release();
}

}  // namespace
