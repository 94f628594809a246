#ifndef VUKOBASIS_STEUERID_H
#define VUKOBASIS_STEUERID_H

#include <string>

#include "vukobasis/SteuerNummer.h"
#include "vukobasis/vukobasis_export.h"

// Who a tax case is about: the tax number's text and two identification numbers.
// Members: vukoxml/SteuerIdMembers.h.
class VUKOBASIS_EXPORT SteuerId {
public:
    SteuerId(const SteuerNummer& steuerNummer, const std::string& id1, const std::string& id2);
    SteuerId(const SteuerId& other);
    SteuerId& operator=(const SteuerId& other) = default;

    const std::string& getSteuernummer() const { return steuernummer; }
    const std::string& getId1() const { return id1; }
    const std::string& getId2() const { return id2; }

    std::string steuernummer;
    std::string id1;
    std::string id2;
};

#include "vukoxml/SteuerIdMembers.h"

#endif
