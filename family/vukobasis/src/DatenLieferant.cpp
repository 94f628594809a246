/*
 * Defines how a DatenLieferant is built, empty or with its four strings stored unchecked.
 */
#include "vukobasis/DatenLieferant.h"

DatenLieferant::DatenLieferant() {}

DatenLieferant::DatenLieferant(const std::string& n, const std::string& s, const std::string& p, const std::string& o)
    : name(n), strasse(s), plz(p), ort(o) {}

DatenLieferant::~DatenLieferant() {}
