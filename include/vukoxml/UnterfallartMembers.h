#ifndef VUKOXML_UNTERFALLARTMEMBERS_H
#define VUKOXML_UNTERFALLARTMEMBERS_H

// Inline members of the basis library's case kind, defined by the XML module.

#include <string>

#include "vukobasis/Unterfallart.h"
#include "vukoutil/StringUtils.h"

inline Unterfallart::Unterfallart() : code(-99), text("notset") {}

inline Unterfallart::Unterfallart(const char* t) : code(-99), text(t != nullptr ? t : "") {
    if (vuko::vukoutil::isNumeric(text)) {
        code = vuko::vukoutil::string2Int(text);
    }
}

inline Unterfallart::Unterfallart(int c) : code(c), text(vuko::vukoutil::int2String(c)) {}

inline Unterfallart::~Unterfallart() {}

inline int Unterfallart::compare(const Unterfallart& other) const {
    if (code != -99 && other.code != -99) {
        return code < other.code ? -1 : (code > other.code ? 1 : 0);
    }
    // std::string compares bytes as unsigned char; on a common prefix the shorter is smaller.
    const int r = vuko::vukoutil::tolower(text).compare(vuko::vukoutil::tolower(other.text));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

#endif
