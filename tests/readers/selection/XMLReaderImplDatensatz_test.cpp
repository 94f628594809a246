#include "readers/selection/XMLReaderImplDatensatz.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "readers/selection/SelectionTestSupport.h"
#include "vukobasis/VUkOSteuerFallFactory.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkODatensatzReaderService.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukobasis/standin/VUkOSteuerFallFactory.h"
#include "vukoutil/VukoException.h"

using vuko::service::DatensatzReaderDaten;
using vuko::service::DatensatzReaderSatz;
using vuko::service::VUkODatensatzReaderService;
using Kandidat = vuko::xml::XMLReaderImpl<vuko::service::DatensatzReaderService>;

namespace {

// Builds a record with one field, so that wert tells a test which record a case was filled from.
DatensatzReaderSatz satz(int ergebnis, const std::string& wert = "w") {
    DatensatzReaderSatz s;
    s.ergebnis = ergebnis;
    s.felder.push_back({FeldSchluessel(0, "Feld", 1, 1), wert});
    return s;
}

class PluginKandidatTest : public ::testing::Test {
protected:
    void SetUp() override {
        vuko::standin::resetAll();
        vuko::standin::resetDatensatzReader();
    }

    // Also stores the parsed header in the fixture: header is empty before this call, and tests
    // take their raw pointer from it only afterwards. The service pointer is local here, so once
    // this returns the candidate is what keeps the service alive.
    std::unique_ptr<Kandidat> kandidat(const std::vector<DatensatzReaderSatz>& saetze,
                                       const std::string& verfahren = "MorvexExtern") {
        DatensatzReaderDaten daten;
        daten.saetze = saetze;
        header = selectiontest::leseHeader(selectiontest::dokument(verfahren, "Datenart"));
        // A non-fatal check, because the ASSERT macros of gtest return without a value and do not
        // compile in a function that returns a pointer.
        EXPECT_TRUE(header);
        boost::shared_ptr<VUkODatensatzReaderService> service(new VUkODatensatzReaderService(daten, 2012));
        return std::unique_ptr<Kandidat>(new Kandidat(service, Unterfallart("Datenart"), header));
    }

    boost::shared_ptr<VukoXMLTransferheader> header;
    vuko::data::SteuerfallListe liste;
    AufzeichnendesPruefErgebnis pruefergebnis;
};

TEST_F(PluginKandidatTest, OhneServiceMeldetNichtInitialisiertUndNulltDenHeader) {
    boost::shared_ptr<VukoXMLTransferheader> eigener = selectiontest::leseHeader(selectiontest::dokument("V", "D"));
    Kandidat k(boost::shared_ptr<VUkODatensatzReaderService>(), Unterfallart("D"), eigener);
    VukoXMLTransferheader* aktuell = eigener.get();
    EXPECT_EQ(VUKO_XML_FEHLER, k.leseSteuerfaelle("<x/>", liste, aktuell, pruefergebnis, false));
    EXPECT_EQ(nullptr, aktuell);
    EXPECT_EQ("Pluggable Reader adapter wurde nicht initialisiert!", k.getFehlertext());
    EXPECT_EQ(0u, liste.size());
}

TEST_F(PluginKandidatTest, ZustaendigFuerJedesVerfahrenUndSchalterOhneWirkung) {
    std::unique_ptr<Kandidat> k = kandidat({});
    for (const std::string v : {"", "MorvexAnmeldung", "morvexerklaerung", "UNBEKANNT"}) {
        EXPECT_TRUE(k->istZustaendig(v)) << v;
    }
    k->aktiviereSchemapruefung(true);
    VukoXMLTransferheader* aktuell = header.get();
    EXPECT_EQ(0, k->leseSteuerfaelle("text", liste, aktuell, pruefergebnis, false));
    EXPECT_EQ(nullptr, aktuell);
    EXPECT_EQ("", k->getFehlertext());
}

TEST_F(PluginKandidatTest, GibtDenGanzenTextUndMachtErklaerungsfaelleMitEinerIdentitaet) {
    std::unique_ptr<Kandidat> k = kandidat({satz(0, "a"), satz(0, "b")});
    const std::string text("<?xml version=\"1.0\"?>\0<rest/>", 30);
    VukoXMLTransferheader* aktuell = header.get();
    EXPECT_EQ(0, k->leseSteuerfaelle(text, liste, aktuell, pruefergebnis, false));
    // The list carries the procedure of the header the cases were read under.
    EXPECT_EQ("MorvexExtern", liste.verfahren);
    ASSERT_EQ(1u, vuko::standin::datensatzReaderDokumente().size());
    EXPECT_EQ(text, vuko::standin::datensatzReaderDokumente()[0].text);
    ASSERT_EQ(2u, liste.size());
    const std::vector<int> typen(vuko::standin::factoryAnfragen());
    EXPECT_EQ((std::vector<int>{0, 0}), typen);
    const char* werte[] = {"a", "b"};
    int i = 0;
    for (vuko::data::VUkOSteuerFallBase* fall : liste) {
        EXPECT_EQ(vuko::data::STEUERFALL_ERKLAERUNG, fall->steuerfallTyp);
        EXPECT_EQ("", fall->steuerFallId.steuerId.steuernummer);
        EXPECT_EQ("Datenart", fall->steuerFallId.unterfallart.text);
        EXPECT_EQ(-99, fall->steuerFallId.unterfallart.code);
        EXPECT_EQ(5, fall->steuerFallId.veranlagungszeitraum.art);
        EXPECT_EQ(0, fall->steuerFallId.veranlagungszeitraum.jahr);
        EXPECT_EQ(-1, fall->steuerFallId.veranlagungszeitraum.quartal);
        EXPECT_EQ("", fall->steuerFallId.veranlagungszeitraum.text);
        bool gefunden = false;
        EXPECT_EQ(werte[i++], fall->getFeldWert(gefunden, "Feld", 1, 1));
        // Header data of the wrapper's header reach every case read.
        EXPECT_EQ("700000004", fall->getTestmerker());
        EXPECT_EQ("74931", fall->getHerstellerID());
        EXPECT_EQ(2, fall->getVorgangsCode());
    }
    EXPECT_EQ(2, pruefergebnis.anzahlSetSteuerfall());
    EXPECT_EQ(0, pruefergebnis.anzahlClearSteuerfall());
}

// One row of the table below: the results the service reports, record by record, and what must be
// left after the reading. The name becomes part of the test name.
struct ErgebnisFall {
    const char* name;
    std::vector<int> ergebnisse;
    const char* verfahren;
    int rc;
    size_t faelle;
    // Cases taken back through the clear call on the check result.
    long zurueckgezogen;
    // How many records the service was asked to fill in, which shows where the reading stopped.
    size_t fuellungen;
};

class PluginErgebnisTest : public PluginKandidatTest, public ::testing::WithParamInterface<ErgebnisFall> {};

TEST_P(PluginErgebnisTest, ErgebnisDesDienstesBestimmtListeUndCode) {
    const ErgebnisFall& f = GetParam();
    std::vector<DatensatzReaderSatz> saetze;
    for (int e : f.ergebnisse) saetze.push_back(satz(e));
    std::unique_ptr<Kandidat> k = kandidat(saetze, f.verfahren);
    VukoXMLTransferheader* aktuell = header.get();
    EXPECT_EQ(f.rc, k->leseSteuerfaelle("x", liste, aktuell, pruefergebnis, false));
    EXPECT_EQ(nullptr, aktuell);
    EXPECT_EQ(f.faelle, liste.size());
    EXPECT_EQ(f.zurueckgezogen, pruefergebnis.anzahlClearSteuerfall());
    EXPECT_EQ(f.fuellungen, vuko::standin::datensatzReaderFuellungen().size());
    EXPECT_EQ(0, pruefergebnis.anzahlToteFaelle());
    EXPECT_EQ(static_cast<long>(f.faelle), vuko::standin::anzahlSteuerfaelleLebend());
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, PluginErgebnisTest,
    ::testing::Values(ErgebnisFall{"KeinDatensatz", {}, "MorvexExtern", 0, 0, 0, 0},
                      ErgebnisFall{"GelesenDannFehlerhaftBilanz", {0, 1, 0}, "MorvexBilanz", 610301006, 2, 0, 2},
                      ErgebnisFall{
                          "GelesenDannFehlerhaftAnderesVerfahren", {0, 1, 0}, "MorvexExtern", 610301006, 1, 1, 2},
                      ErgebnisFall{"FormaleFehlerBehaltenDenFall", {0, 2, 0}, "MorvexExtern", 610301107, 2, 0, 2},
                      ErgebnisFall{"NichtZustaendig", {0, 3, 0}, "MorvexExtern", 610301104, 1, 1, 2},
                      ErgebnisFall{"UnbekanntesErgebnisUeberspringt", {7, 7, 7}, "MorvexExtern", 0, 0, 3, 3},
                      ErgebnisFall{"UeberspringenDannLesen", {7, 0}, "MorvexExtern", 0, 1, 1, 2}),
    [](const ::testing::TestParamInfo<ErgebnisFall>& p) { return std::string(p.param.name); });

TEST_F(PluginKandidatTest, OhneFallVonDerFabrikEinFehlerOhneAbsturz) {
    vuko::standin::setFactoryNullFuer(vuko::data::STEUERFALL_ERKLAERUNG, true);
    std::unique_ptr<Kandidat> k = kandidat({satz(0)});
    VukoXMLTransferheader* aktuell = header.get();
    EXPECT_EQ(VUKO_XML_FEHLER, k->leseSteuerfaelle("x", liste, aktuell, pruefergebnis, false));
    EXPECT_EQ(nullptr, aktuell);
    EXPECT_EQ("Pluggable Reader adapter: Der Steuerfall konnte nicht erzeugt werden!", k->getFehlertext());
    EXPECT_EQ(0u, liste.size());
    EXPECT_EQ(0, pruefergebnis.anzahlSetSteuerfall());
    EXPECT_TRUE(vuko::standin::datensatzReaderFuellungen().empty());
}

TEST_F(PluginKandidatTest, AusnahmeDesDienstesZiehtDenFallZurueckUndGehtWeiter) {
    DatensatzReaderSatz werfer = satz(0);
    werfer.werfeCode = 610301010;
    std::unique_ptr<Kandidat> k = kandidat({satz(0), werfer});
    VukoXMLTransferheader* aktuell = header.get();
    try {
        k->leseSteuerfaelle("x", liste, aktuell, pruefergebnis, false);
        FAIL() << "keine Ausnahme";
    } catch (const vuko::exception::VukoException& e) {
        EXPECT_EQ(610301010, e.getErrorcode());
    }
    EXPECT_EQ(1u, liste.size());
    EXPECT_EQ(1, pruefergebnis.anzahlClearSteuerfall());
    EXPECT_EQ(1, vuko::standin::anzahlSteuerfaelleLebend());
}

TEST_F(PluginKandidatTest, BehaeltDienstUndHeaderSolangeErLebt) {
    const long vorher = vuko::standin::anzahlDatensatzReaderLebend();
    std::unique_ptr<Kandidat> k = kandidat({satz(0)});
    VukoXMLTransferheader* roh = header.get();
    header.reset();
    EXPECT_EQ(vorher + 1, vuko::standin::anzahlDatensatzReaderLebend());
    VukoXMLTransferheader* aktuell = roh;
    EXPECT_EQ(0, k->leseSteuerfaelle("x", liste, aktuell, pruefergebnis, false));
    ASSERT_EQ(1u, liste.size());
    EXPECT_EQ("74931", (*liste.begin())->getHerstellerID());
    k.reset();
    EXPECT_EQ(vorher, vuko::standin::anzahlDatensatzReaderLebend());
}

}  // namespace
