/*
 * Gives each default-constructed MTID its text, from a queue first and a running number
 * afterwards. Queue and counters form one process-wide state without a lock.
 */
#include "vukobasis/MTID.h"
#include "vukobasis/standin/MTID.h"

#include <cstddef>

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
    // A queued text is taken unchecked and leaves naechsteNummer alone, so numbering resumes where
    // it stopped.
    if (!z.warteschlange.empty()) {
        wert = z.warteschlange.front();
        z.warteschlange.pop_front();
        return;
    }
    // "MT" and the running number, thirty digits with leading zeros.
    char puffer[32];
    puffer[0] = 'M';
    puffer[1] = 'T';
    unsigned long nummer = static_cast<unsigned long>(z.naechsteNummer++);
    // Fills digits from the right and stops before the prefix; 12 ends in 0012.
    for (std::size_t i = sizeof puffer; i > 2; --i) {
        puffer[i - 1] = static_cast<char>('0' + nummer % 10);
        nummer /= 10;
    }
    // The buffer has no terminating zero, so its length must be passed.
    wert.assign(puffer, sizeof puffer);
}

}  // namespace common

namespace standin {

void setMtidNaechsteWerte(const std::deque<std::string>& werte) { common::zustand().warteschlange = werte; }

void resetMtid() {
    common::MtidZustand& z = common::zustand();
    z.warteschlange.clear();
    // erzeugt is kept, so the count runs on across resets.
    z.naechsteNummer = 1;
}

long anzahlMtidErzeugt() { return common::zustand().erzeugt; }

}  // namespace standin
}  // namespace vuko
