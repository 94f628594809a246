// The generic reader's stored values against a plain reference walk (a std::map of child
// counts per open element) over random payloads: prefixed and unprefixed siblings of one
// local name, default namespaces that change from element to element, names of every
// length 1..80, names sharing long beginnings or endings, and more distinct names than any
// small cache holds.

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/readers/generic/GenericReaderTestSupport.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkOSteuerFallBase.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/StandIn.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukobasis/standin/VUkOXPathMappingService.h"
#include "vukoutil/standin/Logger.h"
#include "vukoxml/VukoGenericXmlReader.h"
#include "vukoxml/XercesClient.h"

namespace {

const std::string MELDUNG = "/Morvex[1]/DatenTeil[1]/Nutzdatenblock[1]/Nutzdaten[1]/Meldung[1]";
// Index 0 means no namespace. "urn:a" is also the beginning of "urn:ab", so a comparison that
// stops after the shorter name would confuse the two.
const std::vector<std::string> NAMESPACES = {"", "urn:a", "urn:ab", "urn:b"};
// Index 0 means no prefix. A prefix is not tied to one namespace: schreibe() binds it anew on its
// element, so "a" can stand for "urn:a" here and for "urn:b" there.
const std::vector<std::string> PREFIXES = {"", "a", "j", "k", "ab", "p1"};

// Names of every length 1..80, names that share a long beginning or a long ending, and
// plain short ones.
std::vector<std::string> namen() {
    std::vector<std::string> pool;
    const std::string buchstaben = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (std::size_t laenge = 1; laenge <= 80; ++laenge) {
        std::string name;
        // The first letter moves on by seven per length, so neighbouring lengths start
        // differently: length 1 gives "h", length 2 "op", length 3 "vwx".
        for (std::size_t i = 0; i < laenge; ++i) name += buchstaben[(laenge * 7 + i) % buchstaben.size()];
        pool.push_back(name);
        pool.push_back(std::string(laenge, 'F'));
    }
    const std::string lang(60, 'L');
    for (int i = 0; i < 300; ++i) {
        pool.push_back(lang + std::to_string(i));
        pool.push_back("E" + std::to_string(i) + lang);
        pool.push_back("Kz" + std::to_string(i));
    }
    return pool;
}

// ns and prefix are indices into NAMESPACES and PREFIXES. A prefix other than 0 needs an ns other
// than 0, because XML namespaces 1.0 cannot bind a prefix to the empty name.
struct Knoten {
    std::size_t ns = 0;
    std::size_t prefix = 0;
    std::string local;
    std::string wert;  // leaves only
    std::vector<Knoten> kinder;
};

void schreibe(const Knoten& k, std::string& out) {
    const std::string qname = k.prefix == 0 ? k.local : PREFIXES[k.prefix] + ":" + k.local;
    out += "<" + qname;
    if (k.prefix != 0) {
        out += " xmlns:" + PREFIXES[k.prefix] + "=\"" + NAMESPACES[k.ns] + "\"";
    } else if (k.ns != 0 || k.local.size() % 3 == 0) {
        // With ns 0 this writes xmlns="" if the name length is a multiple of three: "vwx" leaves
        // the surrounding default namespace, while "op" inherits it. The expected path is the same
        // either way.
        out += " xmlns=\"" + NAMESPACES[k.ns] + "\"";
    }
    out += ">";
    out += k.wert;
    for (const Knoten& kind : k.kinder) schreibe(kind, out);
    out += "</" + qname + ">";
}

void erwartet(const Knoten& k, const std::string& pfad, std::map<std::string, std::string>& out) {
    if (k.kinder.empty()) {
        out[pfad] = k.wert;
        return;
    }
    // Counted per parent and by local name alone: <F> followed by <a:F> gives F[1] and F[2],
    // whatever their namespaces.
    std::map<std::string, int> zaehler;
    for (const Knoten& kind : k.kinder) {
        erwartet(kind, pfad + "/" + kind.local + "[" + std::to_string(++zaehler[kind.local]) + "]", out);
    }
}

Knoten zufallsBaum(std::mt19937& zufall, const std::vector<std::string>& pool, std::size_t elemente) {
    Knoten wurzel;
    wurzel.local = "Meldung";
    // Pointers to the open elements, root first. They stay valid while kinder grows: only the last
    // open element receives children, and none of its children is on the stack then, so a
    // reallocation moves no node that is pointed to.
    std::vector<Knoten*> offen = {&wurzel};
    for (std::size_t n = 0; n < elemente; ++n) {
        while (offen.size() > 1 && zufall() % 4 == 0) offen.pop_back();
        if (offen.size() > 10) offen.pop_back();
        Knoten kind;
        // Now and then one of a few names, so that siblings repeat under both spellings.
        kind.local = zufall() % 3 == 0 ? pool[zufall() % 6] : pool[zufall() % pool.size()];
        kind.ns = zufall() % NAMESPACES.size();
        if (zufall() % 10 < 3) {
            if (kind.ns == 0) kind.ns = 1 + zufall() % (NAMESPACES.size() - 1);
            kind.prefix = 1 + zufall() % (PREFIXES.size() - 1);
        }
        // n makes the value unique within the tree, so a value stored under another leaf's path is
        // noticed. The two extra bytes are a-umlaut and the euro sign in ISO-8859-15.
        kind.wert = "w" + std::to_string(n) + (n % 5 == 0 ? "\344\244" : "");
        Knoten& eltern = *offen.back();
        // With a child the element stops being a leaf; schreibe() would otherwise put its old text
        // in front of the children.
        eltern.wert.clear();
        eltern.kinder.push_back(kind);
        if (zufall() % 2 == 0) offen.push_back(&eltern.kinder.back());
    }
    return wurzel;
}

class GenericReaderPathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        vuko::standin::resetLoggers();
        vuko::standin::resetAll();
        vuko::standin::resetXPathMapping();
        vuko::standin::setXPathMapping(Unterfallart("DUeAnmelden"), "", vuko::service::XPathMappingDaten());
    }
    void TearDown() override {
        liste.clear();
        vuko::standin::resetXPathMapping();
    }

    // The values the one case holds under the payload's paths.
    std::map<std::string, std::string> lies(const std::string& payload) {
        const std::string xml = generic_test::dokument("MorvexLohn2", "DUeAnmelden", {payload});
        auto leser = vuko::xml::reader::getGenericReader(xml);
        EXPECT_EQ(VUKO_OK, leser->read(liste, ergebnis)) << leser->getErrortext();
        std::map<std::string, std::string> werte;
        if (liste.size() != 1u) {
            ADD_FAILURE() << liste.size() << " cases";
            return werte;
        }
        for (const auto& w : vuko::standin::feldWerte(**liste.begin())) {
            const std::string& name = w.schluessel.getName();
            if (name.compare(0, MELDUNG.size(), MELDUNG) == 0) {
                // emplace() refuses a key that is already there, so a path stored twice is
                // reported instead of being hidden by the map.
                EXPECT_TRUE(werte.emplace(name, w.wert).second) << "twice: " << name;
            }
        }
        liste.clear();
        return werte;
    }

    vuko::vukoxml::xerces::XercesClient client;
    AufzeichnendesPruefErgebnis ergebnis;
    vuko::data::SteuerfallListe liste;
};

TEST_F(GenericReaderPathsTest, EveryValueIsStoredUnderThePathOfThePlainReference) {
    // The fixed seed, with plain remainders instead of a library distribution, gives the same
    // trees on each run and platform.
    std::mt19937 zufall(250104);
    const std::vector<std::string> pool = namen();
    for (int runde = 0; runde < 12; ++runde) {
        SCOPED_TRACE(runde);
        const Knoten wurzel = zufallsBaum(zufall, pool, 1500);
        std::string payload;
        schreibe(wurzel, payload);
        std::map<std::string, std::string> soll;
        erwartet(wurzel, MELDUNG, soll);
        const std::map<std::string, std::string> ist = lies(payload);
        ASSERT_GT(soll.size(), 500u);
        // Must hold before the loop, which stops at the end of soll alone. Both maps are sorted by
        // path, so equal contents line up pair by pair.
        ASSERT_EQ(soll.size(), ist.size());
        for (auto s = soll.cbegin(), i = ist.cbegin(); s != soll.end(); ++s, ++i) {
            ASSERT_EQ(s->first, i->first);
            ASSERT_EQ(s->second, i->second) << s->first;
        }
    }
}

}  // namespace
