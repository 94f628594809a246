#ifndef VUKOBASIS_STANDIN_VUKOUFAVZDATENSERVICE_H
#define VUKOBASIS_STANDIN_VUKOUFAVZDATENSERVICE_H

// Test controls of the stand-in: no part of the real basis library, so kept out of its
// headers. Tests use them to set what the stand-in answers and to see what it was asked.

#include <functional>
#include <vector>

#include "vukobasis/VUkOUfaVzDatenService.h"
#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace standin {
// --- stand-in controls ---------------------------------------------------------------------
// Registers the data for a case kind (matched with Unterfallart::compare) and a year;
// jahr 0 matches every year. A later registration for the same pair replaces the earlier.
VUKOBASIS_EXPORT void setUfaVzDaten(const Unterfallart& unterfallart, int jahr, const vuko::service::UfaVzDaten& daten);
// Called at the start of every getUfaVzDatenService; throw from it to make the lookup throw.
VUKOBASIS_EXPORT void setUfaVzDatenWerfer(std::function<void()> werfer);
struct UfaVzAnfrage {
    Unterfallart unterfallart;
    Veranlagungszeitraum veranlagungszeitraum;
};
VUKOBASIS_EXPORT const std::vector<UfaVzAnfrage>& ufaVzAnfragen();
VUKOBASIS_EXPORT void resetUfaVzDaten();
// Tax-office data services made and deleted so far.
VUKOBASIS_EXPORT long anzahlUfaVzDatenServicesErzeugt();
VUKOBASIS_EXPORT long anzahlUfaVzDatenServicesGeloescht();
inline long anzahlUfaVzDatenServicesLebend() {
    return anzahlUfaVzDatenServicesErzeugt() - anzahlUfaVzDatenServicesGeloescht();
}
}  // namespace standin
}  // namespace vuko

#endif
