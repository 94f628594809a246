#ifndef VUKOBASIS_GETVERFAHRENFROMSTRING_H
#define VUKOBASIS_GETVERFAHRENFROMSTRING_H

#include <string>
#include <vector>

#include "vukobasis/vukobasis_export.h"

namespace vuko {
// The procedure text the family uses for the given one. The stand-in answers the text itself
// unless a test mapped it to another.
VUKOBASIS_EXPORT const std::string& getVerfahrenFromString(const std::string& verfahren);
}  // namespace vuko

#endif
