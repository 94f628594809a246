#ifndef VUKOBASIS_FELDFORMAT_H
#define VUKOBASIS_FELDFORMAT_H

#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace vukobasis {

// The format of a field: a format letter (such as 'B', 'R', 'S') and its decimal places.
class VUKOBASIS_EXPORT FeldFormat {
public:
    FeldFormat() : format(' '), nachkommastellen(0) {}
    FeldFormat(char buchstabe, int stellen) : format(buchstabe), nachkommastellen(stellen) {}

    char get() const { return format; }
    int getNachkommastellen() const { return nachkommastellen; }

private:
    char format;
    int nachkommastellen;
};

}  // namespace vukobasis
}  // namespace vuko

#endif
