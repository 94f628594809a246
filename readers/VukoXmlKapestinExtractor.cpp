/*
 * Takes the first four characters of the value at one fixed path as the year and is finished with
 * the first hit. The period is not stored: the inherited method parses it from the result by
 * "YYYY" on each call.
 */
#include "readers/VukoXmlKapestinExtractor.h"

namespace vuko {
namespace xml {
namespace reader {

VukoXmlKapestinExtractor::VukoXmlKapestinExtractor()
    : VukoXmlRouterExtractor(
          std::vector<std::string>{"/Morvex[1]/DatenTeil[1]/Nutzdatenblock[1]/Nutzdaten[1]/KapEStInvStG[1]/AnmZtr[1]"}),
      result(),
      fertig(false) {}

VukoXmlKapestinExtractor::~VukoXmlKapestinExtractor() {}

bool VukoXmlKapestinExtractor::finished() const { return fertig; }

const std::string& VukoXmlKapestinExtractor::getResult() const { return result; }

void VukoXmlKapestinExtractor::reset() {
    result.clear();
    fertig = false;
}

bool VukoXmlKapestinExtractor::untersucheElementname(const std::string& name) const { return name == "AnmZtr"; }

bool VukoXmlKapestinExtractor::untersucheElementpfad(const std::string& pfad, const std::string& wert) {
    if (pfad == pfade[0]) {
        // "20240315" gives "2024". The length test only picks the case: a shorter value is taken
        // over whole and also counts as found.
        if (wert.size() >= 4) {
            result += wert.substr(0, 4);
        } else {
            result = wert;
        }
        fertig = true;
    }
    return finished();
}

}  // namespace reader
}  // namespace xml
}  // namespace vuko
