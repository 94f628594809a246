#ifndef VUKOBASIS_MORVEXDATENSATZV07_H
#define VUKOBASIS_MORVEXDATENSATZV07_H

#include <cstddef>
#include <string>

#include "vukobasis/vukobasis_export.h"

// The legacy file-transfer record: 2717 characters, read by position. Positions count from 1.
struct VUKOBASIS_EXPORT MorvexDatensatzV07 {
    static const std::size_t LAENGE = 2717;

    // All positions blank.
    MorvexDatensatzV07();

    // The characters of positions von .. von+laenge-1 (cut at the record's end).
    std::string getFeld(std::size_t von, std::size_t laenge) const;
    // Writes text from position von on (cut at the record's end).
    void setFeld(std::size_t von, const std::string& text);

    char satz[LAENGE];
};

#endif
