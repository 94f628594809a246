/*
 * Answers every question with a constant: it is finished from the start, accepts any name or path
 * without looking at it, and gives the period-independent text as its result and a default object
 * as its period.
 */
#include "readers/VukoXmlDatenabholungsExtractor.h"

#include "vocabulary/KonstantenZeitraum.h"

namespace vuko {
namespace xml {
namespace reader {

VukoXmlDatenabholungsExtractor::VukoXmlDatenabholungsExtractor() : VukoXmlRouterExtractor() {}

VukoXmlDatenabholungsExtractor::~VukoXmlDatenabholungsExtractor() {}

bool VukoXmlDatenabholungsExtractor::finished() const { return true; }

const std::string& VukoXmlDatenabholungsExtractor::getResult() const {
    // Static, because the method returns a reference that must outlive the call.
    static const std::string unabhaengig(VZ_UNABHAENGIG);
    return unabhaengig;
}

Veranlagungszeitraum VukoXmlDatenabholungsExtractor::getVeranlagungszeitraum() const { return Veranlagungszeitraum(); }

// Nothing to clear, as no value is ever stored.
void VukoXmlDatenabholungsExtractor::reset() {}

bool VukoXmlDatenabholungsExtractor::untersucheElementname(const std::string&) const { return true; }

bool VukoXmlDatenabholungsExtractor::untersucheElementpfad(const std::string&, const std::string&) { return true; }

}  // namespace reader
}  // namespace xml
}  // namespace vuko
