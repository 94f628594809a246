#ifndef VUKOBASIS_VERANLAGUNGSZEITRAUM_H
#define VUKOBASIS_VERANLAGUNGSZEITRAUM_H

#include <string>

#include "vukobasis/vukobasis_export.h"

// A tax period read by a digit format such as "YYYY", "YYYYZZ" or "YYYYMMTT".
// Fields, in order: art (0 year, 1 date, 2 month/other period, 3 quarter, 5 none given,
// 6 period 51-54, -1 while parsing), jahr, zeitraum, tag, quartal (41-44 or -1), text
// (the value given), ungueltig (1 when the value did not fit its format).
// Constructors, parseZeitraum and the destructor are the XML module's inline members
// (vukoxml/VeranlagungszeitraumMembers.h).
class VUKOBASIS_EXPORT Veranlagungszeitraum {
public:
    Veranlagungszeitraum();
    Veranlagungszeitraum(const std::string& wert, const char* format);
    Veranlagungszeitraum(int wert, const char* format);
    virtual ~Veranlagungszeitraum();

    // Throws vuko::exception::InvalidFormatException (610001002) at the first misfit.
    void parseZeitraum(const std::string& wert, const char* format);

    int getArt() const { return art; }
    int getJahr() const { return jahr; }
    int getZeitraum() const { return zeitraum; }
    int getTag() const { return tag; }
    int getQuartal() const { return quartal; }
    const std::string& getText() const { return text; }
    bool isUngueltig() const { return ungueltig != 0; }

    int art;
    int jahr;
    int zeitraum;
    int tag;
    int quartal;
    std::string text;
    int ungueltig;
};

#include "vukoxml/VeranlagungszeitraumMembers.h"

#endif
