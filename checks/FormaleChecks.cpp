#include "vukoxml/FormaleChecks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "checks/SteuerzeichenSuche.h"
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

__attribute__((noinline)) bool meldeSteuerzeichen(const std::string& text, unsigned long i, unsigned long& position,
                                                  std::string& found) {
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

}  // namespace

bool FormaleChecks::containsSteuerzeichen(const std::string& text, std::string& found) {
    unsigned long position = 0;
    return containsSteuerzeichen(text, position, 0, getSteuerzeichenListe(), found);
}

bool FormaleChecks::containsSteuerzeichen(const std::string& text, unsigned long& position, unsigned long length,
                                          std::string& found) {
    return containsSteuerzeichen(text, position, length, getSteuerzeichenListe(), found);
}

namespace {

// The scans' rare paths stay out of line, so that the scan of a value that holds no
// forbidden byte runs through a short function.
[[noreturn]] __attribute__((noinline)) void ueberDasEnde(vuko::logger::Logger* logger, unsigned long length,
                                                         std::size_t size) {
    const std::string meldung =
        "FormaleChecks::containsSteuerzeichen : Es soll \xFC" "ber das Ende der \xFC" "bergebenen Daten gesucht werden! "  // über, übergebenen
        "Die angegebene L\xE4nge ist " +  // Länge
        vuko::vukoutil::long2String(static_cast<long>(length)) +
        " die L\xE4nge des zu durchsuchenden Strings ist jedoch nur " +  // Länge
        vuko::vukoutil::long2String(static_cast<long>(size)) + "!";
    if (logger != nullptr && logger->isErrorEnabled()) logger->error(meldung);
    throw ::VukoException(meldung, VUKO_XML_FEHLER);
}

// The scan with any other table.
__attribute__((noinline)) bool sucheMitTabelle(const std::string& text, unsigned long ende,
                                               const std::vector<bool>& table, unsigned long& position,
                                               std::string& found) {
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

}  // namespace

bool FormaleChecks::containsSteuerzeichen(const std::string& text, unsigned long& position, unsigned long length,
                                          const std::vector<bool>& table, std::string& found) {
    position = std::numeric_limits<unsigned long>::max();
    if (length != 0 && text.size() < length) ueberDasEnde(logger, length, text.size());
    const unsigned long ende = length == 0 ? text.size() : length;
    // The two standard tables (when they hold what they should) are searched without the table.
    bool mitNewline = false;
    if (istStandardTabelle(*this, table, mitNewline)) {
        const unsigned long stelle = static_cast<unsigned long>(ersteSteuerzeichenStelle(text.data(), ende, mitNewline));
        return stelle < ende && meldeSteuerzeichen(text, stelle, position, found);
    }
    return sucheMitTabelle(text, ende, table, position, found);
}

bool istStandardTabelle(const FormaleChecks& checks, const std::vector<bool>& table, bool& mitNewline) {
    struct Tabellen {
        const std::vector<bool>* standard;
        bool standardGilt;
        const std::vector<bool>* mitNewline;
        bool mitNewlineGilt;
    };
    static const Tabellen tabellen = [&checks] {
        Tabellen t;
        t.standard = &checks.FormaleChecks::getSteuerzeichenListe();
        t.standardGilt = istStandard(*t.standard, false);
        t.mitNewline = &checks.FormaleChecks::getSteuerzeichenListeMitNewline();
        t.mitNewlineGilt = istStandard(*t.mitNewline, true);
        return t;
    }();
    mitNewline = &table == tabellen.mitNewline;
    return (&table == tabellen.standard && tabellen.standardGilt) || (mitNewline && tabellen.mitNewlineGilt);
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
    static const std::vector<bool> tabelle = [this] {
        std::vector<bool> t(getSteuerzeichenListe());
        t[9] = true;
        t[10] = true;
        t[13] = true;
        return t;
    }();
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
