#ifndef VUKOBASIS_STANDIN_VUKOSTEUERFALLFACTORY_H
#define VUKOBASIS_STANDIN_VUKOSTEUERFALLFACTORY_H

// Test controls of the stand-in: no part of the real basis library, so kept out of its
// headers. Tests use them to set what the stand-in answers and to see what it was asked.

#include <vector>

#include "vukobasis/VUkOSteuerFallFactory.h"
#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace standin {
// --- stand-in controls ---------------------------------------------------------------------
// The factory answers null for a kind.
VUKOBASIS_EXPORT void setFactoryNullFuer(data::VUkOSteuerfallType typ, bool ja);
// The factory makes the class of the other kind (its steuerfallTyp still says the kind asked for).
VUKOBASIS_EXPORT void setFactoryAndererTypFuer(data::VUkOSteuerfallType typ, bool ja);
// The kinds the factory was asked for, in order.
VUKOBASIS_EXPORT const std::vector<int>& factoryAnfragen();
VUKOBASIS_EXPORT void resetFactory();
}  // namespace standin
}  // namespace vuko

#endif
