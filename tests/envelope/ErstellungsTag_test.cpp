// The creation block of the version-8 transfer header: which case kind the installed
// libraries are asked for, the Lib elements, the failures, and the block as text.

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "envelope/EnvelopeTestSupport.h"
#include "envelope/VukoXMLTransferHeaderV8.h"
#include "vukobasis/SharedLibVersionInfo.h"
#include "vukobasis/standin/SharedLibVersionInfo.h"
#include "vukobasis/standin/StandIn.h"
#include "vukoutil/Logger.h"
#include "vukoutil/VukoException.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/DomResourceHandles.h"
#include "vukoxml/ErstellungsTag.h"
#include "vukoxml/VukoException.h"

namespace {

using vuko::logger::Level;
using vuko::logger::Logger;
using vuko::logger::LogRecord;

// Expected when the query yields nothing, either through an empty list or because it threw.
// MELDUNG_B belongs to a list that has entries, none of them with version information.
const std::string MELDUNG_A =
    "Bei der Suche nach Versionsinformationen wurden keine Vukobibliotheken oder Plugins gefunden.";
const std::string MELDUNG_B =
    "Bei den gefundenen Vukobibliotheken konnten keine Versionsinformationen ausgelesen werden.";

// The creation block of a header with the given case kind, for the given data kind.
std::string zusatz(const Unterfallart& ufa, const std::string& datenart,
                   const Veranlagungszeitraum& zeitraum = Veranlagungszeitraum("2011", "YYYY")) {
    // Default-constructed, so that the case kind set next and the two arguments of makeZusatz
    // decide what the libraries are asked for.
    VukoXMLTransferHeaderV8 header;
    header.setUfa(ufa);
    // The element made by makeZusatz belongs to doc, so it is turned into text here while doc
    // still holds the document.
    const boost::shared_ptr<xercesc::DOMDocument> doc = getDOMDocumentSPtr(header.createDocument());
    return envelope_test::geprueft(header.makeZusatz(zeitraum, datenart, doc.get()));
}

// Keeps the records of Level::Protocol in the order they were written, so that records of other
// levels cannot upset the counts the tests assert.
std::vector<LogRecord> protokolle() {
    std::vector<LogRecord> ergebnis;
    for (const LogRecord& r : vuko::standin::logRecords()) {
        if (r.level == Level::Protocol) {
            ergebnis.push_back(r);
        }
    }
    return ergebnis;
}

class ErstellungsTagTest : public ::testing::Test {
protected:
    // Loggers, version list and recorded queries sit behind free functions and outlast a single
    // test; without these resets the setup of one test would reach the next.
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
    }
};

TEST_F(ErstellungsTagTest, AbgefragteUnterfallart) {
    struct Zeile {
        Unterfallart ufa;
        std::string datenart;
        int code;
        std::string text;
    };
    const Zeile zeilen[] = {
        {Unterfallart("10"), "UStVA", 10, "10"},           // the header's own case kind wins
        {Unterfallart(), "UStVA", 58, "58"},               // first registry entry of the data kind
        {Unterfallart(), "ustva", 58, "58"},               // data kind ignoring case
        {Unterfallart(""), "KSt", 30, "30"},               // an empty case kind counts as none
        {Unterfallart(), "42", 42, "42"},                  // unknown numeric data kind
        {Unterfallart(), "Bilanz", -99, "Bilanz"},         // unknown text data kind
        {Unterfallart("NOTSET"), "UStVA", -99, "NOTSET"},  // only "notset" exactly means none
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.ufa.text + "/" + zeile.datenart);
        vuko::standin::resetVersionInfo();
        zusatz(zeile.ufa, zeile.datenart);
        const std::vector<vuko::standin::VersionInfoAnfrage>& anfragen = vuko::standin::versionInfoAnfragen();
        ASSERT_EQ(1u, anfragen.size());
        EXPECT_EQ(2, anfragen[0].listId);
        ASSERT_TRUE(anfragen[0].mitUnterfallart);
        EXPECT_EQ(zeile.code, anfragen[0].unterfallart.code);
        EXPECT_EQ(zeile.text, anfragen[0].unterfallart.text);
        ASSERT_TRUE(anfragen[0].mitVeranlagungszeitraum);
        EXPECT_EQ(2011, anfragen[0].veranlagungszeitraum.jahr);
    }
}

TEST_F(ErstellungsTagTest, ZusatzOhneArgumenteNimmtZeitraumUndDatenartDesHeaders) {
    // The case kind is left empty, so the data kind "FEIN" decides and leads to "90". The period
    // "201012" in the format YYYYZZ gives year 2010 and period 12.
    VukoXMLTransferHeaderV8 header("MorvexErklaerung", "FEIN", "send-NoSig", "", "", "", vuko::xml::Hersteller(),
                                   Veranlagungszeitraum("201012", "YYYYZZ"), Unterfallart());
    const boost::shared_ptr<xercesc::DOMDocument> doc = getDOMDocumentSPtr(header.createDocument());
    header.makeZusatz(doc.get());
    const std::vector<vuko::standin::VersionInfoAnfrage>& anfragen = vuko::standin::versionInfoAnfragen();
    ASSERT_EQ(1u, anfragen.size());
    EXPECT_EQ("90", anfragen[0].unterfallart.text);
    EXPECT_EQ(2010, anfragen[0].veranlagungszeitraum.jahr);
    EXPECT_EQ(12, anfragen[0].veranlagungszeitraum.zeitraum);
}

TEST_F(ErstellungsTagTest, LibElementeInListenreihenfolge) {
    vuko::standin::setVersionInfo({{true, "17.4.6", "", "Pr\374fbibliothek", 3},  // Prüfbibliothek
                                   {false, "9.9", "", "ohne Versionsinformation", 2},
                                   {true, "nicht vorhanden", "", "vukoplugin", 1},
                                   {true, "Nicht vorhanden", "", "vukoutil", 4}});
    EXPECT_EQ("<Erstellung xmlns=\"urn:morvex:filing\"><Vuko><Version>"
              "<Lib name=\"vukoplugin\" version=\"\"/>"
              "<Lib name=\"Pr\374fbibliothek\" version=\"17.4.6\"/>"  // Prüfbibliothek
              "<Lib name=\"vukoutil\" version=\"Nicht vorhanden\"/>"
              "</Version></Vuko></Erstellung>",
              zusatz(Unterfallart("10"), "ESt"));
}

TEST_F(ErstellungsTagTest, ProtokollsaetzeBeiErfolg) {
    vuko::standin::setDebugEnabled(*Logger::getInstance("vuko.xml.vukoxmltransferheader"), false);
    zusatz(Unterfallart("10"), "ESt");
    const std::vector<LogRecord> p = protokolle();
    ASSERT_EQ(2u, p.size());
    EXPECT_EQ("vuko.xml.vukoxmltransferheader", p[0].category);
    EXPECT_EQ("vukoxml", p[0].context);
    EXPECT_EQ(99, p[0].number);
    EXPECT_EQ("Information f\374r Mindestversionspr\374fung wurden gesammelt.",
              p[0].text);  // für, Mindestversionsprüfung
    EXPECT_EQ(0, p[0].code);
    EXPECT_EQ("vukoxml", p[1].context);
    EXPECT_EQ("Information f\374r Mindestversionspr\374fung wurde erstellt.",
              p[1].text);  // für, Mindestversionsprüfung
    EXPECT_EQ(0, p[1].code);
}

TEST_F(ErstellungsTagTest, Fehlschlaege) {
    struct Zeile {
        std::string name;
        std::function<void()> einrichten;
        std::string meldung;
        std::vector<std::string> protokoll;
    };
    const std::string gesammelt =
        "Information f\374r Mindestversionspr\374fung wurden gesammelt.";  // für, Mindestversionsprüfung
    const std::vector<Zeile> zeilen = {
        {"leere Liste", [] { vuko::standin::setVersionInfo({}); }, MELDUNG_A, {gesammelt}},
        {"Anfrage wirft std::exception",
         [] { vuko::standin::setVersionInfoWerfer([] { throw std::runtime_error("kaputt"); }); },
         MELDUNG_A,
         {}},
        {"Anfrage wirft Fremdes", [] { vuko::standin::setVersionInfoWerfer([] { throw 42; }); }, MELDUNG_A, {}},
        {"Anfrage wirft VukoException",
         [] { vuko::standin::setVersionInfoWerfer([] { throw ::VukoException("andere Meldung", VUKO_XML_FEHLER); }); },
         MELDUNG_A,
         {}},
        {"keine Bibliothek mit Versionsinformation",
         [] {
             vuko::standin::setVersionInfo({{false, "1", "", "a", 1}, {false, "2", "", "b", 2}});
         },
         MELDUNG_B,
         {gesammelt}},
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        vuko::standin::resetVersionInfo();
        vuko::standin::clearLogRecords();
        zeile.einrichten();
        try {
            zusatz(Unterfallart("10"), "ESt");
            ADD_FAILURE() << "keine Ausnahme";
        } catch (const ::VukoException& e) {
            EXPECT_EQ(610301031, e.getCode());
            EXPECT_EQ(zeile.meldung, e.toString());
            EXPECT_EQ(610301031, e.getErrorcode());
            EXPECT_EQ(zeile.meldung, e.getMessage());
        }
        std::vector<std::string> texte;
        for (const LogRecord& r : protokolle()) {
            texte.push_back(r.text);
        }
        EXPECT_EQ(zeile.protokoll, texte);
    }
}

TEST_F(ErstellungsTagTest, VersionsElement) {
    VukoXMLTransferHeaderV8 header;
    const boost::shared_ptr<xercesc::DOMDocument> doc = getDOMDocumentSPtr(header.createDocument());
    EXPECT_EQ("<Lib xmlns=\"urn:morvex:filing\" name=\"vukobasis\" version=\"\"/>",
              envelope_test::geprueft(header.makeVersionsElement("vukobasis", "nicht vorhanden", doc.get())));
    // The trailing blank makes the text differ from "nicht vorhanden", so it is kept: the
    // comparison is exact and trims nothing.
    EXPECT_EQ("<Lib xmlns=\"urn:morvex:filing\" name=\"x\" version=\"nicht vorhanden \"/>",
              envelope_test::geprueft(header.makeVersionsElement("x", "nicht vorhanden ", doc.get())));
}

TEST_F(ErstellungsTagTest, ErstellungsTagAlsText) {
    const std::string text = vuko::xml::getErstellungsTag();
    // The text comes without an XML declaration, so the check that puts one in front is used, not
    // the one for whole documents.
    EXPECT_EQ(0, envelope_test::parseFehlerElement(text));
    EXPECT_EQ("<Erstellung xmlns=\"urn:morvex:filing\"><Vuko><Version><Lib name=\"vukobasis\" version=\"1.0.0\"/>"
              "</Version></Vuko></Erstellung>",
              text);
    // A default period and the empty data kind: the temporary header has no case kind.
    const std::vector<vuko::standin::VersionInfoAnfrage>& anfragen = vuko::standin::versionInfoAnfragen();
    ASSERT_EQ(1u, anfragen.size());
    EXPECT_EQ("", anfragen[0].unterfallart.text);
    EXPECT_EQ(5, anfragen[0].veranlagungszeitraum.art);
}

TEST_F(ErstellungsTagTest, ErstellungsTagMitZeitraumUndDatenart) {
    vuko::standin::setVersionInfo({{true, "2.0", "", "Pr\374fbibliothek", 1}});  // Prüfbibliothek
    const std::string text = vuko::xml::getErstellungsTag(Veranlagungszeitraum("201103", "YYYYZZ"), "UStVA");
    EXPECT_EQ(0, envelope_test::parseFehlerElement(text));
    // ISO-8859-15 text: the umlaut is one byte.
    EXPECT_EQ("<Erstellung xmlns=\"urn:morvex:filing\"><Vuko><Version><Lib name=\"Pr\374"
              "fbibliothek\" version=\"2.0\"/></Version></Vuko></Erstellung>",
              text);
    const std::vector<vuko::standin::VersionInfoAnfrage>& anfragen = vuko::standin::versionInfoAnfragen();
    ASSERT_EQ(1u, anfragen.size());
    EXPECT_EQ("58", anfragen[0].unterfallart.text);
    EXPECT_EQ(2011, anfragen[0].veranlagungszeitraum.jahr);
    EXPECT_EQ(3, anfragen[0].veranlagungszeitraum.zeitraum);
}

// A text the creation block cannot carry (a control character or NUL in what the basis
// library reports) ends as the failure of the serialisation, never as a Xerces exception.
TEST_F(ErstellungsTagTest, ErstellungsTagMitZeichenDieXmlNichtTraegt) {
    const std::vector<SharedLibVersioninfoType> listen[] = {
        {{true, "1.0", "",
          "lib\x0B"
          "basis",
          1}},
        {{true, "1.0\x01", "", "vukobasis", 1}},
        {{true, "1.0", "", std::string("vuko\0basis", 10), 1}},
        {{true, "1.0", "", "gut", 1}, {true, "2.0", "", "\x1F", 2}},
    };
    for (const auto& liste : listen) {
        SCOPED_TRACE(liste.back().libName);
        vuko::standin::setVersionInfo(std::set<SharedLibVersioninfoType>(liste.begin(), liste.end()));
        try {
            vuko::xml::getErstellungsTag();
            ADD_FAILURE() << "keine Ausnahme";
        } catch (const vuko::exception::VukoException& e) {
            EXPECT_EQ(dynamic_cast<const ::VukoException*>(&e), nullptr);
            EXPECT_EQ(610001001, e.getErrorcode());
            // The fixed text first, then the refusal naming the attribute and the bytes.
            const std::string text = e.what();
            EXPECT_EQ(text.rfind("Fehler bei der Erstellung des ErstellungsTags. ", 0), 0u) << text;
            EXPECT_NE(text.find("von Element Erstellung/Vuko/Version/Lib"), std::string::npos) << text;
        } catch (...) {
            ADD_FAILURE() << "fremde Ausnahme";
        }
    }
}

TEST_F(ErstellungsTagTest, ErstellungsTagProtokolliertUndWirftWeiter) {
    vuko::standin::setVersionInfo({{false, "1", "", "a", 1}});
    try {
        vuko::xml::getErstellungsTag();
        FAIL() << "keine Ausnahme";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(610301031, e.getCode());
        EXPECT_EQ(MELDUNG_B, e.toString());
    }
    const std::vector<LogRecord> p = protokolle();
    ASSERT_EQ(2u, p.size());
    EXPECT_EQ("Information f\374r Mindestversionspr\374fung wurden gesammelt.",
              p[0].text);  // für, Mindestversionsprüfung
    EXPECT_EQ("vuko.xml.vukoxmltransferheader", p[1].category);
    EXPECT_EQ("vuko::xml::getErstellungsTag", p[1].context);
    EXPECT_EQ(99, p[1].number);
    EXPECT_EQ(MELDUNG_B, p[1].text);
    EXPECT_EQ(99, p[1].code);
}

TEST_F(ErstellungsTagTest, OhneLoggerDieselbenAusnahmen) {
    // With the logger unavailable the protocol stays empty, but the caller must still get the
    // exception about the empty list and not one about logging.
    vuko::standin::setLoggerUnavailable("vuko.xml.vukoxmltransferheader", true);
    vuko::standin::setVersionInfo({});
    try {
        vuko::xml::getErstellungsTag();
        FAIL() << "keine Ausnahme";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(MELDUNG_A, e.toString());
    }
    EXPECT_TRUE(protokolle().empty());
}

}  // namespace
