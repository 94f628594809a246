#ifndef VUKOBASIS_STANDIN_STANDIN_H
#define VUKOBASIS_STANDIN_STANDIN_H

#include <cstddef>

#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace standin {
// --- stand-in controls ---------------------------------------------------------------------
// Every recorder of the stand-in (requests, documents, paths, a case's call names) keeps at
// most this many entries: when it is full, its older half goes (the newest stay in order).
constexpr std::size_t maxAufzeichnungen = 1000;
// Puts every configurable answer of the stand-in basis library back to its default
// (services, version list, factory, manufacturer table, states, MTID queue and numbering,
// real-case rule, tax-number answers, master-data switch, form-change announcements). Counters of objects made and
// deleted keep running.
VUKOBASIS_EXPORT void resetAll();
}  // namespace standin
}  // namespace vuko

#endif
