#ifndef VUKOXML_FELDSCHLUESSELMEMBERS_H
#define VUKOXML_FELDSCHLUESSELMEMBERS_H

// Inline members of the basis library's field key, defined by the XML module.

#include <string>

#include "vukobasis/FeldSchluessel.h"

inline FeldSchluessel::FeldSchluessel(int i, const std::string& n, int m, int v)
    : index(i), name(n), mzi(m), vordruckIndex(v) {}

inline FeldSchluessel::~FeldSchluessel() {}

inline bool FeldSchluessel::operator==(const FeldSchluessel& other) const {
    if (vordruckIndex != other.vordruckIndex) return false;
    if (mzi != other.mzi) return false;
    if (name != other.name) return false;
    // An index of 0 or -1 means "no index"; both count as 0.
    const int a = (index == -1) ? 0 : index;
    const int b = (other.index == -1) ? 0 : other.index;
    return a == b;
}

inline bool FeldSchluessel::operator!=(const FeldSchluessel& other) const { return !(*this == other); }

#endif
