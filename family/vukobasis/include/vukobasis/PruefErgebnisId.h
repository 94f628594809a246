#ifndef VUKOBASIS_PRUEFERGEBNISID_H
#define VUKOBASIS_PRUEFERGEBNISID_H

#include <string>

#include "vukobasis/vukobasis_export.h"

// The result id of a finding: its decimal text, then the number.
// Members: vukoxml/PruefErgebnisIdMembers.h.
class VUKOBASIS_EXPORT PruefErgebnisId {
public:
    PruefErgebnisId(long nummer);
    ~PruefErgebnisId();

    const std::string& getText() const { return text; }
    long getNummer() const { return nummer; }

    std::string text;
    long nummer;
};

#include "vukoxml/PruefErgebnisIdMembers.h"

#endif
