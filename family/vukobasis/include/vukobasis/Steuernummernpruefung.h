#ifndef VUKOBASIS_STEUERNUMMERNPRUEFUNG_H
#define VUKOBASIS_STEUERNUMMERNPRUEFUNG_H

#include <set>
#include <string>

#include "vukobasis/vukobasis_export.h"

// Tax-number check. Writes two texts into the caller's buffers (each at least 105 bytes,
// always zero-terminated). 610001016 means invalid, any other result valid.
// Default: 10 to 13 digits are valid (0); text 1 is " <number> ", text 2 " ".
VUKOBASIS_EXPORT int Pruefe_Steuernummer(const char* steuernummer, char* ausgabe1, char* ausgabe2);

// Tax-office check: 0 when the office number is valid for the kind; kind 10 asks "valid at all".
// Default: four digits are valid for every kind; otherwise 1.
VUKOBASIS_EXPORT int Pruefe_BUFA_Nr_V2(const char* bufa, short art);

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
