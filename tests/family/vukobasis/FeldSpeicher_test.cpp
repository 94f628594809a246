// The case's field store with its key index: the answers of a plain search in insertion
// order, also after the store was changed through feldWerte().

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"

using vuko::data::SteuerFallFeldWert;
using vuko::data::VUkOErklSteuerFall;
using vuko::standin::feldWerte;

namespace {

// The first value under the key by a plain search, or null.
const SteuerFallFeldWert* suche(const VUkOErklSteuerFall& fall, const FeldSchluessel& schluessel) {
    const auto& werte = feldWerte(fall);
    const auto it = std::find_if(werte.begin(), werte.end(),
                                 [&schluessel](const SteuerFallFeldWert& w) { return w.schluessel == schluessel; });
    return it == werte.end() ? nullptr : &*it;
}

// One way to change the store past the case's own methods. The name becomes the suffix of the
// generated test's name, so it has to be unique and hold only letters, digits or underscores.
struct Aenderung {
    const char* name;
    std::function<void(VUkOErklSteuerFall&)> aendern;
};

class FeldSpeicherTest : public ::testing::TestWithParam<Aenderung> {};

TEST_P(FeldSpeicherTest, LookupsAnswerAsAPlainSearchAfterTheChange) {
    VUkOErklSteuerFall fall{SteuerFallId(SteuerId(SteuerNummer("9198011310010"), "", ""), Unterfallart(10),
                                         Veranlagungszeitraum("2006", "YYYY"))};
    // Key number i gets index i % 3, so only every third key can be read without an index. For i =
    // 3 the key is (0, "1003", 1, 4) with the value "w3", the one that the first lookup and
    // several of the changes use.
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(fall.setFeldWert(FeldSchluessel(i % 3, std::to_string(1000 + i), 1, 1 + i % 4),
                                     "w" + std::to_string(i), 0));
    }
    bool gefunden = false;
    fall.getFeldWert(gefunden, "1003", 1, 4);  // builds the index and its last position
    GetParam().aendern(fall);
    std::vector<FeldSchluessel> schluessel;
    // The probes run ten names past the 300 stored ones, so misses are asked for as well. They
    // include "1305", which exists only after one of the changes: 1 + 305 % 4 gives form number 2,
    // matching the appended key.
    for (int i = 0; i < 310; ++i) {
        for (int usb : {-1, 0, 1, 2}) schluessel.push_back(FeldSchluessel(usb, std::to_string(1000 + i), 1, 1 + i % 4));
    }
    schluessel.push_back(FeldSchluessel(0, "neu", 1, 1));
    for (const FeldSchluessel& s : schluessel) {
        const SteuerFallFeldWert* erwartet = suche(fall, s);
        EXPECT_EQ(erwartet != nullptr, fall.hatFeldWert(s)) << s.toString();
        // getFeldWert takes no index and answers for index 0, which equals -1, so the probes with
        // index 1 and 2 are left to hatFeldWert.
        if (s.index <= 0) {
            bool da = false;
            const std::string wert = fall.getFeldWert(da, s.name, s.mzi, s.vordruckIndex);
            EXPECT_EQ(erwartet != nullptr, da) << s.toString();
            if (erwartet != nullptr) {
                EXPECT_EQ(erwartet->wert, wert) << s.toString();
            }
        }
    }
    // A new key is stored at the end; a stored key refuses flag 0 and is replaced with flag 1.
    const std::size_t vorher = feldWerte(fall).size();
    EXPECT_TRUE(fall.setFeldWert(FeldSchluessel(0, "ganz-neu", 1, 1), "x", 0));
    EXPECT_EQ(vorher + 1, feldWerte(fall).size());
    EXPECT_EQ("ganz-neu", feldWerte(fall).back().schluessel.name);
    EXPECT_FALSE(fall.setFeldWert(FeldSchluessel(-1, "ganz-neu", 1, 1), "y", 0));
    EXPECT_TRUE(fall.setFeldWert(FeldSchluessel(0, "ganz-neu", 1, 1), "z", 1));
    bool da = false;
    EXPECT_EQ("z", fall.getFeldWert(da, "ganz-neu", 1, 1));
}

// Removing the first value shifts every later position by one, and clearing leaves positions that
// no longer exist; a lookup that trusted a remembered position would answer wrongly in both cases.
INSTANTIATE_TEST_SUITE_P(
    Speicher, FeldSpeicherTest,
    ::testing::Values(
        Aenderung{"Keine", [](VUkOErklSteuerFall&) {}},
        Aenderung{"Angehaengt",
                  [](VUkOErklSteuerFall& f) {
                      feldWerte(f).push_back(SteuerFallFeldWert(FeldSchluessel(0, "1305", 1, 2), "spaet"));
                  }},
        Aenderung{"DoppelterSchluesselAngehaengt",
                  [](VUkOErklSteuerFall& f) {
                      // The key is now stored twice and the first value counts, so the lookup must
                      // still give "w3".
                      feldWerte(f).push_back(SteuerFallFeldWert(FeldSchluessel(0, "1003", 1, 4), "zweiter"));
                  }},
        Aenderung{"SchluesselGeaendert", [](VUkOErklSteuerFall& f) { feldWerte(f)[3].schluessel.name = "neu"; }},
        Aenderung{"VorneEntfernt", [](VUkOErklSteuerFall& f) { feldWerte(f).erase(feldWerte(f).begin()); }},
        Aenderung{"EntferntUndAngehaengt",
                  [](VUkOErklSteuerFall& f) {
                      // One value goes and one comes, so the size stays at 300 and does not betray
                      // the change. The key "1003" moves from position 3 to 299 and must now
                      // answer "wieder".
                      auto& w = feldWerte(f);
                      w.erase(w.begin() + 3);
                      w.push_back(SteuerFallFeldWert(FeldSchluessel(0, "1003", 1, 4), "wieder"));
                  }},
        Aenderung{"Geleert", [](VUkOErklSteuerFall& f) { feldWerte(f).clear(); }}),
    [](const ::testing::TestParamInfo<Aenderung>& p) { return std::string(p.param.name); });

}  // namespace
