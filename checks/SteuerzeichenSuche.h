#ifndef VUKOXML_CHECKS_STEUERZEICHENSUCHE_H
#define VUKOXML_CHECKS_STEUERZEICHENSUCHE_H

#include <cstddef>
#include <string>
#include <vector>

namespace vuko {
namespace io {
namespace checks {

class FormaleChecks;

// The offset of the first byte of bytes[0, laenge) that the standard table forbids (1..31
// without tab, line feed and carriage return, and 127..159; mitNewline: with those three),
// or laenge when there is none. Reads no byte outside the range.
std::size_t ersteSteuerzeichenStelle(const char* bytes, std::size_t laenge, bool mitNewline);

// Whether the table is one of the two standard tables of the checks and holds what it should;
// mitNewline tells which.
bool istStandardTabelle(const FormaleChecks& checks, const std::vector<bool>& table, bool& mitNewline);

// For as long as it lives, marks on this thread a text whose whole screen with the standard
// table found nothing, so that a reader handed that very string need not screen it again.
class SteuerzeichenFreierText {
public:
    explicit SteuerzeichenFreierText(const std::string& text);
    ~SteuerzeichenFreierText();
    SteuerzeichenFreierText(const SteuerzeichenFreierText&) = delete;
    SteuerzeichenFreierText& operator=(const SteuerzeichenFreierText&) = delete;

    // Whether text is the very string marked (the same object with the same bytes in place).
    static bool gilt(const std::string& text);

private:
    const std::string* text;
    const char* daten;
    std::size_t laenge;
    const SteuerzeichenFreierText* vorher;
};

}  // namespace checks
}  // namespace io
}  // namespace vuko

#endif
