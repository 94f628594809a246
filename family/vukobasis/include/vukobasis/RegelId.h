#ifndef VUKOBASIS_REGELID_H
#define VUKOBASIS_REGELID_H

#include <string>

#include "vukobasis/vukobasis_export.h"

// The rule under which a finding reaches a check-result collector: a number and its text.
// A rule known only by its text keeps the number 0. Members: vukoxml/RegelIdMembers.h.
class VUKOBASIS_EXPORT RegelId {
public:
    RegelId(int nummer);
    explicit RegelId(const std::string& text);
    ~RegelId();

    int getNummer() const { return nummer; }
    const std::string& getText() const { return text; }

    int nummer;
    std::string text;
};

#include "vukoxml/RegelIdMembers.h"

#endif
