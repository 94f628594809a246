/*
 * Collects the findings of a check in a list and counts how often a case is set and cleared. A
 * finding keeps the case pointer in force when it arrives, so setSteuerfall has to come before
 * addFehler for a finding to be tied to a case.
 */
#include "vukobasis/PruefErgebnis.h"
#include "vukobasis/VUkOSteuerFallBase.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukoutil/StringUtils.h"

PruefErgebnis::~PruefErgebnis() {}

AufzeichnendesPruefErgebnis::AufzeichnendesPruefErgebnis() : fall(nullptr), gesetzt(0), geloescht(0), toteFaelle(0) {}

AufzeichnendesPruefErgebnis::~AufzeichnendesPruefErgebnis() {}

bool AufzeichnendesPruefErgebnis::addFehler(const RegelId& regel, const PruefErgebnisId& ergebnis, int index,
                                            const std::string& name, int vordruckindex, int mzi,
                                            const std::string& meldung) {
    // The pointer is looked up among the addresses of live cases and not followed, so a case that
    // is already deleted can be counted here.
    if (fall != nullptr && !vuko::standin::istSteuerfallLebendig(fall)) ++toteFaelle;
    liste.push_back(Befund{regel, ergebnis, index, name, vordruckindex, mzi, meldung, fall});
    return true;
}

std::string AufzeichnendesPruefErgebnis::toString() const {
    return "PruefErgebnis: " + vuko::vukoutil::long2String(static_cast<long>(liste.size())) + " Befunde";
}

bool AufzeichnendesPruefErgebnis::setSteuerfall(vuko::data::VUkOSteuerFallBase* neuerFall) {
    ++gesetzt;
    if (neuerFall != nullptr && !vuko::standin::istSteuerfallLebendig(neuerFall)) ++toteFaelle;
    fall = neuerFall;
    return true;
}

bool AufzeichnendesPruefErgebnis::clearSteuerfall() {
    ++geloescht;
    fall = nullptr;
    return true;
}

void AufzeichnendesPruefErgebnis::reset() {
    liste.clear();
    fall = nullptr;
    gesetzt = 0;
    geloescht = 0;
    toteFaelle = 0;
}
