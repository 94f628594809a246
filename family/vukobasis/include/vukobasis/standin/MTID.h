#ifndef VUKOBASIS_STANDIN_MTID_H
#define VUKOBASIS_STANDIN_MTID_H

// Test controls of the stand-in: no part of the real basis library, so kept out of its
// headers. Tests use them to set what the stand-in answers and to see what it was asked.

#include <deque>
#include <string>

#include "vukobasis/MTID.h"
#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace standin {
// --- stand-in controls ---------------------------------------------------------------------
// Default MTID values are "MT" followed by a 30-digit running number: MT000...0001, MT000...0002, ...
// Queued texts are handed out first, one per construction (any length, for odd values).
VUKOBASIS_EXPORT void setMtidNaechsteWerte(const std::deque<std::string>& werte);
// Clears the queue and restarts the running number at 1.
VUKOBASIS_EXPORT void resetMtid();
// MTIDs made so far.
VUKOBASIS_EXPORT long anzahlMtidErzeugt();
}  // namespace standin
}  // namespace vuko

#endif
