#include "checks/ZeichenKlassen.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "vukoutil/StringUtils.h"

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
    return suche(bytes, laenge,
                 [&flags, groesse](unsigned char byte) { return byte != 0 && byte < groesse && flags[byte]; });
}

std::size_t ersteSteuerzeichenStelle(ZeichenKlassen::Klassen gesucht, const char* bytes, std::size_t laenge) {
    std::size_t i = 0;
#if defined(__SSE2__)
    // Blocks of sixteen bytes none of which lies in 1..31 or 127..159 (every byte of the two
    // classes does) are passed over; a block with one is scanned with the table. A byte lies
    // in lo..lo+span-1 exactly when x - lo, read as unsigned, is below span: after adding 128
    // that is a signed comparison. Against the byte-wise scan alone this saves 3.8 % of the
    // instructions of reading an income-tax return of 10,000 fields and 3.3 % for 10,000
    // advance returns (scripts/bench, callgrind).
    const __m128i unten = _mm_set1_epi8(static_cast<char>(-128 + 31));
    const __m128i oben = _mm_set1_epi8(static_cast<char>(-128 + 33));
    const __m128i abUnten = _mm_set1_epi8(127);  // 1 -> -128
    const __m128i abOben = _mm_set1_epi8(1);     // 127 -> -128
    for (; i + 16 <= laenge; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        const __m128i treffer = _mm_or_si128(_mm_cmpgt_epi8(unten, _mm_add_epi8(x, abUnten)),
                                             _mm_cmpgt_epi8(oben, _mm_add_epi8(x, abOben)));
        if (_mm_movemask_epi8(treffer) == 0) continue;
        const std::size_t stelle = ersteStelle(STEUERZEICHEN_KLASSEN, gesucht, bytes + i, 16);
        if (stelle < 16) return i + stelle;
    }
#endif
    return i + ersteStelle(STEUERZEICHEN_KLASSEN, gesucht, bytes + i, laenge - i);
}

std::string steuerzeichenFund(const std::string& text, std::size_t stelle) {
    const int wert = static_cast<unsigned char>(text[stelle]);
    return "An der Stelle " + vuko::vukoutil::long2String(static_cast<long>(stelle)) +
           " ist das verbotene Eingabezeichen '" + std::string(1, text[stelle]) +
           "' Intwert: " + vuko::vukoutil::long2String(wert);
}

bool findeSteuerzeichen(const std::string& text, bool mitZeilenzeichen, std::string& found) {
    const ZeichenKlassen::Klassen gesucht =
        mitZeilenzeichen ? static_cast<ZeichenKlassen::Klassen>(STEUERZEICHEN | ZEILENZEICHEN) : STEUERZEICHEN;
    const std::size_t stelle = ersteSteuerzeichenStelle(gesucht, text.data(), text.size());
    if (stelle == text.size()) return false;
    found = steuerzeichenFund(text, stelle);
    return true;
}

std::vector<bool> alsFlags(const ZeichenKlassen& tabelle, ZeichenKlassen::Klassen gesucht) {
    std::vector<bool> flags(256, false);
    for (unsigned z = 0; z < 256; ++z) flags[z] = (tabelle[static_cast<unsigned char>(z)] & gesucht) != 0;
    return flags;
}

}  // namespace checks
}  // namespace io
}  // namespace vuko
