#include "vukobasis/MTID.h"

#include <cstdio>

namespace vuko {
namespace common {

namespace {
struct MtidZustand {
    std::deque<std::string> warteschlange;
    long naechsteNummer = 1;
    long erzeugt = 0;
};
MtidZustand& zustand() {
    static MtidZustand z;
    return z;
}
}  // namespace

MTID::MTID() {
    MtidZustand& z = zustand();
    ++z.erzeugt;
    if (!z.warteschlange.empty()) {
        wert = z.warteschlange.front();
        z.warteschlange.pop_front();
        return;
    }
    char puffer[40];
    std::snprintf(puffer, sizeof puffer, "MT%030ld", z.naechsteNummer++);
    wert = puffer;
}

void MTID::setNaechsteWerte(const std::deque<std::string>& werte) { zustand().warteschlange = werte; }

void MTID::resetStandIn() {
    MtidZustand& z = zustand();
    z.warteschlange.clear();
    z.naechsteNummer = 1;
}

long MTID::anzahlErzeugt() { return zustand().erzeugt; }

}  // namespace common
}  // namespace vuko
