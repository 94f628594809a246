#ifndef VUKOBASIS_STANDIN_STEUERNUMMERNPRUEFUNG_H
#define VUKOBASIS_STANDIN_STEUERNUMMERNPRUEFUNG_H

// Test controls of the stand-in: no part of the real basis library, so kept out of its
// headers. Tests use them to set what the stand-in answers and to see what it was asked.

#include <set>
#include <string>

#include "vukobasis/Steuernummernpruefung.h"
#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace standin {
// --- stand-in controls ---------------------------------------------------------------------
// The answer for one tax number (texts are cut to 104 bytes).
VUKOBASIS_EXPORT void setSteuernummerErgebnis(const std::string& steuernummer, int ergebnis,
                                              const std::string& ausgabe1, const std::string& ausgabe2);
// The kinds for which an office number is valid; kind 10 is answered 0 when the set is not empty.
VUKOBASIS_EXPORT void setBufaArten(const std::string& bufa, const std::set<short>& arten);
VUKOBASIS_EXPORT void resetSteuernummernpruefung();
VUKOBASIS_EXPORT long anzahlSteuernummernpruefungen();
VUKOBASIS_EXPORT long anzahlBufaPruefungen();
}  // namespace standin
}  // namespace vuko

#endif
