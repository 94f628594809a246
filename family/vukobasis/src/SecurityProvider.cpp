#include "vukobasis/SecurityProvider.h"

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
    const auto it = z.nummernJeArt.find(static_cast<int>(art));
    return it != z.nummernJeArt.end() && it->second.count(nummer) != 0;
}

void SecurityProvider::setHerstellerNummern(Hersteller art, const std::set<int>& nummern) {
    zustand().nummernJeArt[static_cast<int>(art)] = nummern;
}

void SecurityProvider::resetStandIn() { zustand() = SecurityZustand(); }

long SecurityProvider::anzahlAnfragen() { return zustand().anfragen; }
int SecurityProvider::letzteNummer() { return zustand().letzteNummer; }
int SecurityProvider::letzteArt() { return zustand().letzteArt; }
