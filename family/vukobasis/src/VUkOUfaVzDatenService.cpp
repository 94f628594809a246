/*
 * Serves form and field data that tests have filed by tax type and year. getUfaVzDatenService
 * records the request, runs the test's callback and makes a service from the first matching entry,
 * and the service answers its queries from that data. vordruckVon searches the same entries
 * directly, for the field value iterators. Entries, requests and counters form one process-wide
 * state.
 */
#include "vukobasis/VUkOUfaVzDatenService.h"
#include "vukobasis/standin/VUkOUfaVzDatenService.h"
#include "Aufzeichnung.h"
#include "Vordruck.h"

namespace vuko {

namespace {
struct Eintrag {
    Unterfallart unterfallart;
    // 0 stands for every year.
    int jahr;
    vuko::service::UfaVzDaten daten;
};
struct DatenZustand {
    std::vector<Eintrag> eintraege;
    std::function<void()> werfer;
    std::vector<standin::UfaVzAnfrage> anfragen;
    long erzeugt = 0;
    long geloescht = 0;
};
DatenZustand& zustand() {
    static DatenZustand z;
    return z;
}
}  // namespace

namespace service {

VUkOUfaVzDatenService::VUkOUfaVzDatenService(const UfaVzDaten& d) : daten(d) { ++zustand().erzeugt; }

VUkOUfaVzDatenService::~VUkOUfaVzDatenService() { ++zustand().geloescht; }

// On false, formular keeps what the caller had in it.
bool VUkOUfaVzDatenService::getFormular(const std::string& feldkennung, vuko::common::Formular& formular) const {
    const auto it = daten.formulare.find(feldkennung);
    if (it == daten.formulare.end()) return false;
    formular = it->second;
    return true;
}

// Data filed for the exact key goes before data filed for the name alone, so a single key can
// differ from the rest of its name.
bool VUkOUfaVzDatenService::getKennzahlMetaInformation(const FeldSchluessel& schluessel,
                                                       vuko::data::KennzahlMetaInformation& meta) const {
    for (const auto& paar : daten.metaJeSchluessel) {
        if (paar.first == schluessel) {
            meta = paar.second;
            return true;
        }
    }
    const auto it = daten.metaJeName.find(schluessel.name);
    if (it == daten.metaJeName.end()) return false;
    meta = it->second;
    return true;
}

std::list<vuko::common::Formular> VUkOUfaVzDatenService::getFormularReihenfolge() const { return daten.reihenfolge; }

bool VUkOUfaVzDatenService::hatKennzahl(const std::string& nummer) const { return daten.kennzahlen.count(nummer) != 0; }

VUkOUfaVzDatenService* getUfaVzDatenService(const Unterfallart& unterfallart,
                                            const Veranlagungszeitraum& veranlagungszeitraum) {
    DatenZustand& z = zustand();
    standin::aufzeichnen(z.anfragen, standin::UfaVzAnfrage{unterfallart, veranlagungszeitraum});
    // A callback that throws ends the request here, after it has been recorded.
    if (z.werfer) z.werfer();
    for (const Eintrag& e : z.eintraege) {
        if (e.unterfallart.compare(unterfallart) == 0 && (e.jahr == 0 || e.jahr == veranlagungszeitraum.jahr)) {
            return new VUkOUfaVzDatenService(e.daten);
        }
    }
    return nullptr;
}

}  // namespace service

namespace standin {

// Neither records a request nor runs the callback, so walking over values leaves a test's
// observations alone.
std::string vordruckVon(const Unterfallart& unterfallart, int jahr, const std::string& feldkennung) {
    for (const Eintrag& e : zustand().eintraege) {
        if (e.unterfallart.compare(unterfallart) == 0 && (e.jahr == 0 || e.jahr == jahr)) {
            const auto it = e.daten.formulare.find(feldkennung);
            // The first matching entry decides: if it lacks the field, an entry for every year is
            // no longer asked.
            return it != e.daten.formulare.end() ? it->second.getVordruckName() : std::string();
        }
    }
    return std::string();
}

void setUfaVzDaten(const Unterfallart& unterfallart, int jahr, const vuko::service::UfaVzDaten& daten) {
    DatenZustand& z = zustand();
    for (Eintrag& e : z.eintraege) {
        // Compares the year exactly, so an entry for 0 and one for 2021 exist side by side. After
        // both are set, 2021 finds its own and 2022 the one for 0.
        if (e.unterfallart.compare(unterfallart) == 0 && e.jahr == jahr) {
            e.daten = daten;
            return;
        }
    }
    // Entries for one year go before entries for every year, so they win the lookup.
    if (jahr != 0) {
        z.eintraege.insert(z.eintraege.begin(), Eintrag{unterfallart, jahr, daten});
    } else {
        z.eintraege.push_back(Eintrag{unterfallart, jahr, daten});
    }
}

void setUfaVzDatenWerfer(std::function<void()> werfer) { zustand().werfer = std::move(werfer); }

const std::vector<UfaVzAnfrage>& ufaVzAnfragen() { return zustand().anfragen; }

// The counts of services stay, as services made earlier may still be deleted later.
void resetUfaVzDaten() {
    DatenZustand& z = zustand();
    z.eintraege.clear();
    z.werfer = nullptr;
    z.anfragen.clear();
}

long anzahlUfaVzDatenServicesErzeugt() { return zustand().erzeugt; }
long anzahlUfaVzDatenServicesGeloescht() { return zustand().geloescht; }

}  // namespace standin
}  // namespace vuko
