#include "vukobasis/VUkODatensatzReaderService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "vukobasis/VUkOSteuerFallFactory.h"
#include "vukobasis/getVerfahrenFromString.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/VUkODatensatzReaderService.h"
#include "vukobasis/standin/getVerfahrenFromString.h"
#include "vukoutil/VukoException.h"

using vuko::service::DatensatzReaderDaten;
using vuko::service::DatensatzReaderSatz;
using vuko::service::VUkODatensatzReaderService;

namespace {

class DatensatzReaderStandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        vuko::standin::resetDatensatzReader();
        vuko::standin::resetVerfahrenAbbildung();
    }
};

TEST_F(DatensatzReaderStandInTest, FindetNurDieRegistrierteArtUndDasJahr) {
    DatensatzReaderDaten daten;
    daten.saetze.resize(2);
    vuko::standin::setDatensatzReader(Unterfallart("Bilanz_5_0"), 2012, daten);
    struct Fall {
        Unterfallart art;
        int jahr;
        bool gefunden;
    };
    // The first row matches the registration. The others differ from it in one point each: letter
    // case, version or year.
    const Fall faelle[] = {
        {Unterfallart("Bilanz_5_0"), 2012, true},
        {Unterfallart("bilanz_5_0"), 2012, false},
        {Unterfallart("Bilanz_5_1"), 2012, false},
        {Unterfallart("Bilanz_5_0"), 2011, false},
    };
    // The live count is compared with this starting value, so readers that exist elsewhere do not
    // disturb the check.
    const long vorher = vuko::standin::anzahlDatensatzReaderLebend();
    for (const Fall& f : faelle) {
        std::unique_ptr<VUkODatensatzReaderService> s(
            vuko::service::getDatensatzReaderService(f.art, Veranlagungszeitraum(f.jahr, "YYYY")));
        EXPECT_EQ(f.gefunden, s != nullptr) << f.art.text << " " << f.jahr;
        if (s) {
            EXPECT_EQ(2012, vuko::standin::datensatzReaderJahr(*s));
            EXPECT_EQ(vorher + 1, vuko::standin::anzahlDatensatzReaderLebend());
        }
    }
    EXPECT_EQ(vorher, vuko::standin::anzahlDatensatzReaderLebend());
    // Unsuccessful lookups are logged as well, so four calls give four entries, with the year 2011
    // in the last.
    ASSERT_EQ(4u, vuko::standin::datensatzReaderAnfragen().size());
    EXPECT_EQ(2011, vuko::standin::datensatzReaderAnfragen()[3].veranlagungszeitraum.jahr);
}

TEST_F(DatensatzReaderStandInTest, LiefertDieSaetzeDerReiheNach) {
    DatensatzReaderDaten daten;
    DatensatzReaderSatz erster;
    erster.ergebnis = 2;
    erster.felder.push_back({FeldSchluessel(0, "A", 1, 1), "1"});
    erster.befund = true;
    DatensatzReaderSatz zweiter;
    // A record with this code set makes the fill throw a VukoException carrying the same code.
    zweiter.werfeCode = 610301006;
    daten.saetze = {erster, zweiter};
    VUkODatensatzReaderService s(daten, 2020);
    // The length is passed because the text has a zero byte inside: 3 + 1 + 3 = 7 bytes. Taken as
    // a C string it would end after "abc".
    s.setDokument("abc\0def", 7);
    ASSERT_EQ(1u, vuko::standin::datensatzReaderDokumente().size());
    EXPECT_EQ(std::string("abc\0def", 7), vuko::standin::datensatzReaderDokumente()[0].text);

    std::unique_ptr<vuko::data::VUkOSteuerFallBase> fall(
        vuko::data::VUkOSteuerFallFactory::getFactory()->createSteuerFall(vuko::data::STEUERFALL_ERKLAERUNG));
    AufzeichnendesPruefErgebnis pe;
    ASSERT_TRUE(s.hatWeiterenDatensatz());
    // The return value is the ergebnis of the first record. Its field arrives in the tax case and
    // its befund flag as one entry in pe.
    EXPECT_EQ(2, s.fuelleSteuerfall(fall.get(), pe));
    bool gefunden = false;
    EXPECT_EQ("1", fall->getFeldWert(gefunden, "A", 1, 1));
    EXPECT_EQ(1u, pe.befunde().size());
    ASSERT_TRUE(s.hatWeiterenDatensatz());
    try {
        s.fuelleSteuerfall(fall.get(), pe);
        FAIL() << "keine Ausnahme";
    } catch (const vuko::exception::VukoException& e) {
        EXPECT_EQ(610301006, e.getErrorcode());
    }
    // The throwing record counts as consumed, otherwise a caller looping on this condition would
    // meet it forever.
    EXPECT_FALSE(s.hatWeiterenDatensatz());
    // Both fills are logged with the year given to the constructor, including the one that threw.
    EXPECT_EQ((std::vector<int>{2020, 2020}), vuko::standin::datensatzReaderFuellungen());
}

TEST_F(DatensatzReaderStandInTest, VerfahrenstextSelbstOderAbgebildet) {
    EXPECT_EQ("MorvexAnmeldung", vuko::getVerfahrenFromString("MorvexAnmeldung"));
    vuko::standin::setVerfahrenAbbildung("MorvexAnmeldung", "Anders");
    EXPECT_EQ("Anders", vuko::getVerfahrenFromString("MorvexAnmeldung"));
    EXPECT_EQ("x", vuko::getVerfahrenFromString("x"));
    EXPECT_EQ((std::vector<std::string>{"MorvexAnmeldung", "MorvexAnmeldung", "x"}),
              vuko::standin::verfahrenAnfragen());
}

}  // namespace
