#ifndef VUKOUTIL_STANDIN_VUKODATE_H
#define VUKOUTIL_STANDIN_VUKODATE_H

// Test controls of the stand-in: no part of the real utility library, so kept out of its
// headers. Tests use them to set what the stand-in answers.

#include "vukoutil/VukoDate.h"
#include "vukoutil/vukoutil_export.h"

namespace vuko {
namespace standin {
// --- stand-in controls ---------------------------------------------------------------------
// Test clock: while set, the default VukoDate constructor gives this moment.
VUKOUTIL_EXPORT void setFixedNow(const vuko::util::date::VukoDate& now);
// Back to the system clock.
VUKOUTIL_EXPORT void clearFixedNow();
}  // namespace standin
}  // namespace vuko

#endif
