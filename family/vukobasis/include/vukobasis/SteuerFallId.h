#ifndef VUKOBASIS_STEUERFALLID_H
#define VUKOBASIS_STEUERFALLID_H

#include <string>

#include "vukobasis/SteuerId.h"
#include "vukobasis/Unterfallart.h"
#include "vukobasis/Veranlagungszeitraum.h"
#include "vukobasis/vukobasis_export.h"

// The identity of a tax case: who (SteuerId), what (Unterfallart), when (Veranlagungszeitraum).
// Members: vukoxml/SteuerFallIdMembers.h.
class VUKOBASIS_EXPORT SteuerFallId {
public:
    SteuerFallId(const SteuerId& steuerId, const Unterfallart& unterfallart,
                 const Veranlagungszeitraum& veranlagungszeitraum);
    SteuerFallId(const SteuerFallId& other);
    SteuerFallId& operator=(const SteuerFallId& other) = default;
    ~SteuerFallId();

    // "SteuerFallId: stnr=<nr>sid1=<id1> sid2= <id2> ua=<ufa> vz=<vz>", "na" for empty ids.
    std::string toString() const;

    SteuerId steuerId;
    Unterfallart unterfallart;
    Veranlagungszeitraum veranlagungszeitraum;
};

#include "vukoxml/SteuerFallIdMembers.h"

#endif
