/*
 * Collects the text offered at one fixed path and reports itself finished from the first hit on;
 * the name test lets a caller sort out other elements before it builds a path.
 */
#include "readers/VukoXmlDatenartExtractor.h"

namespace vuko {
namespace xml {
namespace reader {

VukoXmlDatenartExtractor::VukoXmlDatenartExtractor()
    : VukoXmlRouterExtractor(std::vector<std::string>{"/Morvex[1]/TransferHeader[1]/DatenArt[1]"}),
      result(),
      fertig(false) {}

VukoXmlDatenartExtractor::~VukoXmlDatenartExtractor() {}

bool VukoXmlDatenartExtractor::finished() const { return fertig; }

const std::string& VukoXmlDatenartExtractor::getResult() const { return result; }

// Needed before the next document, otherwise its value would be added to the old one.
void VukoXmlDatenartExtractor::reset() {
    result.clear();
    fertig = false;
}

bool VukoXmlDatenartExtractor::untersucheElementname(const std::string& name) const { return name == "DatenArt"; }

bool VukoXmlDatenartExtractor::untersucheElementpfad(const std::string& pfad, const std::string& wert) {
    if (pfad == pfade[0]) {
        // Appended, not assigned: "ES" and then "t" offered at this path give "ESt".
        result += wert;
        fertig = true;
    }
    return finished();
}

}  // namespace reader
}  // namespace xml
}  // namespace vuko
