#include "vukoxml/AnmstAdresse.h"

#include "vukobasis/FeldSchluessel.h"
#include "vukoutil/StringUtils.h"

namespace vuko {
namespace xml {

namespace {

// The key suffixes of the 19 address texts, in field order.
struct AdressFeld {
    const char* suffix;
    // A pointer to member, so that one loop can reach every text of whichever object it is applied
    // to.
    std::string Adresse::*feld;
};

// With the role "Berater", the entry for ort gives the key BERATER_ORT and the one for postfachOrt
// gives BERATER_POSTFACH_ORT. Changing a suffix changes reading and storing together, and values
// stored under the old key are no longer found.
const AdressFeld ADRESS_FELDER[] = {
    {"_BEZEICHNUNG", &Adresse::bezeichnung},
    {"_NAMENSVORSATZ", &Adresse::namensvorsatz},
    {"_NAMENSZUSATZ", &Adresse::namenszusatz},
    {"_NACHNAME", &Adresse::nachname},
    {"_VORNAME", &Adresse::vorname},
    {"_STRASSE", &Adresse::strasse},
    {"_HAUSNUMMER", &Adresse::hausnummer},
    {"_HSNR_ZUSATZ", &Adresse::hsnrZusatz},
    {"_ANSCHRIFTEN_ZUSATZ", &Adresse::anschriftenZusatz},
    {"_ORT", &Adresse::ort},
    {"_PLZ", &Adresse::plz},
    {"_AUSLANDS_PLZ", &Adresse::auslandsPlz},
    {"_LAND", &Adresse::land},
    {"_POSTFACH_ORT", &Adresse::postfachOrt},
    {"_POSTFACH", &Adresse::postfach},
    {"_POSTFACH_PLZ", &Adresse::postfachPlz},
    {"_GROSSKUNDEN_PLZ", &Adresse::grosskundenPlz},
    {"_TELEFON", &Adresse::telefon},
    {"_EMAIL", &Adresse::email},
};

}  // namespace

AnmstAdresse::AnmstAdresse() : Adresse() {}

AnmstAdresse::AnmstAdresse(const std::string& adressartText, const std::string& bezeichnungText,
                           const std::string& namensvorsatzText, const std::string& namenszusatzText,
                           const std::string& nachnameText, const std::string& vornameText,
                           const std::string& strasseText, const std::string& hausnummerText,
                           const std::string& hsnrZusatzText, const std::string& anschriftenZusatzText,
                           const std::string& ortText, const std::string& plzText, const std::string& auslandsPlzText,
                           const std::string& landText, const std::string& postfachOrtText,
                           const std::string& postfachText, const std::string& postfachPlzText,
                           const std::string& grosskundenPlzText, const std::string& telefonText,
                           const std::string& emailText)
    : Adresse(adressartText, bezeichnungText, namensvorsatzText, namenszusatzText, nachnameText, vornameText,
              strasseText, hausnummerText, hsnrZusatzText, anschriftenZusatzText, ortText, plzText, auslandsPlzText,
              landText, postfachOrtText, postfachText, postfachPlzText, grosskundenPlzText, telefonText, emailText) {}

// Every field is assigned, whether the case holds a value or not; the found flag is not examined.
AnmstAdresse::AnmstAdresse(const std::string& rolle, vuko::data::anmst::VukoAnmeldeSteuerFall_ptr steuerfall)
    : Adresse() {
    // Kept as given, not in capitals; storeAdresse capitalises it again and so arrives at the same
    // keys.
    adressart = rolle;
    const std::string prefix = vuko::vukoutil::toupper(rolle);
    bool found = false;
    for (const AdressFeld& eintrag : ADRESS_FELDER) {
        this->*eintrag.feld = steuerfall->getFeldWert(found, prefix + eintrag.suffix, 1, 1);
    }
}

AnmstAdresse::AnmstAdresse(const Adresse& adresse) : Adresse(adresse) {}

AnmstAdresse::~AnmstAdresse() {}

bool AnmstAdresse::isEmpty() const { return Adresse::isEmpty(); }

// Stores the texts that are not empty. An empty text is skipped, so a value the case already holds
// under that key stays there. After a refused value the loop goes on with the rest, and the result
// is false if at least one was refused.
bool AnmstAdresse::storeAdresse(vuko::data::anmst::VukoAnmeldeSteuerFall_ptr steuerfall) const {
    const std::string prefix = vuko::vukoutil::toupper(adressart);
    bool result = true;
    // One key for all fields: its name is written anew per field, in the room it has.
    FeldSchluessel schluessel(0, prefix, 1, 1);
    for (const AdressFeld& eintrag : ADRESS_FELDER) {
        const std::string& text = this->*eintrag.feld;
        if (text.empty()) {
            continue;
        }
        // Assigning the prefix first removes the previous suffix: BERATER_ORT becomes BERATER_PLZ,
        // not BERATER_ORT_PLZ.
        schluessel.name.assign(prefix).append(eintrag.suffix);
        if (!steuerfall->setFeldWert(schluessel, text, 0)) {
            result = false;
        }
    }
    return result;
}

}  // namespace xml
}  // namespace vuko
