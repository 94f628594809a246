#ifndef VUKOBASIS_STEUERNUMMER_H
#define VUKOBASIS_STEUERNUMMER_H

#include <string>

#include "vukobasis/vukobasis_export.h"

// A tax number. Built by the basis library; the destructor is the XML module's
// (vukoxml/SteuerNummerMembers.h).
class VUKOBASIS_EXPORT SteuerNummer {
public:
    explicit SteuerNummer(const std::string& nummer);
    virtual ~SteuerNummer();

    const std::string& getNummer() const { return nummer; }

    std::string nummer;
};

#include "vukoxml/SteuerNummerMembers.h"

#endif
