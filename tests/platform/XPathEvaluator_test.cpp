#include "vukoxml/XPathEvaluator.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TestPaths.h"
#include "vukoutil/Logger.h"
#include "vukoutil/VukoException.h"
#include "vukoutil/standin/Logger.h"

namespace {

using vuko::logger::Level;
using vuko::logger::Logger;
using vuko::vukoxml::XPathEvaluator;

const char* const CATEGORY = "vuko::vukoxml::XPathEvaluator";

std::vector<std::string> errorRecords() {
    std::vector<std::string> texts;
    for (const auto& record : vuko::standin::logRecordsOf(CATEGORY)) {
        if (record.level == Level::Error) {
            texts.push_back(record.text);
        }
    }
    return texts;
}

// Takes in the records of other categories and levels too, so a marker text is found whichever
// logger it went through.
std::string allRecordTexts() {
    std::string all;
    for (const auto& record : vuko::standin::logRecords()) {
        all += record.text + "\n";
    }
    return all;
}

// The message of the failure extrahiereXPath raises, or "" when it raised none.
std::string failureOf(const XPathEvaluator& evaluator, const std::string& xpath) {
    // An expression that answers also ends in "", so callers compare with the full message and a
    // missing failure shows up as a mismatch.
    try {
        evaluator.extrahiereXPath(xpath);
    } catch (const vuko::exception::VukoException& e) {
        // This check is not fatal: with a wrong code the message is still returned and compared by
        // the caller.
        EXPECT_EQ(e.getErrorcode(), VUKO_ALLGEMEINER_FEHLER);
        return e.getMessage();
    }
    return "";
}

// The vector is gone when this returns, before any expression is evaluated. For a text without
// bytes data() may be null with size 0, which the constructor then has to accept.
XPathEvaluator evaluatorOf(const std::string& xml) {
    // The copy is a test-local detail; the evaluator keeps nothing of the bytes.
    std::vector<char> bytes(xml.begin(), xml.end());
    return XPathEvaluator(bytes.data(), bytes.size());
}

// Listens on 127.0.0.1 and counts the connections it accepts (closing each at once, so a
// client never waits for an answer). Runs until stopped; every wait is bounded.
class LoopbackListener {
public:
    LoopbackListener() {
        socketFd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so parallel test runs don't collide;
        // getsockname below reads back which one it was.
        address.sin_port = 0;
        if (socketFd < 0 || ::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(socketFd, 8) != 0) {
            // Leaves the port at 0 and no thread running. Callers recognise a failed setup by that
            // port, and the destructor copes with it by checking the thread and the descriptor
            // separately.
            return;
        }
        // The call reads this as the size of the buffer and overwrites it with the size of the
        // address, so it needs its value beforehand.
        socklen_t length = sizeof address;
        ::getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);
        boundPort = ntohs(address.sin_port);
        // Started last, when the socket already listens and the port is stored; the thread needs
        // the descriptor to be final.
        worker = std::thread([this] { run(); });
    }
    ~LoopbackListener() {
        // The order counts: the flag ends the loop, the join waits for it, and only then is the
        // socket closed. Closing first would leave the thread polling a descriptor that is no
        // longer its own.
        stopping = true;
        if (worker.joinable()) {
            worker.join();
        }
        if (socketFd >= 0) {
            ::close(socketFd);
        }
    }
    int port() const { return boundPort; }
    int connections() const { return accepted.load(); }

private:
    void run() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!stopping && std::chrono::steady_clock::now() < deadline) {
            pollfd entry{socketFd, POLLIN, 0};
            // Waking at least every 50 ms lets the loop notice the stop flag without a connection.
            // Accept is called only after poll has reported something, so it normally finds a
            // client waiting.
            if (::poll(&entry, 1, 50) > 0) {
                const int client = ::accept(socketFd, nullptr, nullptr);
                if (client >= 0) {
                    ++accepted;
                    ::close(client);
                }
            }
        }
    }

    int socketFd = -1;
    int boundPort = 0;
    // Both atomics are shared between the test's thread and the worker. The descriptor and the
    // port can be plain members because they are set before the worker starts.
    std::atomic<bool> stopping{false};
    std::atomic<int> accepted{0};
    std::thread worker;
};

class XPathEvaluatorTest : public ::testing::Test {
protected:
    // Logger settings and records belong to the process, not to a test. Resetting on both sides
    // keeps out what ran before and undoes what a test leaves behind, such as a category it made
    // unavailable.
    void SetUp() override { vuko::standin::resetLoggers(); }
    void TearDown() override { vuko::standin::resetLoggers(); }
};

const std::string DOCUMENT =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<Morvex xmlns=\"urn:morvex:filing\">"
    "<TransferHeader version=\"8\"><Verfahren>MorvexAnmeldung</Verfahren><DatenArt>UStVA</DatenArt></TransferHeader>"
    "<DatenTeil><Liste><A>eins</A><A>zwei</A><A>drei</A></Liste>"
    "<Text>vor<B>mitte<C>tief</C></B>nach</Text>"
    "<Name>M\303\274ller \342\202\254 \304\200</Name><Roh><![CDATA[<q>&]]></Roh><Leer/></DatenTeil>"
    "</Morvex>";

TEST_F(XPathEvaluatorTest, AnswersWithTheTextOfTheFirstSelectedNode) {
    XPathEvaluator evaluator = evaluatorOf(DOCUMENT);
    EXPECT_TRUE(errorRecords().empty());
    struct Row {
        std::string xpath;
        std::string text;
    };
    const std::vector<Row> table = {
        {"//A", "eins"},                                  // first of several in document order
        {"DatenTeil/Liste/A", "eins"},                    // relative to the root element
        {"TransferHeader/Verfahren", "MorvexAnmeldung"},  // relative
        {"/Morvex/TransferHeader/DatenArt", "UStVA"},     // absolute
        {".//C", "tief"},
        {"DatenTeil/Text", "vormittetiefnach"},     // all text below the element
        {"DatenTeil/Name", "M\374ller \244 \x1A"},  // ISO-8859-15; U+0100 has no byte there (Müller, €)
        {"TransferHeader", "MorvexAnmeldungUStVA"},
        {"DatenTeil/Roh", "<q>&"},  // a CDATA section
        {"DatenTeil/Leer", ""},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.xpath);
        EXPECT_EQ(evaluator.extrahiereXPath(row.xpath), row.text);
    }
}

// Both kinds of failure raise the same exception with the same error code; only the text after
// "Reason=" tells an expression that was refused from one that selected nothing.
TEST_F(XPathEvaluatorTest, UnsupportedExpressionsAndMissingNodesFail) {
    XPathEvaluator evaluator = evaluatorOf(DOCUMENT);
    const std::string unsupported =
        "expression has incorrect syntax or contains XPath features not supported by the XML Schema XPath subset";
    const std::vector<std::pair<std::string, std::string>> table = {
        {"//A[2]", unsupported},
        {"TransferHeader/@version", unsupported},
        {"count(//A)", unsupported},
        {"//A/text()", unsupported},
        {"Morvex/TransferHeader", "kein Knoten gefunden"},  // the root is the context, not a child
        {"//Fehlt", "kein Knoten gefunden"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.first);
        EXPECT_EQ(failureOf(evaluator, row.first),
                  "Evaluierung des XPath: " + row.first + " fehlgeschlagen. Reason=" + row.second);
    }
}

TEST_F(XPathEvaluatorTest, InputThatIsNotWellFormedGivesNoDocument) {
    struct Row {
        std::string xml;
        std::string record;
    };
    const std::vector<Row> table = {
        {"<A><B>z</A>", "Parsefehler: Zeile 1, Spalte 10: expected end of tag 'B'"},
        {"<A>ohne Ende",
         "Parsefehler: Zeile 1, Spalte 13: input ended before all started tags were ended; last tag started is 'A'"},
        {"", "Parsefehler: Zeile 1, Spalte 1: invalid document structure"},
        {"kein XML", "Parsefehler: Zeile 1, Spalte 1: invalid document structure"},
        {"<A>&unbekannt;</A>", "Parsefehler: Zeile 1, Spalte 15: entity 'unbekannt' not found"},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(row.xml);
        vuko::standin::clearLogRecords();
        XPathEvaluator evaluator = evaluatorOf(row.xml);
        EXPECT_EQ(errorRecords(), std::vector<std::string>{row.record});
        // Every query names the parse error with its line and column.
        EXPECT_EQ(failureOf(evaluator, "//B"),
                  "Evaluierung des XPath: //B fehlgeschlagen. Reason=kein Dokument vorhanden (" + row.record + ")");
    }
}

TEST_F(XPathEvaluatorTest, ExternalEntityNamingAFileGivesNoFileContent) {
    const std::string secretPath = vuko_test::temporaryDirectory() + "/geheim.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file, so its content is on disk before a parser could try to read it.
    std::ofstream(secretPath) << "GEHEIMNIS-7f3a";
    // The file is named in three ways: as a file URL, as a bare path, and through a parameter
    // entity that is used inside the DTD itself.
    const std::vector<std::string> documents = {
        "<!DOCTYPE A [<!ENTITY e SYSTEM \"file://" + secretPath + "\">]><A><B>x&e;y</B></A>",
        "<!DOCTYPE A [<!ENTITY e SYSTEM \"" + secretPath + "\">]><A><B>x&e;y</B></A>",
        "<!DOCTYPE A [<!ENTITY % p SYSTEM \"file://" + secretPath + "\"> %p;]><A><B>xy</B></A>",
    };
    for (const std::string& xml : documents) {
        SCOPED_TRACE(xml);
        vuko::standin::clearLogRecords();
        XPathEvaluator evaluator = evaluatorOf(xml);
        // Either outcome is accepted, an answer or a failure. What counts is that neither text
        // contains the marker.
        std::string answer;
        try {
            answer = evaluator.extrahiereXPath("B");
        } catch (const vuko::exception::VukoException& e) {
            answer = e.getMessage();
        }
        EXPECT_EQ(answer.find("GEHEIMNIS"), std::string::npos) << answer;
        EXPECT_EQ(allRecordTexts().find("GEHEIMNIS"), std::string::npos);
    }
}

TEST_F(XPathEvaluatorTest, ExternalDtdOrEntityOnTheNetworkIsNeverFetched) {
    LoopbackListener listener;
    // Without a working listener the count at the end would be 0 whatever the parser did, so the
    // test must stop here.
    ASSERT_NE(listener.port(), 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(listener.port());
    {
        XPathEvaluator evaluator = evaluatorOf("<!DOCTYPE A SYSTEM \"" + base + "/x.dtd\"><A><B>ok</B></A>");
        // The document does contain a B, so the exception shows that it was given up as a whole
        // and not merely read without its DTD.
        EXPECT_THROW(evaluator.extrahiereXPath("B"), vuko::exception::VukoException);
    }
    {
        XPathEvaluator evaluator =
            evaluatorOf("<!DOCTYPE A [<!ENTITY e SYSTEM \"" + base + "/e.xml\">]><A><B>x&e;y</B></A>");
        EXPECT_THROW(evaluator.extrahiereXPath("B"), vuko::exception::VukoException);
    }
    {
        // No result is demanded for a parameter entity; this block only gives the parser a further
        // occasion to connect.
        XPathEvaluator evaluator =
            evaluatorOf("<!DOCTYPE A [<!ENTITY % p SYSTEM \"" + base + "/p.ent\"> %p;]><A><B>ok</B></A>");
        (void)evaluator;
    }
    // Parsing is synchronous: a fetch would have connected by now. Give a connection that
    // might still be on its way a moment to arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(listener.connections(), 0);
}

// Each level refers ten times to the one below. e0 has 10 characters, e1 100, and e9 would reach
// 10 to the power of 10 from a very short input, so this test can finish only if parsing stops
// early.
TEST_F(XPathEvaluatorTest, EntityExpansionIsLimited) {
    std::string xml = "<!DOCTYPE A [<!ENTITY e0 \"xxxxxxxxxx\">";
    for (int level = 1; level <= 9; ++level) {
        xml += "<!ENTITY e" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i) {
            xml += "&e" + std::to_string(level - 1) + ";";
        }
        xml += "\">";
    }
    xml += "]><A>&e9;</A>";
    XPathEvaluator evaluator = evaluatorOf(xml);
    ASSERT_EQ(errorRecords().size(), 1u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The column is left open because it depends on where the limit strikes.
    EXPECT_EQ(errorRecords()[0].rfind("Parsefehler: Zeile 1, Spalte ", 0), 0u) << errorRecords()[0];
    EXPECT_THROW(evaluator.extrahiereXPath("."), vuko::exception::VukoException);
}

TEST_F(XPathEvaluatorTest, NestingIsLimited) {
    auto nested = [](int depth) {
        std::string xml;
        for (int i = 0; i < depth; ++i) {
            xml += "<e>";
        }
        xml += "tief";
        for (int i = 0; i < depth; ++i) {
            xml += "</e>";
        }
        return xml;
    };
    XPathEvaluator deepEnough = evaluatorOf(nested(256));
    EXPECT_TRUE(errorRecords().empty());
    EXPECT_EQ(deepEnough.extrahiereXPath("."), "tief");

    XPathEvaluator tooDeep = evaluatorOf(nested(257));
    EXPECT_EQ(errorRecords(), std::vector<std::string>{
                                  "Parsefehler: Zeile 1, Spalte 772: Elemente tiefer als 256 Ebenen verschachtelt"});
    EXPECT_THROW(tooDeep.extrahiereXPath("."), vuko::exception::VukoException);
}

TEST_F(XPathEvaluatorTest, WithoutLoggerParseFailuresStaySilent) {
    // Nothing here switches the category on again; the fixture's TearDown does that.
    vuko::standin::setLoggerUnavailable(CATEGORY, true);
    XPathEvaluator evaluator = evaluatorOf("<A><B>z</A>");
    // Looks at all categories, so the message must not turn up under another logger instead.
    EXPECT_TRUE(vuko::standin::logRecords().empty());
    EXPECT_THROW(evaluator.extrahiereXPath("B"), vuko::exception::VukoException);
}

TEST_F(XPathEvaluatorTest, TheCallersBytesAreNotNeededAfterConstruction) {
    std::vector<char> bytes(DOCUMENT.begin(), DOCUMENT.end());
    XPathEvaluator evaluator(bytes.data(), bytes.size());
    // Overwriting comes before releasing: an evaluator still reading this memory would then find
    // x's and give a wrong answer, even if the memory stayed readable afterwards.
    std::fill(bytes.begin(), bytes.end(), 'x');
    bytes.clear();
    // After clear the vector may still hold its memory; this asks for it to be given back, though
    // the standard does not oblige the library to do so.
    bytes.shrink_to_fit();
    EXPECT_EQ(evaluator.extrahiereXPath("//Verfahren"), "MorvexAnmeldung");
}

}  // namespace
