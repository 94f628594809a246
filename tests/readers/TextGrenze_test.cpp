// Texts of the headers, the income-tax Vorsatz and every element of an advance return are bounded:
// at the limit a document reads as before, one byte more makes it faulty as soon as the text is
// read, so that a long value is never held, copied into messages or into every case.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/TestPaths.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/StandIn.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VUkOXMLReaderAdapter.h"
#include "vukoxml/VukoXMLNutzdatenHeader.h"
#include "vukoxml/VukoXMLReader.h"
#include "vukoxml/VukoXMLTransferheader.h"

namespace {

struct Stelle {
    std::string name;
    std::string fixture;
    std::string marke;  // the start tag whose text is replaced
    bool imKopf;        // in the transfer or payload header: the header readers see it too
    unsigned long grenze;
};

std::ostream& operator<<(std::ostream& out, const Stelle& s) { return out << s.name; }

// The reason a text one byte too long is refused with.
std::string zuLang(const Stelle& stelle) { return "ist laenger als " + std::to_string(stelle.grenze) + " Bytes"; }

const std::vector<Stelle> STELLEN = {
    {"Vorgang", "examples/anmst_beispiel.xml", "<Vorgang>", true, VukoXMLReader::MAX_HEADER_TEXT_BYTES},
    {"HerstellerID", "examples/anmst_beispiel.xml", "<HerstellerID>", true, VukoXMLReader::MAX_HEADER_TEXT_BYTES},
    {"DatenLieferant", "examples/anmst_beispiel.xml", "<DatenLieferant>", true, VukoXMLReader::MAX_HEADER_TEXT_BYTES},
    {"ProduktName", "examples/anmst_beispiel.xml", "<ProduktName>", true, VukoXMLReader::MAX_HEADER_TEXT_BYTES},
    {"Empfaenger", "examples/anmst_beispiel.xml", "<Empfaenger id=\"F\">", true, VukoXMLReader::MAX_HEADER_TEXT_BYTES},
    {"AnmstSteuernummer", "examples/anmst_beispiel.xml", "<Steuernummer>", false, VukoXMLReader::MAX_VALUE_TEXT_BYTES},
    {"AnmstKennzahl", "examples/anmst_beispiel.xml", "<Kz66>", false, VukoXMLReader::MAX_VALUE_TEXT_BYTES},
    {"AnmstName", "examples/anmst_beispiel.xml", "<Name>", false, VukoXMLReader::MAX_VALUE_TEXT_BYTES},
    {"EstVorgang", "examples/est_beispiel.xml", "<Vorgang>", true, VukoXMLReader::MAX_HEADER_TEXT_BYTES},
    {"EstVorsatzStNr", "examples/est_beispiel.xml", "<StNr>", false, VukoXMLReader::MAX_VALUE_TEXT_BYTES},
    {"EstVorsatzAbsName", "examples/est_beispiel.xml", "<AbsName>", false, VukoXMLReader::MAX_VALUE_TEXT_BYTES},
};

// The fixture with the first text after `marke` replaced by `text`.
std::string mitText(const Stelle& stelle, const std::string& text) {
    std::string xml = vuko_test::readFixture(stelle.fixture);
    const std::size_t anfang = xml.find(stelle.marke);
    EXPECT_NE(std::string::npos, anfang) << stelle.marke;
    const std::size_t wert = anfang + stelle.marke.size();
    return xml.replace(wert, xml.find('<', wert) - wert, text);
}

struct Ergebnis {
    long kopfCode = 0;  // readFromString
    int status = 0;     // the adapter's reading run
    std::string kopfFehler;
    std::string adapterFehler;
    std::string laufFehler;
};

Ergebnis lies(const std::string& xml) {
    Ergebnis e;
    VukoXMLTransferheader* th = nullptr;
    VukoXMLNutzdatenHeader* ndh = nullptr;
    e.kopfCode = VukoXMLReader::readFromString(xml, &th, &ndh);
    delete th;
    delete ndh;
    e.kopfFehler = VukoXMLReader::getLastErrors();
    VukoXMLReader::setLastErrors("");
    std::unique_ptr<vuko::xml::VUkOXMLReaderAdapter> adapter(
        vuko::xml::VUkOXMLReaderAdapter::createAdapter(vuko::xml::INPUT_TYPE_UNBEKANNT, xml));
    // The adapter reads the headers when it is made: their failure is told then.
    e.adapterFehler = VukoXMLReader::getLastErrors();
    vuko::data::SteuerfallListe liste;
    AufzeichnendesPruefErgebnis pruefergebnis;
    VukoXMLReader::setLastErrors("");
    e.status = adapter->leseDatensaetze(liste, pruefergebnis);
    e.laufFehler = VukoXMLReader::getLastErrors();
    return e;
}

class TextGrenzeTest : public ::testing::TestWithParam<Stelle> {
protected:
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
    }
};

TEST_P(TextGrenzeTest, AtTheLimitReadAsBeforeOneByteMoreFaulty) {
    const Stelle& stelle = GetParam();
    const std::string ZU_LANG = zuLang(stelle);
    const Ergebnis amRand = lies(mitText(stelle, std::string(stelle.grenze, '7')));
    EXPECT_EQ(std::string::npos, amRand.kopfFehler.find(ZU_LANG)) << amRand.kopfFehler;
    EXPECT_EQ(std::string::npos, amRand.laufFehler.find(ZU_LANG)) << amRand.laufFehler;

    const Ergebnis darueber = lies(mitText(stelle, std::string(stelle.grenze + 1, '7')));
    if (stelle.imKopf) {
        EXPECT_EQ(610301006, darueber.kopfCode);
        EXPECT_NE(std::string::npos, darueber.kopfFehler.find(ZU_LANG)) << darueber.kopfFehler;
        EXPECT_NE(std::string::npos, darueber.kopfFehler.find(" in Zeile 2 in Spalte ")) << darueber.kopfFehler;
    } else {
        EXPECT_EQ(amRand.kopfCode, darueber.kopfCode);
    }
    EXPECT_EQ(1, darueber.status);
    const std::string& grund = stelle.imKopf ? darueber.adapterFehler : darueber.laufFehler;
    EXPECT_NE(std::string::npos, grund.find(ZU_LANG)) << grund;
}

// A text split by a comment is bounded as a whole.
TEST_P(TextGrenzeTest, SplitTextBoundedAsAWhole) {
    const Stelle& stelle = GetParam();
    const std::string ZU_LANG = zuLang(stelle);
    const std::string haelfte(stelle.grenze / 2 + 1, '7');
    const Ergebnis e = lies(mitText(stelle, haelfte + "<!-- -->" + haelfte));
    if (stelle.imKopf) {
        EXPECT_EQ(610301006, e.kopfCode);
        EXPECT_NE(std::string::npos, e.kopfFehler.find(ZU_LANG)) << e.kopfFehler;
    }
    EXPECT_EQ(1, e.status);
    const std::string& grund = stelle.imKopf ? e.adapterFehler : e.laufFehler;
    EXPECT_NE(std::string::npos, grund.find(ZU_LANG)) << grund;
}

std::string stellenName(const ::testing::TestParamInfo<Stelle>& stelle) { return stelle.param.name; }

INSTANTIATE_TEST_SUITE_P(Stellen, TextGrenzeTest, ::testing::ValuesIn(STELLEN), stellenName);

}  // namespace
