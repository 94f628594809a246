/*
 * Turns state numbers into short names, asking a table of overrides first and a fixed mapping
 * second. A tax-office number is reduced to its state number and takes the same path. The table is
 * shared process-wide without a lock, and entries last until overwritten or reset.
 */
#include "vukobasis/Bundesland.h"
#include "vukobasis/standin/Bundesland.h"

#include <map>

namespace vuko {
namespace common {

namespace {
// State numbers as the first two digits of a four-digit tax-office number.
std::string standardKurzName(int nummer) {
    switch (nummer) {
        case 10: return "SL";
        case 11: return "BE";
        case 21: return "SH";
        case 22: return "HH";
        case 23: return "NI";
        case 24: return "HB";
        case 26: return "HE";
        case 27: return "RP";
        case 28: return "BW";
        case 30: return "BB";
        case 31: return "ST";
        case 32: return "SN";
        case 40: return "MV";
        case 41: return "TH";
        default: break;
    }
    // Two states own whole ranges; a number outside both and without a case, such as 50, gives the
    // empty text.
    if (nummer >= 51 && nummer <= 59) return "NW";
    if (nummer >= 91 && nummer <= 99) return "BY";
    return "";
}
std::map<int, std::string>& ueberschreibungen() {
    static std::map<int, std::string> m;
    return m;
}
}  // namespace

std::string Bundesland::getBundeslandKurznameByLandesnummer(int nummer) {
    const auto it = ueberschreibungen().find(nummer);
    // Presence in the map decides, so an override with an empty text still wins.
    return it != ueberschreibungen().end() ? it->second : standardKurzName(nummer);
}

Bundesland Bundesland::getByLandesNr(int finanzamtsnummer) {
    // Integer division drops the last two digits: 9203 gives 92, hence BY.
    const int nummer = finanzamtsnummer / 100;
    return Bundesland(nummer, getBundeslandKurznameByLandesnummer(nummer));
}

}  // namespace common

namespace standin {

void setBundeslandKurzName(int nummer, const std::string& name) { common::ueberschreibungen()[nummer] = name; }

void resetBundesland() { common::ueberschreibungen().clear(); }

}  // namespace standin
}  // namespace vuko
