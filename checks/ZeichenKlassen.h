#ifndef VUKOXML_CHECKS_ZEICHENKLASSEN_H
#define VUKOXML_CHECKS_ZEICHENKLASSEN_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vuko {
namespace io {
namespace checks {

// The classes of the 256 byte values, a set of flag bits each. A plain value: callers hand
// the table itself to the scan, which looks at its entries only.
class ZeichenKlassen {
public:
    using Klassen = std::uint8_t;

    constexpr ZeichenKlassen() : klassen{} {}

    // The bytes von..bis (inclusive) get the classes k as well.
    constexpr ZeichenKlassen& mit(unsigned von, unsigned bis, Klassen k) {
        for (unsigned z = von; z <= bis && z < 256; ++z) klassen[z] = static_cast<Klassen>(klassen[z] | k);
        return *this;
    }

    constexpr Klassen operator[](unsigned char byte) const { return klassen[byte]; }

    friend bool operator==(const ZeichenKlassen& a, const ZeichenKlassen& b) { return a.klassen == b.klassen; }
    friend bool operator!=(const ZeichenKlassen& a, const ZeichenKlassen& b) { return !(a == b); }

private:
    std::array<Klassen, 256> klassen;
};

// The classes of the control-byte screen: forbidden in every text (1..31 without tab, line
// feed and carriage return, and 127..159), and those three.
constexpr ZeichenKlassen::Klassen STEUERZEICHEN = 1;
constexpr ZeichenKlassen::Klassen ZEILENZEICHEN = 2;

inline constexpr ZeichenKlassen STEUERZEICHEN_KLASSEN = ZeichenKlassen()
                                                            .mit(1, 8, STEUERZEICHEN)
                                                            .mit(9, 10, ZEILENZEICHEN)
                                                            .mit(11, 12, STEUERZEICHEN)
                                                            .mit(13, 13, ZEILENZEICHEN)
                                                            .mit(14, 31, STEUERZEICHEN)
                                                            .mit(127, 159, STEUERZEICHEN);

// The offset of the first byte of bytes[0, laenge) that has one of the classes gesucht in the
// table, or laenge when there is none. Reads no byte outside the range.
std::size_t ersteStelle(const ZeichenKlassen& tabelle, ZeichenKlassen::Klassen gesucht, const char* bytes,
                        std::size_t laenge);

// The same scan with a caller's table of flags by byte value: a byte is a hit where its flag
// is set; byte 0 and the bytes past the end of a shorter table never are.
std::size_t ersteStelle(const std::vector<bool>& flags, const char* bytes, std::size_t laenge);

// The scan with the control-byte classes (gesucht: STEUERZEICHEN, ZEILENZEICHEN or both),
// passing over blocks without such bytes where the processor has the instructions for it;
// finds what ersteStelle with STEUERZEICHEN_KLASSEN finds.
std::size_t ersteSteuerzeichenStelle(ZeichenKlassen::Klassen gesucht, const char* bytes, std::size_t laenge);

// The description of the forbidden byte at offset stelle of text, as the checks report it.
std::string steuerzeichenFund(const std::string& text, std::size_t stelle);

// The screen of a whole text for the forbidden control bytes (mitZeilenzeichen: tab, line
// feed and carriage return too): true, with the description of the first one in found, when
// the text holds one.
bool findeSteuerzeichen(const std::string& text, bool mitZeilenzeichen, std::string& found);

// The flags of the bytes that have one of the classes gesucht, 256 of them.
std::vector<bool> alsFlags(const ZeichenKlassen& tabelle, ZeichenKlassen::Klassen gesucht);

}  // namespace checks
}  // namespace io
}  // namespace vuko

#endif
