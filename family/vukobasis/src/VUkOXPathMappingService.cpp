#include "vukobasis/VUkOXPathMappingService.h"
#include "vukobasis/standin/VUkOXPathMappingService.h"

#include <regex>
#include <utility>
#include "Aufzeichnung.h"

namespace vuko {

namespace {
struct Eintrag {
    Unterfallart unterfallart;
    std::string zeitraumText;
    vuko::service::XPathMappingDaten daten;
};
struct MappingZustand {
    std::vector<Eintrag> eintraege;
    std::function<void()> werfer;
    std::vector<standin::XPathMappingAnfrage> anfragen;
    std::vector<std::string> pfade;
    long erzeugt = 0;
    long geloescht = 0;
};
MappingZustand& zustand() {
    static MappingZustand z;
    return z;
}
}  // namespace

namespace service {

VUkOXPathMappingService::VUkOXPathMappingService(const XPathMappingDaten& d) : daten(d) { ++zustand().erzeugt; }

VUkOXPathMappingService::~VUkOXPathMappingService() { ++zustand().geloescht; }

bool VUkOXPathMappingService::getFeldSchluessel(const std::string& pfad, FeldSchluessel& schluessel) const {
    standin::aufzeichnen(zustand().pfade, pfad);
    std::string gesucht = pfad;
    if (daten.blockNummerIgnorieren) {
        static const std::regex block("/Nutzdatenblock\\[[0-9]+\\]");
        gesucht = std::regex_replace(pfad, block, "/Nutzdatenblock[1]");
    }
    const auto it = daten.pfade.find(gesucht);
    if (it == daten.pfade.end()) return false;
    schluessel = it->second;
    return true;
}

VUkOXPathMappingService* getXPathMappingService(const Unterfallart& unterfallart,
                                                const Veranlagungszeitraum& veranlagungszeitraum) {
    MappingZustand& z = zustand();
    standin::aufzeichnen(z.anfragen, standin::XPathMappingAnfrage{unterfallart, veranlagungszeitraum});
    if (z.werfer) z.werfer();
    for (const Eintrag& e : z.eintraege) {
        if (e.unterfallart.compare(unterfallart) == 0 && e.zeitraumText == veranlagungszeitraum.getText()) {
            return new VUkOXPathMappingService(e.daten);
        }
    }
    return nullptr;
}

}  // namespace service

namespace standin {

void setXPathMapping(const Unterfallart& unterfallart, const std::string& zeitraumText,
                     const vuko::service::XPathMappingDaten& daten) {
    MappingZustand& z = zustand();
    for (Eintrag& e : z.eintraege) {
        if (e.unterfallart.compare(unterfallart) == 0 && e.zeitraumText == zeitraumText) {
            e.daten = daten;
            return;
        }
    }
    z.eintraege.push_back(Eintrag{unterfallart, zeitraumText, daten});
}

void setXPathMappingWerfer(std::function<void()> werfer) { zustand().werfer = std::move(werfer); }

const std::vector<XPathMappingAnfrage>& xpathMappingAnfragen() { return zustand().anfragen; }

const std::vector<std::string>& xpathMappingPfade() { return zustand().pfade; }

// Clears mappings, callback and both logs, but the counts of constructed and destroyed services
// carry on.
void resetXPathMapping() {
    MappingZustand& z = zustand();
    z.eintraege.clear();
    z.werfer = nullptr;
    z.anfragen.clear();
    z.pfade.clear();
}

long anzahlXPathMappingServicesErzeugt() { return zustand().erzeugt; }
long anzahlXPathMappingServicesGeloescht() { return zustand().geloescht; }

}  // namespace standin
}  // namespace vuko
