#ifndef VUKOBASIS_STANDIN_SECURITYPROVIDER_H
#define VUKOBASIS_STANDIN_SECURITYPROVIDER_H

// Test controls of the stand-in: no part of the real basis library, so kept out of its
// headers. Tests use them to set what the stand-in answers and to see what it was asked.

#include <set>

#include "vukobasis/SecurityProvider.h"
#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace standin {
// --- stand-in controls ---------------------------------------------------------------------
// The manufacturer numbers that belong to a kind (default: none, so every isHersteller is false).
VUKOBASIS_EXPORT void setHerstellerNummern(SecurityProvider::Hersteller art, const std::set<int>& nummern);
VUKOBASIS_EXPORT void resetSecurityProvider();
// How many isHersteller questions were asked, and the last (number, kind).
VUKOBASIS_EXPORT long anzahlHerstellerAnfragen();
VUKOBASIS_EXPORT int letzteHerstellerNummer();
VUKOBASIS_EXPORT int letzteHerstellerArt();
}  // namespace standin
}  // namespace vuko

#endif
