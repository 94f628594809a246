#ifndef VUKOXML_STEUERFALLIDMEMBERS_H
#define VUKOXML_STEUERFALLIDMEMBERS_H

// Inline members of the basis library's case identity, defined by the XML module.

#include <string>

#include "vukobasis/SteuerFallId.h"

inline SteuerFallId::SteuerFallId(const SteuerId& id, const Unterfallart& ufa, const Veranlagungszeitraum& vz)
    : steuerId(id), unterfallart(ufa), veranlagungszeitraum(vz) {}

inline SteuerFallId::SteuerFallId(const SteuerFallId& other)
    : steuerId(other.steuerId), unterfallart(other.unterfallart),
      veranlagungszeitraum(other.veranlagungszeitraum) {}

inline SteuerFallId::~SteuerFallId() {}

inline std::string SteuerFallId::toString() const {
    const auto oderNa = [](const std::string& s) { return s.empty() ? std::string("na") : s; };
    return "SteuerFallId: stnr=" + oderNa(steuerId.steuernummer) + "sid1=" + oderNa(steuerId.id1) +
           " sid2= " + oderNa(steuerId.id2) + " ua=" + unterfallart.text + " vz=" + veranlagungszeitraum.text;
}

#endif
