#include "vukoxml/Adresse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vocabulary/RecordingAnmeldeFall.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukoxml/AnmstAdresse.h"
#include "vukoxml/AnmstBerater.h"
#include "vukoxml/AnmstUnternehmer.h"

using vuko::xml::Adresse;
using vuko::xml::AnmstAdresse;
using vuko::xml::AnmstBerater;
using vuko::xml::AnmstUnternehmer;

namespace {

// A key is the upper-cased role followed by the suffix: role "berater" and "_PLZ" give
// BERATER_PLZ.
struct Feld {
    const char* suffix;
    // Points into the base class Adresse, so the same entry also works on AnmstAdresse,
    // AnmstBerater and AnmstUnternehmer objects.
    std::string Adresse::*member;
};

// The 19 address texts with their key suffixes, in field order.
const std::vector<Feld> FELDER = {
    {"_BEZEICHNUNG", &Adresse::bezeichnung},
    {"_NAMENSVORSATZ", &Adresse::namensvorsatz},
    {"_NAMENSZUSATZ", &Adresse::namenszusatz},
    {"_NACHNAME", &Adresse::nachname},
    {"_VORNAME", &Adresse::vorname},
    {"_STRASSE", &Adresse::strasse},
    {"_HAUSNUMMER", &Adresse::hausnummer},
    {"_HSNR_ZUSATZ", &Adresse::hsnrZusatz},
    {"_ANSCHRIFTEN_ZUSATZ", &Adresse::anschriftenZusatz},
    {"_ORT", &Adresse::ort},
    {"_PLZ", &Adresse::plz},
    {"_AUSLANDS_PLZ", &Adresse::auslandsPlz},
    {"_LAND", &Adresse::land},
    {"_POSTFACH_ORT", &Adresse::postfachOrt},
    {"_POSTFACH", &Adresse::postfach},
    {"_POSTFACH_PLZ", &Adresse::postfachPlz},
    {"_GROSSKUNDEN_PLZ", &Adresse::grosskundenPlz},
    {"_TELEFON", &Adresse::telefon},
    {"_EMAIL", &Adresse::email},
};

// Gives each text its own non-empty value: two swapped fields then show up, and storing has no
// empty text to skip.
AnmstAdresse volleAdresse(const std::string& rolle) {
    return AnmstAdresse(rolle, "Bez", "NVor", "NZus", "Nach", "Vor", "Str", "12", "a", "Hinterhaus", "Ort", "10115",
                        "A-1010", "AT", "PfOrt", "4711", "10001", "10002", "030 123", "x@y.de");
}

class AdresseTest : public ::testing::Test {
protected:
    // resetAll takes no object, so what it clears is shared within the process; clearing it here
    // keeps a test independent of those run before it.
    void SetUp() override { vuko::standin::resetAll(); }
};

TEST_F(AdresseTest, ValueConstructorFillsTheFieldsInOrderAndLeavesTheSupplierEmpty) {
    const Adresse a("Rolle", "t3", "t4", "t5", "t6", "t7", "t8", "t9", "t10", "t11", "t12", "t13", "t14", "t15", "t16",
                    "t17", "t18", "t19", "t20", "t21");
    EXPECT_EQ(a.adressart, "Rolle");
    EXPECT_EQ(a.datenlieferant, "");
    for (std::size_t i = 0; i < FELDER.size(); ++i) {
        // The values are numbered so that index and text match: i = 0 expects "t3" in bezeichnung,
        // i = 18 expects "t21" in email.
        EXPECT_EQ(a.*FELDER[i].member, "t" + std::to_string(i + 3)) << FELDER[i].suffix;
    }
    EXPECT_FALSE(a.isEmpty());
    EXPECT_EQ(a.getEncoding(), "ISO-8859-15");
}

TEST_F(AdresseTest, DefaultAddressHasOnlyEmptyTexts) {
    const Adresse a;
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(a.adressart, "");
    EXPECT_EQ(a.datenlieferant, "");
    for (const Feld& f : FELDER) EXPECT_EQ(a.*f.member, "") << f.suffix;
}

TEST_F(AdresseTest, EmptinessCountsOnlyTheNineteenAddressTexts) {
    Adresse a;
    a.adressart = "Berater";
    a.datenlieferant = "Powered by VUkO";
    a.setEmpty(false);  // the base's flag does not count
    EXPECT_TRUE(a.isEmpty());

    for (const Feld& f : FELDER) {
        // A fresh object in each round keeps the text under test the only filled one; otherwise
        // one set earlier would hide that a later one is not counted.
        Adresse b;
        b.*f.member = "x";
        EXPECT_FALSE(b.isEmpty()) << f.suffix;
        AnmstAdresse c;
        c.*f.member = "x";
        EXPECT_FALSE(c.isEmpty()) << f.suffix;
    }

    const AnmstBerater berater;
    const AnmstUnternehmer unternehmer;
    EXPECT_TRUE(berater.isEmpty());
    EXPECT_TRUE(unternehmer.isEmpty());
    // The role comes from the constructor that takes a designation and an address; a default-built
    // role address has none yet.
    EXPECT_EQ(berater.adressart, "");
    EXPECT_EQ(unternehmer.adressart, "");
}

TEST_F(AdresseTest, CopiesKeepTheInstanceIdAndNewObjectsCountOn) {
    const Adresse a;
    const Adresse b;
    EXPECT_EQ(b.getGlobalInstanceID(), a.getGlobalInstanceID() + 1);

    Adresse quelle;
    quelle.email = "a@b.de";
    const Adresse kopie(quelle);
    EXPECT_EQ(kopie.getGlobalInstanceID(), quelle.getGlobalInstanceID());
    EXPECT_EQ(kopie.email, "a@b.de");
    EXPECT_TRUE(kopie == quelle);

    RecordingAnmeldeFall fall;
    const AnmstAdresse gelesen("Berater", &fall);
    // Neither the copy nor the case used up an id: with quelle at n, kopie is also n and the next
    // address built gets n + 1.
    EXPECT_EQ(gelesen.getGlobalInstanceID(), quelle.getGlobalInstanceID() + 1);

    // Same contents but separately built: different ids, so unequal.
    Adresse zwilling;
    zwilling.email = "a@b.de";
    EXPECT_TRUE(zwilling != quelle);
}

TEST_F(AdresseTest, RoleAddressesCopyTheAddressAndSetRoleAndDesignation) {
    const Adresse adresse = volleAdresse("Irgendwer");

    const AnmstBerater berater("Kanzlei", adresse);
    EXPECT_EQ(berater.adressart, "Berater");
    EXPECT_EQ(berater.bezeichnung, "Kanzlei");
    EXPECT_EQ(berater.getGlobalInstanceID(), adresse.getGlobalInstanceID());
    for (const Feld& f : FELDER) {
        // The designation is left out because the constructor's first argument replaces it: "Bez"
        // in the source becomes "Kanzlei".
        if (f.member != &Adresse::bezeichnung) {
            EXPECT_EQ(berater.*f.member, adresse.*f.member) << f.suffix;
        }
    }
    // Equal although role and designation differ: the two share an id and neither is empty, and
    // the texts are not compared.
    EXPECT_TRUE(berater == adresse);

    const AnmstUnternehmer unternehmer("Firma GmbH", adresse);
    EXPECT_EQ(unternehmer.adressart, "Unternehmer");
    EXPECT_EQ(unternehmer.bezeichnung, "Firma GmbH");
    EXPECT_EQ(unternehmer.getGlobalInstanceID(), adresse.getGlobalInstanceID());
    EXPECT_TRUE(unternehmer == adresse);

    // Same id, but the copy is empty while its source is not: unequal.
    Adresse nurBezeichnung;
    nurBezeichnung.bezeichnung = "X";
    const AnmstBerater leer("", nurBezeichnung);
    // The empty designation replaces "X", the only text the source had, so nothing is left in the
    // copy.
    EXPECT_TRUE(leer.isEmpty());
    EXPECT_TRUE(leer != nurBezeichnung);
}

TEST_F(AdresseTest, ReadingAsksTheNineteenKeysUnderTheUpperCasedRoleAndKeepsTheRole) {
    RecordingAnmeldeFall fall;
    fall.vorbelegen("BERATER_NACHNAME", "M\374ller");  // Müller
    fall.vorbelegen("BERATER_PLZ", "10115");
    fall.vorbelegen("BERATER_EMAIL", "");
    fall.vorbelegen("UNTERNEHMER_ORT", "Berlin");  // another role: not read
    fall.vorbelegen("berater_ORT", "klein");       // keys are upper case

    const AnmstAdresse a("berater", &fall);
    EXPECT_EQ(a.adressart, "berater");
    EXPECT_EQ(a.nachname, "M\374ller");  // Müller
    EXPECT_EQ(a.plz, "10115");
    EXPECT_EQ(a.ort, "");
    EXPECT_EQ(a.email, "");
    EXPECT_EQ(a.datenlieferant, "");
    EXPECT_FALSE(a.isEmpty());

    const auto calls = fall.aufzeichnung();
    ASSERT_EQ(calls.size(), FELDER.size());
    for (std::size_t i = 0; i < FELDER.size(); ++i) {
        EXPECT_EQ(calls[i].operation, "get");
        EXPECT_EQ(calls[i].name, std::string("BERATER") + FELDER[i].suffix);
        EXPECT_EQ(calls[i].mzi, 1);
        EXPECT_EQ(calls[i].lfdNr, 1);
    }
}

TEST_F(AdresseTest, ReadingACaseWithoutValuesGivesAnEmptyAddress) {
    RecordingAnmeldeFall fall;
    const AnmstAdresse a("Unternehmer", &fall);
    EXPECT_TRUE(a.isEmpty());
    // The role is not an address text, so it stays set on an address that counts as empty.
    EXPECT_EQ(a.adressart, "Unternehmer");
}

TEST_F(AdresseTest, StoringWritesEveryTextUnderItsKeyInFieldOrder) {
    RecordingAnmeldeFall fall;
    const AnmstAdresse a = volleAdresse("Unternehmer");
    EXPECT_TRUE(a.storeAdresse(&fall));

    const auto calls = fall.aufzeichnung();
    ASSERT_EQ(calls.size(), FELDER.size());
    for (std::size_t i = 0; i < FELDER.size(); ++i) {
        // Call i can be matched with suffix i only because volleAdresse leaves no text empty; a
        // skipped text would shift the later calls.
        const std::string key = std::string("UNTERNEHMER") + FELDER[i].suffix;
        EXPECT_EQ(calls[i].operation, "set");
        EXPECT_EQ(calls[i].index, 0) << key;
        EXPECT_EQ(calls[i].name, key);
        EXPECT_EQ(calls[i].mzi, 1) << key;
        EXPECT_EQ(calls[i].lfdNr, 1) << key;
        EXPECT_EQ(calls[i].flag, 0) << key;
        EXPECT_EQ(calls[i].wert, a.*FELDER[i].member) << key;
    }

    // What was stored reads back into the same address.
    const AnmstAdresse zurueck("Unternehmer", &fall);
    // Compared text by text, since zurueck was built separately and has an id of its own, which
    // makes == false.
    for (const Feld& f : FELDER) EXPECT_EQ(zurueck.*f.member, a.*f.member) << f.suffix;
}

TEST_F(AdresseTest, StoringAnEmptyAddressCallsNothingAndSucceeds) {
    RecordingAnmeldeFall fall;
    AnmstAdresse a;
    a.adressart = "Berater";
    a.datenlieferant = "not stored";
    // Role and supplier do not count as address texts, so the object is empty and storing has
    // nothing to do, which is a success.
    EXPECT_TRUE(a.storeAdresse(&fall));
    EXPECT_TRUE(fall.aufzeichnung().empty());
    EXPECT_TRUE(vuko::standin::feldWerte(fall).empty());
}

TEST_F(AdresseTest, StoringSkipsEmptyTexts) {
    RecordingAnmeldeFall fall;
    AnmstAdresse a;
    a.adressart = "Berater";
    a.plz = "10115";
    EXPECT_TRUE(a.storeAdresse(&fall));
    ASSERT_EQ(fall.aufzeichnung().size(), 1u);
    EXPECT_EQ(fall.aufzeichnung()[0].name, "BERATER_PLZ");
    EXPECT_EQ(fall.wertVon("BERATER_PLZ"), "10115");
    EXPECT_EQ(fall.wertVon("BERATER_ORT"), "<none>");
}

TEST_F(AdresseTest, StoringGoesOnAfterARefusalAndThenReportsFalse) {
    RecordingAnmeldeFall fall;
    vuko::standin::verweigereFeld(fall, "BERATER_BEZEICHNUNG");
    AnmstAdresse a;
    a.adressart = "Berater";
    a.bezeichnung = "Kanzlei";
    a.ort = "Berlin";
    a.email = "k@b.de";
    // False means that at least one text was refused, not that nothing was stored: two of the
    // three are in the case afterwards.
    EXPECT_FALSE(a.storeAdresse(&fall));

    const auto calls = fall.aufzeichnung();
    // The refused call is recorded too. It comes first in field order, so the two calls after it
    // prove that storing went on.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].name, "BERATER_BEZEICHNUNG");
    EXPECT_FALSE(calls[0].ergebnis);
    EXPECT_EQ(calls[1].name, "BERATER_ORT");
    EXPECT_EQ(calls[2].name, "BERATER_EMAIL");
    EXPECT_EQ(fall.wertVon("BERATER_BEZEICHNUNG"), "<none>");
    EXPECT_EQ(fall.wertVon("BERATER_ORT"), "Berlin");
    EXPECT_EQ(fall.wertVon("BERATER_EMAIL"), "k@b.de");
}

TEST_F(AdresseTest, StoringDoesNotReplaceAValueTheCaseAlreadyHolds) {
    RecordingAnmeldeFall fall;
    fall.vorbelegen("BERATER_ORT", "Hamburg");
    AnmstAdresse a;
    a.adressart = "Berater";
    a.ort = "Berlin";
    a.plz = "10115";
    // A field that already has a value refuses the new one, which turns the result false; the
    // postal code, which comes later in field order, is still stored.
    EXPECT_FALSE(a.storeAdresse(&fall));
    EXPECT_EQ(fall.wertVon("BERATER_ORT"), "Hamburg");
    EXPECT_EQ(fall.wertVon("BERATER_PLZ"), "10115");
}

}  // namespace
