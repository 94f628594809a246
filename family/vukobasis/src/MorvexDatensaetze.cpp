/*
 * Fixed-length text records that start out filled with blanks; fields are read and written by a
 * position counted from 1, and access is cut at the record's end.
 */
#include <cstring>

#include "vukobasis/MorvexDatensatzV07.h"
#include "vukobasis/MorvexDatensatzVA99.h"

MorvexDatensatzV07::MorvexDatensatzV07() { std::memset(satz, ' ', LAENGE); }

std::string MorvexDatensatzV07::getFeld(std::size_t von, std::size_t laenge) const {
    if (von < 1 || von > LAENGE) return std::string();
    const std::size_t start = von - 1;
    const std::size_t n = laenge < LAENGE - start ? laenge : LAENGE - start;
    return std::string(satz + start, n);
}

void MorvexDatensatzV07::setFeld(std::size_t von, const std::string& text) {
    if (von < 1 || von > LAENGE) return;
    const std::size_t start = von - 1;
    // Longer text is cut; shorter text leaves the bytes behind it as they were, with no blanks
    // added.
    const std::size_t n = text.size() < LAENGE - start ? text.size() : LAENGE - start;
    std::memcpy(satz + start, text.data(), n);
}

MorvexDatensatzVA99::MorvexDatensatzVA99() { std::memset(satz, ' ', LAENGE); }
