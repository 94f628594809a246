/*
 * Plays back prepared records as if they had been read from a document. Tests file the records
 * under a tax type and year; getDatensatzReaderService looks them up and makes a service, whose
 * fuelleSteuerfall then copies one record per call into a tax case. The text given to setDokument
 * is recorded but not parsed. Requests, documents and fillings are logged in one process-wide
 * state.
 */
#include "vukobasis/VUkODatensatzReaderService.h"

#include "vukobasis/VUkOSteuerFallBase.h"
#include "vukobasis/standin/VUkODatensatzReaderService.h"
#include "vukoutil/VukoException.h"
#include "Aufzeichnung.h"

namespace vuko {

namespace {
struct Eintrag {
    Unterfallart unterfallart;
    int jahr;
    vuko::service::DatensatzReaderDaten daten;
};
struct ReaderZustand {
    std::vector<Eintrag> eintraege;
    std::vector<standin::DatensatzReaderAnfrage> anfragen;
    std::vector<standin::DatensatzReaderDokument> dokumente;
    std::vector<int> fuellungen;
    long erzeugt = 0;
    long geloescht = 0;
};
ReaderZustand& zustand() {
    static ReaderZustand z;
    return z;
}
bool gleicheArt(const Unterfallart& a, const Unterfallart& b) { return a.code == b.code && a.text == b.text; }
}  // namespace

namespace service {

VUkODatensatzReaderService::VUkODatensatzReaderService(const DatensatzReaderDaten& d, int j)
    : daten(d), jahr(j), naechster(0) {
    ++zustand().erzeugt;
}

VUkODatensatzReaderService::~VUkODatensatzReaderService() { ++zustand().geloescht; }

// The text is taken by length, so it needs no terminating zero. A new document starts the prepared
// records again from the first.
void VUkODatensatzReaderService::setDokument(const char* text, std::size_t laenge) {
    standin::aufzeichnen(zustand().dokumente, standin::DatensatzReaderDokument{jahr, std::string(text, laenge)});
    naechster = 0;
}

bool VUkODatensatzReaderService::hatWeiterenDatensatz() { return naechster < daten.saetze.size(); }

// Call it only while hatWeiterenDatensatz is true: past the last record, at() throws
// std::out_of_range.
int VUkODatensatzReaderService::fuelleSteuerfall(vuko::data::VUkOSteuerFallBase* fall, PruefErgebnis& pruefergebnis) {
    standin::aufzeichnen(zustand().fuellungen, jahr);
    // The position moves on before anything can throw, so a failing record is used up. If the
    // first of two records throws, the next call takes the second.
    const DatensatzReaderSatz& satz = daten.saetze.at(naechster++);
    // Thrown before the first field is set, which leaves the case as it was.
    if (satz.werfeCode != 0) {
        throw vuko::exception::VukoException(static_cast<vuko_fehlercode>(satz.werfeCode),
                                             "Datensatzleser: Ausnahme beim Befuellen");
    }
    // Flag 0 keeps a value the case already has, so of two fields with the same key the first one
    // stays.
    for (const auto& feld : satz.felder) {
        fall->setFeldWert(feld.first, feld.second, 0);
    }
    if (satz.befund) {
        pruefergebnis.addFehler(RegelId(1), PruefErgebnisId(1), 0, "Datensatz", 0, 0, "Befund des Datensatzlesers");
    }
    return satz.ergebnis;
}

// The request is recorded even when nothing matches and null is returned. The caller owns the new
// service.
VUkODatensatzReaderService* getDatensatzReaderService(const Unterfallart& unterfallart,
                                                      const Veranlagungszeitraum& veranlagungszeitraum) {
    ReaderZustand& z = zustand();
    standin::aufzeichnen(z.anfragen, standin::DatensatzReaderAnfrage{unterfallart, veranlagungszeitraum});
    for (const Eintrag& e : z.eintraege) {
        if (gleicheArt(e.unterfallart, unterfallart) && e.jahr == veranlagungszeitraum.getJahr()) {
            return new VUkODatensatzReaderService(e.daten, e.jahr);
        }
    }
    return nullptr;
}

struct StandInZugang {
    static int jahr(const VUkODatensatzReaderService& service) { return service.jahr; }
};

}  // namespace service

namespace standin {

int datensatzReaderJahr(const vuko::service::VUkODatensatzReaderService& service) {
    return vuko::service::StandInZugang::jahr(service);
}

// Replaces the data of an existing type and year instead of adding a second entry, which the
// lookup would never reach.
void setDatensatzReader(const Unterfallart& unterfallart, int jahr, const vuko::service::DatensatzReaderDaten& daten) {
    ReaderZustand& z = zustand();
    for (Eintrag& e : z.eintraege) {
        if (gleicheArt(e.unterfallart, unterfallart) && e.jahr == jahr) {
            e.daten = daten;
            return;
        }
    }
    z.eintraege.push_back(Eintrag{unterfallart, jahr, daten});
}

const std::vector<DatensatzReaderAnfrage>& datensatzReaderAnfragen() { return zustand().anfragen; }
const std::vector<DatensatzReaderDokument>& datensatzReaderDokumente() { return zustand().dokumente; }
const std::vector<int>& datensatzReaderFuellungen() { return zustand().fuellungen; }

// The counts of created and deleted readers stay, since readers made before the reset may still be
// deleted after it.
void resetDatensatzReader() {
    ReaderZustand& z = zustand();
    z.eintraege.clear();
    z.anfragen.clear();
    z.dokumente.clear();
    z.fuellungen.clear();
}

long anzahlDatensatzReaderErzeugt() { return zustand().erzeugt; }
long anzahlDatensatzReaderGeloescht() { return zustand().geloescht; }

}  // namespace standin
}  // namespace vuko
