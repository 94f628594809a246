#include "checks/ZeichenKlassen.h"

namespace vuko {
namespace io {
namespace checks {

namespace {

// The one loop of both scans: byte by byte, the first hit ends it.
template <class Treffer>
std::size_t suche(const char* bytes, std::size_t laenge, const Treffer& treffer) {
    const unsigned char* u = reinterpret_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < laenge; ++i) {
        if (treffer(u[i])) return i;
    }
    return laenge;
}

}  // namespace

std::size_t ersteStelle(const ZeichenKlassen& tabelle, ZeichenKlassen::Klassen gesucht, const char* bytes,
                        std::size_t laenge) {
    return suche(bytes, laenge, [&tabelle, gesucht](unsigned char byte) { return (tabelle[byte] & gesucht) != 0; });
}

std::size_t ersteStelle(const std::vector<bool>& flags, const char* bytes, std::size_t laenge) {
    const std::size_t groesse = flags.size();
    return suche(bytes, laenge, [&flags, groesse](unsigned char byte) { return byte != 0 && byte < groesse && flags[byte]; });
}

std::vector<bool> alsFlags(const ZeichenKlassen& tabelle, ZeichenKlassen::Klassen gesucht) {
    std::vector<bool> flags(256, false);
    for (unsigned z = 0; z < 256; ++z) flags[z] = (tabelle[static_cast<unsigned char>(z)] & gesucht) != 0;
    return flags;
}

}  // namespace checks
}  // namespace io
}  // namespace vuko
