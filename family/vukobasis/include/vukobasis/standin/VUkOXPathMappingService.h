#ifndef VUKOBASIS_STANDIN_VUKOXPATHMAPPINGSERVICE_H
#define VUKOBASIS_STANDIN_VUKOXPATHMAPPINGSERVICE_H

// Test controls of the stand-in: no part of the real basis library, so kept out of its
// headers. Tests use them to set what the stand-in answers and to see what it was asked.

#include <functional>
#include <string>
#include <vector>

#include "vukobasis/VUkOXPathMappingService.h"
#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace standin {
// --- stand-in controls ---------------------------------------------------------------------
// Registers the data for a case kind (matched with Unterfallart::compare) and a period text
// (Veranlagungszeitraum::getText, compared exactly). A later registration replaces the earlier.
VUKOBASIS_EXPORT void setXPathMapping(const Unterfallart& unterfallart, const std::string& zeitraumText,
                                      const vuko::service::XPathMappingDaten& daten);
// Called at the start of every getXPathMappingService; throw from it to make the lookup throw.
VUKOBASIS_EXPORT void setXPathMappingWerfer(std::function<void()> werfer);
struct XPathMappingAnfrage {
    Unterfallart unterfallart;
    Veranlagungszeitraum veranlagungszeitraum;
};
// Every service lookup, in order.
VUKOBASIS_EXPORT const std::vector<XPathMappingAnfrage>& xpathMappingAnfragen();
// Every path asked of any service, in order.
VUKOBASIS_EXPORT const std::vector<std::string>& xpathMappingPfade();
VUKOBASIS_EXPORT void resetXPathMapping();
// XPath mapping services made and deleted so far.
VUKOBASIS_EXPORT long anzahlXPathMappingServicesErzeugt();
VUKOBASIS_EXPORT long anzahlXPathMappingServicesGeloescht();
inline long anzahlXPathMappingServicesLebend() {
    return anzahlXPathMappingServicesErzeugt() - anzahlXPathMappingServicesGeloescht();
}
}  // namespace standin
}  // namespace vuko

#endif
