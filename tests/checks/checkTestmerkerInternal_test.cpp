/*
 * Compares the Testmerker elements of a filing text and reports either the agreed marker or an
 * error text. The tests exercise the check in three ways: with a std::string message, through a C
 * interface that writes into a caller's buffer, and side by side with the header reader on the
 * same bytes. The buffer's size is never passed: the text it holds on entry sets the room, so each
 * buffer must be filled and terminated before a call. The comparison with the reader ensures that
 * comments, CDATA, processing instructions and foreign namespaces mislead neither side.
 */
#include "vukoxml/checkTestmerkerInternal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "support/TestPaths.h"
#include "vukoxml/VukoXMLNutzdatenHeader.h"
#include "vukoxml/VukoXMLReader.h"
#include "vukoxml/VukoXMLTransferheader.h"

namespace {

// Expected when just one marker is found and its value is not 000000000, no matter whether it
// stands in the header or in the payload.
const std::string EIN_MARKER =
    "Nur ein Testmerkerelement vorhanden. (Entweder zwei oder null nichtleere Testmerker-Elemente)";
// Expected when the first or the second opening tag has no closing tag; one that stands inside a
// comment does not count.
const std::string OHNE_ENDE = "Testmerkerelement muss mit </Testmerker> abgeschlossen werden";

// A filing text with a marker in the transfer header and one in the payload ("" leaves one out).
std::string dokument(const std::string& kopf, const std::string& nutzdaten) {
    // Header marker first, payload marker second: that order decides which value an error text
    // calls the first.
    std::string text = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><Morvex><TransferHeader version=\"8\">";
    if (!kopf.empty()) text += "<Testmerker>" + kopf + "</Testmerker>";
    text += "</TransferHeader><DatenTeil><Nutzdaten>";
    if (!nutzdaten.empty()) text += "<Testmerker>" + nutzdaten + "</Testmerker>";
    return text + "</Nutzdaten></DatenTeil></Morvex>";
}

// No marker at all passes, two must be equal, and a single one passes only as 000000000. Elements
// of a foreign namespace count as absent, so a foreign 700000004 followed by a plain 000000000 is
// a single real-case marker and passes.
TEST(HasMatchingTestmerkerTest, Cases) {
    struct Fall {
        const char* name;
        std::string xml;
        bool ergebnis;
        // On success the agreed marker, or an empty text when there is none; otherwise the error
        // text.
        std::string meldung;
    };
    // The value is the nine characters in front of the closing tag. For the one-character marker 0
    // that reaches back into the opening tag and gives tmerker>0, so two such markers agree, while
    // a single one differs from 000000000 and fails. An empty-element marker has the value "" and
    // still counts as the first of two. A third marker is not compared.
    const Fall faelle[] = {
        {"no marker", dokument("", ""), true, ""},
        {"two equal test markers", dokument("700000004", "700000004"), true, "700000004"},
        {"two real-case markers", dokument("000000000", "000000000"), true, "000000000"},
        {"single real-case marker", dokument("000000000", ""), true, "000000000"},
        {"single test marker", dokument("700000004", ""), false, EIN_MARKER},
        {"single marker in the payload", dokument("", "700000001"), false, EIN_MARKER},
        {"different markers", dokument("700000004", "000000000"), false,
         "Erster Testmerker (700000004) entspricht nicht dem zweiten (000000000)."},
        {"short markers compared with the end of their opening tags", dokument("0", "0"), true, "tmerker>0"},
        {"a single short marker is no real case", dokument("0", ""), false, EIN_MARKER},
        {"opening tag without closing tag", "<Testmerker>700000004", false, OHNE_ENDE},
        {"second opening tag without closing tag", "<Testmerker>700000004</Testmerker><Testmerker>700000004", false,
         OHNE_ENDE},
        {"only the first two count", dokument("700000004", "700000004") + "<Testmerker>000000000</Testmerker>", true,
         "700000004"},
        {"prefixed elements are found",
         "<th:Testmerker xmlns:th=\"urn:morvex:filing\">700000004</th:Testmerker><Testmerker>700000004</Testmerker>",
         true, "700000004"},
        {"an element with attributes is found", "<Testmerker a=\"1\">700000004</Testmerker>", false, EIN_MARKER},
        {"an element of another namespace is not", "<x:Testmerker xmlns:x=\"urn:andere\">700000004</x:Testmerker>",
         true, ""},
        {"nor one whose default namespace is another",
         "<Testmerker xmlns=\"urn:andere\">700000004</Testmerker><Testmerker>000000000</Testmerker>", true,
         "000000000"},
        {"a prefixed marker whose prefix is declared on an ancestor",
         "<th:Morvex xmlns:th=\"urn:morvex:filing\"><th:Testmerker>700000004</th:Testmerker>"
         "<Testmerker xmlns=\"urn:morvex:filing\">700000004</Testmerker></th:Morvex>",
         true, "700000004"},
        {"nor one in a comment, CDATA or a PI",
         "<!--<Testmerker>700000004</Testmerker>--><![CDATA[<Testmerker>700000004</Testmerker>]]>"
         "<?pi <Testmerker>700000004</Testmerker>?><Testmerker>000000000</Testmerker>",
         true, "000000000"},
        {"a > in an attribute value is read over",
         "<a b=\">\"><Testmerker>700000004</Testmerker></a><Testmerker>700000004</Testmerker>", true, "700000004"},
        {"an empty-element marker holds nothing", "<Testmerker/><Testmerker>000000000</Testmerker>", false,
         "Erster Testmerker () entspricht nicht dem zweiten (000000000)."},
        {"a closing tag in a comment does not close", "<Testmerker>700000004<!--</Testmerker>-->", false, OHNE_ENDE},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The preset word must be gone in every row, including the one without markers, where the
        // message becomes empty.
        std::string meldung = "vorher";
        EXPECT_EQ(hasMatchingTestmerker(f.xml, meldung), f.ergebnis);
        EXPECT_EQ(meldung, f.meldung);
    }
}

TEST(CheckTestmerkerInternalTest, BufferReceivesTheMessage) {
    // Room for 200 characters of text plus the terminator.
    char puffer[201];
    std::memset(puffer, ' ', 200);
    // The terminator is needed before the call, because the length of the blanks tells the callee
    // how much it may write.
    puffer[200] = '\0';
    EXPECT_TRUE(checkTestmerkerInternal(dokument("700000004", "700000004").c_str(), puffer));
    EXPECT_STREQ(puffer, "700000004");
    // The rest up to the last usable place is cleared.
    for (int i = 9; i < 199; ++i) EXPECT_EQ(puffer[i], '\0') << i;
    // With 200 characters on entry, places 0 to 198 are written or cleared; the last character,
    // 199, keeps its blank.
    EXPECT_EQ(puffer[199], ' ');
    EXPECT_EQ(puffer[200], '\0');

    // Filled again because the first call left a text of nine characters, which would now count as
    // the whole room and cut the message off.
    std::memset(puffer, ' ', 200);
    EXPECT_FALSE(checkTestmerkerInternal(dokument("700000004", "000000000").c_str(), puffer));
    EXPECT_STREQ(puffer, "Erster Testmerker (700000004) entspricht nicht dem zweiten (000000000).");
}

TEST(CheckTestmerkerInternalTest, NoMarkerLeavesTheBufferTextEmpty) {
    char puffer[11] = "xxxxxxxxxx";
    EXPECT_TRUE(checkTestmerkerInternal(dokument("", "").c_str(), puffer));
    EXPECT_STREQ(puffer, "");
    // Ten characters on entry, so place 9 is the last one and stays as it was even when the
    // message is empty.
    EXPECT_EQ(puffer[9], 'x');
}

TEST(CheckTestmerkerInternalTest, ShortBufferKeepsItsLastCharacter) {
    char puffer[11] = "          ";
    EXPECT_FALSE(checkTestmerkerInternal(dokument("700000004", "000000000").c_str(), puffer));
    // Ten characters of room take nine of the message, Erster Te, and the original blank remains
    // as the tenth. The cut is silent: the return value is still the result of the check.
    EXPECT_EQ(std::string(puffer), "Erster Te ");
    EXPECT_EQ(puffer[10], '\0');
}

TEST(CheckTestmerkerInternalTest, MessageOfExactlyCapacityMinusOne) {
    char puffer[11] = "abcdefghij";
    EXPECT_TRUE(checkTestmerkerInternal(dokument("700000004", "700000004").c_str(), puffer));
    // The nine-digit marker fills places 0 to 8 exactly, so no cleared place follows and the kept
    // j reads as part of the text. A caller that needs the bare marker must offer more room.
    EXPECT_EQ(std::string(puffer), "700000004j");
}

TEST(CheckTestmerkerInternalTest, EmptyBufferGetsNothing) {
    // The leading terminator means a room of zero, although the array has four places; the letters
    // behind it would reveal a write.
    char puffer[4] = {'\0', 'a', 'b', '\0'};
    EXPECT_FALSE(checkTestmerkerInternal(dokument("700000004", "").c_str(), puffer));
    EXPECT_EQ(puffer[0], '\0');
    EXPECT_EQ(puffer[1], 'a');
    EXPECT_EQ(puffer[2], 'b');
}

TEST(CheckTestmerkerInternalTest, NullArguments) {
    char puffer[11] = "          ";
    // Without a text the result is false and the buffer is not even cleared.
    EXPECT_FALSE(checkTestmerkerInternal(nullptr, puffer));
    EXPECT_STREQ(puffer, "          ");
    // Without a buffer only the message is dropped; both outcomes are still returned.
    EXPECT_TRUE(checkTestmerkerInternal(dokument("700000004", "700000004").c_str(), nullptr));
    EXPECT_FALSE(checkTestmerkerInternal(dokument("700000004", "").c_str(), nullptr));
}

// The header reader's test marker of a document, or "-" when it reads no header.
std::string markerDesLesers(const std::string& xml) {
    // Start as null, so that taking ownership below is valid even if the reader sets neither.
    VukoXMLTransferheader* th = nullptr;
    VukoXMLNutzdatenHeader* ndh = nullptr;
    const long code = VukoXMLReader::readFromString(xml, &th, &ndh);
    // Both objects belong to the caller and are taken over before the code is looked at, so they
    // are freed on a failed read too.
    std::unique_ptr<VukoXMLTransferheader> kopf(th);
    std::unique_ptr<VukoXMLNutzdatenHeader> nutzdatenkopf(ndh);
    // The dash equals no expected marker, so a failed read shows up as a mismatch in the test.
    return code == 0 && th != nullptr ? th->getTestmerker() : "-";
}

// Replaces the first occurrence only. The header stands before the payload, so replacing the
// header's marker leaves an equal one in the payload untouched.
std::string ersetzt(std::string text, const std::string& alt, const std::string& neu) {
    const std::string::size_type pos = text.find(alt);
    // EXPECT and not ASSERT, since a fatal assertion returns without a value and does not compile
    // in a function that returns a string.
    EXPECT_NE(pos, std::string::npos) << alt;
    // Calling replace with npos would throw, so a missing pattern is recorded as a failure and the
    // text comes back unchanged.
    if (pos != std::string::npos) text.replace(pos, alt.size(), neu);
    return text;
}

// The same bytes through the check and through the header reader: a marker the check
// reports as agreed is the one the reader reads.
TEST(HasMatchingTestmerkerTest, AgreesWithTheHeaderReader) {
    // The example filing, with a marker in the payload that matches its header's.
    const std::string beispiel = ersetzt(vuko_test::readFixture("examples/est_beispiel.xml"), "<TeleNummer>",
                                         "<Testmerker>700000004</Testmerker><TeleNummer>");
    const std::string kopfMarker = "<Testmerker>700000004</Testmerker>";
    struct Fall {
        const char* name;
        std::string xml;
        bool ergebnis;
        std::string meldung;
        // The marker the header reader must deliver, also in the row where the check itself fails.
        std::string leser;
    };
    // In the fourth row the payload marker is removed and the header holds a commented 000000000
    // beside a prefixed 700000004. A plain text search would see only the commented one and pass
    // the filing as a real case, while the reader takes 700000004. The check must therefore find
    // the single test marker and fail.
    const Fall faelle[] = {
        {"as written", beispiel, true, "700000004", "700000004"},
        {"prefixed header marker",
         ersetzt(beispiel, kopfMarker, "<th:Testmerker xmlns:th=\"urn:morvex:filing\">700000004</th:Testmerker>"), true,
         "700000004", "700000004"},
        {"real-case marker in a comment before the header's",
         ersetzt(beispiel, kopfMarker, "<!--<Testmerker>000000000</Testmerker>-->" + kopfMarker), true, "700000004",
         "700000004"},
        {"real-case marker in a comment beside a prefixed one",
         ersetzt(ersetzt(beispiel, "<Testmerker>700000004</Testmerker><TeleNummer>", "<TeleNummer>"), kopfMarker,
                 "<!--<Testmerker>000000000</Testmerker>--><th:Testmerker xmlns:th=\"urn:morvex:filing\">700000004"
                 "</th:Testmerker>"),
         false, EIN_MARKER, "700000004"},
        {"real-case marker of another default namespace before the header's",
         ersetzt(beispiel, kopfMarker, "<Testmerker xmlns=\"urn:andere\">000000000</Testmerker>" + kopfMarker), true,
         "700000004", "700000004"},
        {"real-case marker in a PI, and a > in an attribute value before the header's",
         ersetzt(beispiel, kopfMarker,
                 "<?pi <Testmerker>000000000</Testmerker>?><x:a xmlns:x=\"urn:andere\" b='>'/>" + kopfMarker),
         true, "700000004", "700000004"},
        {"header marker in CDATA of a text before it",
         ersetzt(beispiel, kopfMarker,
                 "<TransferTicket2><![CDATA[<Testmerker>000000000</Testmerker>]]></TransferTicket2>" + kopfMarker),
         true, "700000004", "700000004"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::string meldung;
        EXPECT_EQ(hasMatchingTestmerker(f.xml, meldung), f.ergebnis);
        EXPECT_EQ(meldung, f.meldung);
        const std::string leser = markerDesLesers(f.xml);
        EXPECT_EQ(leser, f.leser);
        // Only on success is the message a marker; otherwise it is an error text that cannot equal
        // the reader's value.
        if (f.ergebnis) {
            EXPECT_EQ(meldung, leser);
        }
    }
}

}  // namespace
