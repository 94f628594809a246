/*
 * Stands for documents whose period does not depend on their content: it is finished before any
 * value is offered, stores nothing, and returns the same constant result and default period each
 * time.
 */
#include "readers/VukoXmlMlo2Extractor.h"

#include "vocabulary/KonstantenZeitraum.h"

namespace vuko {
namespace xml {
namespace reader {

VukoXmlMlo2Extractor::VukoXmlMlo2Extractor() : VukoXmlRouterExtractor() {}

VukoXmlMlo2Extractor::~VukoXmlMlo2Extractor() {}

bool VukoXmlMlo2Extractor::finished() const { return true; }

const std::string& VukoXmlMlo2Extractor::getResult() const {
    // Lives on after the call, as the returned reference requires.
    static const std::string unabhaengig(VZ_UNABHAENGIG);
    return unabhaengig;
}

Veranlagungszeitraum VukoXmlMlo2Extractor::getVeranlagungszeitraum() const { return Veranlagungszeitraum(); }

void VukoXmlMlo2Extractor::reset() {}

// True for any name, so this test filters nothing out.
bool VukoXmlMlo2Extractor::untersucheElementname(const std::string&) const { return true; }

bool VukoXmlMlo2Extractor::untersucheElementpfad(const std::string&, const std::string&) { return true; }

}  // namespace reader
}  // namespace xml
}  // namespace vuko
