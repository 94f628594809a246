#include "vukoxml/FormaleChecks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include <emmintrin.h>

#include "vukobasis/PruefErgebnisId.h"
#include "vukobasis/RegelId.h"
#include "vukobasis/Steuernummernpruefung.h"
#include "vukoutil/StringUtils.h"
#include "vukoutil/vuko_fehlercode.h"
#include "vukoxml/ErrorMessages.h"
#include "vukoxml/VukoException.h"

namespace vuko {
namespace io {
namespace checks {

namespace {
// The forbidden bytes of the standard table, ascending.
const std::int32_t STEUERZEICHEN[] = {1,   2,   3,   4,   5,   6,   7,   8,   11,  12,  14,  15,  16,
                                      17,  18,  19,  20,  21,  22,  23,  24,  25,  26,  27,  28,  29,
                                      30,  31,  127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137,
                                      138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 150,
                                      151, 152, 153, 154, 155, 156, 157, 158, 159};

// Whether the forbidden values have been set in the standard table.
bool steuerzeichenGesetzt = false;

const int STEUERNUMMER_UNGUELTIG = VUKO_STEUERNUMMER_UNGUELTIG;
}  // namespace

FormaleChecks::FormaleChecks() : logger(vuko::logger::Logger::getInstance("vuko.io.checks")) {}

FormaleChecks::~FormaleChecks() = default;

bool FormaleChecks::istNumerisch(const std::string& value) const { return vuko::vukoutil::isNumeric(value); }

namespace {

// From this length on the scan passes over blocks of bytes.
const unsigned long LANGER_TEXT = 64;

bool meldeSteuerzeichen(const std::string& text, unsigned long i, unsigned long& position, std::string& found) {
    const int wert = static_cast<unsigned char>(text[i]);
    position = i;
    found = "An der Stelle " + vuko::vukoutil::long2String(static_cast<long>(i)) + " ist das verbotene Eingabezeichen '" +
            std::string(1, text[i]) + "' Intwert: " + vuko::vukoutil::long2String(wert);
    return true;
}

// Whether a byte is a hit of the standard table (with newline: 9, 10 and 13 too).
bool standardTreffer(unsigned char byte, bool mitNewline) {
    return (byte >= 1 && byte <= 31 && (mitNewline || (byte != 9 && byte != 10 && byte != 13))) ||
           (byte >= 127 && byte <= 159);
}

// Whether a table holds exactly the hits of the standard table (with or without newline).
bool istStandard(const std::vector<bool>& table, bool mitNewline) {
    if (table.size() != 256) return false;
    for (unsigned z = 0; z < 256; ++z) {
        if (table[z] != standardTreffer(static_cast<unsigned char>(z), mitNewline)) return false;
    }
    return true;
}

// The first hit of the standard table among the sixteen bytes at block, or 16; a byte is a hit
// when it lies in 1..31 (without 9, 10, 13 unless mitNewline) or 127..159.
unsigned long sucheStandardBlock(const unsigned char* block, bool mitNewline) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    // x - lo lies in 0..span exactly when x lies in lo..lo+span (bytes wrap around).
    const __m128i t1 = _mm_sub_epi8(x, _mm_set1_epi8(1));
    __m128i m1 = _mm_cmpeq_epi8(_mm_min_epu8(t1, _mm_set1_epi8(30)), t1);
    if (!mitNewline) {
        const __m128i frei = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(9)), _mm_cmpeq_epi8(x, _mm_set1_epi8(10))),
            _mm_cmpeq_epi8(x, _mm_set1_epi8(13)));
        m1 = _mm_andnot_si128(frei, m1);
    }
    const __m128i t2 = _mm_sub_epi8(x, _mm_set1_epi8(127));
    const __m128i m2 = _mm_cmpeq_epi8(_mm_min_epu8(t2, _mm_set1_epi8(32)), t2);
    const int maske = _mm_movemask_epi8(_mm_or_si128(m1, m2));
    return maske == 0 ? 16 : static_cast<unsigned long>(__builtin_ctz(static_cast<unsigned>(maske)));
}

// The first hit of the standard table in bytes[0, ende), or ende; sixteen bytes at a time.
unsigned long sucheStandard(const unsigned char* bytes, unsigned long ende, bool mitNewline) {
    unsigned long i = 0;
    for (; i + 16 <= ende; i += 16) {
        const unsigned long stelle = sucheStandardBlock(bytes + i, mitNewline);
        if (stelle < 16) return i + stelle;
    }
    if (i == ende) return ende;
    // The last bytes (most values are shorter than a block) are searched as one block padded
    // with zeros, which are never hits.
    unsigned char rest[16] = {};
    std::memcpy(rest, bytes + i, ende - i);
    const unsigned long stelle = sucheStandardBlock(rest, mitNewline);
    return stelle < 16 ? i + stelle : ende;
}

}  // namespace

bool FormaleChecks::containsSteuerzeichen(const std::string& text, std::string& found) {
    unsigned long position = 0;
    return containsSteuerzeichen(text, position, 0, getSteuerzeichenListe(), found);
}

bool FormaleChecks::containsSteuerzeichen(const std::string& text, unsigned long& position, unsigned long length,
                                          std::string& found) {
    return containsSteuerzeichen(text, position, length, getSteuerzeichenListe(), found);
}

bool FormaleChecks::containsSteuerzeichen(const std::string& text, unsigned long& position, unsigned long length,
                                          const std::vector<bool>& table, std::string& found) {
    position = std::numeric_limits<unsigned long>::max();
    if (length != 0 && text.size() < length) {
        const std::string meldung =
            "FormaleChecks::containsSteuerzeichen : Es soll über das Ende der übergebenen Daten gesucht werden! "
            "Die angegebene Länge ist " +
            vuko::vukoutil::long2String(static_cast<long>(length)) +
            " die Länge des zu durchsuchenden Strings ist jedoch nur " +
            vuko::vukoutil::long2String(static_cast<long>(text.size())) + "!";
        if (logger != nullptr && logger->isErrorEnabled()) logger->error(meldung);
        throw ::VukoException(meldung, VUKO_XML_FEHLER);
    }
    const unsigned long ende = length == 0 ? text.size() : length;
    // The two standard tables (when they hold what they should) are searched without the table.
    static const std::vector<bool>* const standard = &FormaleChecks::getSteuerzeichenListe();
    static const bool standardGilt = istStandard(*standard, false);
    static const std::vector<bool>* const mitNewline = &FormaleChecks::getSteuerzeichenListeMitNewline();
    static const bool mitNewlineGilt = istStandard(*mitNewline, true);
    if ((&table == standard && standardGilt) || (&table == mitNewline && mitNewlineGilt)) {
        const unsigned long stelle =
            sucheStandard(reinterpret_cast<const unsigned char*>(text.data()), ende, &table == mitNewline);
        return stelle < ende && meldeSteuerzeichen(text, stelle, position, found);
    }
    unsigned long i = 0;
    // Bytes count as unsigned, so that the control bytes 127-159 of the table are hits too; 0 never is.
    const auto treffer = [&table](unsigned char byte) { return byte >= 1 && byte < table.size() && table[byte]; };
    if (ende >= LANGER_TEXT) {
        // A long text is passed over eight bytes at a time where none of them is below the
        // table's highest hit below 127 nor, where the table has such hits, 127 or above.
        std::uint64_t grenze = 0;
        bool obenTreffer = false;
        for (std::size_t z = 1; z < table.size() && z < 256; ++z) {
            if (table[z] && z < 127) grenze = z + 1;
            if (table[z] && z >= 127) obenTreffer = true;
        }
        const std::uint64_t einsen = 0x0101010101010101ULL;
        const std::uint64_t hoch = 0x8080808080808080ULL;
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.data());
        for (;;) {
            while (i + 8 <= ende) {
                std::uint64_t acht;
                std::memcpy(&acht, bytes + i, sizeof acht);
                // The high bit of a byte is set in the second term when the byte is 127 or above.
                const std::uint64_t kandidat = ((acht - einsen * grenze) & ~acht) |
                                               (obenTreffer ? ((acht & 0x7F7F7F7F7F7F7F7FULL) + einsen) | acht : 0);
                if ((kandidat & hoch) != 0) break;
                i += 8;
            }
            const unsigned long bis = std::min(ende, i + 8);
            for (; i < bis; ++i) {
                if (treffer(bytes[i])) return meldeSteuerzeichen(text, i, position, found);
            }
            if (i >= ende) return false;
        }
    }
    for (; i < ende; ++i) {
        if (treffer(static_cast<unsigned char>(text[i]))) return meldeSteuerzeichen(text, i, position, found);
    }
    return false;
}

bool FormaleChecks::isAbstract() { return false; }

const std::vector<bool>& FormaleChecks::getSteuerzeichenListe() const {
    static std::vector<bool> tabelle(256, false);
    if (!steuerzeichenGesetzt) {
        for (const std::int32_t wert : STEUERZEICHEN) tabelle[static_cast<std::size_t>(wert)] = true;
        steuerzeichenGesetzt = true;
    }
    return tabelle;
}

const std::vector<bool>& FormaleChecks::getSteuerzeichenListeMitNewline() const {
    static std::vector<bool> tabelle(getSteuerzeichenListe());
    tabelle[9] = true;
    tabelle[10] = true;
    tabelle[13] = true;
    return tabelle;
}

void FormaleChecks::addError(int code, const std::string& text, PruefErgebnis* collector) const {
    static const std::string leererName;
    addError(leererName, code, text, collector);
}

void FormaleChecks::addError(const std::string& name, int code, const std::string& text,
                             PruefErgebnis* collector) const {
    std::string meldung = text;
    std::string feldname = name;
    vuko::io::checks::errors::ErrorMessages texte;
    if (name.empty()) {
        if (meldung.empty()) meldung = texte.getErrorMessage(code);
        feldname = "???????";
    } else if (code == 110) {
        if (meldung.empty()) meldung = texte.getFormattedErrorMessage(110, name, "NUMERISCH");
    } else {
        if (meldung.empty()) meldung = texte.getKennzahlMessage(code);
    }
    if (collector != nullptr) {
        collector->addFehler(RegelId(1), PruefErgebnisId(static_cast<long>(code)), 0, feldname, 1, 1, meldung);
    }
}

bool FormaleChecks::checkSteuernummer(std::string number) const {
    char text1[105] = {};
    char text2[105] = {};
    const int ergebnis = Pruefe_Steuernummer(number.c_str(), text1, text2);
    if (ergebnis != STEUERNUMMER_UNGUELTIG) return true;
    if (logger != nullptr && logger->isInfoEnabled()) {
        logger->info("pz1: " + vuko::vukoutil::trim(text1, " \t\r\n") +
                     " pz2: " + vuko::vukoutil::trim(text2, " \t\r\n"));
    }
    return false;
}

bool FormaleChecks::checkStringLimits(unsigned int min, unsigned int max, std::string value, int code,
                                      PruefErgebnis* collector, const std::string& text) const {
    const std::size_t laenge = value.size();
    if (min <= laenge && laenge <= max) return true;
    addError(code, text, collector);
    return false;
}

}  // namespace checks
}  // namespace io
}  // namespace vuko
