// The TransferHeader element of version 7 and the copies of a version-7 header.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "envelope/EnvelopeTestSupport.h"
#include "envelope/VukoXMLTransferHeaderV8_0.h"
#include "vocabulary/KonstantenVersionClient.h"
#include "vukobasis/SharedLibVersionInfo.h"
#include "vukobasis/standin/SharedLibVersionInfo.h"
#include "vukobasis/standin/StandIn.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/DomResourceHandles.h"
#include "vukoxml/Hersteller.h"

namespace {

// Varies just the three values that decide which optional elements appear. The remaining ones are
// fixed to what erwartet() writes, and product name and version stay empty because of the
// manufacturer only the id is expected in the text.
std::unique_ptr<VukoXMLTransferHeaderV8_0> erzeugeHeader(const std::string& vorgang, const std::string& testmerker,
                                                         const std::string& versionClient) {
    return std::unique_ptr<VukoXMLTransferHeaderV8_0>(new VukoXMLTransferHeaderV8_0(
        "MorvexErklaerung", "ESt", vorgang, testmerker, versionClient, "Powered by VUkO",
        vuko::xml::Hersteller("", "", "74931"), Veranlagungszeitraum("2011", "YYYY"), Unterfallart("10")));
}

std::string headerText(const VukoXMLTransferheader& header) {
    // Keeps the document alive until the element built in it has been turned into text.
    const boost::shared_ptr<xercesc::DOMDocument> doc = getDOMDocumentSPtr(header.createDocument());
    return envelope_test::geprueft(header.toDom(doc.get()));
}

const std::string DATEI_V7 = "<Datei><Verschluesselung>PKCS#7v1.5</Verschluesselung><Kompression>GZIP</Kompression>"
                             "<DatenGroesse>1</DatenGroesse><TransportSchluessel/></Datei>";

// nachVorgang takes what stands between Vorgang and HerstellerID, that is Testmerker and then
// SigUser. ende takes what follows the Datei block, here VersionClient. Either may be empty if the
// header leaves those elements out.
std::string erwartet(const std::string& vorgang, const std::string& nachVorgang, const std::string& ende) {
    return "<TransferHeader xmlns=\"urn:morvex:filing\" version=\"7\"><Verfahren>MorvexErklaerung</Verfahren>"
           "<DatenArt>ESt</DatenArt><Vorgang>" +
           vorgang + "</Vorgang>" + nachVorgang +
           "<HerstellerID>74931</HerstellerID><DatenLieferant>Powered by VUkO</DatenLieferant>" + DATEI_V7 + ende +
           "</TransferHeader>";
}

class TransferHeaderV7Test : public ::testing::Test {
protected:
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
    }
};

TEST_F(TransferHeaderV7Test, OhneTicketEmpfaengerGroesseSchluesselUndErstellung) {
    const std::unique_ptr<VukoXMLTransferHeaderV8_0> header =
        erzeugeHeader("send-NoSig", "700000004", vuko::xml::VERSIONCLIENT_NICHT_ANGEGEBEN);
    // These four values are accepted by the setters but do not reach the element: DatenGroesse
    // stays 1 instead of 250, TransportSchluessel stays empty, and neither the ticket nor the
    // recipient "BY" appears.
    header->setDatenteilgroesse(250);
    header->setTransportschluessel("schluessel");
    header->setTransferTicket("1234567890123456789");
    header->setEmpfaenger("BY");
    const std::string text = headerText(*header);
    EXPECT_EQ(erwartet("send-NoSig", "<Testmerker>700000004</Testmerker>", ""), text);
    EXPECT_EQ(7, header->getVersion());
    // No creation block, so no query of the installed libraries.
    EXPECT_TRUE(vuko::standin::versionInfoAnfragen().empty());
}

TEST_F(TransferHeaderV7Test, TestmerkerSigUserUndVersionClientWieVersion8) {
    struct Zeile {
        std::string vorgang;
        std::string testmerker;
        std::string versionClient;
        std::string erwartet;
    };
    const Zeile zeilen[] = {
        {"send-Auth", "###TESTMERKER_NICHT_GESETZT###", "",
         erwartet("send-Auth", "<SigUser><Sig/></SigUser>", "<VersionClient/>")},
        {"send-Auth-Part", "", "2.0",
         erwartet("send-Auth-Part", "<SigUser><Sig/></SigUser>", "<VersionClient>2.0</VersionClient>")},
        {"export", "000000000", vuko::xml::VERSIONCLIENT_NICHT_ANGEGEBEN,
         erwartet("send-NoSig", "<Testmerker>000000000</Testmerker>", "")},
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.vorgang);
        const std::unique_ptr<VukoXMLTransferHeaderV8_0> header =
            erzeugeHeader(zeile.vorgang, zeile.testmerker, zeile.versionClient);
        EXPECT_EQ(zeile.erwartet, headerText(*header));
    }
}

TEST_F(TransferHeaderV7Test, KompressionWirdGeschriebenKopieHatWiederGzip) {
    const std::unique_ptr<VukoXMLTransferHeaderV8_0> header =
        erzeugeHeader("send-NoSig", "700000004", vuko::xml::VERSIONCLIENT_NICHT_ANGEGEBEN);
    // The first argument of each type is the text that is written; "none" does not appear in the
    // block compared here.
    header->setKompression(KompressionsTyp("NO_BASE64", "none"));
    header->setVerschluesselung(VerschluesselungsTyp("KEINE", "none"));
    EXPECT_NE(std::string::npos, headerText(*header).find("<Verschluesselung>KEINE</Verschluesselung>"
                                                          "<Kompression>NO_BASE64</Kompression>"));
    // clone() returns a pointer the caller owns. The copy falls back to the defaults of a new
    // header for encryption and compression, so a caller who needs other settings has to set them
    // again on the copy.
    const std::unique_ptr<VukoXMLTransferheader> kopie(header->clone());
    EXPECT_NE(std::string::npos, headerText(*kopie).find("<Verschluesselung>PKCS#7v1.5</Verschluesselung>"
                                                         "<Kompression>GZIP</Kompression>"));
}

TEST_F(TransferHeaderV7Test, CloneVerliertEmpfaengerGroesseUndTaxonomieVersion) {
    const std::unique_ptr<VukoXMLTransferHeaderV8_0> header = erzeugeHeader("send-Auth", "700000004", "3.1");
    header->setEmpfaenger("BY");
    header->setDatenteilgroesse(250);
    header->setTaxonomieVersion("2011-09-14");
    header->setTransportschluessel("schluessel");
    header->setTransferTicket("1234567890123456789");
    header->setEingangsdatum("20110915");
    header->setInputEncoding("UTF-8");
    header->setOutputEncoding("UTF-8");

    const std::unique_ptr<VukoXMLTransferheader> kopie(header->clone());
    ASSERT_NE(nullptr, dynamic_cast<VukoXMLTransferHeaderV8_0*>(kopie.get()));
    EXPECT_EQ(7, kopie->getVersion());
    EXPECT_EQ("", kopie->getEmpfaenger());
    EXPECT_EQ(1, kopie->getDatenteilgroesse());
    EXPECT_EQ("", kopie->getTaxonomieVersion());
    // The builder settings are those of a new header, except the input encoding.
    EXPECT_EQ("UTF-8", kopie->getInputEncoding());
    EXPECT_EQ("ISO-8859-15", kopie->getOutputEncoding());
    // Everything else is carried over.
    EXPECT_EQ("MorvexErklaerung", kopie->getVerfahren());
    EXPECT_EQ("ESt", kopie->getDatenart());
    EXPECT_EQ("send-Auth", kopie->getXmlVorgang());
    EXPECT_EQ("700000004", kopie->getTestmerker());
    EXPECT_EQ("3.1", kopie->getVersionClient());
    EXPECT_EQ("Powered by VUkO", kopie->getDatenlieferant());
    EXPECT_EQ("74931", kopie->getHerstellerId());
    EXPECT_EQ(2011, kopie->getVeranlagungsjahr().jahr);
    EXPECT_EQ("10", kopie->getUfa().text);
    EXPECT_EQ("schluessel", kopie->getTransportschluessel());
    EXPECT_EQ("1234567890123456789", kopie->getTransferTicket());
    EXPECT_EQ("20110915", kopie->getEingangsdatum());
    EXPECT_NE(&header->getDatenlieferantAdresse(), &kopie->getDatenlieferantAdresse());
}

}  // namespace
