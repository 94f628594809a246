#ifndef VUKOXML_IOUTILS_H
#define VUKOXML_IOUTILS_H

#include <string>

#include "vukobasis/VUkOAnmeldeSteuerFall.h"
#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace xml {

// Holder class of the Kennzahl value helpers' source; it carries nothing and the library
// makes no instance of it.
class IoUtils {
public:
    virtual ~IoUtils();
};

// Removes every "." and "," from the value for the formats L, T, E, D, B, Z, R, %, S and P,
// and every "-" as well for L, T, E, D, B and Z (whole texts, case-sensitive). Changes the
// value in place and returns a copy of it.
VUKOXML_EXPORT std::string convertKennzahlWert(std::string& value, const std::string& format);

// True exactly when the year is after 2006; the Kennzahl text plays no part.
VUKOXML_EXPORT bool ignoriereKennzahl(const std::string& kennzahl, int year);

// Unpacks Kennzahl 09 of an advance return (manufacturer id * adviser's surname * adviser's
// designation * telephone piece * telephone piece * client's name) into the adviser's fields,
// unless one of them is already set, and into an empty client name. A text of fewer than six
// parts stores nothing.
VUKOXML_EXPORT void storeKennzahl09AsBerater(const std::string& text,
                                             vuko::data::anmst::VUkOAnmeldeSteuerFall& steuerfall);

}  // namespace xml
}  // namespace vuko

#endif
