/*
 * Answers whether a number belongs to a kind of Hersteller, using number sets filled in through
 * setHerstellerNummern, and remembers the last question. The state is one object shared by the
 * providers, so a provider's own number plays no part in the answer.
 */
#include "vukobasis/SecurityProvider.h"
#include "vukobasis/standin/SecurityProvider.h"

#include <map>

namespace {
struct SecurityZustand {
    std::map<int, std::set<int>> nummernJeArt;
    long anfragen = 0;
    int letzteNummer = 0;
    int letzteArt = 0;
};
SecurityZustand& zustand() {
    static SecurityZustand z;
    return z;
}
}  // namespace

SecurityProvider::SecurityProvider() : herstellerNummer(0) {}

SecurityProvider::SecurityProvider(int nummer) : herstellerNummer(nummer) {}

SecurityProvider::~SecurityProvider() {}

bool SecurityProvider::isHersteller(int nummer, Hersteller art) const {
    SecurityZustand& z = zustand();
    ++z.anfragen;
    z.letzteNummer = nummer;
    z.letzteArt = static_cast<int>(art);
    // A kind without a set gives false, like a number missing from its set; find adds no empty
    // entry to the map.
    const auto it = z.nummernJeArt.find(static_cast<int>(art));
    return it != z.nummernJeArt.end() && it->second.count(nummer) != 0;
}

namespace vuko {
namespace standin {

void setHerstellerNummern(SecurityProvider::Hersteller art, const std::set<int>& nummern) {
    zustand().nummernJeArt[static_cast<int>(art)] = nummern;
}

void resetSecurityProvider() { zustand() = SecurityZustand(); }

long anzahlHerstellerAnfragen() { return zustand().anfragen; }
int letzteHerstellerNummer() { return zustand().letzteNummer; }
int letzteHerstellerArt() { return zustand().letzteArt; }

}  // namespace standin
}  // namespace vuko
