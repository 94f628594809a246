#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/writers/AnmstTestHilfen.h"
#include "tests/writers/EstTestFall.h"
#include "tests/writers/MorvexFTinternTestHilfen.h"
#include "support/TestPaths.h"
#include "vukobasis/standin/StandIn.h"
#include "vukoxml/MorvexXMLWriter.h"
#include "vukoxml/VukoXmlValidator.h"
#include "vukoxml/steuerfall2xml.h"

namespace {

using vuko::vukoxml::MorvexXMLWriter;

// The written document with its payloads replaced by a data-collection request, so that
// the embedded schemas judge the headers as the writers wrote them.
std::string nurKoepfe(std::string dokument) {
    const std::string abholung =
        "<Nutzdaten><Datenabholung version=\"4\"><Abholung id=\"ab123cdefghijkmnopqrstuvwxyz0123\"/></Datenabholung>"
        "</Nutzdaten>";
    std::string::size_type start = 0;
    while ((start = dokument.find("<Nutzdaten>", start)) != std::string::npos) {
        const std::string::size_type ende = dokument.find("</Nutzdaten>", start);
        dokument.replace(start, ende + 12 - start, abholung);
        start += abholung.size();
    }
    return dokument;
}

// The validator's verdict on the headers under the embedded schemas: 0 or the error log.
std::string kopfFehler(const std::string& dokument) {
    VukoXmlValidator validator;
    validator.useInternalSchema("MorvexErklaerungDatenVZ_UNABHAENGIG");
    if (validator.checkXMLFromString(nurKoepfe(dokument), "kopf") == 0) {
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
        fall->setDatenLieferant(DatenLieferant("Steuerb\xFCro", "Hauptstra\xDF" "e 1", "80331", "M\xFCnchen"));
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
        {"", {}},
        {"         ", {}},
        {"\t", {}},
        {"###TESTMERKER_NICHT_GESETZT###", {}},
        {"700000004", {"700000004"}},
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
        ASSERT_TRUE(fall->steuerFallId.veranlagungszeitraum.isUngueltig());
        std::unique_ptr<MorvexXMLWriter> writer(MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-NoSig"));
        std::string xml = "alt";
        EXPECT_EQ(writer->erzeugeXML(xml), VUKO_XML_FEHLER);
        EXPECT_EQ(xml, "alt");
        bool genannt = false;
        for (const auto& r : vuko::standin::logRecordsOf("vuko.vukoxml")) {
            genannt = genannt || r.text.find("Der Zeitraum '" + std::string(zeitraum) + "' des Steuerfalls ist ung\xFC" "ltig.") !=
                                     std::string::npos;
        }
        EXPECT_TRUE(genannt);
    }
}

}  // namespace
