#ifndef VUKOBASIS_ECHTFALL_H
#define VUKOBASIS_ECHTFALL_H

#include <functional>
#include <string>

#include "vukobasis/vukobasis_export.h"

namespace vuko {

// Whether a test marker names a real (not test) case. Default rule: the marker, trimmed of
// blanks, is empty or "000000000".
VUKOBASIS_EXPORT bool istEchtfall(const std::string& testmerker, bool flag);

namespace standin {
// --- stand-in controls ---------------------------------------------------------------------
// Replaces the rule; an empty function restores the default.
VUKOBASIS_EXPORT void setEchtfallRegel(std::function<bool(const std::string&, bool)> regel);
}  // namespace standin

}  // namespace vuko

#endif
