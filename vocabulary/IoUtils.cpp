#include "vukoxml/IoUtils.h"

#include <vector>

#include "vukobasis/FeldSchluessel.h"
#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/XmlUtils.h"

// This file's copies of the shared tax constants (not the Verfahren group).
#include "vocabulary/KonstantenVersionClient.h"
#include "vocabulary/KonstantenTestmerker.h"
#include "vocabulary/KonstantenZeitraum.h"
#include "vocabulary/KonstantenUnterfallart.h"
#include "vocabulary/KonstantenDatenart.h"

namespace vuko {
namespace xml {

namespace {

bool istEinerVon(const std::string& format, const char* const* menge) {
    for (; *menge != nullptr; ++menge) {
        if (format == *menge) {
            return true;
        }
    }
    return false;
}

// Formats whose values lose their "." and ",".
const char* const TRENNZEICHEN_FORMATE[] = {"L", "T", "E", "D", "B", "Z", "R", "%", "S", "P", nullptr};
// Formats whose values lose their "-" as well.
const char* const VORZEICHEN_FORMATE[] = {"L", "T", "E", "D", "B", "Z", nullptr};

FeldSchluessel schluessel(const std::string& name) { return FeldSchluessel(0, name, 1, 1); }

}  // namespace

IoUtils::~IoUtils() {}

std::string convertKennzahlWert(std::string& value, const std::string& format) {
    if (istEinerVon(format, TRENNZEICHEN_FORMATE)) {
        value = XmlUtils::replaceCharacters(value, ".,", "");
    }
    if (istEinerVon(format, VORZEICHEN_FORMATE)) {
        value = XmlUtils::replaceCharacters(value, "-", "");
    }
    return value;
}

bool ignoriereKennzahl(const std::string& /*kennzahl*/, int year) { return year > 2006; }

void storeKennzahl09AsBerater(const std::string& text, vuko::data::anmst::VUkOAnmeldeSteuerFall& steuerfall) {
    vuko::logger::Logger* logger = vuko::logger::Logger::getInstance("vuko.xml.utils");
    const auto debug = [logger](const std::string& zeile) {
        if (logger != nullptr && logger->isDebugEnabled()) {
            logger->debug(zeile);
        }
    };

    // The text is split at its separators in place, and only as far as the six parts that
    // are used reach: a long text costs no more than its length.
    const bool mitDebug = logger != nullptr && logger->isDebugEnabled();
    std::vector<std::string> teile;
    std::size_t anfang = 0;
    while (anfang < text.size() && teile.size() < 6) {
        if (mitDebug) {
            // What the previous pass left: its part, and as the rest the text from here on.
            const std::string rest = text.substr(anfang);
            const std::string left = teile.empty() ? std::string() : teile.back();
            debug("Data: '" + rest + "' Left: '" + left + "' Right: '" + (teile.empty() ? std::string() : rest) + "'");
        }
        const std::size_t stern = text.find('*', anfang);
        const std::size_t ende = stern == std::string::npos ? text.size() : stern;
        teile.push_back(text.substr(anfang, ende - anfang));
        if (mitDebug) {
            debug("'" + teile.back() + "' gefunden.");
        }
        anfang = stern == std::string::npos ? text.size() : stern + 1;
        // A missing sixth part, or an empty one after the fifth separator, is an empty part.
        if (teile.size() == 5 && anfang >= text.size()) {
            teile.push_back(std::string());
        }
    }
    if (teile.size() < 6) {
        return;
    }

    const std::string& nachname = teile[1];
    const std::string& bezeichnung = teile[2];
    const std::string& telefon1 = teile[3];
    const std::string& telefon2 = teile[4];
    const std::string& mandantName = teile[5];

    // The adviser's fields are written only when none of them holds a value yet.
    const bool beraterVorhanden = steuerfall.hatFeldWert(schluessel("BERATER_NACHNAME")) ||
                                  steuerfall.hatFeldWert(schluessel("BERATER_BEZEICHNUNG")) ||
                                  steuerfall.hatFeldWert(schluessel("BERATER_TELEFON"));
    if (!beraterVorhanden) {
        if (!nachname.empty()) {
            debug("BERATER_NACHNAME: '" + nachname + "' ");
            steuerfall.setFeldWert(schluessel("BERATER_NACHNAME"), nachname, 0);
        }
        if (!bezeichnung.empty()) {
            debug("BERATER_BEZEICHNUNG: '" + bezeichnung + "' ");
            steuerfall.setFeldWert(schluessel("BERATER_BEZEICHNUNG"), bezeichnung, 0);
        }
        if (!telefon1.empty() || !telefon2.empty()) {
            debug("BERATER_TELEFON: '" + telefon1 + " " + telefon2 + "' ");
            steuerfall.setFeldWert(schluessel("BERATER_TELEFON"), telefon1 + telefon2, 0);
        }
    }

    // A client name already in the case stays; an empty or missing one is filled.
    bool found = false;
    const std::string vorhandenerName = steuerfall.getFeldWert(found, "MANDANT_NAME", 1, 1);
    if ((!found || vorhandenerName.empty()) && !mandantName.empty()) {
        steuerfall.setFeldWert(schluessel("MANDANT_NAME"), mandantName, 1);
        debug("MANDANT_NAME: '" + mandantName + "' ");
    }
}

}  // namespace xml
}  // namespace vuko
