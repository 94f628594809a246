// The TransferHeader element of version 8: the conditional children, the Datei block and
// the traces of its output.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "envelope/EnvelopeTestSupport.h"
#include "envelope/VukoXMLTransferHeaderV8.h"
#include "vocabulary/KonstantenVersionClient.h"
#include "vukobasis/SharedLibVersionInfo.h"
#include "vukobasis/standin/SharedLibVersionInfo.h"
#include "vukobasis/standin/StandIn.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/DomResourceHandles.h"
#include "vukoxml/Hersteller.h"
#include "vukoxml/VukoException.h"

namespace {

using vuko::logger::Level;
using vuko::logger::Logger;

// Of the lengths 18, 19 and 20 tried in zeilen(), this one of 19 characters is the one that brings
// out the TransferTicket element.
const std::string TICKET_19 = "1234567890123456789";

// The facts of one header; every row starts from these.
struct Werte {
    // With this process no SigUser is written, so a row that is not about signatures expects just
    // the Testmerker between Vorgang and HerstellerID.
    std::string vorgang = "send-NoSig";
    std::string testmerker = "700000004";
    // This constant leaves the VersionClient element out. An empty string is a different case and
    // yields an empty element.
    std::string versionClient = vuko::xml::VERSIONCLIENT_NICHT_ANGEGEBEN;
    std::string ticket;
    std::string empfaenger;
    // Runs last in erzeugeHeader, after ticket and recipient, and so can set facts the constructor
    // does not take.
    std::function<void(VukoXMLTransferHeaderV8&)> weiteres;
};

// Ticket and recipient are set even when they are empty, so the rows also prove that an empty
// value leaves its element out. The manufacturer number and the supplier text are fixed here and
// stand again as literals in erwartet(); change both together.
std::unique_ptr<VukoXMLTransferHeaderV8> erzeugeHeader(const Werte& werte) {
    std::unique_ptr<VukoXMLTransferHeaderV8> header(new VukoXMLTransferHeaderV8(
        "MorvexAnmeldung", "UStVA", werte.vorgang, werte.testmerker, werte.versionClient, "Powered by VUkO",
        vuko::xml::Hersteller("", "", "74931"), Veranlagungszeitraum("201107", "YYYYZZ"), Unterfallart("58")));
    header->setTransferTicket(werte.ticket);
    header->setEmpfaenger(werte.empfaenger);
    // An empty std::function throws std::bad_function_call when it is called, and most rows leave
    // this one empty.
    if (werte.weiteres) {
        werte.weiteres(*header);
    }
    return header;
}

std::string headerText(const VukoXMLTransferHeaderV8& header) {
    const boost::shared_ptr<xercesc::DOMDocument> doc = getDOMDocumentSPtr(header.createDocument());
    return envelope_test::geprueft(header.toDom(doc.get()));
}

const std::string ERSTELLUNG =
    "<Erstellung><Vuko><Version><Lib name=\"vukobasis\" version=\"1.0.0\"/></Version></Vuko></Erstellung>";

// Each argument is a whole element and not just its content, so a row can also ask for the empty
// form. For example, "<Kompression/>" as the second argument replaces the GZIP element, while the
// other parts keep their initial values.
std::string datei(const std::string& verschluesselung = "<Verschluesselung>PKCS#7v1.5</Verschluesselung>",
                  const std::string& kompression = "<Kompression>GZIP</Kompression>",
                  const std::string& groesse = "<DatenGroesse>1</DatenGroesse>",
                  const std::string& schluessel = "<TransportSchluessel/>") {
    return "<Datei>" + verschluesselung + kompression + groesse + schluessel + ERSTELLUNG + "</Datei>";
}

// The whole element: nachVorgang stands between Vorgang and HerstellerID.
std::string erwartet(const std::string& nachVorgang, const std::string& dateiBlock = datei(),
                     const std::string& ende = "", const std::string& vorgang = "send-NoSig") {
    // The text is compared as a whole, so the order of the children counts. The parameter
    // nachVorgang has to list its elements as ticket, Testmerker, SigUser, Empfaenger; ende
    // follows the Datei block and carries the VersionClient.
    return "<TransferHeader xmlns=\"urn:morvex:filing\" version=\"8\"><Verfahren>MorvexAnmeldung</Verfahren>"
           "<DatenArt>UStVA</DatenArt><Vorgang>" +
           vorgang + "</Vorgang>" + nachVorgang +
           "<HerstellerID>74931</HerstellerID><DatenLieferant>Powered by VUkO</DatenLieferant>" + dateiBlock + ende +
           "</TransferHeader>";
}

// The name goes into the failure trace, and erwartet holds the complete element that werte must
// produce.
struct Zeile {
    std::string name;
    Werte werte;
    std::string erwartet;
};

std::vector<Zeile> zeilen() {
    const std::string tm = "<Testmerker>700000004</Testmerker>";
    const std::string sig = "<SigUser><Sig/></SigUser>";
    std::vector<Zeile> z;
    Werte w;

    z.push_back({"Grundform", w, erwartet(tm)});

    w = Werte();
    w.ticket = "123456789012345678";
    z.push_back({"Ticket mit 18 Zeichen", w, erwartet(tm)});
    w.ticket = TICKET_19;
    z.push_back({"Ticket mit 19 Zeichen", w, erwartet("<TransferTicket>" + TICKET_19 + "</TransferTicket>" + tm)});
    w.ticket = "12345678901234567890";
    z.push_back({"Ticket mit 20 Zeichen", w, erwartet(tm)});

    w = Werte();
    w.testmerker = "###TESTMERKER_NICHT_GESETZT###";
    z.push_back({"Testmerker nicht gesetzt", w, erwartet("")});
    // empty or blank: no test marker (the header schema refuses both as a value)
    w.testmerker = "";
    z.push_back({"Testmerker leer", w, erwartet("")});
    w.testmerker = "         ";
    z.push_back({"Testmerker neun Leerzeichen", w, erwartet("")});
    w.testmerker = "000000000";
    z.push_back({"Testmerker Echtfall", w, erwartet("<Testmerker>000000000</Testmerker>")});

    w = Werte();
    w.empfaenger = "CS";
    z.push_back({"Empfaenger gesetzt", w, erwartet(tm + "<Empfaenger id=\"L\"><Ziel>CS</Ziel></Empfaenger>")});

    w = Werte();
    w.versionClient = "";
    z.push_back({"VersionClient leer", w, erwartet(tm, datei(), "<VersionClient/>")});
    w.versionClient = "17.4.6.64001";
    z.push_back({"VersionClient Text", w, erwartet(tm, datei(), "<VersionClient>17.4.6.64001</VersionClient>")});

    w = Werte();
    w.vorgang = "send-Auth";
    z.push_back({"send-Auth mit SigUser", w, erwartet(tm + sig, datei(), "", "send-Auth")});
    w.vorgang = "send-Auth-Part";
    z.push_back({"send-Auth-Part mit SigUser", w, erwartet(tm + sig, datei(), "", "send-Auth-Part")});
    w.vorgang = "export";
    z.push_back({"export wird send-NoSig", w, erwartet(tm)});
    w.vorgang = "qox-export";
    z.push_back({"qox-export ohne SigUser", w, erwartet(tm, datei(), "", "qox-export")});

    w = Werte();
    w.vorgang = "send-Auth";
    w.ticket = TICKET_19;
    w.empfaenger = "BY";
    w.versionClient = "1.0";
    z.push_back({"alle Bedingungen zugleich", w,
                 erwartet("<TransferTicket>" + TICKET_19 + "</TransferTicket>" + tm + sig +
                              "<Empfaenger id=\"L\"><Ziel>BY</Ziel></Empfaenger>",
                          datei(), "<VersionClient>1.0</VersionClient>", "send-Auth")});

    w = Werte();
    w.weiteres = [](VukoXMLTransferHeaderV8& h) { h.setKompression(KompressionsTyp("NO_BASE64", "none")); };
    z.push_back({"Kompression gesetzt", w,
                 erwartet(tm, datei("<Verschluesselung>PKCS#7v1.5</Verschluesselung>",
                                    "<Kompression>NO_BASE64</Kompression>"))});
    w.weiteres = [](VukoXMLTransferHeaderV8& h) {
        h.setKompression(KompressionsTyp());
        h.setVerschluesselung(VerschluesselungsTyp());
    };
    z.push_back({"leere Deskriptoren", w, erwartet(tm, datei("<Verschluesselung/>", "<Kompression/>"))});
    w.weiteres = [](VukoXMLTransferHeaderV8& h) {
        h.setVerschluesselung(VerschluesselungsTyp("CMSEncryptedData", "none"));
        h.setDatenteilgroesse(250);
        h.setTransportschluessel("c2NobMO8c3NlbA==");
    };
    z.push_back({"Verschluesselung, Groesse und Schluessel", w,
                 erwartet(tm, datei("<Verschluesselung>CMSEncryptedData</Verschluesselung>",
                                    "<Kompression>GZIP</Kompression>", "<DatenGroesse>250</DatenGroesse>",
                                    "<TransportSchluessel>c2NobMO8c3NlbA==</TransportSchluessel>"))});
    return z;
}

class TransferHeaderV8Test : public ::testing::Test {
protected:
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
    }
};

TEST_F(TransferHeaderV8Test, BedingteKinderJeZeile) {
    for (const Zeile& zeile : zeilen()) {
        SCOPED_TRACE(zeile.name);
        // A header per row keeps ticket, recipient and descriptors of one row out of the next.
        // EXPECT_EQ lets the loop go on after a mismatch.
        const std::unique_ptr<VukoXMLTransferHeaderV8> header = erzeugeHeader(zeile.werte);
        const std::string text = headerText(*header);
        EXPECT_EQ(zeile.erwartet, text);
    }
}

TEST_F(TransferHeaderV8Test, VersionUndWiederholteAusgabe) {
    const std::unique_ptr<VukoXMLTransferHeaderV8> header = erzeugeHeader(Werte());
    EXPECT_EQ(8, header->getVersion());
    // Each output builds a new tree and asks for the installed libraries again.
    EXPECT_EQ(headerText(*header), headerText(*header));
    // Two outputs give two queries, so building the header and reading its version ask for
    // nothing. The count relies on the reset in SetUp.
    EXPECT_EQ(2u, vuko::standin::versionInfoAnfragen().size());
}

TEST_F(TransferHeaderV8Test, ErstellungsblockFehlerGehtDurchToDom) {
    vuko::standin::setVersionInfo(std::set<SharedLibVersioninfoType>());
    const std::unique_ptr<VukoXMLTransferHeaderV8> header = erzeugeHeader(Werte());
    const boost::shared_ptr<xercesc::DOMDocument> doc = getDOMDocumentSPtr(header->createDocument());
    try {
        header->toDom(doc.get());
        FAIL() << "keine Ausnahme";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(610301031, e.getCode());
        EXPECT_EQ("Bei der Suche nach Versionsinformationen wurden keine Vukobibliotheken oder Plugins gefunden.",
                  e.toString());
    }
}

TEST_F(TransferHeaderV8Test, MakeDateiInfoAllein) {
    const std::unique_ptr<VukoXMLTransferHeaderV8> header = erzeugeHeader(Werte());
    const boost::shared_ptr<xercesc::DOMDocument> doc = getDOMDocumentSPtr(header->createDocument());
    // Here Datei is the root of the output and carries the namespace declaration itself. Inside
    // the full header the declaration stands on TransferHeader, so the text from datei() does not
    // fit here.
    EXPECT_EQ("<Datei xmlns=\"urn:morvex:filing\"><Verschluesselung>PKCS#7v1.5</Verschluesselung>"
              "<Kompression>GZIP</Kompression><DatenGroesse>1</DatenGroesse><TransportSchluessel/>" +
                  ERSTELLUNG + "</Datei>",
              envelope_test::geprueft(header->makeDateiInfo(doc.get())));
}

// The stand-in logger writes traces as "enter " / "leave " followed by the text.
TEST_F(TransferHeaderV8Test, SpurenDerAusgabe) {
    vuko::standin::setDebugEnabled(*Logger::getInstance("vuko.xml.vukoxmltransferheader.v8"), true);
    vuko::standin::setDebugEnabled(*Logger::getInstance("vuko.xml.vukoxmltransferheader"), true);
    Werte werte;
    werte.testmerker = "000000000";
    const std::unique_ptr<VukoXMLTransferHeaderV8> header = erzeugeHeader(werte);
    vuko::standin::clearLogRecords();
    headerText(*header);

    const std::vector<vuko::logger::LogRecord> v8 = vuko::standin::logRecordsOf("vuko.xml.vukoxmltransferheader.v8");
    ASSERT_EQ(2u, v8.size());
    EXPECT_EQ(Level::Trace, v8[0].level);
    EXPECT_EQ("enter privateToDom(vuko::vukoxml::DOMDocumentSPtr doc) const", v8[0].text);
    EXPECT_EQ(Level::Trace, v8[1].level);
    EXPECT_EQ("leave privateToDom(vuko::vukoxml::DOMDocumentSPtr doc) const", v8[1].text);

    std::vector<std::string> texte;
    for (const vuko::logger::LogRecord& r : vuko::standin::logRecordsOf("vuko.xml.vukoxmltransferheader")) {
        texte.push_back(r.text);
    }
    const std::vector<std::string> erwartet = {
        "enter appendTestmerker(...) Testmerker: 000000000",
        "<Testmerker>000000000</Testmerker> wird erzeugt.",
        "leave appendTestmerker(...) Testmerker: 000000000",
        "enter makeZusatz(vuko::vukoxml::DOMDocumentSPtr doc)",
        "Versionsinformationen der Bibliotheken werden gesammelt.",
        "Information f\374r Mindestversionspr\374fung wurden gesammelt.",  // für, Mindestversionsprüfung
        "Information f\374r Mindestversionspr\374fung wurde erstellt.",    // für, Mindestversionsprüfung
        "leave makeZusatz(vuko::vukoxml::DOMDocumentSPtr doc)"};
    EXPECT_EQ(erwartet, texte);
}

TEST_F(TransferHeaderV8Test, OhneTestmerkerKeinTestmerkerDebugtext) {
    vuko::standin::setDebugEnabled(*Logger::getInstance("vuko.xml.vukoxmltransferheader"), true);
    Werte werte;
    werte.testmerker = "###TESTMERKER_NICHT_GESETZT###";
    const std::unique_ptr<VukoXMLTransferHeaderV8> header = erzeugeHeader(werte);
    vuko::standin::clearLogRecords();
    headerText(*header);
    for (const vuko::logger::LogRecord& r : vuko::standin::logRecordsOf("vuko.xml.vukoxmltransferheader")) {
        // Other records of this category remain allowed; what must be absent is the text that
        // announces the creation of the element, as the previous test expects it for 000000000.
        EXPECT_EQ(std::string::npos, r.text.find("wird erzeugt")) << r.text;
    }
}

}  // namespace
