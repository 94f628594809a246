#ifndef VUKOBASIS_MORVEXDATENSATZVA99_H
#define VUKOBASIS_MORVEXDATENSATZVA99_H

#include <cstddef>

#include "vukobasis/vukobasis_export.h"

// The legacy advance-return record; the XML module reads none of its fields.
struct VUKOBASIS_EXPORT MorvexDatensatzVA99 {
    static const std::size_t LAENGE = 1024;

    // All positions blank.
    MorvexDatensatzVA99();

    char satz[LAENGE];
};

#endif
