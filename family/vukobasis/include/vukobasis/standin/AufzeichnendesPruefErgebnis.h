#ifndef VUKOBASIS_STANDIN_AUFZEICHNENDESPRUEFERGEBNIS_H
#define VUKOBASIS_STANDIN_AUFZEICHNENDESPRUEFERGEBNIS_H

#include <string>
#include <vector>

#include "vukobasis/PruefErgebnis.h"
#include "vukobasis/vukobasis_export.h"

// Test double of the stand-in, no part of the real basis library: a collector that records every finding in order, with
// the case announced at the time. It notices the use of a case that is no longer alive
// (vuko::standin::istSteuerfallLebendig).
class VUKOBASIS_EXPORT AufzeichnendesPruefErgebnis : public PruefErgebnis {
public:
    struct Befund {
        RegelId regel;
        PruefErgebnisId ergebnis;
        int index;
        std::string name;
        int vordruckindex;
        int mzi;
        std::string meldung;
        const vuko::data::VUkOSteuerFallBase* fall;
    };

    AufzeichnendesPruefErgebnis();
    ~AufzeichnendesPruefErgebnis() override;

    bool addFehler(const RegelId& regel, const PruefErgebnisId& ergebnis, int index, const std::string& name,
                   int vordruckindex, int mzi, const std::string& meldung) override;
    // "PruefErgebnis: <n> Befunde"
    std::string toString() const override;
    bool setSteuerfall(vuko::data::VUkOSteuerFallBase* fall) override;
    bool clearSteuerfall() override;

    // What was recorded.
    const std::vector<Befund>& befunde() const { return liste; }
    const vuko::data::VUkOSteuerFallBase* aktuellerFall() const { return fall; }
    long anzahlSetSteuerfall() const { return gesetzt; }
    long anzahlClearSteuerfall() const { return geloescht; }
    // Findings added, or cases announced, while the current case was no longer alive.
    long anzahlToteFaelle() const { return toteFaelle; }
    void reset();

private:
    std::vector<Befund> liste;
    const vuko::data::VUkOSteuerFallBase* fall;
    long gesetzt;
    long geloescht;
    long toteFaelle;
};

#endif
