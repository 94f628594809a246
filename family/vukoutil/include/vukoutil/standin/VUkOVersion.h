#ifndef VUKOUTIL_STANDIN_VUKOVERSION_H
#define VUKOUTIL_STANDIN_VUKOVERSION_H

// Test controls of the stand-in: no part of the real utility library, so kept out of its
// headers. Tests use them to set what the stand-in answers.

#include "vukoutil/VUkOVersion.h"
#include "vukoutil/vukoutil_export.h"

namespace vuko {
namespace standin {
// --- stand-in controls ---------------------------------------------------------------------
// The parts VUkOVersion::getProduktVersion answers with from now on (default 17, 4, 6, 64001).
VUKOUTIL_EXPORT void setProduktVersion(int major, int minor, int patch, int build);
}  // namespace standin
}  // namespace vuko

#endif
