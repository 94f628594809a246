#include "vukobasis/MTID.h"
#include "vukobasis/standin/MTID.h"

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

}  // namespace common

namespace standin {

void setMtidNaechsteWerte(const std::deque<std::string>& werte) { common::zustand().warteschlange = werte; }

void resetMtid() {
    common::MtidZustand& z = common::zustand();
    z.warteschlange.clear();
    z.naechsteNummer = 1;
}

long anzahlMtidErzeugt() { return common::zustand().erzeugt; }

}  // namespace standin
}  // namespace vuko
