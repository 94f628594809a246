// Advance returns written by the writer read back into equal cases.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/writers/AnmstTestHilfen.h"
#include "vukobasis/DatenLieferant.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/StandIn.h"
#include "vukoutil/Logger.h"
#include "vukoutil/VukoDate.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/MorvexXMLWriter.h"
#include "vukoxml/VukoAmnstXmlReader.h"

using vuko::util::date::VukoDate;

namespace {

// One kind of return and period. The first four fields go into anmst_test::neuerFall, and datenart
// and erwarteterZeitraum are what the reader has to give back for them.
struct Zeile {
    std::string unterfallart;
    std::string zeitraum;
    // Says how zeitraum is to be taken: "201107" with YYYYZZ comes back as year 2011 and period 7,
    // "2011" with YYYY as year 2011 and period 0.
    const char* format;
    int anmeldetyp;
    std::string datenart;
    int erwarteterZeitraum;
    std::string name;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// Zeile. Without it a failing row would be printed as raw bytes.
void PrintTo(const Zeile& z, std::ostream* os) { *os << z.name; }

class AnmstRoundTripTest : public ::testing::TestWithParam<Zeile> {
protected:
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
    }
};

// The test sets these same three fields by hand. A number added here must also be set there, or
// the check that it was found fails.
const std::vector<std::string> KENNZAHLEN = {"81", "66", "83"};

}  // namespace

// Fills a case, writes it to a string, reads that string into a new list and compares the two
// cases. Values that the writer or reader derives are compared with literals, the others with the
// written case.
TEST_P(AnmstRoundTripTest, WrittenCaseReadsBackEqual) {
    const Zeile& z = GetParam();
    auto fall = anmst_test::neuerFall(z.unterfallart, z.zeitraum, z.format, z.anmeldetyp);
    fall->setTestmerker("700000004");
    fall->setHerstellerId("74931");
    fall->setFinanzamtsnummer(9198);
    fall->setNutzdatenTicketNr(42);
    // The octal escape is the single byte for the umlaut in ISO-8859-15. It must come back as the
    // same byte, which is checked on the supplier's town below.
    fall->setDatenLieferant(DatenLieferant("Lieferant", "Weg 1", "80331", "M\374nchen"));
    // The time of day does not survive the round trip: the document holds just the date, so
    // 14:30:00 is read back as midnight.
    fall->setErstellungsZeitpunkt(VukoDate(2011, 8, 10, 14, 30, 0));
    anmst_test::setzeFeld(*fall, "81", "12500");
    anmst_test::setzeFeld(*fall, "66", "1.234,56");
    anmst_test::setzeFeld(*fall, "83", "-812,50");
    anmst_test::setzeFeld(*fall, "BERATER_BEZEICHNUNG", "Kanzlei");
    anmst_test::setzeFeld(*fall, "BERATER_PLZ", "80331");
    anmst_test::setzeFeld(*fall, "MANDANT_NAME", "Schmidt");
    anmst_test::setzeFeld(*fall, "UNTERNEHMER_BEZEICHNUNG", "Firma");

    std::string xml;
    {
        // The writer is owned here and destroyed at the end of the block, so the reading that
        // follows has nothing but the string to work from.
        std::unique_ptr<vuko::vukoxml::MorvexXMLWriter> writer(
            vuko::vukoxml::MorvexXMLWriter::erzeugeWriterFromSteuerfall(*fall, "send-Auth"));
        ASSERT_NE(nullptr, writer);
        ASSERT_EQ(0, writer->erzeugeXML(xml));
    }

    vuko::data::SteuerfallListe liste;
    AufzeichnendesPruefErgebnis pe;
    VukoXMLTransferheader* header = nullptr;
    std::string verfahren, datenart;
    ASSERT_EQ(0, vuko::xml::reader::VukoAmnstXmlReader::readFromString(xml, liste, &header, verfahren, datenart, pe))
        << VukoXMLReader::getLastErrors() << "\n"
        << xml;
    // The header handed out through the pointer belongs to the caller and is taken over here,
    // before the assertions that may leave the test.
    std::unique_ptr<VukoXMLTransferheader> headerBesitz(header);
    ASSERT_NE(nullptr, header);
    EXPECT_EQ("MorvexAnmeldung", verfahren);
    EXPECT_EQ(z.datenart, datenart);
    EXPECT_EQ("74931", header->getHerstellerId());
    ASSERT_EQ(1u, liste.size());
    // A case of another type makes the cast to a reference throw, which GoogleTest reports as a
    // failure.
    const auto& gelesen = dynamic_cast<const vuko::data::anmst::VUkOAnmeldeSteuerFall&>(**liste.begin());

    EXPECT_EQ("9198011310010", gelesen.steuerFallId.steuerId.getSteuernummer());
    EXPECT_EQ(fall->steuerFallId.unterfallart.getCode(), gelesen.steuerFallId.unterfallart.getCode());
    EXPECT_EQ(2011, gelesen.steuerFallId.veranlagungszeitraum.getJahr());
    EXPECT_EQ(z.erwarteterZeitraum, gelesen.steuerFallId.veranlagungszeitraum.getZeitraum());
    EXPECT_EQ(z.anmeldetyp, gelesen.getAnmeldetyp());
    bool da = false;
    for (const std::string& kz : KENNZAHLEN) {
        bool geschrieben = false;
        EXPECT_EQ(fall->getFeldWert(geschrieben, kz, 1, 1), gelesen.getFeldWert(da, kz, 1, 1)) << kz;
        // Two missing fields would both give the same value and compare as equal, so the flag has
        // to show that the field really was read.
        EXPECT_TRUE(da) << kz;
    }
    for (const char* name : {"BERATER_BEZEICHNUNG", "BERATER_PLZ", "MANDANT_NAME", "UNTERNEHMER_BEZEICHNUNG"}) {
        bool geschrieben = false;
        EXPECT_EQ(fall->getFeldWert(geschrieben, name, 1, 1), gelesen.getFeldWert(da, name, 1, 1)) << name;
    }
    EXPECT_EQ("000001", gelesen.getFeldWert(da, "SATZ_4_LFNR", 1, 1));
    EXPECT_EQ("2011", gelesen.getFeldWert(da, "SATZ_4_AZ_JAHR", 1, 1));
    EXPECT_EQ("9198011310010", gelesen.getFeldWert(da, "SATZ_4_STEUERNUMMER", 1, 1));
    EXPECT_EQ("XML", gelesen.getFeldWert(da, "MDS_TYP", 1, 1));
    EXPECT_EQ(gelesen.getVersion(), gelesen.getFeldWert(da, "MDS_TYP_VERSION", 1, 1));
    // Needed beside the comparison above, which an empty version on both sides would also pass.
    EXPECT_FALSE(gelesen.getVersion().empty());
    EXPECT_EQ("20110810", gelesen.getFeldWert(da, "ERSTELLUNGS_DATUM", 1, 1));
    VukoDate* erstellt = nullptr;
    ASSERT_TRUE(gelesen.getErstellungsZeitpunkt(&erstellt));
    // The date is a new object that the caller has to delete, hence the owner directly after the
    // call.
    std::unique_ptr<VukoDate> erstelltBesitz(erstellt);
    ASSERT_NE(nullptr, erstellt);
    EXPECT_EQ("20110810000000", erstellt->getFormatted("%Y%m%d%H%M%S"));
    const DatenLieferant lieferant = gelesen.getDatenLieferant();
    EXPECT_EQ("Lieferant", lieferant.getName());
    EXPECT_EQ("Weg 1", lieferant.getStrasse());
    EXPECT_EQ("80331", lieferant.getPlz());
    EXPECT_EQ("M\374nchen", lieferant.getOrt());
    EXPECT_EQ("700000004", gelesen.getTestmerker());
    EXPECT_EQ(9198, gelesen.getFinanzamtsnummer());
    // The federal state comes from the recipient's first two digits.
    EXPECT_EQ("BY", gelesen.getBundesland());
    EXPECT_TRUE(pe.befunde().empty());
}

// GoogleTest builds the test names from the name field, so the names must be unique and consist of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faelle, AnmstRoundTripTest,
                         ::testing::Values(Zeile{"58", "201107", "YYYYZZ", 58, "UStVA", 7, "UStVA_Juli"},
                                           Zeile{"58", "201144", "YYYYZZ", 58, "UStVA", 44, "UStVA_Quartal44"},
                                           Zeile{"64", "201103", "YYYYZZ", 64, "LStA", 3, "LStA_Maerz"},
                                           Zeile{"57", "201119", "YYYYZZ", 57, "UStVA", 19, "Dauerfrist"},
                                           Zeile{"58", "2011", "YYYY", 58, "UStVA", 0, "nurJahr"}),
                         [](const ::testing::TestParamInfo<Zeile>& zeile) { return zeile.param.name; });
