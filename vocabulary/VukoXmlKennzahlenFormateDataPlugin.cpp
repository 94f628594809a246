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

VukoXmlKennzahlenFormateDataPlugin::VukoXmlKennzahlenFormateDataPlugin()
    : logger(vuko::logger::Logger::getInstance("vuko.xml.kennzahlformate")) {}

VukoXmlKennzahlenFormateDataPlugin::~VukoXmlKennzahlenFormateDataPlugin() { logger = nullptr; }

bool VukoXmlKennzahlenFormateDataPlugin::transform(const std::string& kennzahl, const std::string& wert,
                                                   const std::string& unterfallart,
                                                   const std::string& zeitraum) const {
    const bool debug = logger != nullptr && logger->isDebugEnabled();
    if (debug) {
        logger->debug("transformKennzahl:: Kennzahl: " + kennzahl + " Wert: " + wert + " Steuerart: " +
                      unterfallart + " Zeitraum: " + zeitraum);
    }
    const Unterfallart ufa(unterfallart.c_str());
    const std::string jahrText = zeitraum.substr(0, 4);
    // A year that does not fit only marks the period invalid; the lookup goes on with it.
    const Veranlagungszeitraum vz(jahrText, "YYYY");

    // The service belongs to this call and is deleted on every way out.
    const std::unique_ptr<vuko::service::UfaVzDatenService> service(vuko::service::getUfaVzDatenService(ufa, vz));
    if (!service) {
        throw ::VukoKennzahlNotFoundException("F\xFCr die Unterfallart '" + unterfallart + "' im Zeitraum '" +  // Für
                                              jahrText + "' konnte kein Datenservice gefunden werden.");
    }

    // Raises std::out_of_range for a Kennzahl of fewer than two characters.
    const std::string feldNummer = kennzahl.substr(2);
    const FeldSchluessel schluessel(0, feldNummer, 0, 0);
    vuko::data::KennzahlMetaInformation meta;
    if (!service->getKennzahlMetaInformation(schluessel, meta) || !service->hatKennzahl(feldNummer)) {
        throw ::VukoKennzahlNotFoundException("F\xFCr die Unterfallart '" + unterfallart + "' im Zeitraum '" +  // Für
                                              vuko::vukoutil::int2String(vz.jahr) + "' konnte f\xFCr die Kennzahl: '" +  // für
                                              feldNummer + "') kein Format gefunden werden.");
    }

    const vuko::vukobasis::FeldFormat& format = meta.getFeldFormat();
    if (logger != nullptr && logger->isDebugEnabled()) {
        logger->debug("Kennzahltransformation: Kennzahl: " + kennzahl + " Feldformat: " +
                      std::string(1, format.get()) + " Nachkommastellen: " +
                      vuko::vukoutil::int2String(format.getNachkommastellen()) + " MaxL\xE4nge: " +  // MaxLänge
                      vuko::vukoutil::long2String(meta.getMaxLaenge()) + " Wert: " + wert);
    }
    return format.getNachkommastellen() == 2;
}

std::string VukoXmlKennzahlenFormateDataPlugin::transformKennzahl(const std::string& kennzahl,
                                                                  const std::string& wert,
                                                                  const std::string& unterfallart,
                                                                  const std::string& zeitraum) const {
    std::string result = wert;
    if (transform(kennzahl, wert, unterfallart, zeitraum) && wert.find('.') == std::string::npos) {
        // For fewer than two characters the position wraps beyond the end and substr raises
        // std::out_of_range.
        const std::string::size_type trenner = wert.length() - 2;
        const std::string cents = wert.substr(trenner);
        result = wert.substr(0, trenner) + "." + cents;
    }
    return result;
}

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
            throw ::VukoKennzahlFalscherDezimaltrennerException("In der Kennzahl '" + kennzahl +
                                                                "' wurde der g\xFCltige Dezimaltrenner '.' nicht gefunden!");  // gültige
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

vuko::xml::VukoXmlKennzahlenFormateDataPlugin* derKennzahlenKonverter() {
    static vuko::xml::VukoXmlKennzahlenFormateDataPlugin konverter;
    return &konverter;
}
