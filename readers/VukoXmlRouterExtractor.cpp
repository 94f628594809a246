#include "readers/VukoXmlRouterExtractor.h"

namespace vuko {
namespace xml {
namespace reader {

VukoXmlRouterExtractor::VukoXmlRouterExtractor() : pfade() {}

VukoXmlRouterExtractor::VukoXmlRouterExtractor(const std::vector<std::string>& p) : pfade(p) {}

VukoXmlRouterExtractor::~VukoXmlRouterExtractor() {}

Veranlagungszeitraum VukoXmlRouterExtractor::getVeranlagungszeitraum() const {
    return parseZeitraum(getResult(), "YYYY");
}

Veranlagungszeitraum VukoXmlRouterExtractor::parseZeitraum(const std::string& text, const char* format) {
    // Starts from kind -1 and code -1; a misfit sets the error flag instead of throwing.
    return Veranlagungszeitraum(text, format);
}

}  // namespace reader
}  // namespace xml
}  // namespace vuko
