#ifndef VUKOBASIS_STANDIN_GETVERFAHRENFROMSTRING_H
#define VUKOBASIS_STANDIN_GETVERFAHRENFROMSTRING_H

// Test controls of the stand-in: no part of the real basis library, so kept out of its
// headers. Tests use them to set what the stand-in answers and to see what it was asked.

#include <string>
#include <vector>

#include "vukobasis/getVerfahrenFromString.h"
#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace standin {
// --- stand-in controls ---------------------------------------------------------------------
VUKOBASIS_EXPORT void setVerfahrenAbbildung(const std::string& von, const std::string& nach);
// Every text asked for, in order.
VUKOBASIS_EXPORT const std::vector<std::string>& verfahrenAnfragen();
VUKOBASIS_EXPORT void resetVerfahrenAbbildung();
}  // namespace standin
}  // namespace vuko

#endif
