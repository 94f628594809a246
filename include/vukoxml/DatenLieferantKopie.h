#ifndef VUKOXML_DATENLIEFERANTKOPIE_H
#define VUKOXML_DATENLIEFERANTKOPIE_H

// The copy constructor of the basis library's data supplier, which the XML module defines
// with its document base: the six texts, copied in their order.

#include "vukobasis/DatenLieferant.h"

inline DatenLieferant::DatenLieferant(const DatenLieferant& other)
    : name(other.name),
      strasse(other.strasse),
      plz(other.plz),
      ort(other.ort),
      email(other.email),
      telefon(other.telefon) {}

#endif
