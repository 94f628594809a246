/*
 * Turns a period text, read position by position against a format string, into year, period, day,
 * kind and quarter. The two converting constructors preset the fields and call parseZeitraum,
 * which collects the digits, then sets art and quartal and completes a short year. Its
 * InvalidFormatException does not leave them: they catch it and set ungueltig to 1, so that flag
 * tells whether the other fields are a finished result.
 */
#ifndef VUKOXML_VERANLAGUNGSZEITRAUMMEMBERS_H
#define VUKOXML_VERANLAGUNGSZEITRAUMMEMBERS_H

// Inline members of the basis library's tax period, defined by the XML module.

#include <climits>
#include <cstring>
#include <string>

#include "vukobasis/Veranlagungszeitraum.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/InvalidFormatException.h"

// No parse result has art 5, so it marks a period that was never read; ungueltig stays 0 all the
// same.
inline Veranlagungszeitraum::Veranlagungszeitraum()
    : art(5), jahr(0), zeitraum(0), tag(0), quartal(-1), text(), ungueltig(0) {}

inline Veranlagungszeitraum::Veranlagungszeitraum(const std::string& wert, const char* format)
    : art(-1), jahr(0), zeitraum(0), tag(0), quartal(-1), text(wert), ungueltig(0) {
    try {
        parseZeitraum(wert, format);
    } catch (const vuko::exception::InvalidFormatException&) {
        // art is still -1 here, but jahr, zeitraum and tag may hold the digits read before the
        // refusal.
        ungueltig = 1;
    }
}

inline Veranlagungszeitraum::Veranlagungszeitraum(int wert, const char* format)
    : art(-1), jahr(0), zeitraum(0), tag(0), quartal(-1), text(vuko::vukoutil::int2String(wert)), ungueltig(0) {
    try {
        const int laenge = format != nullptr ? static_cast<int>(std::strlen(format)) : 0;
        // Only the parser sees the number formatted to the format's length; text keeps it as
        // int2String wrote it.
        parseZeitraum(vuko::vukoutil::formatNumeric(vuko::vukoutil::int2String(wert), laenge), format);
    } catch (const vuko::exception::InvalidFormatException&) {
        ungueltig = 1;
    }
}

inline Veranlagungszeitraum::~Veranlagungszeitraum() {}

// Appends digits to the fields as they stand, so jahr, zeitraum and tag must be 0 on entry.
inline void Veranlagungszeitraum::parseZeitraum(const std::string& wert, const char* format) {
    // A null format counts as empty and accepts only an empty value.
    const std::string fmt = format != nullptr ? format : "";
    if (wert.size() != fmt.size()) {
        throw vuko::exception::InvalidFormatException(VUKO_UNGUELTIGES_ZEITRAUMFORMAT,
                                                      "Ung\374ltige String L\344nge");  // Ungültige, Länge
    }
    for (std::string::size_type i = 0; i < fmt.size(); ++i) {
        const char f = fmt[i];
        const char c = wert[i];
        if (f == '-' || f == '/' || f == '\\') {
            if (c == f) continue;
            throw vuko::exception::InvalidFormatException(
                VUKO_UNGUELTIGES_ZEITRAUMFORMAT,
                "Angegebener Zeitraumstring entspricht nicht dem erwarteten Format. An Position " +
                    vuko::vukoutil::long2String(static_cast<long>(i)) + " wird das Trennzeichen " + std::string(1, f) +
                    " erwartet.");
        }
        // One character scanned as a number: only the digits pass.
        if (c < '0' || c > '9') {
            throw vuko::exception::InvalidFormatException(VUKO_UNGUELTIGES_ZEITRAUMFORMAT, "Zeitraum nicht numerisch.");
        }
        const int ziffer = c - '0';
        // A number that outgrows an int does not scan as one number either.
        const auto anhaengen = [ziffer](int& zahl) {
            // Tested before multiplying, as signed overflow is undefined: 214748364 still takes a
            // 7 but not an 8.
            if (zahl > (INT_MAX - ziffer) / 10) {
                throw vuko::exception::InvalidFormatException(VUKO_UNGUELTIGES_ZEITRAUMFORMAT,
                                                              "Zeitraum nicht numerisch.");
            }
            zahl = zahl * 10 + ziffer;
        };
        if (f == 'Y') {
            anhaengen(jahr);
        } else if (f == 'Z' || f == 'M') {
            anhaengen(zeitraum);
        } else if (f == 'T') {
            anhaengen(tag);
        } else {
            throw vuko::exception::InvalidFormatException(
                VUKO_UNGUELTIGES_ZEITRAUMFORMAT, "Ung\374ltige Formatangabe: " + fmt + " Zeichen " +  // Ungültige
                                                     std::string(1, f) + " nicht erlaubt in Formatangabe!");
        }
    }
    // A day decides first, whatever the period number says.
    if (tag != 0) {
        art = 1;
        quartal = (zeitraum - 1) / 3 + 41;
    } else if (zeitraum == 0 || zeitraum == 19) {
        art = 0;
    } else if (zeitraum >= 41 && zeitraum <= 44) {
        art = 3;
        quartal = zeitraum;
    } else if (zeitraum >= 51 && zeitraum <= 54) {
        art = 6;
        // Maps 51 to 54 onto the quarter numbers 41 to 44.
        quartal = zeitraum - 10;
    } else {
        art = 2;
        // Integer division groups months by three: 5 gives 4 / 3 + 41 = 42.
        quartal = (zeitraum - 1) / 3 + 41;
    }
    // 99 becomes 1999, 7 becomes 2007, and a format without Y yields 2000; four-digit years stay.
    if (jahr >= -999 && jahr <= 999) {
        jahr += (jahr == 98 || jahr == 99) ? 1900 : 2000;
    }
}

#endif
