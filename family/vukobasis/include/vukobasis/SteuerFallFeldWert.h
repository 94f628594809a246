#ifndef VUKOBASIS_STEUERFALLFELDWERT_H
#define VUKOBASIS_STEUERFALLFELDWERT_H

#include <string>

#include "vukobasis/FeldSchluessel.h"
#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace data {

// One entry of a case's field store. The iterator presents the key's name as Feldkennung,
// its index as Usb, its mzi as Mzi and its vordruckIndex as LfdNr.
struct VUKOBASIS_EXPORT SteuerFallFeldWert {
    SteuerFallFeldWert(const FeldSchluessel& key, const std::string& value)
        : schluessel(key), wert(value), neuerVordruck(false), ohneKennzahl(false) {}

    FeldSchluessel schluessel;
    std::string wert;
    std::string alias;     // set by the set-field-with-alias operation
    bool neuerVordruck;    // isNeuerVordruck of the iterator
    bool ohneKennzahl;     // isOhneKennzahl; also set by setKennzahlIgnoriert
    std::string vordruck;  // optional form name, used by getHoechsteLaufendeNr
};

}  // namespace data
}  // namespace vuko

#endif
