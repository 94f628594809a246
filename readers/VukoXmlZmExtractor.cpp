#include "readers/VukoXmlZmExtractor.h"

#include "vocabulary/KonstantenZeitraum.h"
#include "vukoutil/StringUtils.h"

namespace vuko {
namespace xml {
namespace reader {

namespace {
const std::string ZM_PFAD(
    "/Morvex[1]/DatenTeil[1]/Nutzdatenblock[1]/Nutzdaten[1]/zm[1]/unternehmer[1]/zm-zeilen[1]/mzr[1]/");
}  // namespace

// The order is fixed: untersucheElementpfad takes index 0 as the code and index 1 as the year.
VukoXmlZmExtractor::VukoXmlZmExtractor()
    : VukoXmlRouterExtractor(std::vector<std::string>{ZM_PFAD + "quart[1]", ZM_PFAD + "jahr[1]"}),
      jahr(),
      gefunden(0),
      quartal(0) {}

VukoXmlZmExtractor::~VukoXmlZmExtractor() {}

bool VukoXmlZmExtractor::finished() const { return gefunden >= static_cast<int>(pfade.size()); }

const std::string& VukoXmlZmExtractor::getResult() const {
    static const std::string unabhaengig(VZ_UNABHAENGIG);
    return jahr.empty() ? unabhaengig : jahr;
}

Veranlagungszeitraum VukoXmlZmExtractor::getVeranlagungszeitraum() const {
    const std::string& y = getResult();
    // Code 2 with the year 2024 gives "202442".
    if (quartal >= 1 && quartal <= 4) {
        return parseZeitraum(y + vuko::vukoutil::int2String(quartal + 40), "YYYYZZ");
    }
    if (quartal == 5) {
        return parseZeitraum(y, "YYYY");
    }
    // Code 12 with 2024 gives "202452", here read by the month format.
    if (quartal >= 11 && quartal <= 14) {
        return parseZeitraum(y + vuko::vukoutil::int2String(quartal + 40), "YYYYMM");
    }
    // Codes 21 to 32 are the months 1 to 12: 23 with 2024 becomes "202403", the zero keeping the
    // month at two digits.
    if (quartal >= 21 && quartal <= 32) {
        return parseZeitraum(y + vuko::vukoutil::formatRight(vuko::vukoutil::int2String(quartal - 20), 2, "0"),
                             "YYYYMM");
    }
    // Reached by any other code, including the 0 from before a code was read.
    return Veranlagungszeitraum();
}

void VukoXmlZmExtractor::reset() {
    jahr.clear();
    gefunden = 0;
    quartal = 0;
}

bool VukoXmlZmExtractor::untersucheElementname(const std::string& name) const {
    return name == "jahr" || name == "quart";
}

bool VukoXmlZmExtractor::untersucheElementpfad(const std::string& pfad, const std::string& wert) {
    // The paths are expected in their order: quart first, then jahr.
    if (!finished() && pfad == pfade[static_cast<std::size_t>(gefunden)]) {
        if (gefunden == 0) {
            quartal = vuko::vukoutil::string2Int(wert);
        } else {
            jahr = wert;
        }
        ++gefunden;
    }
    return finished();
}

}  // namespace reader
}  // namespace xml
}  // namespace vuko
