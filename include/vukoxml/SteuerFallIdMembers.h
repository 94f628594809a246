#ifndef VUKOXML_STEUERFALLIDMEMBERS_H
#define VUKOXML_STEUERFALLIDMEMBERS_H

// Inline members of the basis library's case identity, defined by the XML module.

#include <string>

#include "vukobasis/SteuerFallId.h"

inline SteuerFallId::SteuerFallId(const SteuerId& id, const Unterfallart& ufa, const Veranlagungszeitraum& vz)
    : steuerId(id), unterfallart(ufa), veranlagungszeitraum(vz) {}

inline SteuerFallId::SteuerFallId(const SteuerFallId& other)
    : steuerId(other.steuerId), unterfallart(other.unterfallart), veranlagungszeitraum(other.veranlagungszeitraum) {}

inline SteuerFallId::~SteuerFallId() {}

inline std::string SteuerFallId::toString() const {
    // Put together in one buffer: the text is written for every case read.
    const auto oderNa = [](const std::string& s) -> const std::string& {
        static const std::string NA("na");
        return s.empty() ? NA : s;
    };
    const std::string& stnr = oderNa(steuerId.steuernummer);
    const std::string& sid1 = oderNa(steuerId.id1);
    const std::string& sid2 = oderNa(steuerId.id2);
    std::string text;
    text.reserve(48 + stnr.size() + sid1.size() + sid2.size() + unterfallart.text.size() +
                 veranlagungszeitraum.text.size());
    text.append("SteuerFallId: stnr=").append(stnr).append("sid1=").append(sid1).append(" sid2= ").append(sid2);
    text.append(" ua=").append(unterfallart.text).append(" vz=").append(veranlagungszeitraum.text);
    return text;
}

#endif
