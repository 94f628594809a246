#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/writers/AnmstTestHilfen.h"
#include "tests/writers/EstTestFall.h"
#include "tests/writers/MorvexFTinternTestHilfen.h"
#include "support/Datenabholung.h"
#include "support/TestPaths.h"
#include "vukobasis/standin/StandIn.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/MorvexXMLWriter.h"
#include "vukoxml/VukoXmlValidator.h"
#include "vukoxml/steuerfall2xml.h"

namespace {

using vuko::vukoxml::MorvexXMLWriter;

// The validator's verdict on the headers under the embedded schemas: 0 or the error log.
std::string kopfFehler(const std::string& dokument) {
    VukoXmlValidator validator;
    validator.useInternalSchema("MorvexErklaerungDatenVZ_UNABHAENGIG");
    if (validator.checkXMLFromString(vuko_test::alsDatenabholung(dokument), "kopf") == 0) {
        return "";
    }
    return validator._parser.getErrorLog();
}

class KopfSchema : public ::testing::Test {
protected:
    void SetUp() override {
        est_test::standardZustand();
        vuko::standin::setFixedNow(vuko::util::date::VukoDate(2011, 8, 12, 10, 0, 0));
    }
    void TearDown() override { vuko::standin::setEinstellungenTestmerker(""); }
};

// The income-tax document takes the case's test marker: empty or blank leaves it out.
TEST_F(KopfSchema, IncomeTaxHeadersOfOddTestMarkersValidate) {
    for (const char* merker : {"", "         ", " ", "700000004"}) {
        SCOPED_TRACE(std::string("'") + merker + "'");
        auto fall = est_test::neuerFall("2006", "9198011310010", "", "", {est_test::Wert("0100", "1")});
        fall->setTestmerker(merker);
        fall->setHerstellerId("74931");
        fall->setFinanzamtsnummer(9198);
        fall->setDatenLieferant(DatenLieferant("Steuerb\374ro", "Hauptstra\337e 1", "80331", "M\374nchen"));
        est_test::registriereDienst({{"0100", vuko::common::Formular("A", 1)}}, {est_test::Meta("0100")},
                                    {vuko::common::Formular("A", 1)});
        std::string xml;
        std::string fehler;
        ASSERT_EQ(steuerfall2xml(fall.get(), "send-NoSig", xml, fehler), 0) << fehler;
        EXPECT_EQ(kopfFehler(xml), "");
        const std::vector<std::string> erwartet =
            std::string(merker) == "700000004" ? std::vector<std::string>{merker} : std::vector<std::string>{};
        EXPECT_EQ(anmst_test::inhalte(xml, "Testmerker"), erwartet);
    }
}

// The advance return takes the case's test marker: empty or blank leaves the element out.
TEST_F(KopfSchema, AdvanceReturnHeadersOfOddTestMarkersValidate) {
    const struct {
        const char* merker;
        std::vector<std::string> geschrieben;
    } faelle[] = {
        {"", {}}, {"         ", {}}, {"\t", {}}, {"###TESTMERKER_NICHT_GESETZT###", {}}, {"700000004", {"700000004"}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string("'") + f.merker + "'");
        auto fall = anmst_test::neuerFall("58", "201107", "YYYYZZ", 58);
        anmst_test::setzeFeld(*fall, "81", "100");
        fall->setTestmerker(f.merker);
        fall->setHerstellerId("74931");
        fall->setFinanzamtsnummer(9198);
        std::unique_ptr<MorvexXMLWriter> writer(MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-NoSig"));
        ASSERT_NE(writer, nullptr);
        std::string xml;
        ASSERT_EQ(writer->erzeugeXML(xml), 0);
        EXPECT_EQ(kopfFehler(xml), "");
        EXPECT_EQ(anmst_test::inhalte(xml, "Testmerker"), f.geschrieben);
        EXPECT_NE(xml.find("<Zeitraum>07</Zeitraum>"), std::string::npos);
    }
}

// The file-transfer document's test marker comes from its record: blanks leave it out.
TEST_F(KopfSchema, FileTransferHeaderOfABlankTestMarkerValidates) {
    ftintern_test::standardZustand();
    const std::string datei = vuko_test::temporaryDirectory() + "/kopfschema.bin";
    ftintern_test::schreibeDatei(datei, ftintern_test::datenBytes(10));
    MorvexDatensatzV07 satz = ftintern_test::beispielSatz();
    ftintern_test::setze(satz, 256, "         ");
    std::unique_ptr<MorvexXMLWriter> writer(MorvexXMLWriter::erzeugeMorvexFTinternWriter(satz, datei, "send-Auth"));
    std::string xml;
    ASSERT_EQ(writer->erzeugeXML(xml), 0);
    EXPECT_EQ(xml.find("<Testmerker"), std::string::npos);
    EXPECT_EQ(kopfFehler(xml), "");
}

// A period that does not parse fails the advance return naming the value, instead of
// leaving out the month.
TEST_F(KopfSchema, AnUnparsablePeriodIsRefusedNamingIt) {
    for (const char* zeitraum : {"2011x7", "20110", "2011077"}) {
        SCOPED_TRACE(zeitraum);
        auto fall = anmst_test::neuerFall("58", zeitraum, "YYYYZZ", 58);
        anmst_test::setzeFeld(*fall, "81", "100");
        fall->setHerstellerId("74931");
        fall->setFinanzamtsnummer(9198);
        ASSERT_TRUE(fall->steuerFallId.veranlagungszeitraum.isUngueltig());
        std::unique_ptr<MorvexXMLWriter> writer(MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-NoSig"));
        std::string xml = "alt";
        EXPECT_EQ(writer->erzeugeXML(xml), VUKO_XML_FEHLER);
        EXPECT_EQ(xml, "alt");
        bool genannt = false;
        for (const auto& r : vuko::standin::logRecordsOf("vuko.vukoxml")) {
            genannt = genannt || r.text.find("Der Zeitraum '" + std::string(zeitraum) +
                                             "' des Steuerfalls ist ung\374ltig.") != std::string::npos;
        }
        EXPECT_TRUE(genannt);
    }
}

// Every log line, for a failure message.
std::string protokoll() {
    std::string text;
    for (const auto& r : vuko::standin::logRecords()) {
        text += r.text + "\n";
    }
    return text;
}

// Whether a log line of the failed write names both the value and the element.
bool protokollNennt(const std::string& wert, const std::string& element) {
    for (const auto& r : vuko::standin::logRecords()) {
        if (r.text.find("'" + wert + "'") != std::string::npos && r.text.find(element) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The writer's document validates under the embedded header schemas, or the failure's
// log line names the value and its element.
void erwarteGueltigOderGenannt(MorvexXMLWriter& writer, const std::string& wert, const std::string& element) {
    vuko::standin::clearLogRecords();
    std::string xml;
    if (writer.erzeugeXML(xml) == 0) {
        EXPECT_EQ(kopfFehler(xml), "");
    } else {
        EXPECT_TRUE(protokollNennt(wert, element)) << protokoll();
    }
}

// Odd values in every header slot a case fills: each is refused naming the value and the
// element, or written into headers that the embedded schemas accept.
TEST_F(KopfSchema, OddHeaderValuesAreRefusedNamingThemOrValidate) {
    using Fall = vuko::data::anmst::VUkOAnmeldeSteuerFall;
    const std::string lang(257, 'x');
    const struct {
        const char* element;
        std::string wert;
        std::function<void(Fall&, const std::string&)> setze;
    } faelle[] = {
        {"Testmerker", "70000", [](Fall& f, const std::string& w) { f.setTestmerker(w); }},
        {"Testmerker", "7000000040", [](Fall& f, const std::string& w) { f.setTestmerker(w); }},
        {"Testmerker", " 700000004", [](Fall& f, const std::string& w) { f.setTestmerker(w); }},
        {"Testmerker", "0", [](Fall& f, const std::string& w) { f.setTestmerker(w); }},
        {"HerstellerID", "", [](Fall& f, const std::string& w) { f.setHerstellerId(w); }},
        {"HerstellerID", "7493", [](Fall& f, const std::string& w) { f.setHerstellerId(w); }},
        {"HerstellerID", "749311", [](Fall& f, const std::string& w) { f.setHerstellerId(w); }},
        {"HerstellerID", "7493a", [](Fall& f, const std::string& w) { f.setHerstellerId(w); }},
        {"HerstellerID", " 7493", [](Fall& f, const std::string& w) { f.setHerstellerId(w); }},
        {"HerstellerID", "00000", [](Fall& f, const std::string& w) { f.setHerstellerId(w); }},
        {"Empfaenger", "0", [](Fall& f, const std::string&) { f.setFinanzamtsnummer(0); }},
        {"Empfaenger", "1198", [](Fall& f, const std::string&) { f.setFinanzamtsnummer(1198); }},
        {"Empfaenger", "91980", [](Fall& f, const std::string&) { f.setFinanzamtsnummer(91980); }},
        {"Empfaenger", "-9198", [](Fall& f, const std::string&) { f.setFinanzamtsnummer(-9198); }},
        {"Empfaenger", "2198", [](Fall& f, const std::string&) { f.setFinanzamtsnummer(2198); }},
        {"DatenLieferant", lang,
         [](Fall& f, const std::string& w) { f.setDatenLieferant(DatenLieferant(w, "Weg 1", "80331", "M\374nchen")); }},
        {"DatenLieferant", std::string(200, '\374'),
         [](Fall& f, const std::string& w) { f.setDatenLieferant(DatenLieferant(w, "", "", "")); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.element) + " '" + f.wert.substr(0, 20) + "'");
        auto fall = anmst_test::neuerFall("58", "201107", "YYYYZZ", 58);
        anmst_test::setzeFeld(*fall, "81", "100");
        fall->setTestmerker("700000004");
        f.setze(*fall, f.wert);
        std::unique_ptr<MorvexXMLWriter> writer(MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-NoSig"));
        ASSERT_NE(writer, nullptr);
        erwarteGueltigOderGenannt(*writer, f.wert, f.element);
    }
}

// The file-transfer record's header fields: each odd value is refused naming it, or
// written into headers that the embedded schemas accept.
TEST_F(KopfSchema, OddFileTransferHeaderFieldsAreRefusedNamingThemOrValidate) {
    ftintern_test::standardZustand();
    const std::string datei = vuko_test::temporaryDirectory() + "/kopfschema-felder.bin";
    ftintern_test::schreibeDatei(datei, ftintern_test::datenBytes(10));
    const struct {
        const char* element;
        std::size_t position;
        std::string feld;
        std::string wert;
    } faelle[] = {
        {"Testmerker", 256, "70000    ", "70000    "},
        {"Testmerker", 256, "0        ", "0        "},
        {"Testmerker", 256, std::string("0\0\0\0\0\0\0\0\0", 9), "0"},
        {"HerstellerID", 82, "     ", "     "},
        {"HerstellerID", 82, "7493x", "7493x"},
        {"Empfaenger", 5, "0000", "0000"},
        {"Empfaenger", 5, "9x98", "9x98"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.element) + " '" + f.feld + "'");
        MorvexDatensatzV07 satz = ftintern_test::beispielSatz();
        ftintern_test::setze(satz, f.position, f.feld);
        // The description file of the writer refuses a tax office without a federal state.
        std::unique_ptr<MorvexXMLWriter> writer;
        try {
            writer.reset(MorvexXMLWriter::erzeugeMorvexFTinternWriter(satz, datei, "send-Auth"));
        } catch (const vuko::exception::VukoException& e) {
            EXPECT_NE(std::string(e.what()).find("'" + f.wert + "'"), std::string::npos) << e.what();
            continue;
        }
        ASSERT_NE(writer, nullptr);
        erwarteGueltigOderGenannt(*writer, f.wert, f.element);
    }
}

// The income-tax document's header values from the case: each odd value is refused
// naming it, or written into headers that the embedded schemas accept.
TEST_F(KopfSchema, OddIncomeTaxHeaderValuesAreRefusedNamingThemOrValidate) {
    using Fall = vuko::data::VUkOErklSteuerFall;
    const struct {
        const char* element;
        std::string wert;
        std::function<void(Fall&, const std::string&)> setze;
    } faelle[] = {
        {"Testmerker", "70000", [](Fall& f, const std::string& w) { f.setTestmerker(w); }},
        {"Testmerker", "000000000", [](Fall& f, const std::string& w) { f.setTestmerker(w); }},
        {"HerstellerID", "", [](Fall& f, const std::string& w) { f.setHerstellerId(w); }},
        {"HerstellerID", "7493", [](Fall& f, const std::string& w) { f.setHerstellerId(w); }},
        {"Empfaenger", "0", [](Fall& f, const std::string&) { f.setFinanzamtsnummer(0); }},
        {"Empfaenger", "1198", [](Fall& f, const std::string&) { f.setFinanzamtsnummer(1198); }},
        {"DatenLieferant", std::string(257, 'y'),
         [](Fall& f, const std::string& w) { f.setDatenLieferant(DatenLieferant(w, "Weg 1", "80331", "M\374nchen")); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.element) + " '" + f.wert.substr(0, 20) + "'");
        auto fall = est_test::neuerFall("2006", "9198011310010", "", "", {est_test::Wert("0100", "1")});
        fall->setTestmerker("700000004");
        fall->setHerstellerId("74931");
        fall->setFinanzamtsnummer(9198);
        fall->setDatenLieferant(DatenLieferant("Steuerb\374ro", "Hauptstra\337e 1", "80331", "M\374nchen"));
        f.setze(*fall, f.wert);
        est_test::registriereDienst({{"0100", vuko::common::Formular("A", 1)}}, {est_test::Meta("0100")},
                                    {vuko::common::Formular("A", 1)});
        std::string xml;
        std::string fehler;
        if (steuerfall2xml(fall.get(), "send-NoSig", xml, fehler) == 0) {
            EXPECT_EQ(kopfFehler(xml), "");
        } else {
            EXPECT_NE(fehler.find("'" + f.wert + "'"), std::string::npos) << fehler;
            EXPECT_NE(fehler.find(f.element), std::string::npos) << fehler;
        }
    }
}

}  // namespace
