#ifndef VUKOBASIS_UNTERFALLART_H
#define VUKOBASIS_UNTERFALLART_H

#include <string>

#include "vukobasis/vukobasis_export.h"

// The case kind of a tax case: a number and the text it was written as; the number is -99
// when the kind is not a number. The constructors, compare and the destructor are the XML
// module's inline members (vukoxml/UnterfallartMembers.h, included below).
class VUKOBASIS_EXPORT Unterfallart {
public:
    Unterfallart();
    Unterfallart(const char* text);
    Unterfallart(int code);
    ~Unterfallart();

    // -1, 0 or 1: by number when both are numbers, else by text ignoring case.
    int compare(const Unterfallart& other) const;

    int getCode() const { return code; }
    const std::string& getText() const { return text; }

    int code;
    std::string text;
};

#include "vukoxml/UnterfallartMembers.h"

#endif
