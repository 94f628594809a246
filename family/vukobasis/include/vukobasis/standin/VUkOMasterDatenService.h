#ifndef VUKOBASIS_STANDIN_VUKOMASTERDATENSERVICE_H
#define VUKOBASIS_STANDIN_VUKOMASTERDATENSERVICE_H

// Test controls of the stand-in: no part of the real basis library, so kept out of its
// headers. Tests use them to set what the stand-in answers and to see what it was asked.

#include "vukobasis/VUkOMasterDatenService.h"
#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace standin {
// --- stand-in controls ---------------------------------------------------------------------
VUKOBASIS_EXPORT void setMasterDatenServiceNull(bool ja);
VUKOBASIS_EXPORT long anzahlMasterDatenAnfragen();
}  // namespace standin
}  // namespace vuko

#endif
