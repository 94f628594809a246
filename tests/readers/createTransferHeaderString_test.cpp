// Wrapping an existing DatenTeil into a complete message with a fresh transfer header.

#include <string>

#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include "support/TestPaths.h"
#include "vukobasis/standin/StandIn.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/VukoXMLReader.h"
#include "vukoxml/VukoXMLTransferheader.h"

namespace {

// Bundles the arguments of one call with usable defaults, so that a test changes only the field it
// is about. After the call, fehlertext and alt hold what came back.
struct Aufruf {
    std::string verfahren = "MorvexErklaerung";
    std::string datenart = "ESt";
    std::string unterfallart = "10";
    std::string vorgang = "send-Auth";
    std::string testmerker = "700000001";
    std::string herstellerId = "12345";
    std::string datenlieferant = "Lieferant";
    std::string zertifikat = "ZERT";
    std::string versionClient = "9.9";
    std::string ticket = "2024010112345678901";
    Veranlagungszeitraum zeitraum = Veranlagungszeitraum("2023", "YYYY");

    // Starts with a text so that a successful call is seen to clear it; an empty start value could
    // not show that.
    std::string fehlertext = "vorher";
    // Receives the transfer header found in the old message and stays empty if there was none or
    // if reading failed.
    boost::shared_ptr<VukoXMLTransferheader> alt;

    // nachricht goes in as the old message and comes out as the new one. Many neighbouring
    // arguments are plain strings, so the compiler would not notice two of them changing places.
    vuko_fehlercode operator()(std::string& nachricht) {
        return VukoXMLTransferheader::createTransferHeaderString(
            fehlertext, nachricht, verfahren, datenart, unterfallart, vorgang, testmerker, herstellerId, datenlieferant,
            zertifikat, versionClient, alt, zeitraum, ticket);
    }
};

// Returns the text between the first von and the first bis behind it. For "<A>x</A>" with the tags
// of A, a is 0 and b is 4, which leaves one character from position 3. The marker "<fehlt>" keeps
// a missing element apart from an empty one.
std::string zwischen(const std::string& text, const std::string& von, const std::string& bis) {
    const std::string::size_type a = text.find(von);
    if (a == std::string::npos) return "<fehlt>";
    const std::string::size_type b = text.find(bis, a + von.size());
    if (b == std::string::npos) return "<fehlt>";
    return text.substr(a + von.size(), b - a - von.size());
}

// Returns the first data part including both of its tags; 12 is the length of the end tag. Both
// tags have to be present, as substr() throws when the start tag is not found.
std::string datenteil(const std::string& text) {
    const std::string::size_type a = text.find("<DatenTeil>");
    const std::string::size_type b = text.find("</DatenTeil>", a);
    return text.substr(a, b + 12 - a);
}

class CreateTransferHeaderStringTest : public ::testing::Test {
protected:
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
    }
};

}  // namespace

TEST_F(CreateTransferHeaderStringTest, WrapsTheDataPartOfAWrittenDocument) {
    const std::string original = vuko_test::readFixture("writers/est_dokument.xml");
    // The call rewrites its argument, so the original is kept for comparing the data part
    // afterwards.
    std::string nachricht = original;
    Aufruf aufruf;
    ASSERT_EQ(0, aufruf(nachricht)) << aufruf.fehlertext;
    EXPECT_EQ("", aufruf.fehlertext);

    const std::string prefix = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\" ?><Morvex xmlns=\"urn:morvex:filing\">";
    EXPECT_EQ(prefix, nachricht.substr(0, prefix.size()));
    const std::string ende = "</DatenTeil></Morvex>";
    EXPECT_EQ(ende, nachricht.substr(nachricht.size() - ende.size()));
    // The data part must come through character by character, because only the envelope around it
    // is new.
    EXPECT_EQ(datenteil(original), datenteil(nachricht));

    // The start tag is searched without its closing bracket, so that it is found with attributes
    // too. The rest of that tag is then part of kopf.
    const std::string kopf = zwischen(nachricht, "<TransferHeader", "</TransferHeader>");
    EXPECT_EQ("MorvexErklaerung", zwischen(kopf, "<Verfahren>", "</Verfahren>"));
    EXPECT_EQ("ESt", zwischen(kopf, "<DatenArt>", "</DatenArt>"));
    EXPECT_EQ("send-Auth", zwischen(kopf, "<Vorgang>", "</Vorgang>"));
    EXPECT_EQ("2024010112345678901", zwischen(kopf, "<TransferTicket>", "</TransferTicket>")) << kopf;
    EXPECT_EQ("700000001", zwischen(kopf, "<Testmerker>", "</Testmerker>"));
    EXPECT_EQ("12345", zwischen(kopf, "<HerstellerID>", "</HerstellerID>"));
    EXPECT_EQ("Lieferant", zwischen(kopf, "<DatenLieferant>", "</DatenLieferant>"));
    EXPECT_EQ("ZERT", zwischen(kopf, "<TransportSchluessel>", "</TransportSchluessel>"));
    EXPECT_EQ("PKCS#7v1.5", zwischen(kopf, "<Verschluesselung>", "</Verschluesselung>"));
    EXPECT_EQ("GZIP", zwischen(kopf, "<Kompression>", "</Kompression>"));
    // The size is counted over the data part with its start and end tag, not over the content
    // between them.
    EXPECT_EQ(std::to_string(datenteil(original).size()), zwischen(kopf, "<DatenGroesse>", "</DatenGroesse>"));
    // Recipient 9198 of kind F: the state of 91.
    EXPECT_NE(std::string::npos, kopf.find("BY")) << kopf;
    // 74931 is the manufacturer number of the old header, checked again in aufruf.alt below. It
    // may not be left anywhere in the new message.
    EXPECT_EQ(std::string::npos, nachricht.find("74931")) << "old header left in the message";

    ASSERT_TRUE(aufruf.alt);
    EXPECT_EQ("74931", aufruf.alt->getHerstellerId());
    EXPECT_EQ("2006031234567890123", aufruf.alt->getTransferTicket());

    // The message reads back: its new header and the old payload header.
    VukoXMLTransferheader* th = nullptr;
    VukoXMLNutzdatenHeader* ndh = nullptr;
    EXPECT_EQ(0, VukoXMLReader::readFromString(nachricht, &th, &ndh)) << VukoXMLReader::getLastErrors();
    ASSERT_NE(nullptr, th);
    EXPECT_EQ("12345", th->getHerstellerId());
    EXPECT_EQ("ZERT", th->getTransportschluessel());
    // Both headers come back as plain pointers and are freed here; delete also accepts the null
    // pointer that ndh starts with.
    delete th;
    delete ndh;
}

TEST_F(CreateTransferHeaderStringTest, RecipientByProcedureAndIdKind) {
    struct Fall {
        std::string verfahren;
        std::string empfaenger;
        std::string erwartet;
    };
    // With MorvexLohn2 the target is CS even for recipient 9198, which gives BY under
    // MorvexErklaerung. Otherwise kind F is looked up by number, so 2801 gives BW, and kind L is
    // taken over as it stands. An unknown kind or a number of one digit gives no target, but the
    // call still succeeds.
    const Fall faelle[] = {
        {"MorvexLohn2", "<Empfaenger id=\"F\">9198</Empfaenger>", "CS"},
        {"MorvexErklaerung", "<Empfaenger id=\"F\">2801</Empfaenger>", "BW"},
        {"MorvexErklaerung", "<Empfaenger id=\"L\">NI</Empfaenger>", "NI"},
        {"MorvexErklaerung", "<Empfaenger id=\"X\">9198</Empfaenger>", ""},
        {"MorvexErklaerung", "<Empfaenger id=\"F\">9</Empfaenger>", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.verfahren + f.empfaenger);
        // This message has no transfer header, which is why alt must stay empty. The encoding is
        // written in small letters and is accepted all the same.
        std::string nachricht = "<?xml version=\"1.0\" encoding=\"iso-8859-15\"?><Morvex><DatenTeil><Nutzdatenblock>"
                                "<NutzdatenHeader version=\"10\">" +
                                f.empfaenger + "</NutzdatenHeader><Nutzdaten/></Nutzdatenblock></DatenTeil></Morvex>";
        Aufruf aufruf;
        aufruf.verfahren = f.verfahren;
        ASSERT_EQ(0, aufruf(nachricht)) << aufruf.fehlertext;
        EXPECT_FALSE(aufruf.alt);
        const std::string kopf = zwischen(nachricht, "<TransferHeader", "</TransferHeader>");
        if (f.erwartet.empty()) {
            // Without a target the element is left out altogether instead of being written empty.
            EXPECT_EQ(std::string::npos, kopf.find("<Ziel")) << kopf;
        } else {
            // The brackets on both sides make sure that the whole content of an element is
            // matched, not two letters inside a longer word.
            EXPECT_NE(std::string::npos, kopf.find(">" + f.erwartet + "<")) << kopf;
        }
    }
}

TEST_F(CreateTransferHeaderStringTest, FailuresLeaveTheTextUnchanged) {
    const std::string utf8 =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Morvex><TransferHeader><Vorgang>send-Auth</Vorgang>"
        "</TransferHeader><DatenTeil><Nutzdatenblock><NutzdatenHeader version=\"10\"/></Nutzdatenblock></DatenTeil>"
        "</Morvex>";
    // The two octal bytes are one letter in UTF-8. Copied unchanged under an ISO-8859-15
    // declaration they would read as two characters, so the call has to refuse this text even
    // though there is no old header to parse.
    const std::string ohneKopf =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Morvex><DatenTeil><Nutzdatenblock>"
        "<NutzdatenHeader version=\"10\"/><Nutzdaten>M\303\274ller</Nutzdaten></Nutzdatenblock></DatenTeil></Morvex>";
    const std::string ohneDeklaration =
        "<Morvex><DatenTeil><Nutzdatenblock><NutzdatenHeader version=\"10\"/></Nutzdatenblock></DatenTeil></Morvex>";
    struct Fall {
        std::string text;
        int code;
        std::string fehlertext;
    };
    const std::string lesefehler = "Fehler beim Einlesen des XMLs. ";
    // The tags are searched as literal text, so a DatenTeil with an attribute counts as not found.
    // The expected messages hold the umlaut as the single byte \374. UTF-8 and a missing
    // declaration give the same text when there is no transfer header, and another one when there
    // is.
    const Fall faelle[] = {
        {"<Morvex><DatenTeil a=\"1\"></DatenTeil></Morvex>", 610301252,
         "<DatenTeil> konnte nicht gefunden werden. Kein g\374ltiger XML-Aufbau."},  // gültiger
        {"<Morvex><DatenTeil><Nutzdatenblock/></Morvex>", 610301252,
         "</DatenTeil> konnte nicht gefunden werden. Kein g\374ltiger XML-Aufbau."},  // gültiger
        // An end tag in front of the start tag does not close the data part.
        {"<!-- </DatenTeil> --><Morvex><DatenTeil><Nutzdatenblock/></Morvex>", 610301252,
         "</DatenTeil> konnte nicht gefunden werden. Kein g\374ltiger XML-Aufbau."},  // gültiger
        {"<Morvex><DatenTeil><Nutzdatenblock/></DatenTeil></Morvex>", 610301112,
         lesefehler + "EstNdsXmlReader: NutzdatenHeader wurde nicht gefunden."},
        {utf8, 610301108,
         "Es wurde ein Transferheader gefunden, aber keine g\374ltige Xml-Preambel mit 'encoding=\"ISO-8859-15\"'."},  // gültige
        // Without a transfer header the declaration is checked too: the data part is copied
        // unchanged under a new ISO-8859-15 declaration.
        {ohneKopf, 610301108,
         "Es wurde keine g\374ltige Xml-Preambel mit 'encoding=\"ISO-8859-15\"' gefunden."},  // gültige
        {ohneDeklaration, 610301108,
         "Es wurde keine g\374ltige Xml-Preambel mit 'encoding=\"ISO-8859-15\"' gefunden."},  // gültige
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        std::string nachricht = f.text;
        Aufruf aufruf;
        EXPECT_EQ(f.code, aufruf(nachricht));
        EXPECT_EQ(f.fehlertext, aufruf.fehlertext);
        // A failed call must leave the message as it was, so that the caller can still use it.
        EXPECT_EQ(f.text, nachricht);
        EXPECT_FALSE(aufruf.alt);
    }
}

TEST_F(CreateTransferHeaderStringTest, ReadFailureCarriesTheLastErrors) {
    // The fault sits inside the old transfer header, in a child that DatenLieferant does not know.
    // Declaration and data part are in order, so the call gets as far as reading the document.
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><Morvex><TransferHeader><Vorgang>send-Auth</Vorgang>"
        "<DatenLieferant><Firma/></DatenLieferant></TransferHeader><DatenTeil><Nutzdatenblock>"
        "<NutzdatenHeader version=\"10\"/></Nutzdatenblock></DatenTeil></Morvex>";
    std::string nachricht = text;
    Aufruf aufruf;
    EXPECT_EQ(610301006, aufruf(nachricht));
    // The fixed introduction is followed by the reader's last errors, including their line breaks
    // at both ends. The reader's code is returned as it is.
    EXPECT_EQ("Fehler beim Einlesen des XMLs. \nUnerwartes Element Firma beim Auslesen des Elements DatenLieferant !\n",
              aufruf.fehlertext);
    EXPECT_EQ(text, nachricht);
    EXPECT_FALSE(aufruf.alt);
}

TEST_F(CreateTransferHeaderStringTest, UnknownSendModePassesAndKeepsTheOldHeader) {
    const std::string original = vuko_test::readFixture("writers/est_dokument.xml");
    std::string nachricht = original;
    Aufruf aufruf;
    // The send mode is checked while the new header is built, after the old message was read. The
    // error arrives as an exception and not as a return code, so callers have to be ready for
    // both.
    aufruf.vorgang = "send-Sig";
    try {
        aufruf(nachricht);
        ADD_FAILURE() << "no exception";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(610301001, e.getCode());
        EXPECT_EQ("VukoXML: Ung\374ltiger Vorgang: 'send-Sig'", e.toString());  // Ungültiger
    }
    EXPECT_EQ(original, nachricht);
    // The old header was already handed over when the exception came, so alt is filled even though
    // the message is unchanged.
    ASSERT_TRUE(aufruf.alt);
    EXPECT_EQ("74931", aufruf.alt->getHerstellerId());
}

TEST_F(CreateTransferHeaderStringTest, TextBehindTheFirstDataPartIsDropped) {
    // Surrounds the first data part with an element before it, and with a second data part and a
    // comment behind it. Only the first data part may survive, directly followed by the end of the
    // root element.
    std::string nachricht =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><Morvex><Alt/><DatenTeil><Nutzdatenblock>"
        "<NutzdatenHeader version=\"10\"/></Nutzdatenblock></DatenTeil><DatenTeil>zwei</DatenTeil><!-- x --></Morvex>";
    Aufruf aufruf;
    ASSERT_EQ(0, aufruf(nachricht)) << aufruf.fehlertext;
    EXPECT_EQ(std::string::npos, nachricht.find("<Alt/>"));
    EXPECT_EQ(std::string::npos, nachricht.find("zwei"));
    const std::string ende = "<DatenTeil><Nutzdatenblock><NutzdatenHeader version=\"10\"/></Nutzdatenblock>"
                             "</DatenTeil></Morvex>";
    EXPECT_EQ(ende, nachricht.substr(nachricht.size() - ende.size()));
}

TEST_F(CreateTransferHeaderStringTest, SecretsAreRecordedByLengthOnly) {
    std::string nachricht = vuko_test::readFixture("writers/est_dokument.xml");
    Aufruf aufruf;
    // The key has 19 characters, 8 before the hyphen and 10 after it, which is the number expected
    // in the log.
    aufruf.zertifikat = "GEHEIMER-SCHLUESSEL";
    ASSERT_EQ(0, aufruf(nachricht));
    bool laenge = false;
    for (const vuko::logger::LogRecord& r : vuko::standin::logRecordsOf("vuko.xml.vukoxmltransferheader")) {
        EXPECT_EQ(std::string::npos, r.text.find("GEHEIMER")) << r.text;
        // Remembers a hit from any record. Without the check behind the loop, a log with no
        // records at all would pass as well.
        laenge = laenge || r.text == "Laenge(Zertifikat)=19";
    }
    EXPECT_TRUE(laenge);
}
