#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "vukobasis/Bundesland.h"
#include "vukobasis/DatenLieferant.h"
#include "vukobasis/Echtfall.h"
#include "vukobasis/MTID.h"
#include "vukobasis/MorvexDatensatzV07.h"
#include "vukobasis/SecurityProvider.h"
#include "vukobasis/SharedLibVersionInfo.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/Steuernummernpruefung.h"
#include "vukobasis/VUkOAnmeldeSteuerFall.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukobasis/VUkOMasterDatenService.h"
#include "vukobasis/VUkOSteuerFallFactory.h"
#include "vukobasis/VUkOUfaVzDatenService.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/Bundesland.h"
#include "vukobasis/standin/Echtfall.h"
#include "vukobasis/standin/MTID.h"
#include "vukobasis/standin/SecurityProvider.h"
#include "vukobasis/standin/SharedLibVersionInfo.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/SteuerFallFeldWerteIterator.h"
#include "vukobasis/standin/Steuernummernpruefung.h"
#include "vukobasis/standin/VUkOMasterDatenService.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukobasis/standin/VUkOSteuerFallFactory.h"
#include "vukobasis/standin/VUkOUfaVzDatenService.h"
#include "vukobasis/VUkODatensatzReaderService.h"
#include "vukobasis/VUkOXPathMappingService.h"
#include "vukobasis/getVerfahrenFromString.h"
#include "vukobasis/standin/VUkODatensatzReaderService.h"
#include "vukobasis/standin/VUkOXPathMappingService.h"
#include "vukobasis/standin/getVerfahrenFromString.h"
#include <functional>

using vuko::data::SteuerFallFeldWerteIterator;
using vuko::data::SteuerfallListe;
using vuko::data::VUkOErklSteuerFall;
using vuko::data::VUkOSteuerFallBase;
using vuko::data::VUkOSteuerFallFactory;
using vuko::data::anmst::VUkOAnmeldeSteuerFall;

namespace {

class StandInTest : public ::testing::Test {
protected:
    // Resetting on both sides means a test starts from the defaults even if something ran without
    // this fixture before it, and leaves no configured answer behind, also when an ASSERT ended it
    // early.
    void SetUp() override { vuko::standin::resetAll(); }
    void TearDown() override { vuko::standin::resetAll(); }
};

SteuerFallId fallId(const char* ufa, const char* jahr) {
    return SteuerFallId(SteuerId(SteuerNummer("9198012345678"), "", ""), Unterfallart(ufa),
                        Veranlagungszeitraum(jahr, "YYYY"));
}

// The key is the whole of index, name and the two numbers after it. "81" is stored three times
// here without a clash, because each time another part differs.
TEST_F(StandInTest, FieldStoreFlagSemanticsAndOrder) {
    VUkOAnmeldeSteuerFall fall;
    EXPECT_TRUE(fall.setFeldWert(FeldSchluessel(0, "81", 1, 1), "100", 0));
    EXPECT_TRUE(fall.setFeldWert(FeldSchluessel(0, "09", 1, 1), "", 0));
    EXPECT_TRUE(fall.setFeldWert(FeldSchluessel(0, "81", 2, 1), "200", 0));
    // Flag 0 refuses a taken key (index -1 and 0 are the same key) and keeps the value.
    EXPECT_FALSE(fall.setFeldWert(FeldSchluessel(-1, "81", 1, 1), "x", 0));
    // Flag 1 replaces in place.
    EXPECT_TRUE(fall.setFeldWert(FeldSchluessel(0, "09", 1, 1), "neu", 1));
    EXPECT_TRUE(fall.setFeldWert(FeldSchluessel(3, "81", 1, 1), "usb", 0));

    bool found = false;
    EXPECT_EQ(fall.getFeldWert(found, "81", 1, 1), "100");
    EXPECT_TRUE(found);
    EXPECT_EQ(fall.getFeldWert(found, "81", 2, 1), "200");
    EXPECT_TRUE(found);
    EXPECT_EQ(fall.getFeldWert(found, "09", 1, 1), "neu");
    // A miss returns an empty string and must also set found back to false; the flag still holds
    // true from the call before.
    EXPECT_EQ(fall.getFeldWert(found, "81", 1, 2), "");
    EXPECT_FALSE(found);
    EXPECT_TRUE(fall.hatFeldWert(FeldSchluessel(3, "81", 1, 1)));
    // Index 3 and index 0 are stored under this name, but neither may answer for index 1.
    EXPECT_FALSE(fall.hatFeldWert(FeldSchluessel(1, "81", 1, 1)));

    // The order of insertion is part of the contract. "09" was replaced later and still stands
    // second, and the refused write of "x" left no trace.
    std::vector<std::string> reihe;
    for (const auto& w : vuko::standin::feldWerte(fall)) reihe.push_back(w.schluessel.toString() + "=" + w.wert);
    EXPECT_EQ(reihe, (std::vector<std::string>{"FeldSchluessel(0,81,1,1)=100", "FeldSchluessel(0,09,1,1)=neu",
                                               "FeldSchluessel(0,81,2,1)=200", "FeldSchluessel(3,81,1,1)=usb"}));
}

// The store's index against a plain search of the store, on random keys (few letters, so that keys
// repeat; short names and names too long to be held in place; index 0 and -1 alike), with flag 0
// and 1, and with the store changed directly in between: keys changed in place, values removed,
// a key stored twice (the first one counts).
TEST_F(StandInTest, FieldStoreIndexAgreesWithAPlainSearch) {
    // The fixed seed lets a failing step be repeated with the same build.
    std::mt19937 zufall(20270105u);
    // Gives a number from 0 to n - 1. n must be above zero, since the modulo divides by it.
    const auto zahl = [&zufall](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
    // One to three letters out of three make 3 + 9 + 27 = 39 endings, or 78 names with and without
    // the prefix. With two distinct indices, two values of mzi and three form numbers that is 936
    // different keys, so 5000 steps meet many of them again.
    const auto zufallsSchluessel = [&zahl] {
        std::string name = zahl(4) == 0 ? "EIN_RECHT_LANGER_FELDNAME_" : "";
        const int laenge = 1 + zahl(3);
        for (int i = 0; i < laenge; ++i) name += static_cast<char>('a' + zahl(3));
        return FeldSchluessel(zahl(3) - 1, name, 1 + zahl(2), 1 + zahl(3));
    };
    // The position of the first value under the key, or the store's size.
    const auto suche = [](const VUkOSteuerFallBase& fall, const FeldSchluessel& schluessel) {
        const auto& werte = vuko::standin::feldWerte(fall);
        std::size_t i = 0;
        while (i < werte.size() && !(werte[i].schluessel == schluessel)) ++i;
        return i;
    };
    VUkOAnmeldeSteuerFall fall;
    for (int schritt = 0; schritt < 5000; ++schritt) {
        const FeldSchluessel schluessel = zufallsSchluessel();
        const std::string wert = std::to_string(schritt);
        // Half of the draws write (0 to 5), two read, one asks for presence and one sets the
        // ignore mark. Draw 10 changes the store directly, but only on every 50th step, so about 8
        // of the 5000 steps do so; in the remaining draws nothing happens.
        const int art = zahl(12);
        SCOPED_TRACE("step " + wert + ": " + schluessel.toString());
        if (art < 6) {
            const int flag = zahl(2);
            // This has to be worked out before the call, because the call itself may add the key.
            // Only a stored key together with flag 0 is refused.
            const bool erwartet = suche(fall, schluessel) == vuko::standin::feldWerte(fall).size() || flag != 0;
            const bool mitAlias = art == 0;
            EXPECT_EQ(mitAlias ? fall.setFeldWert(schluessel, wert, "alias" + wert, flag)
                               : fall.setFeldWert(schluessel, wert, flag),
                      erwartet);
            // Whether the write was accepted or refused, the key must be stored now: a refusal
            // means that it was there before. The ASSERT ends the test before a missing key could
            // lead to an access past the end.
            const std::size_t i = suche(fall, schluessel);
            ASSERT_LT(i, vuko::standin::feldWerte(fall).size());
            if (erwartet) {
                EXPECT_EQ(vuko::standin::feldWerte(fall)[i].wert, wert);
                // The alias is compared only after the overload that passes one; the other
                // overload is not checked for what it does to an alias already stored.
                if (mitAlias) {
                    EXPECT_EQ(vuko::standin::feldWerte(fall)[i].alias, "alias" + wert);
                }
            }
        } else if (art < 8) {
            // getFeldWert has no index parameter, so the plain search must look for index 0 even
            // if the drawn key has index 1.
            const FeldSchluessel ohneIndex(0, schluessel.name, schluessel.mzi, schluessel.vordruckIndex);
            const std::size_t i = suche(fall, ohneIndex);
            bool found = false;
            const std::string gelesen =
                fall.getFeldWert(found, schluessel.name, schluessel.mzi, schluessel.vordruckIndex);
            EXPECT_EQ(found, i < vuko::standin::feldWerte(fall).size());
            // On a miss the conditional avoids reading position i, which is then the store's size.
            EXPECT_EQ(gelesen, found ? vuko::standin::feldWerte(fall)[i].wert : std::string());
        } else if (art == 8) {
            EXPECT_EQ(fall.hatFeldWert(schluessel), suche(fall, schluessel) < vuko::standin::feldWerte(fall).size());
        } else if (art == 9) {
            // The mark goes to the first value under the key. For a key that is not stored nothing
            // is compared, but the call is still made, and later steps would show a store that it
            // had disturbed.
            const std::size_t i = suche(fall, schluessel);
            const bool ignoriert = zahl(2) == 0;
            fall.setKennzahlIgnoriert(schluessel, ignoriert);
            if (i < vuko::standin::feldWerte(fall).size()) {
                EXPECT_EQ(vuko::standin::feldWerte(fall)[i].ohneKennzahl, ignoriert);
            }
        } else if (art == 10 && schritt % 50 == 0) {
            std::vector<vuko::data::SteuerFallFeldWert>& werte = vuko::standin::feldWerte(fall);
            // With an empty store zahl would divide by zero, so the step is skipped.
            if (werte.empty()) continue;
            const std::size_t i = static_cast<std::size_t>(zahl(static_cast<int>(werte.size())));
            switch (zahl(3)) {
                // The new key may already be stored elsewhere, before or after position i, so this
                // can also create a duplicate or change which value is the first.
                case 0: werte[i].schluessel = schluessel; break;
                case 1: werte.erase(werte.begin() + static_cast<std::ptrdiff_t>(i)); break;
                // Appends a copy under the same key, which the lookups must pass over as long as
                // the earlier value exists. std::vector allows pushing one of its own elements,
                // even if it has to reallocate.
                default: werte.push_back(werte[i]); break;
            }
        }
    }
    // Enough values for the index to grow several times, and keys that came back.
    EXPECT_GT(vuko::standin::feldWerte(fall).size(), 200u);
}

// An empty stored value and a missing one both return an empty string; found is the only thing
// that tells them apart.
TEST_F(StandInTest, FoundButEmpty) {
    VUkOErklSteuerFall fall;
    fall.setFeldWert(FeldSchluessel(0, "DATENLIEFERANT_EMAIL", 1, 1), "", 0);
    bool found = false;
    EXPECT_EQ(fall.getFeldWert(found, "DATENLIEFERANT_EMAIL", 1, 1), "");
    EXPECT_TRUE(found);
}

// A refusal by name holds for both flags, so flag 1 cannot force the write, and other names stay
// writable. The general refusal also covers the overload with an alias.
TEST_F(StandInTest, RefusedKeys) {
    VUkOAnmeldeSteuerFall fall;
    vuko::standin::verweigereFeld(fall, "BERATER_ORT");
    EXPECT_FALSE(fall.setFeldWert(FeldSchluessel(0, "BERATER_ORT", 1, 1), "x", 0));
    EXPECT_FALSE(fall.setFeldWert(FeldSchluessel(0, "BERATER_ORT", 1, 1), "x", 1));
    EXPECT_TRUE(fall.setFeldWert(FeldSchluessel(0, "BERATER_PLZ", 1, 1), "x", 0));
    vuko::standin::verweigereAlleFelder(fall, true);
    EXPECT_FALSE(fall.setFeldWert(FeldSchluessel(0, "neu", 1, 1), "x", "alias", 0));
    // Only "BERATER_PLZ" got through; refused writes leave no entry behind.
    EXPECT_EQ(vuko::standin::feldWerte(fall).size(), 1u);
}

TEST_F(StandInTest, IteratorWalksTheStoreOnceAndTheCaseOwnsIt) {
    // Both counters run for the whole process, so the test works with the difference to these
    // starting values.
    const long vorher = vuko::standin::anzahlFeldWerteIteratorenErzeugt();
    const long geloeschtVorher = vuko::standin::anzahlFeldWerteIteratorenGeloescht();
    {
        VUkOErklSteuerFall fall;
        fall.setFeldWert(FeldSchluessel(0, "10", 1, 1), " 5 ", 0);
        fall.setFeldWert(FeldSchluessel(7, "11", 2, 3), "6", 0);
        // Form marks have no setter on the case in this test, so the stored value is changed
        // directly. It is the last one, hence back().
        vuko::standin::feldWerte(fall).back().neuerVordruck = true;
        fall.setKennzahlIgnoriert(FeldSchluessel(7, "11", 2, 3), true);

        SteuerFallFeldWerteIterator* it = fall.getFeldWerteIterator();
        // The ASSERT stops the test before a null iterator is used, since the case can be told to
        // hand out none.
        ASSERT_NE(it, nullptr);
        ASSERT_TRUE(it->isValid());
        EXPECT_EQ(it->getFeldkennung(), "10");
        EXPECT_EQ(it->getWert(), " 5 ");
        EXPECT_EQ(it->getUsb(), 0);
        EXPECT_EQ(it->getMzi(), 1);
        EXPECT_EQ(it->getLfdNr(), 1);
        EXPECT_FALSE(it->isNeuerVordruck());
        EXPECT_FALSE(it->isOhneKennzahl());
        it->next();
        ASSERT_TRUE(it->isValid());
        EXPECT_EQ(it->getFeldkennung(), "11");
        EXPECT_EQ(it->getUsb(), 7);
        EXPECT_EQ(it->getMzi(), 2);
        EXPECT_EQ(it->getLfdNr(), 3);
        EXPECT_TRUE(it->isNeuerVordruck());
        EXPECT_TRUE(it->isOhneKennzahl());
        it->next();
        EXPECT_FALSE(it->isValid());
        // Past the last value the getters still answer, here with an empty name, and another
        // next() leaves the iterator invalid instead of moving on.
        EXPECT_EQ(it->getFeldkennung(), "");
        it->next();
        EXPECT_FALSE(it->isValid());

        // Every call hands out a new iterator on the first value.
        SteuerFallFeldWerteIterator* zweiter = fall.getFeldWerteIterator();
        // The first iterator still exists, so the two addresses can be compared. It stays at its
        // end while the new one starts at "10".
        EXPECT_NE(zweiter, it);
        EXPECT_EQ(zweiter->getFeldkennung(), "10");
        EXPECT_EQ(vuko::standin::anzahlFeldWerteIteratorenErzeugt() - vorher, 2);
        // Nothing is deleted while the case lives. Callers must not delete an iterator themselves,
        // because the case does so in its destructor.
        EXPECT_EQ(vuko::standin::anzahlFeldWerteIteratorenGeloescht(), geloeschtVorher);

        // The switch works for this one case. The null answer creates no iterator, which is why
        // the count below is still 2.
        vuko::standin::setOhneIterator(fall, true);
        EXPECT_EQ(fall.getFeldWerteIterator(), nullptr);
    }
    // The block has ended and the case with it, which must have taken both iterators along.
    EXPECT_EQ(vuko::standin::anzahlFeldWerteIteratorenGeloescht() - geloeschtVorher, 2);

    VUkOErklSteuerFall leer;
    SteuerFallFeldWerteIterator* it = leer.getFeldWerteIterator();
    // A case without values still hands out an iterator, only one that is invalid at once. Null is
    // therefore a different answer from empty.
    ASSERT_NE(it, nullptr);
    EXPECT_FALSE(it->isValid());
}

TEST_F(StandInTest, HighestRunningNumber) {
    VUkOErklSteuerFall fall;
    // With nothing stored the highest number is 0, not an error.
    EXPECT_EQ(fall.getHoechsteLaufendeNr(vuko::common::VordruckId("ESt1A")), 0);
    fall.setFeldWert(FeldSchluessel(0, "10", 1, 2), "a", 0);
    fall.setFeldWert(FeldSchluessel(0, "20", 1, 5), "b", 0);
    // The second value is moved to the form "Kind", so its number 5 no longer counts for "ESt1A",
    // where 2 remains the highest.
    vuko::standin::feldWerte(fall).back().vordruck = "Kind";
    EXPECT_EQ(fall.getHoechsteLaufendeNr(vuko::common::VordruckId("ESt1A")), 2);
    EXPECT_EQ(fall.getHoechsteLaufendeNr(vuko::common::VordruckId("Kind")), 5);
    // A configured number takes precedence over the stored values, even when it is lower: 1 is
    // returned although a value with number 5 exists.
    vuko::standin::setHoechsteLaufendeNr(fall, "Kind", 1);
    EXPECT_EQ(fall.getHoechsteLaufendeNr(vuko::common::VordruckId("Kind")), 1);
}

TEST_F(StandInTest, CaseFactsAndHooks) {
    VUkOAnmeldeSteuerFall fall(fallId("58", "2012"));
    EXPECT_EQ(fall.steuerfallTyp, vuko::data::STEUERFALL_ANMELDUNG);
    EXPECT_EQ(fall.getUnterfallart().text, "58");
    EXPECT_EQ(fall.steuerFallId.veranlagungszeitraum.jahr, 2012);
    EXPECT_EQ(fall.getID().getStringValue().size(), 32u);

    // The date comes back through a pointer that the callee fills. Without a date set, the call
    // returns false and leaves the pointer null.
    vuko::util::date::VukoDate* datum = nullptr;
    EXPECT_FALSE(fall.getErstellungsZeitpunkt(&datum));
    EXPECT_EQ(datum, nullptr);
    fall.setErstellungsZeitpunkt(vuko::util::date::VukoDate(2012, 3, 4, 5, 6, 7));
    ASSERT_TRUE(fall.getErstellungsZeitpunkt(&datum));
    ASSERT_NE(datum, nullptr);
    EXPECT_EQ(datum->getFormatted("%Y%m%d%H%M%S"), "20120304050607");
    // The caller owns the returned date. The pointer is set to null afterwards so that the next
    // check shows what the next call wrote, not the old address.
    delete datum;
    datum = nullptr;
    // Produces the answer "true, but no date", so a caller has to test the pointer as well as the
    // return value.
    vuko::standin::setErstellungsZeitpunktOhneDatum(fall, true);
    EXPECT_TRUE(fall.getErstellungsZeitpunkt(&datum));
    EXPECT_EQ(datum, nullptr);

    fall.setFinanzamtsnummer(9198L);
    EXPECT_EQ(fall.getFinanzamtsnummer(), 9198);
    fall.setAnmeldetyp(57);
    EXPECT_EQ(fall.getAnmeldetyp(), 57);
    // The constructor takes name, street, postal code and town in this order; e-mail and telephone
    // can be given only through their setters here.
    DatenLieferant lieferant("Name", "Str", "12345", "Ort");
    lieferant.setEmail("a@b");
    lieferant.setTelefon("0123");
    fall.setDatenLieferant(lieferant);
    const DatenLieferant zurueck = fall.getDatenLieferant();
    EXPECT_EQ(zurueck.getName(), "Name");
    EXPECT_EQ(zurueck.getStrasse(), "Str");
    EXPECT_EQ(zurueck.getPlz(), "12345");
    EXPECT_EQ(zurueck.getOrt(), "Ort");
    EXPECT_EQ(zurueck.getEmail(), "a@b");
    EXPECT_EQ(zurueck.getTelefon(), "0123");

    // The hook gets the name of the called operation, and whatever it throws reaches the caller.
    // The int stands for exceptions that a handler for std::exception does not catch.
    vuko::standin::setAufrufHook(fall, [](const std::string& op) {
        if (op == "getTestmerker") throw std::runtime_error("kaputt");
        if (op == "getHerstellerID") throw 42;
    });
    EXPECT_THROW(fall.getTestmerker(), std::runtime_error);
    EXPECT_THROW(fall.getHerstellerID(), int);
    EXPECT_NO_THROW(fall.getVorgang());
    const auto& aufrufe = vuko::standin::aufrufe(fall);
    // Protects the access three places before the end.
    ASSERT_GE(aufrufe.size(), 3u);
    // The last three entries are getTestmerker, getHerstellerID and getVorgang. The first two
    // threw, so a call is recorded even if its hook ends it.
    EXPECT_EQ(aufrufe[aufrufe.size() - 3], "getTestmerker");
    EXPECT_EQ(aufrufe.back(), "getVorgang");

    // Recording can be switched off process-wide; the hook keeps running.
    const std::size_t anzahl = aufrufe.size();
    vuko::standin::setAufrufeAufzeichnen(false);
    EXPECT_NO_THROW(fall.getCopyright());
    EXPECT_THROW(fall.getTestmerker(), std::runtime_error);
    // The list is as long as before although two more calls ran, one of them into the throwing
    // hook.
    EXPECT_EQ(vuko::standin::aufrufe(fall).size(), anzahl);
    // The switch applies to all cases of the process, so it is turned on again before the test
    // ends.
    vuko::standin::setAufrufeAufzeichnen(true);
}

TEST_F(StandInTest, FactoryListAndCounters) {
    VUkOSteuerFallFactory* factory = VUkOSteuerFallFactory::getFactory();
    // The factory is one shared object; it must not be deleted.
    ASSERT_EQ(factory, VUkOSteuerFallFactory::getFactory());
    const long erzeugt = vuko::standin::anzahlSteuerfaelleErzeugt();
    const long geloescht = vuko::standin::anzahlSteuerfaelleGeloescht();

    // A case may be created with or without its ID; either way the type alone picks the class.
    VUkOSteuerFallBase* erkl = factory->createSteuerFall(vuko::data::STEUERFALL_ERKLAERUNG, fallId("10", "2012"));
    VUkOSteuerFallBase* anm = factory->createSteuerFall(vuko::data::STEUERFALL_ANMELDUNG);
    EXPECT_NE(dynamic_cast<VUkOErklSteuerFall*>(erkl), nullptr);
    EXPECT_NE(dynamic_cast<VUkOAnmeldeSteuerFall*>(anm), nullptr);
    EXPECT_EQ(erkl->getUnterfallart().text, "10");
    // For a type value that it does not know the factory answers null, and the request is recorded
    // all the same.
    EXPECT_EQ(factory->createSteuerFall(vuko::data::VUkOSteuerfallType(2)), nullptr);

    vuko::standin::setFactoryNullFuer(vuko::data::STEUERFALL_ANMELDUNG, true);
    EXPECT_EQ(factory->createSteuerFall(vuko::data::STEUERFALL_ANMELDUNG), nullptr);
    // Makes the factory return an object of the other class while steuerfallTyp still shows the
    // requested type. Only the dynamic_cast reveals the difference, so a static cast based on the
    // type field would go wrong with such an object.
    vuko::standin::setFactoryAndererTypFuer(vuko::data::STEUERFALL_ERKLAERUNG, true);
    std::unique_ptr<VUkOSteuerFallBase> falsch(factory->createSteuerFall(vuko::data::STEUERFALL_ERKLAERUNG));
    EXPECT_NE(dynamic_cast<VUkOAnmeldeSteuerFall*>(falsch.get()), nullptr);
    EXPECT_EQ(falsch->steuerfallTyp, vuko::data::STEUERFALL_ERKLAERUNG);
    // One entry per request, including the two answered with null: 0 for ERKLAERUNG and 1 for
    // ANMELDUNG, in the order of the five calls above.
    EXPECT_EQ(vuko::standin::factoryAnfragen(), (std::vector<int>{0, 1, 2, 1, 0}));

    EXPECT_TRUE(vuko::standin::istSteuerfallLebendig(erkl));
    {
        SteuerfallListe liste("MorvexAnmeldung");
        // The list takes over ownership of what is added, so erkl and anm must not be deleted by
        // the test afterwards.
        liste.add(erkl);
        // A null entry is kept and counted, which gives the size 3; code that walks the list must
        // expect one.
        liste.add(nullptr);
        liste.add(anm);
        EXPECT_EQ(liste.size(), 3u);
        EXPECT_EQ(liste.verfahren, "MorvexAnmeldung");
        EXPECT_EQ(*liste.begin(), erkl);
        liste.clear();
        EXPECT_EQ(liste.size(), 0u);
        // The pointer serves only as an address to look up here, as clear() has already deleted
        // the object.
        EXPECT_FALSE(vuko::standin::istSteuerfallLebendig(erkl));
        // Left in the list on purpose of the count below: the list's destructor has to delete it
        // at the end of the block.
        liste.add(new VUkOErklSteuerFall());
    }
    // This case belongs to the test and not to the list, so it must go before the deletions are
    // counted.
    falsch.reset();
    // The four are erkl, anm, falsch and the one added after clear(). Null answers of the factory
    // do not count as made.
    EXPECT_EQ(vuko::standin::anzahlSteuerfaelleErzeugt() - erzeugt, 4);
    EXPECT_EQ(vuko::standin::anzahlSteuerfaelleGeloescht() - geloescht, 4);
}

// The live-case register answers for every case while many are made and deleted in an order
// that is not the order they were made in.
TEST_F(StandInTest, LiveCasesAmongManyMadeAndDeleted) {
    // One pattern of deletion. A step of 1 deletes all 700 cases in the order they were made, 3
    // deletes 234 of them first (0, 3, up to 699), and 7 deletes 100.
    struct Reihenfolge {
        const char* name;
        std::size_t schritt;  // every schritt-th case is deleted first, the rest from the back
    };
    for (const Reihenfolge& r :
         {Reihenfolge{"jeder", 1}, Reihenfolge{"jeder dritte", 3}, Reihenfolge{"jeder siebte", 7}}) {
        SCOPED_TRACE(r.name);
        const long lebendVorher = vuko::standin::anzahlSteuerfaelleLebend();
        std::vector<VUkOSteuerFallBase*> faelle;
        for (int i = 0; i < 700; ++i) faelle.push_back(new VUkOErklSteuerFall());
        // The expected state is kept apart from the register, so that the two can be compared for
        // each address.
        std::vector<bool> lebend(faelle.size(), true);
        for (std::size_t i = 0; i < faelle.size(); i += r.schritt) {
            delete faelle[i];
            lebend[i] = false;
        }
        for (std::size_t i = 0; i < faelle.size(); ++i) {
            // Deleted cases are asked for by their old address. No new case may be made between
            // the deletions and these questions, as it could be given a freed address and would
            // then rightly count as live.
            EXPECT_EQ(lebend[i], vuko::standin::istSteuerfallLebendig(faelle[i])) << i;
        }
        // The decrement sits in the condition because the counter is unsigned: the body sees 699
        // down to 0, and the loop ends without a comparison below zero.
        for (std::size_t i = faelle.size(); i-- > 0;) {
            if (!lebend[i]) continue;
            delete faelle[i];
            lebend[i] = false;
            // Comparing all 700 addresses after every deletion would be slow, so it is done only
            // after deletions at multiples of 50.
            if (i % 50 == 0) {
                for (std::size_t j = 0; j < faelle.size(); ++j) {
                    EXPECT_EQ(lebend[j], vuko::standin::istSteuerfallLebendig(faelle[j])) << i << " " << j;
                }
            }
        }
        // Compared with the count before this round, so each round must give back exactly what it
        // made.
        EXPECT_EQ(lebendVorher, vuko::standin::anzahlSteuerfaelleLebend());
    }
}

TEST_F(StandInTest, UfaVzDatenServiceIsConfigurable) {
    // Without configured data there is no service, and the caller gets null. This request is
    // already the first of the three recorded ones.
    EXPECT_EQ(vuko::service::getUfaVzDatenService(Unterfallart(10), Veranlagungszeitraum(2012, "YYYY")), nullptr);

    vuko::service::UfaVzDaten daten;
    daten.formulare["10"] = vuko::common::Formular("ESt1A", 1);
    vuko::data::KennzahlMetaInformation meta;
    meta.setFeldFormat(vuko::vukobasis::FeldFormat('B', 2));
    meta.setKennzahl(true);
    meta.setKennzahlNummer("10");
    daten.metaJeName["10"] = meta;
    vuko::data::KennzahlMetaInformation besonders;
    besonders.setSachbereich("SB");
    // Data for a full key goes before the data for the bare name. Field "10" with mzi 2 therefore
    // answers with "SB", while mzi 1 falls back to the entry with format 'B' and two decimals.
    daten.metaJeSchluessel.push_back({FeldSchluessel(0, "10", 2, 1), besonders});
    daten.reihenfolge = {vuko::common::Formular("ESt1A", 1), vuko::common::Formular()};
    daten.kennzahlen = {"10"};
    // The text "010" and the number 10 name the same Unterfallart. Stored under year 0, the set
    // answers for 2012, which has none of its own.
    vuko::standin::setUfaVzDaten(Unterfallart("010"), 0, daten);
    // A set for a specific year wins over the one under year 0, even if it is empty.
    vuko::standin::setUfaVzDaten(Unterfallart(10), 2005, vuko::service::UfaVzDaten());

    const long erzeugt = vuko::standin::anzahlUfaVzDatenServicesErzeugt();
    const long geloescht = vuko::standin::anzahlUfaVzDatenServicesGeloescht();
    {
        // Each request returns a new service that the caller has to delete, hence the unique_ptr.
        std::unique_ptr<vuko::service::UfaVzDatenService> dienst(
            vuko::service::getUfaVzDatenService(Unterfallart(10), Veranlagungszeitraum(2012, "YYYY")));
        ASSERT_NE(dienst, nullptr);
        vuko::common::Formular f;
        EXPECT_TRUE(dienst->getFormular("10", f));
        EXPECT_EQ(f.getVordruckName(), "ESt1A");
        EXPECT_EQ(f.getSortId(), 1);
        EXPECT_FALSE(dienst->getFormular("11", f));
        vuko::data::KennzahlMetaInformation m;
        EXPECT_TRUE(dienst->getKennzahlMetaInformation(FeldSchluessel(0, "10", 1, 1), m));
        EXPECT_EQ(m.getFeldFormat().get(), 'B');
        EXPECT_EQ(m.getFeldFormat().getNachkommastellen(), 2);
        EXPECT_TRUE(m.isKennzahl());
        // Index -1 finds the entry stored with index 0, as in the field store.
        EXPECT_TRUE(dienst->getKennzahlMetaInformation(FeldSchluessel(-1, "10", 2, 1), m));
        EXPECT_EQ(m.getSachbereich(), "SB");
        EXPECT_FALSE(dienst->getKennzahlMetaInformation(FeldSchluessel(0, "99", 1, 1), m));
        const auto reihe = dienst->getFormularReihenfolge();
        ASSERT_EQ(reihe.size(), 2u);
        // An empty form in the configured order is passed on and not filtered out.
        EXPECT_TRUE(reihe.back().isEmpty());
        EXPECT_TRUE(dienst->hatKennzahl("10"));
        EXPECT_FALSE(dienst->hatKennzahl("11"));
        std::unique_ptr<vuko::service::UfaVzDatenService> jahr2005(
            vuko::service::getUfaVzDatenService(Unterfallart("10"), Veranlagungszeitraum(2005, "YYYY")));
        ASSERT_NE(jahr2005, nullptr);
        // The service exists for 2005, but the empty set knows no form, although the set under
        // year 0 has "10".
        EXPECT_FALSE(jahr2005->getFormular("10", f));
    }
    // The first request, answered with null, made no service, so only two are counted against
    // three recorded requests.
    EXPECT_EQ(vuko::standin::anzahlUfaVzDatenServicesErzeugt() - erzeugt, 2);
    EXPECT_EQ(vuko::standin::anzahlUfaVzDatenServicesGeloescht() - geloescht, 2);
    ASSERT_EQ(vuko::standin::ufaVzAnfragen().size(), 3u);
    EXPECT_EQ(vuko::standin::ufaVzAnfragen()[1].veranlagungszeitraum.jahr, 2012);

    // The configured function runs within the request, so its exception reaches the caller in
    // place of a service.
    vuko::standin::setUfaVzDatenWerfer([] { throw std::runtime_error("kein Dienst"); });
    EXPECT_THROW(vuko::service::getUfaVzDatenService(Unterfallart(10), Veranlagungszeitraum()), std::runtime_error);
}

TEST_F(StandInTest, MasterDataService) {
    EXPECT_NE(vuko::service::getMasterDatenService(), nullptr);
    // Repeated calls give the same object, so callers do not own it.
    EXPECT_EQ(vuko::service::getMasterDatenService(), vuko::service::getMasterDatenService());
    vuko::standin::setMasterDatenServiceNull(true);
    EXPECT_EQ(vuko::service::getMasterDatenService(), nullptr);
}

TEST_F(StandInTest, VersionInfo) {
    // Passed by address, because both selection values are optional and null means not given. The
    // record notes for each whether it was there.
    Unterfallart ufa(58);
    const auto standard =
        getSharedLibVersionInfo(::vukobasis::vuko::data::VUKO_BINARY_LIST_MINDESTVERSION, &ufa, nullptr);
    // Without configuration there is one entry with its flag set, so code that checks the list
    // finds a satisfied one by default.
    ASSERT_EQ(standard.size(), 1u);
    EXPECT_TRUE(standard.begin()->flag);
    EXPECT_EQ(standard.begin()->libName, "vukobasis");
    ASSERT_EQ(vuko::standin::versionInfoAnfragen().size(), 1u);
    EXPECT_EQ(vuko::standin::versionInfoAnfragen()[0].listId, 2);
    EXPECT_TRUE(vuko::standin::versionInfoAnfragen()[0].mitUnterfallart);
    EXPECT_EQ(vuko::standin::versionInfoAnfragen()[0].unterfallart.code, 58);
    EXPECT_FALSE(vuko::standin::versionInfoAnfragen()[0].mitVeranlagungszeitraum);

    vuko::standin::setVersionInfo(
        {{false, "2.0", "", "b", 2}, {true, "nicht vorhanden", "x", "a", 1}, {true, "3.1", "", "c", 3}});
    // The entries were configured in the order b, a, c and come back as a, b, c: the result has an
    // order of its own.
    std::vector<std::string> namen;
    for (const auto& r : getSharedLibVersionInfo(::vukobasis::vuko::data::VukoBinaryListId(2), nullptr, nullptr)) {
        namen.push_back(r.libName);
    }
    EXPECT_EQ(namen, (std::vector<std::string>{"a", "b", "c"}));
    // Configuring an empty list is not the same as configuring nothing: the default entry
    // disappears too.
    vuko::standin::setVersionInfo({});
    EXPECT_TRUE(getSharedLibVersionInfo(::vukobasis::vuko::data::VukoBinaryListId(2), nullptr, nullptr).empty());
    vuko::standin::setVersionInfoWerfer([] { throw std::runtime_error("x"); });
    EXPECT_THROW(getSharedLibVersionInfo(::vukobasis::vuko::data::VukoBinaryListId(2), nullptr, nullptr),
                 std::runtime_error);
}

TEST_F(StandInTest, SmallValues) {
    SecurityProvider sp(74931);
    EXPECT_EQ(sp.getHerstellerNummer(), 74931);
    EXPECT_FALSE(sp.isHersteller(74931, SecurityProvider::HERSTELLER_ART_3));
    // A number is registered for one kind at a time. Kind 3 now answers true, while kind 5 stays
    // false for the same number.
    vuko::standin::setHerstellerNummern(SecurityProvider::HERSTELLER_ART_3, {74931});
    EXPECT_TRUE(sp.isHersteller(74931, SecurityProvider::HERSTELLER_ART_3));
    EXPECT_FALSE(sp.isHersteller(74931, SecurityProvider::Hersteller(5)));
    EXPECT_EQ(vuko::standin::letzteHerstellerArt(), 5);

    // IDs are numbered in the order they are made, so a has to be the first one after the reset in
    // SetUp for the exact text below to match.
    const vuko::common::MTID a;
    const vuko::common::MTID b;
    EXPECT_EQ(a.getStringValue(), "MT000000000000000000000000000001");
    EXPECT_EQ(b.getStringValue().size(), 32u);
    EXPECT_NE(a.getStringValue(), b.getStringValue());
    // Prepared values are handed out as they are, without being brought to the usual 32
    // characters.
    vuko::standin::setMtidNaechsteWerte({"kurz"});
    EXPECT_EQ(vuko::common::MTID().getStringValue(), "kurz");

    EXPECT_EQ(vuko::common::Bundesland::getBundeslandKurznameByLandesnummer(91), "BY");
    EXPECT_EQ(vuko::common::Bundesland::getBundeslandKurznameByLandesnummer(28), "BW");
    EXPECT_EQ(vuko::common::Bundesland::getBundeslandKurznameByLandesnummer(0), "");
    // This call takes a four-digit number, while the one above takes the two-digit number. 2801
    // below gets the name configured for 28.
    EXPECT_EQ(vuko::common::Bundesland::getByLandesNr(5133).getKurzName(), "NW");
    // The name is far longer than the usual two letters and comes back uncut, so callers with a
    // fixed buffer have to limit the length themselves.
    vuko::standin::setBundeslandKurzName(28, "XXXXXXXXXXX");
    EXPECT_EQ(vuko::common::Bundesland::getByLandesNr(2801).getKurzName(), "XXXXXXXXXXX");

    EXPECT_TRUE(vuko::istEchtfall("", false));
    EXPECT_TRUE(vuko::istEchtfall("000000000", false));
    EXPECT_FALSE(vuko::istEchtfall("700000004", false));
    // The configured rule replaces the built-in one completely; the number refused just before now
    // passes.
    vuko::standin::setEchtfallRegel([](const std::string&, bool) { return true; });
    EXPECT_TRUE(vuko::istEchtfall("700000004", false));

    const DatenLieferant leer;
    EXPECT_EQ(leer.getName() + leer.getStrasse() + leer.getPlz() + leer.getOrt() + leer.getEmail() + leer.getTelefon(),
              "");
    DatenLieferant quelle("N", "S", "P", "O");
    quelle.setEmail("E");
    quelle.setTelefon("T");
    // The copy must hold its own values: changing the source afterwards may not show in it.
    const DatenLieferant kopie(quelle);
    quelle.setName("anders");
    EXPECT_EQ(kopie.getName(), "N");
    EXPECT_EQ(kopie.getEmail(), "E");
    EXPECT_EQ(kopie.getTelefon(), "T");
}

TEST_F(StandInTest, LegacyRecord) {
    // The record has a fixed layout of 2717 bytes, and a change to its members that alters the
    // size stops the build here.
    static_assert(sizeof(MorvexDatensatzV07) == 2717, "fixed record");
    MorvexDatensatzV07 satz;
    // A new record is filled with blanks, so an unset field reads as spaces and not as an empty
    // string.
    EXPECT_EQ(satz.getFeld(1, 4), "    ");
    satz.setFeld(5, "9198");
    // Positions count from 1, and 2717 is the last. From 2716 only two characters fit, so "xyz" is
    // cut to "xy", and reading five characters there returns just these two.
    satz.setFeld(2716, "xyz");
    EXPECT_EQ(satz.getFeld(5, 4), "9198");
    EXPECT_EQ(satz.getFeld(2716, 5), "xy");
    // Position 0 lies before the record and gives an empty string.
    EXPECT_EQ(satz.getFeld(0, 5), "");
}

TEST_F(StandInTest, TaxNumberChecks) {
    // Room for 104 characters and the terminating zero; the function is not told the size, so
    // smaller buffers must not be passed.
    char a[105];
    char b[105];
    EXPECT_EQ(Pruefe_Steuernummer("9198012345678", a, b), 0);
    // The number is returned with a blank on either side, so a caller that wants the bare number
    // has to trim it.
    EXPECT_STREQ(a, " 9198012345678 ");
    EXPECT_EQ(Pruefe_Steuernummer("12", a, b), 610001016);
    vuko::standin::setSteuernummerErgebnis("12", 7, std::string(200, 'x'), "  b  ");
    EXPECT_EQ(Pruefe_Steuernummer("12", a, b), 7);
    // The configured text of 200 characters is cut to 104, which keeps the write within the buffer
    // and leaves it terminated.
    EXPECT_EQ(std::strlen(a), 104u);
    EXPECT_STREQ(b, "  b  ");

    EXPECT_EQ(Pruefe_BUFA_Nr_V2("9198", 1), 0);
    EXPECT_NE(Pruefe_BUFA_Nr_V2("91", 1), 0);
    // Only kind 2 remains for this number, so kind 1 is refused. Kind 10 is still accepted as long
    // as the number has a kind at all, and is refused once the list is empty.
    vuko::standin::setBufaArten("9198", {2});
    EXPECT_NE(Pruefe_BUFA_Nr_V2("9198", 1), 0);
    EXPECT_EQ(Pruefe_BUFA_Nr_V2("9198", 2), 0);
    EXPECT_EQ(Pruefe_BUFA_Nr_V2("9198", 10), 0);
    vuko::standin::setBufaArten("9198", {});
    EXPECT_NE(Pruefe_BUFA_Nr_V2("9198", 10), 0);
}

TEST_F(StandInTest, RecordingCollectorNoticesDeadCases) {
    AufzeichnendesPruefErgebnis pe;
    // The calls go through the base class, as they would from code that knows only PruefErgebnis;
    // the recorded data is read through the derived object.
    PruefErgebnis& basis = pe;
    auto* fall = new VUkOErklSteuerFall();
    basis.setSteuerfall(fall);
    basis.addFehler(RegelId(1), PruefErgebnisId(9980), 0, "10", 1, 1, "doppelt");
    EXPECT_EQ(pe.anzahlToteFaelle(), 0);
    // The collector still holds the pointer to the deleted case. The next finding makes it look
    // the case up among the live ones, and the count of dead cases rises to 1.
    delete fall;
    basis.addFehler(RegelId(std::string("XML_Schemapruefung")), PruefErgebnisId(10180), 0, "/a[1]", 1, 1, "m");
    EXPECT_EQ(pe.anzahlToteFaelle(), 1);
    basis.clearSteuerfall();
    EXPECT_EQ(pe.aktuellerFall(), nullptr);
    ASSERT_EQ(pe.befunde().size(), 2u);
    EXPECT_EQ(pe.befunde()[0].ergebnis.nummer, 9980);
    EXPECT_EQ(pe.befunde()[0].meldung, "doppelt");
    EXPECT_EQ(pe.befunde()[1].regel.text, "XML_Schemapruefung");
    EXPECT_EQ(pe.befunde()[1].name, "/a[1]");
    EXPECT_EQ(basis.toString(), "PruefErgebnis: 2 Befunde");
    EXPECT_EQ(pe.anzahlSetSteuerfall(), 1);
    EXPECT_EQ(pe.anzahlClearSteuerfall(), 1);
}

// Every recorder keeps at most maxAufzeichnungen entries, the newest last, however often it is
// called: a process that reads all day does not grow through the stand-ins.
TEST_F(StandInTest, EveryRecorderIsBounded) {
    // Reader and mapping must be configured before they are requested, otherwise the services
    // below would be null.
    vuko::standin::setDatensatzReader(Unterfallart(10), 2012, vuko::service::DatensatzReaderDaten());
    vuko::standin::setXPathMapping(Unterfallart(10), "2012", vuko::service::XPathMappingDaten());
    std::unique_ptr<vuko::service::VUkODatensatzReaderService> leser(
        vuko::service::getDatensatzReaderService(Unterfallart(10), Veranlagungszeitraum(2012, "YYYY")));
    std::unique_ptr<vuko::service::VUkOXPathMappingService> mapping(
        vuko::service::getXPathMappingService(Unterfallart(10), Veranlagungszeitraum("2012", "YYYY")));
    ASSERT_TRUE(leser);
    ASSERT_TRUE(mapping);
    VUkOErklSteuerFall fall;
    // Describes one recorder by three functions, so that the same loop can check all of them.
    struct Rekorder {
        const char* name;
        std::function<void(int)> rufe;  // one call, numbered
        std::function<std::size_t()> anzahl;
        std::function<std::string()> letzter;  // what the newest entry holds of the call's number
    };
    // Several functions capture leser, mapping and fall by reference, so these have to be declared
    // earlier and must outlive the list.
    const std::vector<Rekorder> rekorder = {
        {"version list",
         [](int) { getSharedLibVersionInfo(::vukobasis::vuko::data::VukoBinaryListId(2), nullptr, nullptr); },
         [] { return vuko::standin::versionInfoAnfragen().size(); }, [] { return std::string(); }},
        {"record reader requests",
         [](int) {
             // The result is deleted at once, since only the recorded request matters; deleting
             // null would be harmless.
             delete vuko::service::getDatensatzReaderService(Unterfallart(11), Veranlagungszeitraum(2012, "YYYY"));
         },
         [] { return vuko::standin::datensatzReaderAnfragen().size(); }, [] { return std::string(); }},
        {"record reader documents",
         [&](int i) {
             const std::string t = std::to_string(i);
             leser->setDokument(t.data(), t.size());
         },
         [] { return vuko::standin::datensatzReaderDokumente().size(); },
         [] { return vuko::standin::datensatzReaderDokumente().back().text; }},
        {"form data requests",
         [](int) { delete vuko::service::getUfaVzDatenService(Unterfallart(11), Veranlagungszeitraum(2012, "YYYY")); },
         [] { return vuko::standin::ufaVzAnfragen().size(); }, [] { return std::string(); }},
        {"mapping requests",
         [](int) {
             delete vuko::service::getXPathMappingService(Unterfallart(11), Veranlagungszeitraum("2012", "YYYY"));
         },
         [] { return vuko::standin::xpathMappingAnfragen().size(); }, [] { return std::string(); }},
        {"mapping paths",
         [&](int i) {
             FeldSchluessel schluessel(0, "", 0, 0);
             // The number follows the two characters "/p", which are cut off again when the newest
             // entry is read.
             mapping->getFeldSchluessel("/p" + std::to_string(i), schluessel);
         },
         [] { return vuko::standin::xpathMappingPfade().size(); },
         [] { return vuko::standin::xpathMappingPfade().back().substr(2); }},
        {"factory requests",
         [](int) { delete VUkOSteuerFallFactory::getFactory()->createSteuerFall(vuko::data::STEUERFALL_ERKLAERUNG); },
         [] { return vuko::standin::factoryAnfragen().size(); }, [] { return std::string(); }},
        {"procedure names", [](int i) { vuko::getVerfahrenFromString(std::to_string(i)); },
         [] { return vuko::standin::verfahrenAnfragen().size(); },
         [] { return vuko::standin::verfahrenAnfragen().back(); }},
        {"a case's calls", [&](int) { fall.getUnterfallart(); }, [&] { return vuko::standin::aufrufe(fall).size(); },
         [] { return std::string(); }},
    };
    // Three times the limit and 7 more, so a recorder has to drop old entries more than once and
    // does not end on a multiple of the limit.
    const int rufe = static_cast<int>(3 * vuko::standin::maxAufzeichnungen + 7);
    for (const Rekorder& r : rekorder) {
        for (int i = 0; i < rufe; ++i) r.rufe(i);
        EXPECT_LE(r.anzahl(), vuko::standin::maxAufzeichnungen) << r.name;
        // The lower bound of half the limit lets a recorder drop old entries in blocks, but not
        // throw everything away.
        EXPECT_GE(r.anzahl(), vuko::standin::maxAufzeichnungen / 2) << r.name;
        const std::string letzter = r.letzter();
        // An empty text means that the entry holds nothing of the call's number. For the others
        // the newest entry must carry rufe - 1, as the calls are numbered from 0.
        if (!letzter.empty()) {
            EXPECT_EQ(letzter, std::to_string(rufe - 1)) << r.name;
        }
    }
}

// The iterator announces a new form instance where the running number changes, and where the
// form data set shows another form than the value before (unless switched off).
TEST_F(StandInTest, IteratorAnnouncesFormChangesTheFormDataShows) {
    vuko::service::UfaVzDaten daten;
    daten.formulare["A1"] = vuko::common::Formular("A", 1);
    daten.formulare["A2"] = vuko::common::Formular("A", 1);
    daten.formulare["B1"] = vuko::common::Formular("B", 2);
    // The set has to match the Unterfallart and year of the case made next, because the iterator
    // finds the forms through them.
    vuko::standin::setUfaVzDaten(Unterfallart(10), 2006, daten);
    VUkOErklSteuerFall fall(fallId("10", "2006"));
    fall.setFeldWert(FeldSchluessel(0, "A1", 1, 1), "1", 0);
    fall.setFeldWert(FeldSchluessel(0, "A2", 1, 1), "2", 0);
    fall.setFeldWert(FeldSchluessel(0, "B1", 1, 1), "3", 0);
    fall.setFeldWert(FeldSchluessel(0, "B1", 1, 2), "4", 0);
    fall.setFeldWert(FeldSchluessel(0, "X9", 1, 2), "5", 0);  // a field of no known form
    auto neue = [&fall] {
        std::vector<bool> gesehen;
        // The case owns the iterator, so the loop does not delete it.
        for (SteuerFallFeldWerteIterator* it = fall.getFeldWerteIterator(); it->isValid(); it->next()) {
            gesehen.push_back(it->isNeuerVordruck());
        }
        return gesehen;
    };
    // The first value announces nothing. "A2" is on the same form as "A1"; "B1" changes from form
    // A to B; the second "B1" has running number 2 instead of 1; and "X9" keeps the number and has
    // no known form to compare.
    EXPECT_EQ(neue(), (std::vector<bool>{false, false, true, true, false}));
    // Switched off, the change from A to B is no longer announced, while the new running number of
    // the fourth value still is.
    vuko::standin::setVordruckwechselMelden(false);
    EXPECT_EQ(neue(), (std::vector<bool>{false, false, false, true, false}));
}

}  // namespace
