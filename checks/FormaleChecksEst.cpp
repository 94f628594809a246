/*
 * Tests single field values and records a failure as a numbered error. The range checks pass their
 * limits and error ids to pruefeGrenzen, where checkLimits decides and records before the info log
 * line is written. Without a collector, a value out of range still gives false. Range errors and
 * duplicates both go through addFehlerZuSchluessel, which evens out the key's numbers.
 */
#include "vukoxml/FormaleChecksEst.h"

#include "vukobasis/PruefErgebnisId.h"
#include "vukobasis/RegelId.h"
#include "vukoutil/StringUtils.h"

namespace vuko {
namespace io {
namespace checks {
namespace est {

namespace {
int einsWennNull(int wert) { return wert == 0 ? 1 : wert; }
// Both 0 and -1 stand for no index: the error then carries 0 and the duplicate message has no USB
// part.
bool ohneIndex(int index) { return index == 0 || index == -1; }
}  // namespace

FormaleChecksEst::FormaleChecksEst() : collector(nullptr) {}

FormaleChecksEst::FormaleChecksEst(PruefErgebnis* ergebnis) : collector(ergebnis) {}

FormaleChecksEst::~FormaleChecksEst() = default;

bool FormaleChecksEst::isAbstract() { return false; }

void FormaleChecksEst::addFehlerZuSchluessel(const FeldSchluessel& key, int ergebnisId, const std::string& meldung) {
    if (collector == nullptr) return;
    collector->addFehler(RegelId(1), PruefErgebnisId(static_cast<long>(ergebnisId)),
                         ohneIndex(key.index) ? 0 : key.index, key.name, einsWennNull(key.vordruckIndex),
                         einsWennNull(key.mzi), meldung);
}

// Both limits are allowed values, and a value below min returns before max is looked at, so at
// most one error is recorded.
bool FormaleChecksEst::checkLimits(const FeldSchluessel& key, int value, int min, int belowId, int max, int aboveId) {
    if (value < min) {
        addFehlerZuSchluessel(key, belowId, "");
        return false;
    }
    if (value <= max) return true;
    addFehlerZuSchluessel(key, aboveId, "");
    return false;
}

// The number tested is value; key names the field in the error and the log, and its own index is
// not tested.
bool FormaleChecksEst::pruefeGrenzen(const char* pruefung, const char* bezeichnung, const FeldSchluessel& key,
                                     int value, int min, int belowId, int max, int aboveId) {
    if (checkLimits(key, value, min, belowId, max, aboveId)) return true;
    if (logger != nullptr && logger->isInfoEnabled()) {
        logger->info(std::string(pruefung) + ": Feld: " + key.name + bezeichnung + vuko::vukoutil::int2String(value));
    }
    return false;
}

bool FormaleChecksEst::checkUSB(const FeldSchluessel& key, int usb) {
    return pruefeGrenzen("checkUSB", " Usb: ", key, usb, 0, 10075, 999999, 10076);
}

// An index of 0 records 9989 and 100 records 9984, while 1 and 99 pass.
bool FormaleChecksEst::checkFeldIndex(const FeldSchluessel& key, int index) {
    return pruefeGrenzen("checkFeldIndex", " Index: ", key, index, 1, 9989, 99, 9984);
}

bool FormaleChecksEst::checkVordruckIndex(const FeldSchluessel& key, int index) {
    return pruefeGrenzen("checkVordruckIndex", " Vordruckindex: ", key, index, 1, 9981, 99999, 9984);
}

// True means that a value is there; spaces, tabs and line breaks alone count as missing.
bool FormaleChecksEst::checkNichtAngegeben(const std::string& value, int code) {
    if (!vuko::vukoutil::trim(value, " \t\r\n").empty()) return true;
    addError(code, "", collector);
    return false;
}

bool FormaleChecksEst::checkLaenge(int length, int expected, int code) {
    if (length == expected) return true;
    if (collector != nullptr) addError(code, "", collector);
    return false;
}

// A key with mzi 0, vordruckIndex 2 and index 3 gives MZI 1, Vordruckindex 2 and USB 3.
void FormaleChecksEst::reportDoppelteFeldkennung(const FeldSchluessel& key) {
    std::string meldung = "Feld: " + key.name + " MZI: " + vuko::vukoutil::int2String(einsWennNull(key.mzi)) +
                          " Vordruckindex: " + vuko::vukoutil::int2String(einsWennNull(key.vordruckIndex));
    if (!ohneIndex(key.index)) meldung += " USB: " + vuko::vukoutil::int2String(key.index);
    meldung += " ist doppelt vorhanden.";
    if (logger != nullptr && logger->isErrorEnabled()) logger->error("Formale Pr\374fung: " + meldung);  // Prüfung
    addFehlerZuSchluessel(key, 9980, meldung);
}

}  // namespace est
}  // namespace checks
}  // namespace io
}  // namespace vuko
