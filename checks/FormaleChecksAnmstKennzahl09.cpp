// The checks of field 09 (manufacturer id and the details behind it).
#include <algorithm>

#include "vukoutil/StringUtils.h"
#include "vukoxml/FormaleChecksAnmst.h"

namespace vuko {
namespace io {
namespace checks {
namespace anmst {

using vuko::vukoutil::long2String;

namespace {
// The text before the first "*", or the whole value.
std::string ersterTeil(const std::string& wert) {
    std::string vorher;
    std::string nachher;
    vuko::vukoutil::splitString("*", wert, vorher, nachher);
    return vorher;
}
}  // namespace

bool FormaleChecksAnmst::herstellerId_89(const std::string& herstellerId, const std::string& wert) const {
    if (ersterTeil(wert) == herstellerId) return true;
    addError(89, "", collector);
    if (logger != nullptr && logger->isInfoEnabled()) {
        logger->info(herstellerId + " entspricht nicht " + wert + " EC: " + long2String(89));
    }
    return false;
}

bool FormaleChecksAnmst::kennzahl09_HerstellerIdUngueltig(const std::string& wert) const {
    const std::string id = ersterTeil(wert);
    bool gueltig = true;
    if (id.size() > 5) {
        addError(109, "", collector);
        gueltig = false;
    }
    if (id.size() != 5) {
        debug("1: Kennzahl9(" + wert + ")falsch. EC: " + long2String(151));
        addError("Kz09", 151, "", collector);
        gueltig = false;
    }
    if (!vuko::vukoutil::isNumeric(id)) {
        addError("Kz09", 152, "", collector);
        gueltig = false;
    }
    return gueltig;
}

bool FormaleChecksAnmst::kennzahl09_Format(const std::string& wert) const {
    // The separators are counted in one pass; the part lines of the trace stop after the
    // sixth part, since any further separator already fails the check.
    const long anzahl = static_cast<long>(std::count(wert.begin(), wert.end(), '*'));
    const bool mitDebug = logger != nullptr && logger->isDebugEnabled();
    std::size_t anfang = 0;
    for (int teil = 0; mitDebug && teil < 6 && anfang < wert.size(); ++teil) {
        const std::size_t stern = wert.find('*', anfang);
        const std::size_t ende = stern == std::string::npos ? wert.size() : stern;
        debug("Kennzahl 09(" + wert + ") Left: '" + wert.substr(anfang, ende - anfang) + "'");
        anfang = stern == std::string::npos ? wert.size() : stern + 1;
    }
    if (anzahl == 0 || anzahl == 5 || wert.size() == 5) return true;
    addError("Kz09", 150, "", collector);
    debug("2: Kennzahl9(" + wert + ")falsch. EC: " + long2String(150));
    debug("Kennzahl9('" + wert + "') Count: " + long2String(anzahl) +
          " , Size: " + long2String(static_cast<long>(wert.size())) + ". EC: " + long2String(150));
    return false;
}

}  // namespace anmst
}  // namespace checks
}  // namespace io
}  // namespace vuko
