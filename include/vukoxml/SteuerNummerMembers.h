#ifndef VUKOXML_STEUERNUMMERMEMBERS_H
#define VUKOXML_STEUERNUMMERMEMBERS_H

// Inline member of the basis library's tax number, defined by the XML module.

#include "vukobasis/SteuerNummer.h"

inline SteuerNummer::~SteuerNummer() {}

#endif
