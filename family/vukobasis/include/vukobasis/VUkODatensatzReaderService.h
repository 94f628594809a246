#ifndef VUKOBASIS_VUKODATENSATZREADERSERVICE_H
#define VUKOBASIS_VUKODATENSATZREADERSERVICE_H

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "vukobasis/FeldSchluessel.h"
#include "vukobasis/PruefErgebnis.h"
#include "vukobasis/Unterfallart.h"
#include "vukobasis/Veranlagungszeitraum.h"
#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace data {
class VUkOSteuerFallBase;
}  // namespace data

namespace service {

// One record a scripted service hands out: the fields it writes into the case, an optional
// finding, and the fill result (0 read, 1 faulty, 2 formal errors, 3 not this reader's
// document, anything else: skip). With werfeCode set, filling throws the family's base
// exception with that code instead of answering.
struct DatensatzReaderSatz {
    int ergebnis = 0;
    std::vector<std::pair<FeldSchluessel, std::string>> felder;
    bool befund = false;
    int werfeCode = 0;
};

// What one service answers; tests fill it and register it per case kind and year.
struct DatensatzReaderDaten {
    std::vector<DatensatzReaderSatz> saetze;
};

// A plug-in record reader: it takes a whole filing document once and then hands out its
// records one by one, each filled into a case the caller supplies.
// Made by getDatensatzReaderService; the caller deletes it.
class VUKOBASIS_EXPORT VUkODatensatzReaderService {
public:
    VUkODatensatzReaderService(const DatensatzReaderDaten& daten, int jahr);
    virtual ~VUkODatensatzReaderService();
    VUkODatensatzReaderService(const VUkODatensatzReaderService&) = delete;
    VUkODatensatzReaderService& operator=(const VUkODatensatzReaderService&) = delete;

    // Takes the document (character data and length).
    virtual void setDokument(const char* daten, std::size_t laenge);
    // True while a record remains.
    virtual bool hatWeiterenDatensatz();
    // Fills the case with the next record; the result as described above.
    virtual int fuelleSteuerfall(vuko::data::VUkOSteuerFallBase* fall, PruefErgebnis& pruefergebnis);

private:
    // The stand-in's test controls (standin/VUkODatensatzReaderService.h) read the year through it.
    friend struct StandInZugang;

    DatensatzReaderDaten daten;
    int jahr;
    std::size_t naechster;
};

// A new record reader for the case kind and period, or null when there is none (default: none).
VUKOBASIS_EXPORT VUkODatensatzReaderService* getDatensatzReaderService(
    const Unterfallart& unterfallart, const Veranlagungszeitraum& veranlagungszeitraum);

}  // namespace service

}  // namespace vuko

#endif
