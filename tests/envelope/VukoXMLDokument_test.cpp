// The document base: a small filing document built on it, written byte for byte in
// ISO-8859-15 and UTF-8, and the base's own DOM document, facts and DOM output.

#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "envelope/EnvelopeTestSupport.h"
#include "vukobasis/standin/SharedLibVersionInfo.h"
#include "vukoxml/VukoXMLDokument.h"
#include "support/TestPaths.h"
#include "vocabulary/KonstantenVersionClient.h"
#include "vukobasis/SharedLibVersionInfo.h"
#include "vukobasis/standin/StandIn.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/DomResourceHandles.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLNutzdatenHeader.h"
#include "vukoxml/VukoXMLTransferheader.h"

namespace {

using vuko::logger::Logger;

// A filing document of one advance return: a version-8 transfer header from the case and
// one Nutzdatenblock with its payload header and a small payload.
class TestDokument : public VukoXMLDokument {
public:
    // Reads Testmerker and Hersteller from the case while the base is being initialised, so
    // steuerfall must not be null. Only the pointer is kept, and each output uses it again; the
    // case therefore has to outlive the document.
    TestDokument(vuko::data::VUkOSteuerFallBase* steuerfall, const std::string& ticketText,
                 const std::string& nutzdatenVorgangText)
        : VukoXMLDokument("MorvexAnmeldung", "UStVA", DatenLieferant("Name", "Strasse", "80000", "Ort"),
                          steuerfall->getTestmerker(), vuko::xml::VERSIONCLIENT_NICHT_ANGEGEBEN,
                          vuko::xml::Hersteller("", "", steuerfall->getHerstellerID()), "send-NoSig"),
          fall(steuerfall),
          ticket(ticketText),
          nutzdatenVorgang(nutzdatenVorgangText) {}

    xercesc::DOMElement* privateToDom() const override {
        xercesc::DOMDocument* doc = getDocument();
        xercesc::DOMElement* root = getDocumentElement();

        const std::unique_ptr<VukoXMLTransferheader, void (*)(VukoXMLTransferheader*)> transferHeader(
            VukoXMLTransferheader::createTransferHeader(fall, getVorgang()), &VukoXMLTransferheader::release);
        transferHeader->setKompression(kompression);
        transferHeader->setVerschluesselung(verschluesselung);
        root->appendChild(transferHeader->toDom(doc));

        xercesc::DOMElement* datenTeil = createElement("DatenTeil", doc);
        xercesc::DOMElement* block = createElement("Nutzdatenblock", doc);
        const std::unique_ptr<VukoXMLNutzdatenHeader> nutzdatenHeader(
            VukoXMLNutzdatenHeader::createNutzdatenHeader(fall, ticket, nutzdatenVorgang));
        block->appendChild(nutzdatenHeader->toDom(doc));
        xercesc::DOMElement* nutzdaten = createElement("Nutzdaten", doc);
        nutzdaten->appendChild(
            createElement("Hinweis", "Gr\374\337e aus W\374rzburg: 12 \244", doc));  // Grüße, Würzburg, €
        block->appendChild(nutzdaten);
        datenTeil->appendChild(block);
        root->appendChild(datenTeil);
        return root;
    }

    // The descriptors as the base holds them.
    const KompressionsTyp& heldKompression() const { return kompression; }
    const VerschluesselungsTyp& heldVerschluesselung() const { return verschluesselung; }

private:
    // Not owned; in these tests the fixture owns the case and outlives the documents made in the
    // test bodies.
    vuko::data::VUkOSteuerFallBase* fall;
    std::string ticket;
    std::string nutzdatenVorgang;
};

// A document whose tree is a single element, for the base's own operations.
class KleinesDokument : public VukoXMLDokument {
public:
    using VukoXMLDokument::VukoXMLDokument;
    // Appends one more Inhalt on each call and does not clear the root itself, so it relies on the
    // outputs to start from an empty one.
    xercesc::DOMElement* privateToDom() const override {
        xercesc::DOMElement* element = createElement("Inhalt", "Text", getDocument());
        getDocumentElement()->appendChild(element);
        return getDocumentElement();
    }
    // Opens the base's descriptors to the tests, which check the second text here because the
    // small tree never writes it.
    const KompressionsTyp& heldKompression() const { return kompression; }
    const VerschluesselungsTyp& heldVerschluesselung() const { return verschluesselung; }
};

class VukoXMLDokumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
        // One library whose version is missing, one without readable version, one normal.
        vuko::standin::setVersionInfo({{true, "nicht vorhanden", "", "vukoplugin", 1},
                                       {false, "0.9", "", "vukoalt", 2},
                                       {true, "17.4.6.64001", "", "Pr\374fbibliothek", 3}});  // Prüfbibliothek
        fall = envelope_test::erzeugeFall("57", Veranlagungszeitraum("201107", "YYYYZZ"), "700000004", "74931", 9198);
    }

    std::unique_ptr<vuko::data::anmst::VUkOAnmeldeSteuerFall> fall;
};

TEST_F(VukoXMLDokumentTest, GanzesDokumentInIso885915) {
    const TestDokument dokument(fall.get(), "T-2011-07-0001", "send-NoSig");
    // The text is first parsed back, then compared whole, including the declaration and its line
    // end.
    const std::string text = envelope_test::geprueftesDokument(dokument.toXmlString());
    EXPECT_EQ(vuko_test::readFixture("envelope/dokument-iso-8859-15.xml"), text);
}

TEST_F(VukoXMLDokumentTest, GanzesDokumentInUtf8) {
    TestDokument dokument(fall.get(), "T-2011-07-0001", "send-NoSig");
    // The output encoding is the one setting that differs from the ISO-8859-15 test; the case and
    // the tree stay the same.
    dokument.setOutputEncoding("UTF-8");
    const std::string text = envelope_test::geprueftesDokument(dokument.toXmlString());
    EXPECT_EQ(vuko_test::readFixture("envelope/dokument-utf-8.xml"), text);
}

TEST_F(VukoXMLDokumentTest, SignierterNutzdatenHeaderUndDeskriptorenDesDokuments) {
    // "send-Sig" goes to the payload header alone, while the transfer header keeps the
    // "send-NoSig" of the constructor. The expected text therefore gains one SigUser element,
    // directly after the Empfaenger.
    TestDokument dokument(fall.get(), "T-2011-07-0001", "send-Sig");
    dokument.setKompression(KompressionsTyp("NO_BASE64", "none"));
    // The expected text is the fixture with two edits, so the rest of the document is shown to
    // stay as it was. Both edits apply to the first place where find meets the searched element.
    std::string erwartet = vuko_test::readFixture("envelope/dokument-iso-8859-15.xml");
    const std::string empfaenger = "<Empfaenger id=\"F\">9198</Empfaenger>";
    erwartet.insert(erwartet.find(empfaenger) + empfaenger.size(), "<SigUser><Sig/></SigUser>");
    const std::string gzip = "<Kompression>GZIP</Kompression>";
    erwartet.replace(erwartet.find(gzip), gzip.size(), "<Kompression>NO_BASE64</Kompression>");
    const std::string text = envelope_test::geprueftesDokument(dokument.toXmlString());
    EXPECT_EQ(erwartet, text);
}

TEST_F(VukoXMLDokumentTest, StandardwerteUndDeklaration) {
    const KleinesDokument dokument;
    EXPECT_EQ("PKCS#7v1.5", dokument.heldVerschluesselung().elementText);
    EXPECT_EQ("none", dokument.heldVerschluesselung().secondText);
    EXPECT_EQ("GZIP", dokument.heldKompression().elementText);
    EXPECT_EQ("none", dokument.heldKompression().secondText);
    EXPECT_EQ("", dokument.getVerfahren());
    EXPECT_EQ("", dokument.getTransferTicket());
    EXPECT_EQ("", dokument.getVorgang());
    EXPECT_EQ("", dokument.getDatenlieferant().getName());
    EXPECT_EQ("", dokument.getHersteller().herstellerId);
    // The namespace is declared once, on the root; Inhalt is in the same one and needs no
    // declaration of its own.
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"ISO-8859-15\" ?>\n"
              "<Morvex xmlns=\"urn:morvex:filing\"><Inhalt>Text</Inhalt></Morvex>",
              envelope_test::geprueftesDokument(dokument.toXmlString()));
}

// Every output builds the tree anew on an empty root: the second gives the same document.
TEST_F(VukoXMLDokumentTest, JedeAusgabeBautDenBaumErneut) {
    const KleinesDokument dokument;
    // This output leaves an Inhalt below the root. If the next one did not start from an empty
    // root, its text would hold two of them.
    envelope_test::geprueftesDokument(dokument.toXmlString());
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"ISO-8859-15\" ?>\n"
              "<Morvex xmlns=\"urn:morvex:filing\"><Inhalt>Text</Inhalt></Morvex>",
              envelope_test::geprueftesDokument(dokument.toXmlString()));
}

TEST_F(VukoXMLDokumentTest, SetzenDerDeskriptorenKopiertBeideTexte) {
    KleinesDokument dokument;
    dokument.setKompression(KompressionsTyp("NO_BASE64", "zweiter"));
    dokument.setVerschluesselung(VerschluesselungsTyp("KEINE", "anderer"));
    EXPECT_EQ("NO_BASE64", dokument.heldKompression().elementText);
    EXPECT_EQ("zweiter", dokument.heldKompression().secondText);
    EXPECT_EQ("KEINE", dokument.heldVerschluesselung().elementText);
    EXPECT_EQ("anderer", dokument.heldVerschluesselung().secondText);
}

TEST_F(VukoXMLDokumentTest, WerteKonstruktorUndSetter) {
    DatenLieferant lieferant("Name", "Strasse", "80000", "Ort");
    // The constructor takes name and address only, so e-mail and telephone are set separately and
    // have to survive the copy into the document.
    lieferant.setEmail("a@b.de");
    lieferant.setTelefon("089");
    KleinesDokument dokument("MorvexErklaerung", "ESt", lieferant, "700000004", "2.0",
                             vuko::xml::Hersteller("Produkt", "1.0", "74931"), "send-Auth");
    EXPECT_EQ("MorvexErklaerung", dokument.getVerfahren());
    EXPECT_EQ("ESt", dokument.getDatenart());
    EXPECT_EQ("700000004", dokument.getTestmerker());
    EXPECT_EQ("2.0", dokument.getVersionClient());
    EXPECT_EQ("send-Auth", dokument.getVorgang());
    EXPECT_EQ("Produkt", dokument.getHersteller().produktName);
    EXPECT_EQ("1.0", dokument.getHersteller().produktVersion);
    EXPECT_EQ("74931", dokument.getHersteller().herstellerId);
    EXPECT_EQ("Ort", dokument.getDatenlieferant().getOrt());
    EXPECT_EQ("089", dokument.getDatenlieferant().getTelefon());
    // The ticket is no constructor argument and stays empty until setTransferTicket; the
    // descriptors likewise start with their defaults.
    EXPECT_EQ("", dokument.getTransferTicket());
    EXPECT_EQ("GZIP", dokument.heldKompression().elementText);

    dokument.setTransferTicket("1234567890123456789");
    EXPECT_EQ("1234567890123456789", dokument.getTransferTicket());
    dokument.setVerfahren("MorvexAnmeldung");
    dokument.setDatenart("UStVA");
    dokument.setTestmerker("000000000");
    dokument.setVersionClient("3.0");
    EXPECT_EQ("MorvexAnmeldung", dokument.getVerfahren());
    EXPECT_EQ("UStVA", dokument.getDatenart());
    EXPECT_EQ("000000000", dokument.getTestmerker());
    EXPECT_EQ("3.0", dokument.getVersionClient());

    // Replaces the whole supplier, not just the fields that are filled: the telephone number "089"
    // from above must be gone as well.
    dokument.setDatenlieferant(DatenLieferant());
    const DatenLieferant& leer = dokument.getDatenlieferant();
    EXPECT_EQ("", leer.getName());
    EXPECT_EQ("", leer.getStrasse());
    EXPECT_EQ("", leer.getPlz());
    EXPECT_EQ("", leer.getOrt());
    EXPECT_EQ("", leer.getEmail());
    EXPECT_EQ("", leer.getTelefon());
}

TEST_F(VukoXMLDokumentTest, ResetGibtNeuesLeeresMorvexElement) {
    KleinesDokument dokument;
    envelope_test::geprueftesDokument(dokument.toXmlString());
    // Makes sure the output has left a child below the root; without one, the check after the
    // reset would prove nothing.
    ASSERT_NE(nullptr, dokument.getDocumentElement()->getFirstChild());
    dokument.reset();
    // Fetched after the reset, because a root pointer taken earlier could belong to the tree that
    // was dropped.
    xercesc::DOMElement* root = dokument.getDocumentElement();
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(nullptr, root->getFirstChild());
    EXPECT_EQ("<Morvex xmlns=\"urn:morvex:filing\"/>", envelope_test::geprueft(root));
    EXPECT_EQ(dokument.getDocument(), root->getOwnerDocument());
}

TEST_F(VukoXMLDokumentTest, ToDomInFremdesDokument) {
    vuko::standin::setDebugEnabled(*Logger::getInstance("vuko.xml"), true);
    const TestDokument dokument(fall.get(), "T-2011-07-0001", "send-NoSig");
    const boost::shared_ptr<xercesc::DOMDocument> fremd = getDOMDocumentSPtr(dokument.createDocument("Fremd"));
    xercesc::DOMElement* element = dokument.toDom(fremd.get());
    ASSERT_NE(nullptr, element);
    EXPECT_EQ(fremd.get(), element->getOwnerDocument());
    EXPECT_NE(dokument.getDocument(), element->getOwnerDocument());
    // The whole tree arrives in the caller's document.
    const std::string golden = vuko_test::readFixture("envelope/dokument-iso-8859-15.xml");
    // Cuts off the fixture's first line, the XML declaration, because geprueft writes the element
    // without one.
    EXPECT_EQ(golden.substr(golden.find('\n') + 1), envelope_test::geprueft(element));

    bool gemeldet = false;
    for (const vuko::logger::LogRecord& r : vuko::standin::logRecordsOf("vuko.xml")) {
        gemeldet = gemeldet || r.text == "Starte Erzeugung DOM";
    }
    EXPECT_TRUE(gemeldet);
}

TEST_F(VukoXMLDokumentTest, AusnahmenDesBaumsGehenDurch) {
    // With an empty list the creation block in the transfer header fails, so the exception arises
    // in the middle of privateToDom.
    vuko::standin::setVersionInfo({});
    const TestDokument dokument(fall.get(), "T", "send-NoSig");
    for (int weg = 0; weg < 2; ++weg) {
        try {
            if (weg == 0) {
                dokument.toXmlString();
            } else {
                const boost::shared_ptr<xercesc::DOMDocument> fremd = getDOMDocumentSPtr(dokument.createDocument());
                dokument.toDom(fremd.get());
            }
            ADD_FAILURE() << "keine Ausnahme";
        } catch (const ::VukoException& e) {
            EXPECT_EQ(610301031, e.getCode());
        }
    }
}

TEST_F(VukoXMLDokumentTest, NamensraumWechselLaesstEigenesDokument) {
    KleinesDokument dokument;
    // The namespace given here is not limited to this one output: the document keeps it, as
    // getXmlnamespace shows afterwards.
    const std::string text = envelope_test::geprueftesDokument(dokument.toXmlString("urn:anderer:raum"));
    EXPECT_EQ("urn:anderer:raum", dokument.getXmlnamespace());
    // The root keeps the namespace it was created with; new elements take the new one.
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"ISO-8859-15\" ?>\n"
              "<Morvex xmlns=\"urn:morvex:filing\"><Inhalt xmlns=\"urn:anderer:raum\">Text</Inhalt></Morvex>",
              text);
}

// The parse-back check that every test above relies on rejects what is not well-formed.
TEST(ParseRueckpruefung, ErkenntNichtWohlgeformtes) {
    EXPECT_EQ(0, envelope_test::parseFehler("<a><b/></a>"));
    EXPECT_GT(envelope_test::parseFehler("<a><b></a>"), 0);
    EXPECT_GT(envelope_test::parseFehler("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\374</a>"), 0);
    EXPECT_GT(envelope_test::parseFehler(""), 0);
}

}  // namespace
