#ifndef VUKOBASIS_STANDIN_STANDIN_H
#define VUKOBASIS_STANDIN_STANDIN_H

#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace standin {
// --- stand-in controls ---------------------------------------------------------------------
// Puts every configurable answer of the stand-in basis library back to its default
// (services, version list, factory, manufacturer table, states, MTID queue and numbering,
// real-case rule, tax-number answers, master-data switch). Counters of objects made and
// deleted keep running.
VUKOBASIS_EXPORT void resetAll();
}  // namespace standin
}  // namespace vuko

#endif
