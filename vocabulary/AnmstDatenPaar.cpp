/*
 * Pairs a kennzahl with its value as plain texts, taken over unchecked.
 */
#include "vukoxml/AnmstDatenPaar.h"

AnmstDatenPaar::AnmstDatenPaar(const std::string& kennzahlText, const std::string& wertText)
    : vuko::xml::XmlVukoObject(false), kennzahl(kennzahlText), wert(wertText) {}

// The base is built anew instead of being copied, so only the two texts come from the source,
// unlike in Adresse.
AnmstDatenPaar::AnmstDatenPaar(const AnmstDatenPaar& source)
    : vuko::xml::XmlVukoObject(false), kennzahl(source.getKennzahl()), wert(source.getWert()) {}

AnmstDatenPaar::~AnmstDatenPaar() {}

void AnmstDatenPaar::setKennzahl(const std::string& kennzahlText) { kennzahl = kennzahlText; }
std::string AnmstDatenPaar::getKennzahl() const { return kennzahl; }
std::string AnmstDatenPaar::getWert() const { return wert; }
void AnmstDatenPaar::setWert(const std::string& wertText) { wert = wertText; }
