#ifndef VUKOXML_PRUEFERGEBNISIDMEMBERS_H
#define VUKOXML_PRUEFERGEBNISIDMEMBERS_H

// Inline members of the basis library's result id, defined by the XML module.

#include "vukobasis/PruefErgebnisId.h"
#include "vukoutil/StringUtils.h"

inline PruefErgebnisId::PruefErgebnisId(long n) : text(vuko::vukoutil::long2String(n)), nummer(n) {}

inline PruefErgebnisId::~PruefErgebnisId() {}

#endif
