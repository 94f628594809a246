#include "vukoxml/VukoXmlKennzahlenFormateDataPlugin.h"

#include <memory>

#include "vukobasis/FeldSchluessel.h"
#include "vukobasis/KennzahlMetaInformation.h"
#include "vukobasis/Unterfallart.h"
#include "vukobasis/VUkOUfaVzDatenService.h"
#include "vukobasis/Veranlagungszeitraum.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/VukoException.h"

VukoXMLKennzahlenFormate::~VukoXMLKennzahlenFormate() {}

namespace vuko {
namespace xml {

namespace {

bool istZiffer(char c) { return c >= '0' && c <= '9'; }

// An amount: an optional sign, then digits with at most one "." among them, and at least
// one digit.
bool istBetrag(const std::string& wert) {
    std::size_t i = !wert.empty() && (wert[0] == '-' || wert[0] == '+') ? 1 : 0;
    bool ziffer = false;
    bool punkt = false;
    for (; i < wert.size(); ++i) {
        if (istZiffer(wert[i])) {
            ziffer = true;
        } else if (wert[i] == '.' && !punkt) {
            punkt = true;
        } else {
            return false;
        }
    }
    return ziffer;
}

[[noreturn]] void keinBetrag(const std::string& kennzahl, const std::string& wert) {
    throw ::VukoException("Der Wert '" + wert + "' der Kennzahl '" + kennzahl + "' ist kein Betrag.", VUKO_XML_FEHLER);
}

}  // namespace

// The logger is fetched once and kept for the life of the object, so each use checks the pointer
// for null first.
VukoXmlKennzahlenFormateDataPlugin::VukoXmlKennzahlenFormateDataPlugin()
    : logger(vuko::logger::Logger::getInstance("vuko.xml.kennzahlformate")) {}

// Only forgets the pointer; the logger is not deleted here.
VukoXmlKennzahlenFormateDataPlugin::~VukoXmlKennzahlenFormateDataPlugin() { logger = nullptr; }

bool VukoXmlKennzahlenFormateDataPlugin::transform(const std::string& kennzahl, const std::string& wert,
                                                   const std::string& unterfallart, const std::string& zeitraum) const {
    const bool debug = logger != nullptr && logger->isDebugEnabled();
    if (debug) {
        logger->debug("transformKennzahl:: Kennzahl: " + kennzahl + " Wert: " + wert + " Steuerart: " + unterfallart +
                      " Zeitraum: " + zeitraum);
    }
    const Unterfallart ufa(unterfallart.c_str());
    const std::string jahrText = zeitraum.substr(0, 4);
    // A year that does not fit only marks the period invalid; the lookup goes on with it.
    const Veranlagungszeitraum vz(jahrText, "YYYY");

    // The service belongs to this call and is deleted on every way out.
    const std::unique_ptr<vuko::service::UfaVzDatenService> service(vuko::service::getUfaVzDatenService(ufa, vz));
    if (!service) {
        throw ::VukoKennzahlNotFoundException("F\374r die Unterfallart '" + unterfallart + "' im Zeitraum '" +  // Für
                                              jahrText + "' konnte kein Datenservice gefunden werden.");
    }

    if (kennzahl.size() < 2) {
        throw ::VukoException("Die Kennzahl '" + kennzahl + "' ist zu kurz f\374r eine Feldnummer.", VUKO_XML_FEHLER);
    }
    const std::string feldNummer = kennzahl.substr(2);
    const FeldSchluessel schluessel(0, feldNummer, 0, 0);
    vuko::data::KennzahlMetaInformation meta;
    if (!service->getKennzahlMetaInformation(schluessel, meta) || !service->hatKennzahl(feldNummer)) {
        throw ::VukoKennzahlNotFoundException("F\374r die Unterfallart '" + unterfallart + "' im Zeitraum '" +  // Für
                                              vuko::vukoutil::int2String(vz.jahr) +
                                              "' konnte f\374r die Kennzahl: '" +  // für
                                              feldNummer + "') kein Format gefunden werden.");
    }

    const vuko::vukobasis::FeldFormat& format = meta.getFeldFormat();
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->debug("Kennzahltransformation: Kennzahl: " + kennzahl + " Feldformat: " + std::string(1, format.get()) +
                      " Nachkommastellen: " + vuko::vukoutil::int2String(format.getNachkommastellen()) +
                      " MaxL\344nge: " +  // MaxLänge
                      vuko::vukoutil::long2String(meta.getMaxLaenge()) + " Wert: " + wert);
    }
    return format.getNachkommastellen() == 2;
}

std::string VukoXmlKennzahlenFormateDataPlugin::transformKennzahl(const std::string& kennzahl, const std::string& wert,
                                                                  const std::string& unterfallart,
                                                                  const std::string& zeitraum) const {
    std::string result = wert;
    if (transform(kennzahl, wert, unterfallart, zeitraum) && wert.find('.') == std::string::npos) {
        if (!istBetrag(wert)) {
            keinBetrag(kennzahl, wert);
        }
        // The sign stays in front; fewer than two digits of cents are filled with zeros
        // under a leading "0" (5 gives 0.05, -5 gives -0.05).
        const std::size_t vorzeichen = istZiffer(wert[0]) ? 0 : 1;
        std::string ziffern = wert.substr(vorzeichen);
        if (ziffern.size() < 2) {
            ziffern = "00" + ziffern;
        }
        const std::string::size_type trenner = ziffern.length() - 2;
        result = wert.substr(0, vorzeichen) + ziffern.substr(0, trenner) + "." + ziffern.substr(trenner);
    }
    return result;
}

// Same result as transformKennzahl; the XML variant below differs only by an extra debug line.
std::string VukoXmlKennzahlenFormateDataPlugin::transformKennzahlToMdsFormat(const std::string& kennzahl,
                                                                             const std::string& wert,
                                                                             const std::string& unterfallart,
                                                                             const std::string& zeitraum) const {
    return transformKennzahl(kennzahl, wert, unterfallart, zeitraum);
}

std::string VukoXmlKennzahlenFormateDataPlugin::transformKennzahlToXmlFormat(const std::string& kennzahl,
                                                                             const std::string& wert,
                                                                             const std::string& unterfallart,
                                                                             const std::string& zeitraum) const {
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->debug("Kennzahl: '" + kennzahl + "' Wert: '" + wert + "' UFA: '" + unterfallart + "' Version: '" +
                      zeitraum + "'");
    }
    return transformKennzahl(kennzahl, wert, unterfallart, zeitraum);
}

std::string VukoXmlKennzahlenFormateDataPlugin::transformKennzahlForInput(const std::string& kennzahl,
                                                                          const std::string& wert,
                                                                          const std::string& unterfallart,
                                                                          const std::string& zeitraum) const {
    std::string result = wert;
    if (transform(kennzahl, wert, unterfallart, zeitraum)) {
        const std::string::size_type punkt = wert.find('.');
        if (punkt == std::string::npos) {
            throw ::VukoKennzahlFalscherDezimaltrennerException(
                "In der Kennzahl '" + kennzahl +
                "' wurde der g\374ltige Dezimaltrenner '.' nicht gefunden!");  // gültige
        }
        if (!istBetrag(wert)) {
            keinBetrag(kennzahl, wert);
        }
        // Only a "." followed by exactly two characters is taken out.
        if (punkt + 3 == wert.length()) {
            result = wert.substr(0, punkt) + wert.substr(punkt + 1);
        }
    }
    return result;
}

}  // namespace xml
}  // namespace vuko

// Hands out one shared converter, built on the first call. The pointer stays owned by this
// function, so callers must not delete it.
vuko::xml::VukoXmlKennzahlenFormateDataPlugin* derKennzahlenKonverter() {
    static vuko::xml::VukoXmlKennzahlenFormateDataPlugin konverter;
    return &konverter;
}
