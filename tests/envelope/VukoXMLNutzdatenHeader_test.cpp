// The payload header of version "10": factories, version check, copies and its element.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "envelope/EnvelopeTestSupport.h"
#include "envelope/VukoXMLNutzdatenHeaderV10.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/Adresse.h"
#include "vukoxml/DomResourceHandles.h"
#include "vukoxml/Empfaenger.h"
#include "vukoxml/Hersteller.h"
#include "vukoxml/MorvexVorsatz.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLNutzdatenHeader.h"

namespace {

using vuko::logger::Logger;

// A Vorsatz of the caller's own kind.
class TestVorsatz : public MorvexVorsatz {
public:
    // The id is copied into a member because both text getters return a reference, which has to
    // stay valid for as long as the object lives.
    explicit TestVorsatz(const std::string& id) : herstellerId(id) {}
    void erweiterung1() override {}
    void erweiterung2() override {}
    void erweiterung3() override {}
    void erweiterung4() override {}
    void erweiterung5() override {}
    void erweiterung6() override {}
    const std::string& getHerstellerID() const override { return herstellerId; }
    // Gives the manufacturer id as the program name too. AusVorsatz relies on this: with "12345"
    // here, it still expects "VUkO" as the ProduktName, which shows that the header does not take
    // its product name from this getter.
    const std::string& getDefaultProgrammNameEX() const override { return herstellerId; }
    void erweiterung7() override {}

private:
    std::string herstellerId;
};

// Lets the header make its own document and renders the element built in it. The element belongs
// to the document, so the shared pointer has to live until the text has been taken; returning the
// element instead of the text would leave it dangling.
std::string headerText(const VukoXMLNutzdatenHeader& header) {
    const boost::shared_ptr<xercesc::DOMDocument> doc = getDOMDocumentSPtr(header.createDocument());
    return envelope_test::geprueft(header.toDom(doc.get()));
}

// Calls the factory that takes the supplier as text and takes ownership of the raw pointer it
// returns. Ticket, manufacturer and supplier are fixed to the values that erwartet() writes out,
// so the two must be changed together. An unsupported version leaves as a VukoException.
std::unique_ptr<VukoXMLNutzdatenHeader> ausWerten(const std::string& version, const std::string& vorgang,
                                                  const vuko::xml::Empfaenger& empfaenger) {
    return std::unique_ptr<VukoXMLNutzdatenHeader>(VukoXMLNutzdatenHeader::createNutzdatenHeader(
        version, vorgang, "Ticket-1", empfaenger, vuko::xml::Hersteller("Produkt", "1.2", "74931"), "Lieferant"));
}

// Builds the expected element for a header from ausWerten() with recipient number 9198. The
// recipient id is fixed to "F" whatever id went in, and the manufacturer id 74931 has no place in
// the text. sigUser is either empty or the complete SigUser element, which stands between
// Empfaenger and Hersteller.
std::string erwartet(const std::string& version, const std::string& sigUser) {
    return "<NutzdatenHeader xmlns=\"urn:morvex:filing\" version=\"" + version +
           "\"><NutzdatenTicket>Ticket-1</NutzdatenTicket><Empfaenger id=\"F\">9198</Empfaenger>" + sigUser +
           "<Hersteller><ProduktName>Produkt</ProduktName><ProduktVersion>1.2</ProduktVersion></Hersteller>"
           "<DatenLieferant>Lieferant</DatenLieferant></NutzdatenHeader>";
}

class NutzdatenHeaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
    }
};

TEST_F(NutzdatenHeaderTest, ElementJeVorgangUndEmpfaengerart) {
    struct Zeile {
        std::string vorgang;
        std::string empfaengerId;
        std::string sigUser;
    };
    // The process text is compared exactly: "send-Sig" gives a SigUser block, while "SEND-SIG" and
    // "send-Sig " with its trailing blank do not. The recipient ids "L" and "" are both written as
    // "F", so the id passed in does not reach the element.
    const Zeile zeilen[] = {
        {"send-Sig", "F", "<SigUser><Sig/></SigUser>"},
        {"send-Sig", "L", "<SigUser><Sig/></SigUser>"},
        {"send-NoSig", "L", ""},
        {"send-Auth", "F", ""},
        {"SEND-SIG", "", ""},
        {"send-Sig ", "F", ""},
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.vorgang + "/" + zeile.empfaengerId);
        const std::unique_ptr<VukoXMLNutzdatenHeader> header =
            ausWerten("10", zeile.vorgang, vuko::xml::Empfaenger("9198", zeile.empfaengerId));
        const std::string text = headerText(*header);
        EXPECT_EQ(erwartet("10", zeile.sigUser), text);
    }
}

TEST_F(NutzdatenHeaderTest, VersionstexteDerWertfabriken) {
    const vuko::xml::Empfaenger empfaenger("9198", "F");
    const vuko::xml::Hersteller hersteller("Produkt", "1.2", "74931");
    const std::unique_ptr<VukoXMLNutzdatenHeader> text6(VukoXMLNutzdatenHeader::createNutzdatenHeader(
        "000010", "send-NoSig", "Ticket-1", empfaenger, hersteller, "Lieferant"));
    EXPECT_EQ("000010", text6->getVersion());
    EXPECT_EQ(erwartet("000010", ""), headerText(*text6));

    vuko::xml::Adresse adresse;
    adresse.datenlieferant = "Lieferant";
    const std::unique_ptr<VukoXMLNutzdatenHeader> adresse6(VukoXMLNutzdatenHeader::createNutzdatenHeader(
        "000010", "send-NoSig", "Ticket-1", empfaenger, hersteller, adresse));
    EXPECT_EQ("10", adresse6->getVersion());
    EXPECT_EQ(erwartet("10", ""), headerText(*adresse6));
}

TEST_F(NutzdatenHeaderTest, NichtUnterstuetzteVersionen) {
    const vuko::xml::Empfaenger empfaenger("9198", "F");
    const vuko::xml::Hersteller hersteller;
    const auto fall = envelope_test::erzeugeFall("57", Veranlagungszeitraum(), "", "74931", 9198);
    const TestVorsatz vorsatz("74931");
    const std::uint32_t clients = VukoXML::getNumberOfClients();
    for (const std::string version : {"10 ", "11", "", "010", " 10"}) {
        SCOPED_TRACE("'" + version + "'");
        const std::function<VukoXMLNutzdatenHeader*()> fabriken[] = {
            [&] {
                return VukoXMLNutzdatenHeader::createNutzdatenHeader(version, "send-NoSig", "t", empfaenger, hersteller,
                                                                     "x");
            },
            [&] {
                return VukoXMLNutzdatenHeader::createNutzdatenHeader(version, "send-NoSig", "t", empfaenger, hersteller,
                                                                     vuko::xml::Adresse());
            },
            [&] { return VukoXMLNutzdatenHeader::createNutzdatenHeader(version, fall.get(), "t", "send-NoSig"); },
            [&] { return VukoXMLNutzdatenHeader::createNutzdatenHeader(version, vorsatz, "t", "send-NoSig"); },
        };
        for (const auto& fabrik : fabriken) {
            try {
                delete fabrik();
                ADD_FAILURE() << "keine Ausnahme";
            } catch (const ::VukoException& e) {
                EXPECT_EQ(610301113, e.getCode());
                EXPECT_EQ("Nicht unterst\374tzte Nutzdatenheader-Version: " + version, e.toString());  // unterstützte
            }
            EXPECT_EQ(clients, VukoXML::getNumberOfClients());
        }
    }
}

TEST_F(NutzdatenHeaderTest, AusSteuerfall) {
    const auto fall =
        envelope_test::erzeugeFall("57", Veranlagungszeitraum("201107", "YYYYZZ"), "700000004", "74931", 9198);
    const std::unique_ptr<VukoXMLNutzdatenHeader> header(
        VukoXMLNutzdatenHeader::createNutzdatenHeader(fall.get(), "Ticket-42", "send-NoSig"));
    EXPECT_EQ("10", header->getVersion());
    EXPECT_EQ("send-NoSig", header->getXmlVorgang());
    EXPECT_EQ("9198", header->getEmpfaenger().wert);
    EXPECT_EQ("F", header->getEmpfaenger().id);
    EXPECT_EQ("VUkO", header->getHersteller().produktName);
    EXPECT_EQ("17, 4, 6, 64001", header->getHersteller().produktVersion);
    EXPECT_EQ("74931", header->getHersteller().herstellerId);
    EXPECT_EQ("Powered by VUkO", header->getDatenlieferant());
    const std::string text = headerText(*header);
    EXPECT_EQ("<NutzdatenHeader xmlns=\"urn:morvex:filing\" version=\"10\"><NutzdatenTicket>Ticket-42</NutzdatenTicket>"
              "<Empfaenger id=\"F\">9198</Empfaenger><Hersteller><ProduktName>VUkO</ProduktName>"
              "<ProduktVersion>17, 4, 6, 64001</ProduktVersion></Hersteller>"
              "<DatenLieferant>Powered by VUkO</DatenLieferant></NutzdatenHeader>",
              text);
    EXPECT_EQ(std::string::npos, text.find("74931"));

    // The case is asked for its manufacturer id twice and its tax-office number once.
    int herstellerAufrufe = 0;
    int finanzamtAufrufe = 0;
    for (const std::string& aufruf : vuko::standin::aufrufe(*fall)) {
        herstellerAufrufe += aufruf == "getHerstellerID" ? 1 : 0;
        finanzamtAufrufe += aufruf == "getFinanzamtsnummer" ? 1 : 0;
    }
    EXPECT_EQ(2, herstellerAufrufe);
    EXPECT_EQ(1, finanzamtAufrufe);

    const std::unique_ptr<VukoXMLNutzdatenHeader> version6(
        VukoXMLNutzdatenHeader::createNutzdatenHeader("000010", fall.get(), "Ticket-42", "send-NoSig"));
    EXPECT_EQ("000010", version6->getVersion());
}

TEST_F(NutzdatenHeaderTest, AusVorsatz) {
    TestVorsatz vorsatz("12345");
    // Has to come before the factory call, which builds the header from what the Vorsatz holds at
    // that moment. The recipient 2166 is deliberately different from the id 12345, so mixing up
    // the two would show.
    vorsatz.setEmpfaengerID("2166");
    const std::unique_ptr<VukoXMLNutzdatenHeader> header(
        VukoXMLNutzdatenHeader::createNutzdatenHeader(vorsatz, "Ticket-7", "send-Sig"));
    EXPECT_EQ("10", header->getVersion());
    EXPECT_EQ("2166", header->getEmpfaenger().wert);
    EXPECT_EQ("F", header->getEmpfaenger().id);
    EXPECT_EQ("12345", header->getHersteller().herstellerId);
    EXPECT_EQ("Powered by VUkO", header->getDatenlieferant());
    EXPECT_EQ("<NutzdatenHeader xmlns=\"urn:morvex:filing\" version=\"10\"><NutzdatenTicket>Ticket-7</NutzdatenTicket>"
              "<Empfaenger id=\"F\">2166</Empfaenger><SigUser><Sig/></SigUser>"
              "<Hersteller><ProduktName>VUkO</ProduktName>"
              "<ProduktVersion>17, 4, 6, 64001</ProduktVersion></Hersteller>"
              "<DatenLieferant>Powered by VUkO</DatenLieferant></NutzdatenHeader>",
              headerText(*header));
}

TEST_F(NutzdatenHeaderTest, DebugZeileDerWertfabrik) {
    // Debug has to be on before the header is made, or there would be no line to check.
    vuko::standin::setDebugEnabled(*Logger::getInstance("vukoxml"), true);
    ausWerten("000010", "send-NoSig", vuko::xml::Empfaenger());
    const std::vector<vuko::logger::LogRecord> r = vuko::standin::logRecordsOf("vukoxml");
    ASSERT_EQ(1u, r.size());
    // The line names version 10 although "000010" was passed and the header itself keeps the long
    // form.
    EXPECT_EQ("Create VukoXMLNutzdatenHeader Version 10", r[0].text);
    // Without clearing, the record of the first call would still be there and the final check for
    // an empty log could not hold. That check shows that a refused version is turned down before
    // the line is written.
    vuko::standin::clearLogRecords();
    try {
        ausWerten("11", "send-NoSig", vuko::xml::Empfaenger());
    } catch (const ::VukoException&) {
    }
    EXPECT_TRUE(vuko::standin::logRecordsOf("vukoxml").empty());
}

TEST_F(NutzdatenHeaderTest, LeereWerteGebenLeereElemente) {
    // The explicit std::string() picks the overload with a supplier text. Empty values still give
    // their elements, written as empty tags, and a default recipient still carries the id "F". An
    // empty process gives no SigUser block.
    const std::unique_ptr<VukoXMLNutzdatenHeader> header(VukoXMLNutzdatenHeader::createNutzdatenHeader(
        "10", "", "", vuko::xml::Empfaenger(), vuko::xml::Hersteller(), std::string()));
    EXPECT_EQ("<NutzdatenHeader xmlns=\"urn:morvex:filing\" version=\"10\"><NutzdatenTicket/><Empfaenger id=\"F\"/>"
              "<Hersteller><ProduktName/><ProduktVersion/></Hersteller><DatenLieferant/></NutzdatenHeader>",
              headerText(*header));
}

TEST_F(NutzdatenHeaderTest, TicketUndAdresse) {
    const std::unique_ptr<VukoXMLNutzdatenHeader> header = ausWerten("10", "send-NoSig", vuko::xml::Empfaenger());
    EXPECT_EQ("Ticket-1", header->getTicket());
    // The two pairs of ticket accessors share one value: what setTicket stores, getNutzdatenTicket
    // returns, and the other way round.
    header->setTicket("neu");
    EXPECT_EQ("neu", header->getNutzdatenTicket());
    header->setNutzdatenTicket("neuer");
    EXPECT_EQ("neuer", header->getTicket());

    // A header made from a supplier text holds it as the address's only text.
    const vuko::xml::Adresse* adresse = header->getDatenlieferantAdresse();
    ASSERT_NE(nullptr, adresse);
    EXPECT_EQ("Lieferant", adresse->datenlieferant);
    EXPECT_EQ("", adresse->adressart);
    // The address counts as empty although its datenlieferant is set, so isEmpty() cannot be used
    // to tell whether a supplier is present.
    EXPECT_TRUE(adresse->isEmpty());
    EXPECT_EQ("", adresse->bezeichnung);
    EXPECT_EQ("", adresse->email);

    vuko::xml::Adresse eigene;
    eigene.datenlieferant = "aus Adresse";
    eigene.ort = "Musterstadt";
    const std::unique_ptr<VukoXMLNutzdatenHeader> mitAdresse(VukoXMLNutzdatenHeader::createNutzdatenHeader(
        "10", "send-NoSig", "t", vuko::xml::Empfaenger(), vuko::xml::Hersteller(), eigene));
    // The header keeps its own copy of the address, so the caller's object may change or go away
    // afterwards. The supplier text is then the datenlieferant of that copy, here "aus Adresse".
    EXPECT_NE(&eigene, mitAdresse->getDatenlieferantAdresse());
    EXPECT_EQ("Musterstadt", mitAdresse->getDatenlieferantAdresse()->ort);
    EXPECT_EQ("aus Adresse", mitAdresse->getDatenlieferant());
}

TEST_F(NutzdatenHeaderTest, Kopie) {
    VukoXMLNutzdatenHeaderV10 quelle("000010", "send-Sig", "Ticket-1", vuko::xml::Empfaenger("9198", "L"),
                                     vuko::xml::Hersteller("Produkt", "1.2", "74931"), "Lieferant");
    // Both encodings are set away from the output default so that the copy shows which one it
    // takes over: the input encoding stays "UTF-8", while the output encoding is back at
    // "ISO-8859-15".
    quelle.setInputEncoding("UTF-8");
    quelle.setOutputEncoding("UTF-8");
    const VukoXMLNutzdatenHeaderV10 kopie(quelle);
    EXPECT_EQ("000010", kopie.getVersion());
    EXPECT_EQ("send-Sig", kopie.getXmlVorgang());
    EXPECT_EQ("Ticket-1", kopie.getTicket());
    // The copy keeps the stored "L", even though the element is written with "F".
    EXPECT_EQ("L", kopie.getEmpfaenger().id);
    EXPECT_EQ("74931", kopie.getHersteller().herstellerId);
    EXPECT_EQ("Lieferant", kopie.getDatenlieferant());
    // Copies must not share the address object, and each counts as a client with an id of its own.
    EXPECT_NE(quelle.getDatenlieferantAdresse(), kopie.getDatenlieferantAdresse());
    EXPECT_EQ("UTF-8", kopie.getInputEncoding());
    EXPECT_EQ("ISO-8859-15", kopie.getOutputEncoding());
    EXPECT_NE(quelle.getClientID(), kopie.getClientID());
}

TEST_F(NutzdatenHeaderTest, StandardKonstruktorUndHerstellerElement) {
    // The default constructor accepts an empty version, which the factories refuse. An address
    // object exists even so, with an empty supplier text.
    const VukoXMLNutzdatenHeaderV10 header;
    EXPECT_EQ("", header.getVersion());
    EXPECT_EQ("", header.getTicket());
    EXPECT_EQ("", header.getDatenlieferant());
    ASSERT_NE(nullptr, header.getDatenlieferantAdresse());
    const boost::shared_ptr<xercesc::DOMDocument> doc = getDOMDocumentSPtr(header.createDocument());
    EXPECT_EQ("<Hersteller xmlns=\"urn:morvex:filing\"><ProduktName/><ProduktVersion/></Hersteller>",
              envelope_test::geprueft(header.makeHersteller(doc.get())));
}

TEST_F(NutzdatenHeaderTest, UmlauteInIso885915UndUtf8) {
    const std::unique_ptr<VukoXMLNutzdatenHeader> header(VukoXMLNutzdatenHeader::createNutzdatenHeader(
        "10", "send-NoSig", "T", vuko::xml::Empfaenger("9198", "F"),
        vuko::xml::Hersteller("B\374rosoft", "\2441", "1"),  // Bürosoft, €1
        "M\374ller"));                                       // Müller
    const boost::shared_ptr<xercesc::DOMDocument> doc = getDOMDocumentSPtr(header->createDocument());
    xercesc::DOMElement* element = header->toDom(doc.get());
    const std::string latin9 = envelope_test::geprueft(element, "ISO-8859-15");
    const std::string utf8 = envelope_test::geprueft(element, "UTF-8");
    EXPECT_NE(std::string::npos, latin9.find("<ProduktName>B\374rosoft</ProduktName><ProduktVersion>\2441<"));
    EXPECT_NE(std::string::npos, utf8.find("<ProduktName>B\303\274rosoft</ProduktName><ProduktVersion>\342\202\254"
                                           "1<"));
    EXPECT_NE(std::string::npos, utf8.find("<DatenLieferant>M\303\274ller</DatenLieferant>"));
    EXPECT_EQ(0, envelope_test::parseFehlerElement(latin9, "ISO-8859-15"));
    EXPECT_EQ(0, envelope_test::parseFehlerElement(utf8, "UTF-8"));
}

}  // namespace
