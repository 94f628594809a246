#ifndef VUKOBASIS_STANDIN_BUNDESLAND_H
#define VUKOBASIS_STANDIN_BUNDESLAND_H

// Test controls of the stand-in: no part of the real basis library, so kept out of its
// headers. Tests use them to set what the stand-in answers and to see what it was asked.

#include <string>

#include "vukobasis/Bundesland.h"
#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace standin {
// --- stand-in controls ---------------------------------------------------------------------
// Overrides the short name of a state number (also "", "X" or long texts for odd values).
VUKOBASIS_EXPORT void setBundeslandKurzName(int landesnummer, const std::string& kurzName);
VUKOBASIS_EXPORT void resetBundesland();
}  // namespace standin
}  // namespace vuko

#endif
