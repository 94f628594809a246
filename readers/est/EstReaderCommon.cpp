#include "readers/est/EstReaderCommon.h"

#include <climits>

#include "vukobasis/FeldSchluessel.h"
#include "vukobasis/SteuerId.h"
#include "vukobasis/SteuerNummer.h"
#include "vukobasis/Veranlagungszeitraum.h"
#include "vukoxml/FormaleChecksEst.h"

namespace vuko {
namespace xml {
namespace est {

SteuerFallId baueVorsatzSteuerFallId(const std::string& stnr, const std::string& id, const std::string& idEhefrau,
                                     const Unterfallart& unterfallart, const std::string& zeitraum) {
    const SteuerId steuerId(SteuerNummer(stnr), id, idEhefrau);
    // The period constructor marks an unreadable text as invalid instead of throwing.
    const Veranlagungszeitraum vz(zeitraum, "YYYY");
    return SteuerFallId(steuerId, unterfallart, vz);
}

bool leseErstellungszeitpunkt(const std::string& datum, const std::string& zeit,
                              vuko::util::date::VukoDate& zeitpunkt) {
    if (datum.size() != 8 || zeit.size() != 6) {
        return false;
    }
    return vuko::util::date::parseTimeStamp(datum + zeit, zeitpunkt);
}

int alsInt(long wert) {
    if (wert > INT_MAX) return INT_MAX;
    if (wert < INT_MIN) return INT_MIN;
    return static_cast<int>(wert);
}

bool passtInInt(long wert) { return wert >= INT_MIN && wert <= INT_MAX; }

bool meldeWiederholteElemente(const std::vector<std::string>& namen, PruefErgebnis* pruefergebnis) {
    vuko::io::checks::est::FormaleChecksEst checks(pruefergebnis);
    for (const std::string& name : namen) {
        checks.reportDoppelteFeldkennung(FeldSchluessel(0, name, 1, 1));
    }
    return !namen.empty();
}

void verwirfAngekuendigtenFall(vuko::data::VUkOSteuerFallBase* fall, PruefErgebnis* pruefergebnis) {
    if (fall == nullptr) {
        return;
    }
    // The collector must not keep a case that is about to be deleted.
    if (pruefergebnis != nullptr) {
        pruefergebnis->clearSteuerfall();
    }
    delete fall;
}

}  // namespace est
}  // namespace xml
}  // namespace vuko
