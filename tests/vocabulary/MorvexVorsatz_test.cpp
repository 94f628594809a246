#include "vukoxml/MorvexVorsatz.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/FallArt.h"
#include "vukoxml/VukoException.h"
#include "vukoxml/XmlSteuerSchluessel.h"

using vuko::logger::Level;
using vuko::logger::Logger;
using vuko::xml::FallArt;
using vuko::xml::XmlSteuerSchluessel;

namespace {

// A caller's Vorsatz.
class TestVorsatz : public MorvexVorsatz {
public:
    TestVorsatz() = default;
    TestVorsatz(const XmlSteuerSchluessel& schluessel, const std::string& jahrText)
        : MorvexVorsatz(schluessel, jahrText) {}

    // The extension hooks do nothing, so they add nothing to the results checked below.
    void erweiterung1() override {}
    void erweiterung2() override {}
    void erweiterung3() override {}
    void erweiterung4() override {}
    void erweiterung5() override {}
    void erweiterung6() override {}
    void erweiterung7() override {}
    // Both getters return references, so the texts have to be members that live as long as the
    // object.
    const std::string& getHerstellerID() const override { return herstellerId; }
    const std::string& getDefaultProgrammNameEX() const override { return defaultName; }

    // Members of the subclass are built after the base constructor has run, so these texts are not
    // yet available while MorvexVorsatz is being constructed.
    std::string herstellerId = "12345";
    std::string defaultName = "DefaultEX";
};

// Runs the call and expects a VukoException with exactly this message and the XML error code from
// both code getters. A call that returns normally is reported as a failure, and an exception of
// another type passes through to the test framework.
void expectVukoException(const std::function<void()>& aufruf, const std::string& message) {
    try {
        aufruf();
        ADD_FAILURE() << "no exception";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(e.toString(), message);
        EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
        EXPECT_EQ(e.getErrorcode(), VUKO_XML_FEHLER);
    }
}

class MorvexVorsatzTest : public ::testing::Test {
protected:
    void SetUp() override { vuko::standin::resetLoggers(); }
};

// Before a case kind is set, the object answers from a null entry: empty case kind, Fallart "-1"
// and "invalid" for procedure and data kind. The program names have fallback texts, while the
// other unset texts are empty.
TEST_F(MorvexVorsatzTest, FreshVorsatzHasTheNullCaseKindAndTheDefaults) {
    TestVorsatz v;
    EXPECT_FALSE(v.isEmpty());
    EXPECT_EQ(v.getUnterfallArt(), "");
    EXPECT_EQ(v.getFallart(), "-1");
    EXPECT_EQ(v.getVerfahren(), "invalid");
    EXPECT_EQ(v.getDatenArt(), "invalid");
    EXPECT_EQ(v.getEmpfaengerID(), "");
    EXPECT_EQ(v.getJahr(), "");
    EXPECT_EQ(v.getProgrammNameQZ(), "UnknownQZ");
    EXPECT_EQ(v.getProgrammVersionQZ(), "VUkO: 2007.7.0.0");
    // Comparing addresses shows that every call returns a reference to one lasting string, not to
    // a new one.
    EXPECT_EQ(&MorvexVorsatz::quandrixVersion(), &MorvexVorsatz::quandrixVersion());
    EXPECT_EQ(v.getProgrammNameEX(), "DefaultEX");
    EXPECT_EQ(v.getProgrammVersionEX(), "");
    EXPECT_EQ(v.getErstellDatum(), "");
    EXPECT_EQ(v.getNutzdatenTicket(), "");
    EXPECT_EQ(v.getTransferticket(), "");
}

TEST_F(MorvexVorsatzTest, SetTextsReplaceTheDefaults) {
    TestVorsatz v;
    v.setProgrammNameQZ("QZ");
    v.setProgrammVersionQZ("1.2");
    v.setProgrammNameEX("EX");
    v.setProgrammVersionEX("3.4");
    v.setJahr("2012");
    v.setErstellDatum("20120315");
    v.setNutzdatenTicket("NT");
    v.setTransferticket("TT");
    EXPECT_EQ(v.getProgrammNameQZ(), "QZ");
    EXPECT_EQ(v.getProgrammVersionQZ(), "1.2");
    EXPECT_EQ(v.getProgrammNameEX(), "EX");
    EXPECT_EQ(v.getProgrammVersionEX(), "3.4");
    EXPECT_EQ(v.getJahr(), "2012");
    EXPECT_EQ(v.getErstellDatum(), "20120315");
    EXPECT_EQ(v.getNutzdatenTicket(), "NT");
    EXPECT_EQ(v.getTransferticket(), "TT");
    EXPECT_EQ(v.getHerstellerID(), "12345");

    // An empty program name counts as not set, so the fallback text comes back.
    v.setProgrammNameQZ("");
    v.setProgrammNameEX("");
    EXPECT_EQ(v.getProgrammNameQZ(), "UnknownQZ");
    EXPECT_EQ(v.getProgrammNameEX(), "DefaultEX");
}

TEST_F(MorvexVorsatzTest, RecipientIdKeepsFourCharactersAndRefusesShorterIds) {
    struct Fall {
        const char* id;
        const char* erwartet;
    };
    const Fall faelle[] = {{"1234567890123", "1234"}, {"9198", "9198"}, {"12345", "1234"}, {"ABCD", "ABCD"}};
    for (const Fall& f : faelle) {
        TestVorsatz v;
        v.setEmpfaengerID(f.id);
        EXPECT_EQ(v.getEmpfaengerID(), f.erwartet) << f.id;
    }

    TestVorsatz v;
    v.setEmpfaengerID("9198");
    expectVukoException([&v] { v.setEmpfaengerID("123"); }, "Ung\374ltige EmpfaengerID: '123'");  // Ungültige
    EXPECT_EQ(v.getEmpfaengerID(), "9198");
    expectVukoException([&v] { v.setEmpfaengerID(""); }, "Ung\374ltige EmpfaengerID: ''");  // Ungültige
    EXPECT_EQ(v.getEmpfaengerID(), "9198");
}

TEST_F(MorvexVorsatzTest, MessageOfTheRefusedIdIsLatin9) {
    try {
        TestVorsatz v;
        v.setEmpfaengerID("1");
        FAIL() << "no exception";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(e.toString(), std::string("Ung\374ltige EmpfaengerID: '1'"));
    }
}

TEST_F(MorvexVorsatzTest, KeyConstructorTakesTheTaxOfficeFromTheTaxNumber) {
    const XmlSteuerSchluessel key("9198012345678", "id1", "id2");
    TestVorsatz v(key, "2012");
    EXPECT_EQ(v.getEmpfaengerID(), "9198");
    EXPECT_EQ(v.getJahr(), "2012");

    TestVorsatz ohneNummer(XmlSteuerSchluessel("id1", "id2"), "2013");
    EXPECT_EQ(ohneNummer.getEmpfaengerID(), "");
    EXPECT_EQ(ohneNummer.getJahr(), "2013");

    expectVukoException([] { TestVorsatz kurz(XmlSteuerSchluessel(std::string("919")), "2012"); },
                        "Ung\374ltige EmpfaengerID: '919'");  // Ungültige
}

TEST_F(MorvexVorsatzTest, CaseKindComesFromTheRegistry) {
    TestVorsatz v;
    v.setUnterfallArt("57");
    EXPECT_EQ(v.getUnterfallArt(), "57");
    EXPECT_EQ(v.getDatenArt(), "UStVA");
    EXPECT_EQ(v.getVerfahren(), "MorvexAnmeldung");
    EXPECT_EQ(v.getFallart(), "11");

    v.setUnterfallArt("kapesta");  // case is ignored, the registry's text is kept
    EXPECT_EQ(v.getUnterfallArt(), "KapEStA");
    EXPECT_EQ(v.getVerfahren(), "MorvexKapESt");

    // Fallart "-1" is also what a fresh object reports, so it does not show by itself that no case
    // kind was set; here the data kind is already "ESt".
    v.setUnterfallArt("10");
    EXPECT_EQ(v.getFallart(), "-1");
    EXPECT_EQ(v.getDatenArt(), "ESt");
}

TEST_F(MorvexVorsatzTest, UnknownCaseKindRaisesTheRegistryErrorAndChangesNothing) {
    TestVorsatz v;
    v.setUnterfallArt("58");
    try {
        v.setUnterfallArt("99");
        FAIL() << "no exception";
    } catch (const ::VukoException& e) {
        EXPECT_EQ(e.getCode(), VUKO_XML_FEHLER);
        EXPECT_EQ(e.toString(), "Unterfallart '99' wurde nicht gefunden. M\366gliche: " +  // Mögliche
                                    FallArt::validUnterfallartenAsString());
    }
    EXPECT_EQ(v.getUnterfallArt(), "58");
    EXPECT_EQ(v.getDatenArt(), "UStVA");
}

// Passing an entry directly has the same effect as setting the case kind by its text: all derived
// values come from that entry.
TEST_F(MorvexVorsatzTest, SetFallartTakesTheWholeEntry) {
    TestVorsatz v;
    const FallArt eintrag(FallArt::createFallArt("64"));
    v.setFallart(eintrag);
    EXPECT_EQ(v.getUnterfallArt(), "64");
    EXPECT_EQ(v.getDatenArt(), "LStA");
    EXPECT_EQ(v.getFallart(), "11");
}

TEST_F(MorvexVorsatzTest, CaseKindDebugLinesAndTraces) {
    Logger* logger = Logger::getInstance("vuko.xml.data.MorvexVorsatz");
    // Stops here on null, because the logger is dereferenced below.
    ASSERT_NE(logger, nullptr);
    TestVorsatz v;
    vuko::standin::setDebugEnabled(*logger, true);
    // The object is built and debug switched on before this, so only the next two calls are
    // recorded.
    vuko::standin::clearLogRecords();
    v.setUnterfallArt("57");
    // Called only for its enter and leave traces; the result is not needed.
    v.getUnterfallArt();
    const auto records = vuko::standin::logRecordsOf("vuko.xml.data.MorvexVorsatz");
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].level, Level::Debug);
    EXPECT_EQ(records[0].text, "MorvexVorsatz::setUnterfallArt(57)");
    EXPECT_EQ(records[1].level, Level::Debug);
    EXPECT_EQ(records[1].text, "MorvexVorsatz::setUnterfallArt FallArt: 11");
    EXPECT_EQ(records[2].level, Level::Trace);
    EXPECT_EQ(records[2].text, "enter std::string MorvexVorsatz::getUnterfallArt()");
    EXPECT_EQ(records[3].text, "leave std::string MorvexVorsatz::getUnterfallArt()");

    vuko::standin::setDebugEnabled(*logger, false);
    vuko::standin::clearLogRecords();
    v.setUnterfallArt("58");
    v.getUnterfallArt();
    EXPECT_TRUE(vuko::standin::logRecordsOf("vuko.xml.data.MorvexVorsatz").empty());
}

// With its logger unavailable the class must still set and return the case kind, so logging cannot
// be a condition for its work.
TEST_F(MorvexVorsatzTest, WorksWithoutLogger) {
    vuko::standin::setLoggerUnavailable("vuko.xml.data.MorvexVorsatz", true);
    TestVorsatz v;
    v.setUnterfallArt("58");
    EXPECT_EQ(v.getUnterfallArt(), "58");
    vuko::standin::setLoggerUnavailable("vuko.xml.data.MorvexVorsatz", false);
}

// The markers are written even when a text is empty, so the three positions stay recognisable. Two
// arguments fill the ids and leave the number empty, while a single one is the number.
TEST(XmlSteuerSchluesselTest, TextFormPutsTheThreeTextsBetweenTheMarkers) {
    EXPECT_EQ(XmlSteuerSchluessel().toString(), "#N##Id1##Id2#");
    EXPECT_EQ(XmlSteuerSchluessel(std::string("9198012345678")).toString(), "#N#9198012345678#Id1##Id2#");
    EXPECT_EQ(XmlSteuerSchluessel("a", "b", "c").toString(), "#N#a#Id1#b#Id2#c");
    EXPECT_EQ(XmlSteuerSchluessel("id1", "id2").toString(), "#N##Id1#id1#Id2#id2");
}

// Changing the source after copying must not reach the copy. The second half gives each setter a
// different letter, so a setter that wrote to the wrong place would show in the text form.
TEST(XmlSteuerSchluesselTest, CopiesAndSettersKeepEachTextInItsPlace) {
    XmlSteuerSchluessel quelle("nr", "eins", "zwei");
    const XmlSteuerSchluessel kopie(quelle);
    quelle.setSteuerNr("anders");
    EXPECT_EQ(kopie.steuerNr, "nr");
    EXPECT_EQ(kopie.steuerId1, "eins");
    EXPECT_EQ(kopie.steuerId2, "zwei");

    XmlSteuerSchluessel k;
    k.initial("1", "2", "3");
    EXPECT_EQ(k.toString(), "#N#1#Id1#2#Id2#3");
    k.setSteuerId1("x");
    k.setSteuerId2("y");
    k.setSteuerNr("z");
    EXPECT_EQ(k.toString(), "#N#z#Id1#x#Id2#y");
}

}  // namespace
