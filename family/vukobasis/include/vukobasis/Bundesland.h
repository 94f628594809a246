#ifndef VUKOBASIS_BUNDESLAND_H
#define VUKOBASIS_BUNDESLAND_H

#include <string>

#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace common {

// A federal state, found by its two-digit state number (the first two digits of a tax-office
// number) or by a whole four-digit tax-office number. Unknown numbers give the short name "".
class VUKOBASIS_EXPORT Bundesland {
public:
    Bundesland(int nummer, const std::string& name) : landesnummer(nummer), kurzName(name) {}

    static std::string getBundeslandKurznameByLandesnummer(int landesnummer);
    // From a four-digit tax-office number: the state of its first two digits.
    static Bundesland getByLandesNr(int finanzamtsnummer);

    int getLandesnummer() const { return landesnummer; }
    const std::string& getKurzName() const { return kurzName; }

private:
    int landesnummer;
    std::string kurzName;
};

}  // namespace common
}  // namespace vuko

#endif
