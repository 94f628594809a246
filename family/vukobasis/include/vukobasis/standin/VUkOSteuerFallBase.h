#ifndef VUKOBASIS_STANDIN_VUKOSTEUERFALLBASE_H
#define VUKOBASIS_STANDIN_VUKOSTEUERFALLBASE_H

// Test controls of the stand-in: no part of the real basis library, so kept out of its
// headers. Tests use them to set what the stand-in answers and to see what it was asked.

#include <functional>
#include <string>
#include <vector>

#include "vukobasis/MTID.h"
#include "vukobasis/SteuerFallFeldWert.h"
#include "vukobasis/VUkOSteuerFallBase.h"
#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace standin {
// --- stand-in controls ---------------------------------------------------------------------
// The case's store itself, for tests that set every attribute of a value. Handing it out for
// change makes the index rebuild at the next lookup (keys may be changed in place).
VUKOBASIS_EXPORT std::vector<vuko::data::SteuerFallFeldWert>& feldWerte(vuko::data::VUkOSteuerFallBase& fall);
VUKOBASIS_EXPORT const std::vector<vuko::data::SteuerFallFeldWert>& feldWerte(
    const vuko::data::VUkOSteuerFallBase& fall);
// Refuse values: setFeldWert returns false for this name, or for every key.
VUKOBASIS_EXPORT void verweigereFeld(vuko::data::VUkOSteuerFallBase& fall, const std::string& name);
VUKOBASIS_EXPORT void verweigereAlleFelder(vuko::data::VUkOSteuerFallBase& fall, bool ja);
// getFeldWerteIterator returns null.
VUKOBASIS_EXPORT void setOhneIterator(vuko::data::VUkOSteuerFallBase& fall, bool ja);
// Fixed answer of getHoechsteLaufendeNr for a form name.
VUKOBASIS_EXPORT void setHoechsteLaufendeNr(vuko::data::VUkOSteuerFallBase& fall, const std::string& vordruckName,
                                            int nummer);
// getErstellungsZeitpunkt answers true but hands out no date.
VUKOBASIS_EXPORT void setErstellungsZeitpunktOhneDatum(vuko::data::VUkOSteuerFallBase& fall, bool ja);
// The transfer id getID answers with.
VUKOBASIS_EXPORT void setID(vuko::data::VUkOSteuerFallBase& fall, const vuko::common::MTID& id);
// Called with the operation's name at the start of every virtual operation of the case
// (not the destructor); throw from it to make that operation throw.
VUKOBASIS_EXPORT void setAufrufHook(vuko::data::VUkOSteuerFallBase& fall, std::function<void(const std::string&)> hook);
// Names of the case's operations called, in order.
VUKOBASIS_EXPORT const std::vector<std::string>& aufrufe(const vuko::data::VUkOSteuerFallBase& fall);
// Process-wide: false stops recording call names (the hook still runs); default true.
VUKOBASIS_EXPORT void setAufrufeAufzeichnen(bool ja);
// Cases made / deleted so far, and whether a pointer is a live case.
VUKOBASIS_EXPORT long anzahlSteuerfaelleErzeugt();
VUKOBASIS_EXPORT long anzahlSteuerfaelleGeloescht();
inline long anzahlSteuerfaelleLebend() { return anzahlSteuerfaelleErzeugt() - anzahlSteuerfaelleGeloescht(); }
VUKOBASIS_EXPORT bool istSteuerfallLebendig(const vuko::data::VUkOSteuerFallBase* fall);
}  // namespace standin
}  // namespace vuko

#endif
