#ifndef VUKOBASIS_STANDIN_SHAREDLIBVERSIONINFO_H
#define VUKOBASIS_STANDIN_SHAREDLIBVERSIONINFO_H

// Test controls of the stand-in: no part of the real basis library, so kept out of its
// headers. Tests use them to set what the stand-in answers and to see what it was asked.

#include <functional>
#include <set>
#include <vector>

#include "vukobasis/SharedLibVersionInfo.h"
#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace standin {
// --- stand-in controls ---------------------------------------------------------------------
struct VersionInfoAnfrage {
    int listId;
    bool mitUnterfallart;
    Unterfallart unterfallart;
    bool mitVeranlagungszeitraum;
    Veranlagungszeitraum veranlagungszeitraum;
};
// The list the query returns (an empty set for "none").
VUKOBASIS_EXPORT void setVersionInfo(const std::set<SharedLibVersioninfoType>& liste);
// Called at the start of every query; throw from it to make the query throw.
VUKOBASIS_EXPORT void setVersionInfoWerfer(std::function<void()> werfer);
VUKOBASIS_EXPORT const std::vector<VersionInfoAnfrage>& versionInfoAnfragen();
VUKOBASIS_EXPORT void resetVersionInfo();
}  // namespace standin
}  // namespace vuko

#endif
