#ifndef VUKOBASIS_ECHTFALL_H
#define VUKOBASIS_ECHTFALL_H

#include <functional>
#include <string>

#include "vukobasis/vukobasis_export.h"

namespace vuko {

// Whether a test marker names a real (not test) case. Default rule: the marker, trimmed of
// blanks, is empty or "000000000".
VUKOBASIS_EXPORT bool istEchtfall(const std::string& testmerker, bool flag);

}  // namespace vuko

#endif
