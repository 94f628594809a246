// A read case checked against its transfer header, and header data copied into the case.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "readers/ReaderTestSupport.h"
#include "readers/uebernehmeHeaderDaten.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/VUkOSteuerFallBase.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoException.h"

namespace {

// Only the kind varies between tests; the tax number is fixed and the period is left at its
// default.
std::unique_ptr<vuko::data::VUkOSteuerFallBase> fall(const char* unterfallart) {
    return std::unique_ptr<vuko::data::VUkOSteuerFallBase>(new vuko::data::VUkOSteuerFallBase(
        vuko::data::STEUERFALL_ERKLAERUNG, SteuerFallId(SteuerId(SteuerNummer("9198011310010"), "", ""),
                                                        Unterfallart(unterfallart), Veranlagungszeitraum())));
}

// The parameters are ordered by how often tests change them, not as the factory takes them, which
// wants the test marker third. Ticket and receipt date are not set here; tests that need them call
// the setters.
std::unique_ptr<VukoXMLTransferheader> transferheader(const std::string& verfahren, const std::string& datenart,
                                                      const std::string& vorgang = "send-Auth",
                                                      const std::string& testmerker = "700000004",
                                                      const std::string& herstellerId = "74931") {
    return std::unique_ptr<VukoXMLTransferheader>(VukoXMLTransferheader::createTransferHeader(
        verfahren, datenart, testmerker, "1.0", vuko::xml::Adresse(), vuko::xml::Hersteller("", "", herstellerId),
        vorgang, Veranlagungszeitraum(), Unterfallart()));
}

// wert and id together decide what the recipient means, see the table in RecipientIntoTheCase. The
// version "10", ticket "NDT" and product version "PV" are what the tests look for in the case.
std::unique_ptr<VukoXMLNutzdatenHeader> nutzdatenheader(const std::string& wert, const std::string& id) {
    return std::unique_ptr<VukoXMLNutzdatenHeader>(VukoXMLNutzdatenHeader::createNutzdatenHeader(
        "10", "", "NDT", vuko::xml::Empfaenger(wert, id), vuko::xml::Hersteller("PN", "PV", "99999"),
        vuko::xml::Adresse()));
}

class SteuerfallTest : public ::testing::Test {
protected:
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
    }
};

}  // namespace

TEST_F(SteuerfallTest, CheckAgainstTheTransferHeader) {
    struct Fall {
        const char* unterfallart;
        std::string verfahren;
        std::string datenart;
        int ergebnis;
        std::string fehler;
    };
    // Each message begins with a line break and adds one to the count. For "X" and "Y" both checks
    // fail, so the result is 2 and the text holds the Datenart message before the Verfahren
    // message. The row with "est" shows that case matters.
    const Fall faelle[] = {
        {"10", "MorvexErklaerung", "ESt", 0, ""},
        {"10", "MorvexErklaerung", "USt", 1,
         "\nUnterfallart 10 entspricht Datenart ESt. Im TransferHeader steht allerdings die Datenart \"USt\"."},
        {"10", "MorvexErklaerung", "est", 1,
         "\nUnterfallart 10 entspricht Datenart ESt. Im TransferHeader steht allerdings die Datenart \"est\"."},
        {"10", "MorvexAnmeldung", "ESt", 1,
         "\nUnterfallart 10 entspricht Verfahren 'MorvexErklaerung'. Im TransferHeader steht allerdings das "
         "Verfahren 'MorvexAnmeldung'."},
        {"10", "X", "Y", 2,
         "\nUnterfallart 10 entspricht Datenart ESt. Im TransferHeader steht allerdings die Datenart \"Y\"."
         "\nUnterfallart 10 entspricht Verfahren 'MorvexErklaerung'. Im TransferHeader steht allerdings das "
         "Verfahren 'X'."},
        // The kind's XML data kind counts, not its own data kind.
        {"57", "MorvexAnmeldung", "UStVA", 0, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datenart + " " + f.verfahren);
        // Count and text are kept in the reader, so each row needs a fresh one to start at 0 with
        // no text.
        TestReader r;
        // Both temporaries live until the end of this full expression, so the references stay
        // valid throughout the call.
        EXPECT_EQ(f.ergebnis, r.checkXmlSteuerFall(*fall(f.unterfallart), *transferheader(f.verfahren, f.datenart)));
        EXPECT_EQ(f.ergebnis, r.eigeneFehler());
        EXPECT_EQ(f.fehler, r.eigenerFehlertext());
    }
}

TEST_F(SteuerfallTest, UnknownKindPassesTheLookupFailure) {
    TestReader r;
    try {
        r.checkXmlSteuerFall(*fall("4711"), *transferheader("MorvexErklaerung", "ESt"));
        // Without this line the test would pass when nothing is thrown, since the code is only
        // checked in the handler.
        ADD_FAILURE() << "no exception";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(610301001, e.getCode());
    }
    // The failed lookup leaves as an exception and is not counted as a mismatch.
    EXPECT_EQ(0, r.eigeneFehler());
}

TEST_F(SteuerfallTest, TransferHeaderDataIntoTheCase) {
    struct Fall {
        std::string vorgang;
        int code;
    };
    // The send mode is compared as a whole: "send-Auth-Part" gives 0 although it begins with
    // "send-Auth", and "qox-export" gives 0 although it ends in "export".
    for (const Fall& f : {Fall{"send-Auth", 2}, Fall{"send-NoSig", 1}, Fall{"export", 1}, Fall{"send-Auth-Part", 0},
                          Fall{"qox-export", 0}}) {
        auto sf = fall("10");
        uebernehmeTransferheaderDaten(*transferheader("V", "D", f.vorgang), *sf);
        EXPECT_EQ(f.code, sf->getVorgangsCode()) << f.vorgang;
    }
    // ("send-Sig" and an empty send mode are refused by the header factory, so no header holds them.)
    auto sf = fall("10");
    auto th = transferheader("V", "D");
    th->setTransferTicket("TT");
    // Fourteen digits, year to second without separators; the expected text further down splits
    // the same digits into date and time.
    th->setEingangsdatum("20240102030405");
    uebernehmeTransferheaderDaten(*th, *sf);
    EXPECT_EQ("700000004", sf->getTestmerker());
    EXPECT_EQ("74931", sf->getHerstellerID());
    EXPECT_EQ("TT", sf->getTransferTicket());
    vuko::util::date::VukoDate* datum = nullptr;
    ASSERT_TRUE(sf->getUebermittlungsZeitpunkt(&datum));
    // The getter hands over a date that the caller must free, so it goes into a unique_ptr before
    // the next check.
    std::unique_ptr<vuko::util::date::VukoDate> halter(datum);
    EXPECT_EQ("20240102 030405", datum->getFormatted("%Y%m%d %H%M%S"));
}

TEST_F(SteuerfallTest, TransferHeaderValuesThatAreNotCopied) {
    // Recognisable old values are set first, so that a value left alone can be told from one
    // overwritten with an empty string.
    auto sf = fall("10");
    sf->setTestmerker("alt");
    sf->setTransferTicket("altTT");
    sf->setHerstellerId("altH");
    // The header carries the marker for "not set", no transfer ticket and an empty manufacturer
    // id.
    auto th = transferheader("V", "D", "send-Auth", VukoXMLTransferheader::TESTMERKER_NICHT_GESETZT(), "");
    uebernehmeTransferheaderDaten(*th, *sf);
    EXPECT_EQ("alt", sf->getTestmerker());
    EXPECT_EQ("altTT", sf->getTransferTicket());
    // The manufacturer id is always copied, also when empty.
    EXPECT_EQ("", sf->getHerstellerID());

    // 13 digits, 15 digits, 14 characters ending in a letter, and nothing at all. None is taken as
    // a time and none raises an exception; the case simply stays without one.
    for (const char* datum : {"2024010203040", "202401020304050", "2024010203040a", ""}) {
        auto ohne = fall("10");
        auto h = transferheader("V", "D");
        h->setEingangsdatum(datum);
        uebernehmeTransferheaderDaten(*h, *ohne);
        vuko::util::date::VukoDate* d = nullptr;
        EXPECT_FALSE(ohne->getUebermittlungsZeitpunkt(&d)) << datum;
        // Null as long as the expectation holds, and deleting null does nothing. Should a date be
        // returned after all, it is freed here.
        delete d;
    }
}

TEST_F(SteuerfallTest, RecipientIntoTheCase) {
    struct Fall {
        std::string wert;
        std::string id;
        long finanzamt;
        std::string bundesland;
    };
    // With id "F" the value is the tax office number and the state follows from the value divided
    // by 100: 9198 gives 91 and "BY", 2801 gives 28 and "BW", 12 gives 0 and no state. With "L"
    // the value is the state itself, and "X" sets neither.
    const Fall faelle[] = {
        {"9198", "F", 9198, "BY"},
        {"2801", "F", 2801, "BW"},
        // Five digits: the state number is the value divided by 100.
        {"91981", "F", 91981, ""},
        {"BY", "L", 0, "BY"},
        {"9198", "X", 0, ""},
        {"12", "F", 12, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert + f.id);
        auto sf = fall("10");
        uebernehmeEmpfaenger(*nutzdatenheader(f.wert, f.id), *sf);
        // These three values do not depend on the recipient, so they are expected in every row,
        // including the one with id "X".
        EXPECT_EQ("10", sf->getNutzdatenHeaderVersion());
        EXPECT_EQ("NDT", sf->getNutzdatenTicket());
        EXPECT_EQ("PV", sf->getProduktVersion());
        EXPECT_EQ(f.finanzamt, sf->getFinanzamtsnummer());
        EXPECT_EQ(f.bundesland, sf->getBundesland());
    }
}

TEST_F(SteuerfallTest, RecipientOfFourDigitsAndALetterFails) {
    auto sf = fall("10");
    try {
        uebernehmeEmpfaenger(*nutzdatenheader("1234A", "F"), *sf);
        ADD_FAILURE() << "no exception";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(610301006, e.getCode());
        EXPECT_EQ("Der Wert des Elements Empfaenger 1234A besteht nicht aus 4 Ziffern ! ", e.toString());
    }
    // The header values are copied before the recipient is examined, so they remain in the case
    // after the exception, while office number and state keep their initial values. A caller that
    // catches the exception holds a partly filled case.
    EXPECT_EQ("10", sf->getNutzdatenHeaderVersion());
    EXPECT_EQ("NDT", sf->getNutzdatenTicket());
    EXPECT_EQ("PV", sf->getProduktVersion());
    EXPECT_EQ(0, sf->getFinanzamtsnummer());
    EXPECT_EQ("", sf->getBundesland());
}
