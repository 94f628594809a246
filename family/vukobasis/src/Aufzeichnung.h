#ifndef VUKOBASIS_SRC_AUFZEICHNUNG_H
#define VUKOBASIS_SRC_AUFZEICHNUNG_H

#include <utility>
#include <vector>

#include "vukobasis/standin/StandIn.h"

namespace vuko {
namespace standin {

// Appends to one of the stand-in's recorders. A recorder keeps the newest entries only: when it
// holds maxAufzeichnungen, the older half goes, so a process that runs all day stays bounded.
template <typename T>
void aufzeichnen(std::vector<T>& liste, T eintrag) {
    if (liste.size() >= maxAufzeichnungen) {
        liste.erase(liste.begin(), liste.begin() + static_cast<std::ptrdiff_t>(maxAufzeichnungen / 2));
    }
    liste.push_back(std::move(eintrag));
}

}  // namespace standin
}  // namespace vuko

#endif
