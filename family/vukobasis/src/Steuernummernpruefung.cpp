/*
 * Checks Steuernummer and BUFA texts. An answer set beforehand for exactly the given text wins;
 * without one, a plain check of digits and length decides. Both checks count the call before
 * looking anything up, and they treat a null text like an empty one.
 */
#include "vukobasis/Steuernummernpruefung.h"
#include "vukobasis/standin/Steuernummernpruefung.h"

#include <cstring>
#include <map>

namespace {
const int UNGUELTIG = 610001016;
const std::size_t PUFFER = 105;

struct Antwort {
    int ergebnis;
    std::string text1;
    std::string text2;
};
struct PruefZustand {
    std::map<std::string, Antwort> steuernummern;
    std::map<std::string, std::set<short>> bufas;
    long steuernummerAnfragen = 0;
    long bufaAnfragen = 0;
};
PruefZustand& zustand() {
    static PruefZustand z;
    return z;
}

// Writes at most PUFFER bytes: a text of 200 characters is cut to 104 plus the zero byte, so a
// target needs room for 105. A null target is skipped.
void kopiere(char* ziel, const std::string& text) {
    if (ziel == nullptr) return;
    const std::size_t n = text.size() < PUFFER - 1 ? text.size() : PUFFER - 1;
    std::memcpy(ziel, text.data(), n);
    ziel[n] = '\0';
}

bool nurZiffern(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}
}  // namespace

int Pruefe_Steuernummer(const char* steuernummer, char* ausgabe1, char* ausgabe2) {
    PruefZustand& z = zustand();
    ++z.steuernummerAnfragen;
    const std::string nummer = steuernummer != nullptr ? steuernummer : "";
    const auto it = z.steuernummern.find(nummer);
    if (it != z.steuernummern.end()) {
        kopiere(ausgabe1, it->second.text1);
        kopiere(ausgabe2, it->second.text2);
        return it->second.ergebnis;
    }
    // Ten to thirteen digits pass: 10 digits give 0, while 9 digits or a text with a slash give
    // UNGUELTIG.
    const bool gueltig = nurZiffern(nummer) && nummer.size() >= 10 && nummer.size() <= 13;
    kopiere(ausgabe1, " " + nummer + " ");
    kopiere(ausgabe2, gueltig ? " " : " Steuernummer ungueltig ");
    return gueltig ? 0 : UNGUELTIG;
}

int Pruefe_BUFA_Nr_V2(const char* bufa, short art) {
    PruefZustand& z = zustand();
    ++z.bufaAnfragen;
    const std::string nummer = bufa != nullptr ? bufa : "";
    const auto it = z.bufas.find(nummer);
    if (it != z.bufas.end()) {
        // Here 0 means yes and 1 means no. Art 10 asks whether the number has some kind at all;
        // another art must itself be in the set.
        if (art == 10) return it->second.empty() ? 1 : 0;
        return it->second.count(art) != 0 ? 0 : 1;
    }
    // Without a set answer art is not looked at: four digits pass.
    return nurZiffern(nummer) && nummer.size() == 4 ? 0 : 1;
}

namespace vuko {
namespace standin {
void setSteuernummerErgebnis(const std::string& steuernummer, int ergebnis, const std::string& ausgabe1,
                             const std::string& ausgabe2) {
    zustand().steuernummern[steuernummer] = Antwort{ergebnis, ausgabe1, ausgabe2};
}
void setBufaArten(const std::string& bufa, const std::set<short>& arten) { zustand().bufas[bufa] = arten; }
void resetSteuernummernpruefung() {
    PruefZustand& z = zustand();
    // The two call counters are left running.
    z.steuernummern.clear();
    z.bufas.clear();
}
long anzahlSteuernummernpruefungen() { return zustand().steuernummerAnfragen; }
long anzahlBufaPruefungen() { return zustand().bufaAnfragen; }
}  // namespace standin
}  // namespace vuko
