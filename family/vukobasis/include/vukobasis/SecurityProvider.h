#ifndef VUKOBASIS_SECURITYPROVIDER_H
#define VUKOBASIS_SECURITYPROVIDER_H

#include <set>

#include "vukobasis/vukobasis_export.h"

// Manufacturer classification: whether a manufacturer number belongs to a kind.
// The kind enumeration is nested, so it never meets vuko::xml::Hersteller.
class VUKOBASIS_EXPORT SecurityProvider {
public:
    // Kinds the XML module asks about; any other int value may be cast in.
    enum Hersteller : int {
        HERSTELLER_UNBEKANNT = 0,
        HERSTELLER_ART_3 = 3,
        HERSTELLER_FORMULARPROGRAMM = 4,  // the filing service's own form program
        HERSTELLER_ART_5 = 5
    };

    SecurityProvider();
    explicit SecurityProvider(int herstellerNummer);
    virtual ~SecurityProvider();

    bool isHersteller(int nummer, Hersteller art) const;
    // The number the provider was built with (0 for the default constructor).
    int getHerstellerNummer() const { return herstellerNummer; }

private:
    int herstellerNummer;
};

#endif
