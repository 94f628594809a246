#ifndef VUKOUTIL_STANDIN_EINSTELLUNGEN_H
#define VUKOUTIL_STANDIN_EINSTELLUNGEN_H

// Test controls of the stand-in: no part of the real utility library, so kept out of its
// headers. Tests use them to set what the stand-in answers.

#include <string>

#include "vukoutil/Einstellungen.h"
#include "vukoutil/vukoutil_export.h"

namespace vuko {
namespace standin {
// --- stand-in controls ---------------------------------------------------------------------
// The test marker every Einstellungen answers with testTestmerker; empty: none configured.
VUKOUTIL_EXPORT void setEinstellungenTestmerker(const std::string& testmerker);
}  // namespace standin
}  // namespace vuko

#endif
