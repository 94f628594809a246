#ifndef VUKOBASIS_STANDIN_ECHTFALL_H
#define VUKOBASIS_STANDIN_ECHTFALL_H

// Test controls of the stand-in: no part of the real basis library, so kept out of its
// headers. Tests use them to set what the stand-in answers and to see what it was asked.

#include <functional>
#include <string>

#include "vukobasis/Echtfall.h"
#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace standin {
// --- stand-in controls ---------------------------------------------------------------------
// Replaces the rule; an empty function restores the default.
VUKOBASIS_EXPORT void setEchtfallRegel(std::function<bool(const std::string&, bool)> regel);
}  // namespace standin
}  // namespace vuko

#endif
