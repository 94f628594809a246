#ifndef VUKOBASIS_STANDIN_STEUERFALLFELDWERTEITERATOR_H
#define VUKOBASIS_STANDIN_STEUERFALLFELDWERTEITERATOR_H

// Test controls of the stand-in: no part of the real basis library, so kept out of its
// headers. Tests use them to set what the stand-in answers and to see what it was asked.

#include "vukobasis/SteuerFallFeldWerteIterator.h"
#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace standin {
// --- stand-in controls ---------------------------------------------------------------------
// Value iterators made and deleted so far.
VUKOBASIS_EXPORT long anzahlFeldWerteIteratorenErzeugt();
VUKOBASIS_EXPORT long anzahlFeldWerteIteratorenGeloescht();
inline long anzahlFeldWerteIteratorenLebend() {
    return anzahlFeldWerteIteratorenErzeugt() - anzahlFeldWerteIteratorenGeloescht();
}
// Process-wide: whether isNeuerVordruck announces a change of form that the form data set
// (setUfaVzDaten) shows; false: only a value marked so or a changed running number opens a new
// form instance. Default true (resetAll sets it back).
VUKOBASIS_EXPORT void setVordruckwechselMelden(bool ja);
}  // namespace standin
}  // namespace vuko

#endif
