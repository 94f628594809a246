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

#endif
