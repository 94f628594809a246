#include "vukoxml/AnmstMandant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vocabulary/RecordingAnmeldeFall.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/AnmstDatenPaar.h"

using vuko::logger::Level;
using vuko::logger::Logger;
using vuko::xml::AnmstMandant;

namespace {

class AnmstMandantTest : public ::testing::Test {
protected:
    // One test switches debug on for all loggers and leaves records behind; the reset keeps that
    // from reaching the next test.
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
    }
};

TEST_F(AnmstMandantTest, ConstructorsFillTheFourTextsInOrder) {
    const AnmstMandant leer;
    EXPECT_TRUE(leer.isEmpty());
    EXPECT_EQ(leer.getName(), "");

    const AnmstMandant m("Name", "Vorname", "4711", "BK");
    EXPECT_FALSE(m.isEmpty());
    EXPECT_EQ(m.getName(), "Name");
    EXPECT_EQ(m.getVorname(), "Vorname");
    EXPECT_EQ(m.getNummer(), "4711");
    EXPECT_EQ(m.getBearbeiterKennzeichen(), "BK");
}

TEST_F(AnmstMandantTest, EmptinessIsComputedFromTheTexts) {
    AnmstMandant m("", "", "", "");
    EXPECT_TRUE(m.isEmpty());  // the base's flag (false here) does not count
    // The text is written straight into the public member and isEmpty follows at once, so no
    // setter has to be called to keep the two in step.
    m.bearbeiterKennzeichen = "x";
    EXPECT_FALSE(m.isEmpty());
    AnmstMandant d;
    d.vorname = "y";
    EXPECT_FALSE(d.isEmpty());
}

TEST_F(AnmstMandantTest, ReadingAsksTheFourKeysInOrder) {
    RecordingAnmeldeFall fall;
    fall.vorbelegen("MANDANT_NUMMER", "4711");
    fall.vorbelegen("MANDANT_NAME", "Kunde", 1);  // another index: not read

    const AnmstMandant m(&fall);
    EXPECT_EQ(m.getNummer(), "4711");
    EXPECT_EQ(m.getName(), "");
    EXPECT_EQ(m.getVorname(), "");
    EXPECT_EQ(m.getBearbeiterKennzeichen(), "");
    EXPECT_FALSE(m.isEmpty());

    // The key order is not the constructor's argument order: the number is the third argument but
    // the last key, after the Bearbeiter-Kennzeichen.
    const std::vector<std::string> erwartet = {"MANDANT_NAME", "MANDANT_VORNAME", "MANDANT_BEARBEITER_KENNZEICHEN",
                                               "MANDANT_NUMMER"};
    const auto calls = fall.aufzeichnung();
    ASSERT_EQ(calls.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_EQ(calls[i].operation, "get");
        EXPECT_EQ(calls[i].name, erwartet[i]);
        EXPECT_EQ(calls[i].mzi, 1);
        EXPECT_EQ(calls[i].lfdNr, 1);
    }
}

TEST_F(AnmstMandantTest, StoringWritesAllFourTextsWithKeyIndexOneAndFlagZero) {
    RecordingAnmeldeFall fall;
    AnmstMandant m("Name", "Vorname", "4711", "BK");
    // The result is 0 here and also when a field is refused, so it does not tell whether the texts
    // arrived.
    EXPECT_EQ(m.storeMandant(&fall), 0);

    struct Erwartung {
        const char* key;
        const char* wert;
    };
    const std::vector<Erwartung> erwartet = {{"MANDANT_NAME", "Name"},
                                             {"MANDANT_VORNAME", "Vorname"},
                                             {"MANDANT_BEARBEITER_KENNZEICHEN", "BK"},
                                             {"MANDANT_NUMMER", "4711"}};
    const auto calls = fall.aufzeichnung();
    ASSERT_EQ(calls.size(), erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_EQ(calls[i].operation, "set");
        EXPECT_EQ(calls[i].index, 1);
        EXPECT_EQ(calls[i].name, erwartet[i].key);
        EXPECT_EQ(calls[i].mzi, 1);
        EXPECT_EQ(calls[i].lfdNr, 1);
        EXPECT_EQ(calls[i].flag, 0);
        EXPECT_EQ(calls[i].wert, erwartet[i].wert);
        // The index has to be passed here because the client is stored under index 1, whereas an
        // address is stored under index 0.
        EXPECT_EQ(fall.wertVon(erwartet[i].key, 1), erwartet[i].wert);
    }
}

TEST_F(AnmstMandantTest, StoringADefaultClientWritesFourEmptyTexts) {
    RecordingAnmeldeFall fall;
    AnmstMandant m;
    EXPECT_EQ(m.storeMandant(&fall), 0);
    const auto calls = fall.nur("set");
    // Unlike an address, a client does not skip empty texts: four calls are made even when there
    // is nothing in it.
    ASSERT_EQ(calls.size(), 4u);
    for (const auto& c : calls) EXPECT_EQ(c.wert, "");
}

TEST_F(AnmstMandantTest, StoringGoesOnAfterARefusalAndStillReturnsZero) {
    RecordingAnmeldeFall fall;
    vuko::standin::verweigereFeld(fall, "MANDANT_NAME");
    AnmstMandant m("Name", "Vorname", "4711", "BK");
    EXPECT_EQ(m.storeMandant(&fall), 0);
    const auto calls = fall.nur("set");
    ASSERT_EQ(calls.size(), 4u);
    // Only the recorded result of the single call shows the refusal; the three later texts are
    // still stored.
    EXPECT_FALSE(calls[0].ergebnis);
    EXPECT_TRUE(calls[1].ergebnis);
    EXPECT_TRUE(calls[2].ergebnis);
    EXPECT_TRUE(calls[3].ergebnis);
    EXPECT_EQ(fall.wertVon("MANDANT_NAME", 1), "<none>");
    EXPECT_EQ(fall.wertVon("MANDANT_NUMMER", 1), "4711");
}

TEST_F(AnmstMandantTest, StoringTracesEntryAndExitWhenDebugIsOn) {
    vuko::standin::setAllDebugEnabled(true);
    RecordingAnmeldeFall fall;
    AnmstMandant m;
    // Cleared after the objects are built, so that whatever their construction logged is not
    // counted among the two lines of storing.
    vuko::standin::clearLogRecords();
    m.storeMandant(&fall);
    // The trace goes to the logger named after XmlVukoObject, not to one named after AnmstMandant.
    const auto records = vuko::standin::logRecordsOf("vuko.xml.data.XmlVukoObject");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].level, Level::Trace);
    EXPECT_EQ(records[0].text, "enter AnmstMandant::storeMandant(VukoAnmeldeSteuerFall_ptr p_steuerfall)");
    EXPECT_EQ(records[1].text, "leave AnmstMandant::storeMandant(VukoAnmeldeSteuerFall_ptr p_steuerfall)");

    vuko::standin::setAllDebugEnabled(false);
    vuko::standin::clearLogRecords();
    // The same object is stored again, which shows that switching debug off also works for objects
    // built while it was on.
    m.storeMandant(&fall);
    EXPECT_TRUE(vuko::standin::logRecordsOf("vuko.xml.data.XmlVukoObject").empty());
}

TEST_F(AnmstMandantTest, DataPairHoldsKennzahlAndValueAndIsNotEmpty) {
    AnmstDatenPaar paar("Kz81", "");
    EXPECT_EQ(paar.getKennzahl(), "Kz81");
    EXPECT_EQ(paar.getWert(), "");
    // Here emptiness is a flag and not computed from the texts: a new pair is not empty even with
    // an empty value, and setEmpty(true) below makes a filled pair empty.
    EXPECT_FALSE(paar.isEmpty());
    paar.setWert("100");
    paar.setKennzahl("Kz83");
    EXPECT_EQ(paar.getKennzahl(), "Kz83");
    EXPECT_EQ(paar.getWert(), "100");
    paar.setEmpty(true);
    EXPECT_TRUE(paar.isEmpty());
}

TEST_F(AnmstMandantTest, DataPairCopyGetsANewIdAndTheDefaultEncoding) {
    AnmstDatenPaar quelle("Kz81", "12345");
    quelle.setEncoding("UTF-8");
    quelle.setEmpty(true);
    const AnmstDatenPaar kopie(quelle);
    EXPECT_EQ(kopie.getKennzahl(), "Kz81");
    EXPECT_EQ(kopie.getWert(), "12345");
    // A copy takes over the two texts only. Id, encoding and empty flag start as in a newly built
    // pair, so the source's "UTF-8" and its set flag are lost and the copy is unequal to it.
    EXPECT_EQ(kopie.getGlobalInstanceID(), quelle.getGlobalInstanceID() + 1);
    EXPECT_EQ(kopie.getEncoding(), "ISO-8859-15");
    EXPECT_FALSE(kopie.isEmpty());
    EXPECT_TRUE(kopie != quelle);
}

}  // namespace
