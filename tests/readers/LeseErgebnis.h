#ifndef VUKOXML_TESTS_READERS_LESEERGEBNIS_H
#define VUKOXML_TESTS_READERS_LESEERGEBNIS_H

#include <string>

#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkOSteuerFallBase.h"
#include "vukobasis/standin/AufzeichnendesPruefErgebnis.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"

// The cases a reading made, with every field, and the numbers of its findings, as one text.
inline std::string faelleUndBefunde(const vuko::data::SteuerfallListe& liste, const AufzeichnendesPruefErgebnis& pe) {
    std::string aus;
    for (const vuko::data::VUkOSteuerFallBase* fall : liste) {
        aus += "|" + fall->steuerFallId.toString();
        for (const auto& w : vuko::standin::feldWerte(*fall)) aus += ";" + w.schluessel.toString() + "=" + w.wert;
    }
    for (const auto& b : pe.befunde()) aus += "|" + std::to_string(b.ergebnis.getNummer());
    return aus;
}

#endif
