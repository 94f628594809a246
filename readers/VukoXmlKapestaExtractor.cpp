/*
 * Takes the year from the first four characters of the value at one fixed path and, when the value
 * is a full date, a period as well. Year and period are kept separately, so one can be present
 * without the other.
 */
#include "readers/VukoXmlKapestaExtractor.h"

#include "vukoutil/StringUtils.h"

namespace vuko {
namespace xml {
namespace reader {

VukoXmlKapestaExtractor::VukoXmlKapestaExtractor()
    : VukoXmlRouterExtractor(
          std::vector<std::string>{"/Morvex[1]/DatenTeil[1]/Nutzdatenblock[1]/Nutzdaten[1]/KapEStA[1]/AnmZtr[1]"}),
      result(),
      fertig(false),
      zeitraum() {}

VukoXmlKapestaExtractor::~VukoXmlKapestaExtractor() {}

bool VukoXmlKapestaExtractor::finished() const { return fertig; }

const std::string& VukoXmlKapestaExtractor::getResult() const { return result; }

// All three fields belong to one document and have to be cleared together.
void VukoXmlKapestaExtractor::reset() {
    result.clear();
    fertig = false;
    zeitraum = Veranlagungszeitraum();
}

bool VukoXmlKapestaExtractor::untersucheElementname(const std::string& name) const { return name == "AnmZtr"; }

bool VukoXmlKapestaExtractor::untersucheElementpfad(const std::string& pfad, const std::string& wert) {
    if (pfad == pfade[0]) {
        // "20240315" adds "2024" to the result, so a second hit without reset() would give
        // "20242024". A value under four characters replaces the result whole.
        if (wert.size() >= 4) {
            result += wert.substr(0, 4);
        } else {
            result = wert;
        }
        fertig = true;
        // A full date (year, month, day) also gives the period.
        if (wert.size() == 8 && vuko::vukoutil::isNumeric(wert)) {
            zeitraum = parseZeitraum(wert, "YYYYMMTT");
        }
    }
    return finished();
}

// Unlike the base, it does not derive the period from the result: a value of "2024" gives that
// year as result but leaves the period at its default.
Veranlagungszeitraum VukoXmlKapestaExtractor::getVeranlagungszeitraum() const { return zeitraum; }

}  // namespace reader
}  // namespace xml
}  // namespace vuko
