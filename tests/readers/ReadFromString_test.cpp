// Header reading: transfer header, payload header and the text entries with their result
// codes and the last-errors text.

#include <memory>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "envelope/VukoXMLNutzdatenHeaderV10.h"
#include "envelope/VukoXMLTransferHeaderV8.h"
#include "readers/ReaderTestSupport.h"
#include "support/TestPaths.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLReader.h"

namespace {

// Small XML texts and two fixture documents go through the header reading, and the tests check the
// codes, the headers handed out and the static last-errors text. Many tests build a whole document
// around these standard headers, swap one for the case at hand and call the static entry, which
// answers with a code. Others place a TestReader on a header element and call its reading method
// directly, which throws a VukoException instead. Headers handed out belong to the caller.
const std::string NDH_STANDARD =
    "<NutzdatenHeader version=\"10\"><NutzdatenTicket>T1</NutzdatenTicket><Empfaenger id=\"F\">9198</Empfaenger>"
    "<Hersteller><ProduktName>PN</ProduktName><ProduktVersion>PV</ProduktVersion></Hersteller>"
    "<DatenLieferant>Lieferant</DatenLieferant></NutzdatenHeader>";

const std::string TH_STANDARD =
    "<TransferHeader version=\"8\"><Verfahren>MorvexErklaerung</Verfahren><DatenArt>ESt</DatenArt>"
    "<Vorgang>send-Auth</Vorgang><TransferTicket>TT</TransferTicket><Testmerker>700000004</Testmerker>"
    "<HerstellerID>74931</HerstellerID><DatenLieferant>DL</DatenLieferant></TransferHeader>";

// The root puts its unprefixed children into the filing namespace. Passing an empty string for a
// header leaves that header out, which is how the tests for a missing one are made.
std::string dokument(const std::string& transferheader, const std::string& nutzdatenheader,
                     const std::string& nutzdaten = "<Nutzdaten/>") {
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><Morvex xmlns=\"urn:morvex:filing\">" + transferheader +
           "<DatenTeil><Nutzdatenblock>" + nutzdatenheader + nutzdaten + "</Nutzdatenblock></DatenTeil></Morvex>";
}

struct Gelesen {
    vuko_fehlercode rc;
    std::unique_ptr<VukoXMLTransferheader> th;
    std::unique_ptr<VukoXMLNutzdatenHeader> ndh;
};

// Both pointers start at a value that is neither null nor a real object. The entry must overwrite
// them on failure too: one left as it was would show up as a header handed out, and the unique_ptr
// would then try to delete it.
Gelesen lies(const std::string& xml) {
    VukoXMLTransferheader* th = reinterpret_cast<VukoXMLTransferheader*>(0x1);
    VukoXMLNutzdatenHeader* ndh = reinterpret_cast<VukoXMLNutzdatenHeader*>(0x1);
    Gelesen g;
    g.rc = VukoXMLReader::readFromString(xml, &th, &ndh);
    g.th.reset(th);
    g.ndh.reset(ndh);
    return g;
}

// The transfer header element as read, serialised.
std::string alsText(const VukoXMLTransferheader& th) { return th.toXmlString(); }

class ReadFromStringTest : public ::testing::Test {
protected:
    void SetUp() override {
        vuko::standin::resetLoggers();
        // A leftover text from an earlier read, so that a test expecting an empty last-errors text
        // proves that the successful read cleared it.
        VukoXMLReader::setLastErrors("alt");
    }
};

}  // namespace

TEST_F(ReadFromStringTest, WrittenDocumentRoundTrip) {
    Gelesen g = lies(vuko_test::readFixture("writers/est_dokument.xml"));
    // The ASSERT forms leave the test at once, so the lines below never dereference a header that
    // was not handed out.
    ASSERT_EQ(0, g.rc) << VukoXMLReader::getLastErrors();
    ASSERT_TRUE(g.th);
    ASSERT_TRUE(g.ndh);
    EXPECT_EQ("", VukoXMLReader::getLastErrors());
    // typeid on a reference to a polymorphic object gives the class of the object itself, so this
    // checks which header class the reader created and not just the base type of the pointer.
    const auto& transferHeader = *g.th;
    EXPECT_EQ(typeid(VukoXMLTransferHeaderV8), typeid(transferHeader));
    EXPECT_EQ(8, g.th->getVersion());
    EXPECT_EQ("MorvexErklaerung", g.th->getVerfahren());
    EXPECT_EQ("ESt", g.th->getDatenart());
    EXPECT_EQ("send-Auth", g.th->getXmlVorgang());
    EXPECT_EQ("2006031234567890123", g.th->getTransferTicket());
    EXPECT_EQ("700000004", g.th->getTestmerker());
    EXPECT_EQ("74931", g.th->getHerstellerId());
    EXPECT_EQ("Powered by VUkO", g.th->getDatenlieferantAdresse().datenlieferant);
    EXPECT_EQ("DatenLieferant", g.th->getDatenlieferantAdresse().adressart);
    // No VersionClient in the document.
    EXPECT_EQ("VERSIONCLIENT_NICHT_ANGEGEBEN", g.th->getVersionClient());
    // The marker text for a missing VersionClient is not carried over into produktVersion, which
    // stays empty. When the element is there, both hold its value.
    EXPECT_EQ("", g.th->getHersteller().produktVersion);
    EXPECT_EQ("", g.th->getHersteller().produktName);
    EXPECT_EQ("", g.th->getTransportschluessel());
    EXPECT_EQ("", g.th->getTaxonomieVersion());
    const std::string text = alsText(*g.th);
    EXPECT_NE(std::string::npos, text.find("<Verschluesselung>PKCS#7v1.5</Verschluesselung>")) << text;
    EXPECT_NE(std::string::npos, text.find("<Kompression>GZIP</Kompression>")) << text;

    const auto& nutzdatenHeader = *g.ndh;
    EXPECT_EQ(typeid(VukoXMLNutzdatenHeaderV10), typeid(nutzdatenHeader));
    EXPECT_EQ("10", g.ndh->getVersion());
    EXPECT_EQ("2006031234567890123", g.ndh->getNutzdatenTicket());
    EXPECT_EQ("9198", g.ndh->getEmpfaenger().wert);
    EXPECT_EQ("F", g.ndh->getEmpfaenger().id);
    EXPECT_EQ("VUkO", g.ndh->getHersteller().produktName);
    EXPECT_EQ("17, 4, 6, 64001", g.ndh->getHersteller().produktVersion);
    EXPECT_EQ("99999", g.ndh->getHersteller().herstellerId);
    EXPECT_EQ("", g.ndh->getXmlVorgang());
    EXPECT_EQ("Powered by VUkO", g.ndh->getDatenlieferantAdresse()->datenlieferant);
}

TEST_F(ReadFromStringTest, AdvanceReturnListRoundTrip) {
    Gelesen g = lies(vuko_test::readFixture("writers/anmst_liste_zwei_faelle.xml"));
    ASSERT_EQ(0, g.rc) << VukoXMLReader::getLastErrors();
    ASSERT_TRUE(g.th);
    ASSERT_TRUE(g.ndh);
    EXPECT_EQ("10", g.ndh->getVersion());
}

TEST_F(ReadFromStringTest, TransferHeaderValues) {
    // Several rules meet in this header: an older version number, a repeated ticket, an empty
    // Testmerker, blanks around a date, a Verfahren from a foreign namespace and control
    // characters in the transport key.
    const std::string th =
        "<TransferHeader version=\"7\"><Verfahren>V</Verfahren><DatenArt>D</DatenArt><Vorgang>export</Vorgang>"
        "<TransferTicket>erstes</TransferTicket><TransferTicket>zweites</TransferTicket><Testmerker/>"
        "<Empfaenger id=\"L\">BY</Empfaenger><EingangsDatum> 20240102030405 </EingangsDatum>"
        "<VersionClient>2.1</VersionClient><HerstellerID>H</HerstellerID><p:Verfahren xmlns:p=\"urn:p\">X</p:Verfahren>"
        "<Datei><Verschluesselung>V1</Verschluesselung><Kompression>K1</Kompression>"
        "<TransportSchluessel>a\tb\nc</TransportSchluessel></Datei></TransferHeader>";
    Gelesen g = lies(dokument(th, NDH_STANDARD));
    ASSERT_EQ(0, g.rc) << VukoXMLReader::getLastErrors();
    // The version attribute of the text does not decide this value: the text says 7 and the header
    // read reports 8.
    EXPECT_EQ(8, g.th->getVersion());
    // The prefixed Verfahren in the foreign namespace comes later in the text, but its "X" does
    // not replace "V". Namespace and local name both count.
    EXPECT_EQ("V", g.th->getVerfahren());
    EXPECT_EQ("D", g.th->getDatenart());
    // The Vorgang is translated while reading: "export" in the text comes out as "send-NoSig".
    EXPECT_EQ("send-NoSig", g.th->getXmlVorgang());
    // Of repeated elements in the transfer header the last one wins, unlike the payload header,
    // where the first ticket stays.
    EXPECT_EQ("zweites", g.th->getTransferTicket());
    EXPECT_EQ("", g.th->getTestmerker());
    // Header values are not trimmed here, so the blanks around the date survive. A caller that
    // parses the date has to expect them.
    EXPECT_EQ(" 20240102030405 ", g.th->getEingangsdatum());
    EXPECT_EQ("2.1", g.th->getVersionClient());
    EXPECT_EQ("2.1", g.th->getHersteller().produktVersion);
    EXPECT_EQ("H", g.th->getHerstellerId());
    // Tab and line feed are kept in the transport key, whereas a line feed in Verfahren gets the
    // whole header refused.
    EXPECT_EQ("a\tb\nc", g.th->getTransportschluessel());
    // An Empfaenger in the transfer header is passed over: the text names one, the getter stays
    // empty and no error is raised.
    EXPECT_EQ("", g.th->getEmpfaenger());
    EXPECT_TRUE(g.th->getDatenlieferantAdresse().isEmpty());
    const std::string text = alsText(*g.th);
    EXPECT_NE(std::string::npos, text.find("<Verschluesselung>V1</Verschluesselung>")) << text;
    EXPECT_NE(std::string::npos, text.find("<Kompression>K1</Kompression>")) << text;
}

TEST_F(ReadFromStringTest, TransferHeaderDefaults) {
    // A TransferHeader and its children read alike under any prefix of the filing namespace.
    TestReader leser;
    leser.setzeDokument("<R><p:TransferHeader xmlns:p=\"urn:morvex:filing\"><p:Vorgang>x</p:Vorgang>"
                        "<Vorgang>send-Auth-Part</Vorgang></p:TransferHeader><Vorgang>send-Sig</Vorgang></R>");
    leser.geheZu("TransferHeader");
    // The reader hands over a header that the caller must delete, hence the unique_ptr.
    std::unique_ptr<VukoXMLTransferheader> th(leser.readTransferheader());
    ASSERT_TRUE(th);
    // Reading stops exactly on the header's own end tag. The Vorgang that follows it in the text
    // is left alone: its "send-Sig" would have had the header refused.
    EXPECT_TRUE(leser.p().elementWasClosed());
    EXPECT_EQ("TransferHeader", leser.p().getNameofClosedElement());
    // The first Vorgang carries the prefix and the second has no namespace at all. The second
    // replaces the first, so both were recognised, and the replaced "x" causes no error.
    EXPECT_EQ("send-Auth-Part", th->getXmlVorgang());
    // A missing Testmerker or VersionClient gives a marker text, while a missing Verfahren,
    // TransferTicket or EingangsDatum gives an empty string. Code that asks whether a field was
    // present must know which kind it has. An empty Testmerker element gives an empty string, not
    // the marker.
    EXPECT_EQ("###TESTMERKER_NICHT_GESETZT###", th->getTestmerker());
    EXPECT_EQ("VERSIONCLIENT_NICHT_ANGEGEBEN", th->getVersionClient());
    EXPECT_EQ("", th->getVerfahren());
    EXPECT_EQ("", th->getTransferTicket());
    EXPECT_EQ("", th->getEingangsdatum());
    EXPECT_EQ(-99, th->getUfa().code);
    EXPECT_EQ("notset", th->getUfa().text);
    EXPECT_EQ(5, th->getVeranlagungsjahr().art);
    EXPECT_EQ(-1, th->getVeranlagungsjahr().quartal);
    const std::string text = alsText(*th);
    // Absent descriptors are empty, not the defaults of a new header.
    EXPECT_EQ(std::string::npos, text.find("GZIP")) << text;
    EXPECT_EQ(std::string::npos, text.find("PKCS")) << text;

    // The header entry knows a prefixed TransferHeader by its namespace and local name.
    Gelesen g = lies(dokument("<p:TransferHeader xmlns:p=\"urn:morvex:filing\"><Vorgang>send-Auth</Vorgang>"
                              "</p:TransferHeader>",
                              NDH_STANDARD));
    EXPECT_EQ(0, g.rc);
    ASSERT_TRUE(g.th);
    EXPECT_EQ("send-Auth", g.th->getXmlVorgang());
}

TEST_F(ReadFromStringTest, PayloadHeaderValues) {
    struct Fall {
        std::string ndh;
        std::string ticket;
        std::string empfaenger;
        std::string empfaengerId;
        std::string produktName;
        std::string produktVersion;
        std::string herstellerId;
    };
    // The cases cover unknown children, which are skipped at both levels, a repeated ticket and a
    // header without any content. The last one shows that only the version attribute is required.
    const Fall faelle[] = {
        {"<NutzdatenHeader version=\" 10 \"><Empfaenger>9198</Empfaenger><SigUser><X>1</X></SigUser>"
         "</NutzdatenHeader>",
         "", "9198", "", "", "", ""},
        {"<NutzdatenHeader version=\"000010\"><Hersteller><A/><ProduktName>N</ProduktName><B>b</B>"
         "<ProduktVersion>V</ProduktVersion></Hersteller><NutzdatenTicket>1</NutzdatenTicket>"
         "<NutzdatenTicket>2</NutzdatenTicket></NutzdatenHeader>",
         // Of two tickets the first stays (the payload readers report the second).
         "1", "", "", "N", "V", "99999"},
        {"<NutzdatenHeader version=\"10\"/>", "", "", "", "", "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ndh);
        Gelesen g = lies(dokument(TH_STANDARD, f.ndh));
        ASSERT_EQ(0, g.rc) << VukoXMLReader::getLastErrors();
        // The version is compared as a number and not as text: " 10 " and "000010" are both
        // accepted and both come out as "10".
        EXPECT_EQ("10", g.ndh->getVersion());
        EXPECT_EQ(f.ticket, g.ndh->getNutzdatenTicket());
        EXPECT_EQ(f.empfaenger, g.ndh->getEmpfaenger().wert);
        EXPECT_EQ(f.empfaengerId, g.ndh->getEmpfaenger().id);
        EXPECT_EQ(f.produktName, g.ndh->getHersteller().produktName);
        EXPECT_EQ(f.produktVersion, g.ndh->getHersteller().produktVersion);
        // The text of these cases holds no such number. It is filled in once a Hersteller element
        // has been read and stays empty without one, as the first and last case show.
        EXPECT_EQ(f.herstellerId, g.ndh->getHersteller().herstellerId);
        EXPECT_EQ("", g.ndh->getXmlVorgang());
    }
}

// A refusal hands out no header and tells the caller why.
TEST_F(ReadFromStringTest, FailuresHandOutNoHeaderAndSayWhy) {
    struct Fall {
        std::string xml;
        int code;
        std::string grund;
    };
    // The umlauts in the expected texts are single ISO-8859-15 bytes written as octal escapes,
    // \374 for ü and \344 for ä, so the comparison does not depend on the encoding of the source.
    // An illegal control character gives 610301150 in the transfer header and 610301151 in the
    // payload header.
    const Fall faelle[] = {
        // No Vorgang.
        {dokument("<TransferHeader/>", NDH_STANDARD), 610301001, "VukoXML: Unbekannter Vorgang: ''"},
        {dokument("<TransferHeader><Vorgang>send-Sig</Vorgang></TransferHeader>", NDH_STANDARD), 610301001,
         "VukoXML: Ung\374ltiger Vorgang: 'send-Sig'"},
        {dokument("<TransferHeader><Vorgang>send-Auth</Vorgang><Verfahren>a&#10;b</Verfahren></TransferHeader>",
                  NDH_STANDARD),
         610301150, "Im Element oder der Feldkennung 'Verfahren' wurde ein illegales Steuerzeichen gefunden!"},
        {dokument("<TransferHeader><Vorgang>send-Auth</Vorgang><DatenLieferant>a&#9;b</DatenLieferant>"
                  "</TransferHeader>",
                  NDH_STANDARD),
         610301150, "Im Element oder der Feldkennung 'DatenLieferant' wurde ein illegales Steuerzeichen gefunden!"},
        {dokument(TH_STANDARD, "<NutzdatenHeader version=\"11\"/>"), 610301113,
         "Nicht unterst\374tzte Nutzdatenheader-Version: 11"},
        {dokument(TH_STANDARD, "<NutzdatenHeader/>"), 610301006,
         "Im Element 'NutzdatenHeader' konnte das Attribut 'version' nicht ausgelesen werden. Abbruch."},
        {dokument(TH_STANDARD, "<NutzdatenHeader version=\" \t\"/>"), 610301006,
         "Im Element 'NutzdatenHeader' enth\344lt das Attribut 'version' keinen g\374ltigen Wert. Abbruch."},
        {dokument(TH_STANDARD, "<NutzdatenHeader version=\"10\"><Hersteller><ProduktVersion>V</ProduktVersion>"
                               "<ProduktName>N</ProduktName></Hersteller></NutzdatenHeader>"),
         610301006,
         "Das uebergreifende Element 'Hersteller' wurde geschlossen, bevor das Element 'ProduktVersion' gefunden "
         "wurde."},
        {dokument(TH_STANDARD, "<NutzdatenHeader version=\"10\"><Hersteller><ProduktName>N</ProduktName>"
                               "<ProduktVersion>a&#10;b</ProduktVersion></Hersteller></NutzdatenHeader>"),
         610301151, "Im Element oder der Feldkennung 'Hersteller' wurde ein illegales Steuerzeichen gefunden!"},
        {dokument(TH_STANDARD, "<NutzdatenHeader version=\"10\"><Empfaenger id=\"&#9;\">1</Empfaenger>"
                               "</NutzdatenHeader>"),
         610301151, "Im Element oder der Feldkennung 'Empfaenger' wurde ein illegales Steuerzeichen gefunden!"},
        {dokument(TH_STANDARD, ""), 610301112, "EstNdsXmlReader: NutzdatenHeader wurde nicht gefunden."},
        // Without a transfer header there is nothing to hand out either.
        {dokument("", NDH_STANDARD), 610301006, "VukoXMLReader::readFromString: TransferHeader wurde nicht gefunden."},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><NutzdatenHeader version=\"10\"/>", 610301006,
         "VukoXMLReader::readFromString: TransferHeader wurde nicht gefunden."},
        // Errors counted while reading: the headers read are not handed out.
        {dokument("<TransferHeader><Vorgang>send-Auth</Vorgang><DatenLieferant>a<Firma>F</Firma>"
                  "</DatenLieferant></TransferHeader>",
                  NDH_STANDARD),
         610301006, "\nUnerwartes Element Firma beim Auslesen des Elements DatenLieferant !\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.xml);
        Gelesen g = lies(f.xml);
        EXPECT_EQ(f.code, g.rc);
        // Both headers are withheld together, also when only one of them is at fault. In the last
        // case both could be read to the end, and it is the error counted for the unknown Firma
        // that turns the result into a failure.
        EXPECT_FALSE(g.th);
        EXPECT_FALSE(g.ndh);
        EXPECT_EQ(f.grund, VukoXMLReader::getLastErrors());
    }
}

TEST_F(ReadFromStringTest, FailureMessages) {
    struct Fall {
        std::string ndh;
        std::string meldung;
    };
    TestReader r;
    // Reading the payload header directly names the supplier element with its parent,
    // "NutzdatenHeader/DatenLieferant", whereas the transfer header reports plain
    // "DatenLieferant". That tells the two apart in a message.
    const Fall faelle[] = {
        {"<NutzdatenHeader version=\"11\"/>", "Nicht unterst\374tzte Nutzdatenheader-Version: 11"},  // unterstützte
        {"<NutzdatenHeader/>", "Im Element 'NutzdatenHeader' konnte das Attribut 'version' nicht ausgelesen werden. "
                               "Abbruch."},
        {"<NutzdatenHeader version=\"  \"/>",
         "Im Element 'NutzdatenHeader' enth\344lt das Attribut 'version' keinen g\374ltigen Wert. Abbruch."},  // enthält,
                                                                                                               // gültigen
        {"<NutzdatenHeader version=\"10\"><DatenLieferant>a&#10;b</DatenLieferant></NutzdatenHeader>",
         "Im Element oder der Feldkennung 'NutzdatenHeader/DatenLieferant' wurde ein illegales Steuerzeichen "
         "gefunden!"},
        {"<NutzdatenHeader version=\"10\"><Hersteller><ProduktName>N</ProduktName>"
         "<ProduktVersion>a&#10;b</ProduktVersion></Hersteller></NutzdatenHeader>",
         "Im Element oder der Feldkennung 'Hersteller' wurde ein illegales Steuerzeichen gefunden!"},
        {"<NutzdatenHeader version=\"10\"><DatenLieferant>x", "Unerwartetes Fileende, beim Auslesen des "
                                                              "Nutzdatenheaders."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ndh);
        TestReader leser;
        // The closing tag is added in the last case as well, where it does not match the open
        // DatenLieferant. The reader reports this broken text in the same words as input that has
        // ended.
        leser.setzeDokument("<R>" + f.ndh + "</R>");
        leser.geheZu("NutzdatenHeader");
        try {
            // The delete only runs if the call returns although it should throw, so a failing test
            // does not leak the header as well.
            delete leser.readNutzdatenheader();
            ADD_FAILURE() << "no exception";
        } catch (const ::VukoException& e) {
            EXPECT_EQ(f.meldung, e.toString());
        }
    }
    // Not standing on NutzdatenHeader.
    TestReader falsch;
    falsch.setzeDokument("<R><A/></R>");
    // The reading method requires the parser to stand on the NutzdatenHeader start tag. It does
    // not search forward for one but refuses.
    falsch.geheZu("A");
    try {
        delete falsch.readNutzdatenheader();
        ADD_FAILURE() << "no exception";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(610301006, e.getCode());
        EXPECT_EQ("Element 'NutzdatenHeader' wurde nicht gefunden. Inkonsistenter Zustand. Abbruch.", e.toString());
    }
}

TEST_F(ReadFromStringTest, TransferHeaderFailureMessages) {
    struct Fall {
        std::string th;
        int code;
        std::string meldung;
    };
    // A missing Vorgang and one that is known but not allowed share the code 610301001 and differ
    // only in the message: "Unbekannter" for the empty value, "Ungültiger" for "send-Sig".
    const Fall faelle[] = {
        {"<TransferHeader></TransferHeader>", 610301001, "VukoXML: Unbekannter Vorgang: ''"},
        {"<TransferHeader><Vorgang>send-Sig</Vorgang></TransferHeader>", 610301001,
         "VukoXML: Ung\374ltiger Vorgang: 'send-Sig'"},  // Ungültiger
        {"<TransferHeader><Vorgang>send-Auth</Vorgang><Verfahren>a&#10;b</Verfahren></TransferHeader>", 610301150,
         "Im Element oder der Feldkennung 'Verfahren' wurde ein illegales Steuerzeichen gefunden!"},
        {"<TransferHeader><Vorgang>send-Auth</Vorgang><DatenLieferant>x", 610301006,
         "Unerwartetes Fileende, beim Auslesen des Transferheaders."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.th);
        TestReader leser;
        leser.setzeDokument("<R>" + f.th + "</R>");
        leser.geheZu("TransferHeader");
        try {
            delete leser.readTransferheader();
            ADD_FAILURE() << "no exception";
        } catch (const ::VukoException& e) {
            EXPECT_EQ(f.code, e.getCode());
            EXPECT_EQ(f.meldung, e.toString());
        }
    }
    // Input ending inside DatenLieferant: the address reading counted its own error first.
    TestReader leser;
    // This text has no closing tag at all, so the input really ends inside the open element.
    leser.setzeDokument("<R><TransferHeader><Vorgang>send-Auth</Vorgang><DatenLieferant>x");
    leser.geheZu("TransferHeader");
    EXPECT_THROW(delete leser.readTransferheader(), ::VukoException);
    // The errors collected by the reader outlive the exception and can still be fetched from it
    // afterwards.
    EXPECT_NE(std::string::npos,
              leser.getErrors().find("Unerwartetes Fileende beim Auslesen des Elements DatenLieferant !"));
}

TEST_F(ReadFromStringTest, NullPointers) {
    VukoXMLNutzdatenHeader* ndh = reinterpret_cast<VukoXMLNutzdatenHeader*>(0x1);
    EXPECT_EQ(610301300, VukoXMLReader::readFromString(dokument(TH_STANDARD, NDH_STANDARD), nullptr, &ndh));
    // The transfer header pointer is checked before anything is written, so the caller's other
    // pointer keeps its old value.
    EXPECT_EQ(reinterpret_cast<VukoXMLNutzdatenHeader*>(0x1), ndh);
    EXPECT_EQ("VukoXMLReader::readFromString: Der Transferheaderpointer war nicht gesetzt.",
              VukoXMLReader::getLastErrors());

    VukoXMLTransferheader* th = reinterpret_cast<VukoXMLTransferheader*>(0x1);
    EXPECT_EQ(610301300, VukoXMLReader::readFromString(dokument(TH_STANDARD, NDH_STANDARD), &th, nullptr));
    // Here the transfer header pointer has already been set to null when the missing payload
    // pointer is noticed. A caller must not count on its old value after this code.
    EXPECT_EQ(nullptr, th);
    EXPECT_EQ("VukoXMLReader::readFromString: Der Nutzdatenheaderpointer war nicht gesetzt.",
              VukoXMLReader::getLastErrors());

    VukoXMLReader r;
    // The member function answers a null pointer with 610301001, while the static entry and the
    // reading of the transfer header alone use 610301300.
    EXPECT_EQ(610301001, r.readHeadersFromString("<a/>", nullptr, &ndh));
    EXPECT_EQ(610301001, r.readHeadersFromString("<a/>", &th, nullptr));
    EXPECT_EQ(610301300, r.readTransferHeaderFromString("<a/>", nullptr));
    EXPECT_EQ("VukoXMLReader::readTransferHeaderFromString: Der Transferheaderpointer war nicht gesetzt.",
              VukoXMLReader::getLastErrors());
}

TEST_F(ReadFromStringTest, ControlCharactersInTheText) {
    // The forbidden character stands in a comment behind the root element, far past both headers.
    // The text is refused all the same, so this check covers the whole text and not just the part
    // that gets parsed.
    Gelesen g = lies(dokument(TH_STANDARD, NDH_STANDARD) + "<!-- \x01 -->");
    EXPECT_EQ(610301014, g.rc);
    EXPECT_FALSE(g.th);
    EXPECT_FALSE(g.ndh);
    const std::string xml = dokument(TH_STANDARD, NDH_STANDARD);
    // The position counts from zero: the document's own length plus the five characters of "<!-- "
    // in front of the control character.
    const std::string::size_type stelle = xml.size() + 5;
    EXPECT_EQ("Im Xml sind Steuerzeichen enthalten: An der Stelle " + std::to_string(stelle) +
                  " ist das verbotene Eingabezeichen '\x01' Intwert: 1",
              VukoXMLReader::getLastErrors());

    // Tab, carriage return and line feed are the control characters that may stand in the text.
    Gelesen tabs = lies(dokument(TH_STANDARD, NDH_STANDARD) + "\t\r\n");
    EXPECT_EQ(0, tabs.rc);
}

TEST_F(ReadFromStringTest, HeaderOrder) {
    const std::string zweiter = "<TransferHeader><Vorgang>send-NoSig</Vorgang><DatenArt>Z</DatenArt></TransferHeader>";
    Gelesen g = lies(dokument(TH_STANDARD + zweiter, NDH_STANDARD));
    ASSERT_EQ(0, g.rc);
    // With two transfer headers in front of the payload header, the later one is handed out: "Z"
    // and not the "ESt" of the first.
    EXPECT_EQ("Z", g.th->getDatenart());

    // A transfer header behind the payload header is not read.
    const std::string spaet = "<?xml version=\"1.0\"?><Morvex><DatenTeil><Nutzdatenblock>" + NDH_STANDARD +
                              "</Nutzdatenblock></DatenTeil>" + TH_STANDARD + "</Morvex>";
    Gelesen s = lies(spaet);
    // The result is the same as for a document without any transfer header, and the payload
    // header, although present, is withheld too.
    EXPECT_EQ(610301006, s.rc);
    EXPECT_FALSE(s.th);
    EXPECT_FALSE(s.ndh);
}

TEST_F(ReadFromStringTest, ParserErrorsBehindTheHeaderAreNotRead) {
    // The walk ends at the first payload header's end tag; what follows is never parsed.
    Gelesen g = lies(dokument(TH_STANDARD, NDH_STANDARD, "<Nutzdaten><a></b></Nutzdaten>"));
    // Code 0 therefore says nothing about whether the payload is well formed.
    EXPECT_EQ(0, g.rc);
}

TEST_F(ReadFromStringTest, TransferHeaderOnly) {
    VukoXMLReader r;
    VukoXMLTransferheader* th = reinterpret_cast<VukoXMLTransferheader*>(0x1);
    // No payload header is needed here, although the static entry refuses the same document.
    EXPECT_EQ(0, r.readTransferHeaderFromString(dokument(TH_STANDARD, ""), &th));
    ASSERT_NE(nullptr, th);
    EXPECT_EQ("ESt", th->getDatenart());
    delete th;

    // A missing transfer header is no error for this call. It returns 0 with a null pointer, so a
    // caller has to check the pointer and not only the code. The pointer still holds the deleted
    // header's address beforehand, which the call must overwrite.
    EXPECT_EQ(0, r.readTransferHeaderFromString(dokument("", NDH_STANDARD), &th));
    EXPECT_EQ(nullptr, th);

    VukoXMLReader::setLastErrors("bleibt");
    EXPECT_EQ(610301001, r.readTransferHeaderFromString(dokument("<TransferHeader/>", ""), &th));
    EXPECT_EQ(nullptr, th);
    // A failed read through this call does not touch the last-errors text, so whatever stands
    // there may come from an earlier read. Only its refusal of a null pointer was seen to write
    // one.
    EXPECT_EQ("bleibt", VukoXMLReader::getLastErrors());
}

TEST_F(ReadFromStringTest, TransportKeyNeverReachesTheTraces) {
    // Without debug output there would be no traces to search, and the test would prove nothing.
    vuko::standin::setAllDebugEnabled(true);
    const std::string th = "<TransferHeader><Vorgang>send-Auth</Vorgang><Datei>"
                           "<TransportSchluessel>GEHEIMER-SCHLUESSEL</TransportSchluessel></Datei></TransferHeader>";
    Gelesen g = lies(dokument(th, NDH_STANDARD));
    ASSERT_EQ(0, g.rc);
    EXPECT_EQ("GEHEIMER-SCHLUESSEL", g.th->getTransportschluessel());
    // Looking for the expected trace proves that the element was logged at all. The trace gives
    // the length in place of the value: 8 + 1 + 10 characters make 19.
    bool laenge = false;
    for (const vuko::logger::LogRecord& r : vuko::standin::logRecords()) {
        EXPECT_EQ(std::string::npos, r.text.find("GEHEIM")) << r.text;
        const std::string spur = "VukoXMLReader::getElementString() Element = \"TransportSchluessel\" Wert = Laenge 19";
        laenge = laenge || r.text.find(spur) != std::string::npos;
    }
    EXPECT_TRUE(laenge);
}

TEST_F(ReadFromStringTest, HostileInputEndsWithACode) {
    std::string tief;
    for (int i = 0; i < 300; ++i) tief += "<a>";
    // Each entity stands for ten of the one before: a has 10 characters, b 100, c 1000, and f
    // would expand to a million.
    const std::string bombe =
        "<?xml version=\"1.0\"?><!DOCTYPE Morvex [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;"
        "&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
        "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]>"
        "<Morvex><TransferHeader><Vorgang>send-Auth</Vorgang><Verfahren>&f;</Verfahren></TransferHeader></Morvex>";
    // Both headers are present and complete in this text, so the reference to the external entity
    // is what has to bring the refusal.
    const std::string extern_ =
        "<?xml version=\"1.0\"?><!DOCTYPE Morvex [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><Morvex><TransferHeader>"
        "<Vorgang>send-Auth</Vorgang><Verfahren>&x;</Verfahren></TransferHeader><DatenTeil><Nutzdatenblock>" +
        NDH_STANDARD + "</Nutzdatenblock></DatenTeil></Morvex>";
    // The third text needs its length spelled out, 8 + 1 + 9 = 18, because the zero byte would
    // otherwise end the string after the start tag. The text declared as UTF-8 holds the bytes
    // \377\376, which are not valid in that encoding.
    const std::string texte[] = {
        "",
        "kein xml",
        std::string("<Morvex>\0</Morvex>", 18),
        "\357\273\277" + dokument(TH_STANDARD, "<NutzdatenHeader version=\"10\">"),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Morvex><DatenTeil><Nutzdatenblock>"
        "<NutzdatenHeader version=\"10\"><NutzdatenTicket>\377\376</NutzdatenTicket></NutzdatenHeader>",
        "<Morvex>" + tief,
        bombe,
        extern_,
    };
    for (const std::string& text : texte) {
        SCOPED_TRACE(text.substr(0, 80));
        Gelesen g;
        // The texts fail for different reasons, so no particular code is demanded, only that there
        // is one and that no exception leaves the entry.
        EXPECT_NO_THROW(g = lies(text));
        EXPECT_NE(0, g.rc);
        EXPECT_FALSE(g.th);
        EXPECT_FALSE(g.ndh);
    }
}
