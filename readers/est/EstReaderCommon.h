#ifndef VUKOXML_READERS_EST_ESTREADERCOMMON_H
#define VUKOXML_READERS_EST_ESTREADERCOMMON_H

#include <string>
#include <vector>

#include "vukobasis/PruefErgebnis.h"
#include "vukobasis/SteuerFallId.h"
#include "vukobasis/Unterfallart.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukobasis/VUkOSteuerFallBase.h"
#include "vukoutil/VukoDate.h"

namespace vuko {
namespace xml {
namespace est {

// Identity of an income-tax case from the Vorsatz texts: tax number, the two identification
// numbers, the case kind and the period (format "YYYY"; an unreadable text gives the invalid mark).
SteuerFallId baueVorsatzSteuerFallId(const std::string& stnr, const std::string& id, const std::string& idEhefrau,
                                     const Unterfallart& unterfallart, const std::string& zeitraum);

// True when the date has 8 characters, the time 6 and the two together form a valid time
// stamp; zeitpunkt is then the parsed time (after a failed parse what the parse left).
bool leseErstellungszeitpunkt(const std::string& datum, const std::string& zeit, vuko::util::date::VukoDate& zeitpunkt);

// A number read from a document, kept inside the int range so that an oversized text cannot
// wrap into the limits of the formal checks.
int alsInt(long wert);
// Whether the number fits an int as it is.
bool passtInInt(long wert);

// Reports each element the document stated more than once where the case holds one value
// (its first value was kept) as a repeated field of the case the collector holds; true when
// there was one.
bool meldeWiederholteElemente(const std::vector<std::string>& namen, PruefErgebnis* pruefergebnis);

// Withdraws the case announced last from the collector (when there is one), then deletes the case.
// Used wherever a reader drops a case it announced.
void verwirfAngekuendigtenFall(vuko::data::VUkOSteuerFallBase* fall, PruefErgebnis* pruefergebnis);

}  // namespace est
}  // namespace xml
}  // namespace vuko

#endif
