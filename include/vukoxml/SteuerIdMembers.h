#ifndef VUKOXML_STEUERIDMEMBERS_H
#define VUKOXML_STEUERIDMEMBERS_H

// Inline members of the basis library's SteuerId, defined by the XML module.

#include <string>

#include "vukobasis/SteuerId.h"

inline SteuerId::SteuerId(const SteuerNummer& steuerNummer, const std::string& i1, const std::string& i2)
    : steuernummer(steuerNummer.getNummer()), id1(i1), id2(i2) {}

inline SteuerId::SteuerId(const SteuerId& other) : steuernummer(other.steuernummer), id1(other.id1), id2(other.id2) {}

#endif
