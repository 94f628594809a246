#ifndef VUKOBASIS_STANDIN_VUKODATENSATZREADERSERVICE_H
#define VUKOBASIS_STANDIN_VUKODATENSATZREADERSERVICE_H

// Test controls of the stand-in: no part of the real basis library, so kept out of its
// headers. Tests use them to set what the stand-in answers and to see what it was asked.

#include <string>
#include <vector>

#include "vukobasis/VUkODatensatzReaderService.h"
#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace standin {
// --- stand-in controls ---------------------------------------------------------------------
// Registers a scripted service for a case kind (same code and same text) and the year of the
// period asked for. A later registration for the same pair replaces the earlier.
VUKOBASIS_EXPORT void setDatensatzReader(const Unterfallart& unterfallart, int jahr,
                                         const vuko::service::DatensatzReaderDaten& daten);
struct DatensatzReaderAnfrage {
    Unterfallart unterfallart;
    Veranlagungszeitraum veranlagungszeitraum;
};
// Every service lookup, in order.
VUKOBASIS_EXPORT const std::vector<DatensatzReaderAnfrage>& datensatzReaderAnfragen();
// One entry per document handed to a service: the service's year and a copy of the bytes.
struct DatensatzReaderDokument {
    int jahr;
    std::string text;
};
VUKOBASIS_EXPORT const std::vector<DatensatzReaderDokument>& datensatzReaderDokumente();
// The years of the services, one entry per fill call, in order.
VUKOBASIS_EXPORT const std::vector<int>& datensatzReaderFuellungen();
// Registrations, lookups and logs back to empty; the counters keep running.
VUKOBASIS_EXPORT void resetDatensatzReader();
// The year of the period the service was made for.
VUKOBASIS_EXPORT int datensatzReaderJahr(const vuko::service::VUkODatensatzReaderService& service);
// Record reader services made and deleted so far.
VUKOBASIS_EXPORT long anzahlDatensatzReaderErzeugt();
VUKOBASIS_EXPORT long anzahlDatensatzReaderGeloescht();
inline long anzahlDatensatzReaderLebend() { return anzahlDatensatzReaderErzeugt() - anzahlDatensatzReaderGeloescht(); }
}  // namespace standin
}  // namespace vuko

#endif
