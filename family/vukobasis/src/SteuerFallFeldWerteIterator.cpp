/*
 * Walks over the field values of a tax case in stored order and tells where a new form instance
 * begins. The iterator keeps a pointer to the case's vector and a position in it; the getters read
 * at that position and next moves it on by one. Process-wide counters of iterators made and
 * deleted, and a switch for reporting form changes, serve the tests.
 */
#include "vukobasis/SteuerFallFeldWerteIterator.h"
#include "vukobasis/standin/SteuerFallFeldWerteIterator.h"

#include <utility>

namespace vuko {
namespace data {

namespace {
long& erzeugtZaehler() {
    static long n = 0;
    return n;
}
long& geloeschtZaehler() {
    static long n = 0;
    return n;
}
bool& vordruckwechselMelden() {
    static bool ja = true;
    return ja;
}
// The text getters return references, so past the end they need a string that outlives the call.
const std::string& keinText() {
    static const std::string leer;
    return leer;
}
}  // namespace

// The vector is not copied and must outlive the iterator. Since the position is an index, values
// appended during the walk are still reached, even if the vector moves its storage.
SteuerFallFeldWerteIterator::SteuerFallFeldWerteIterator(const std::vector<SteuerFallFeldWert>& w,
                                                         std::function<std::string(const std::string&)> formular)
    : werte(&w), position(0), vordruckVon(std::move(formular)) {
    ++erzeugtZaehler();
}

SteuerFallFeldWerteIterator::~SteuerFallFeldWerteIterator() { ++geloeschtZaehler(); }

bool SteuerFallFeldWerteIterator::isValid() const { return position < werte->size(); }

// Stops one past the last value; further calls change nothing.
void SteuerFallFeldWerteIterator::next() {
    if (position < werte->size()) ++position;
}

const std::string& SteuerFallFeldWerteIterator::getFeldkennung() const {
    return isValid() ? (*werte)[position].schluessel.name : keinText();
}

const std::string& SteuerFallFeldWerteIterator::getWert() const {
    return isValid() ? (*werte)[position].wert : keinText();
}

long SteuerFallFeldWerteIterator::getLfdNr() const {
    return isValid() ? (*werte)[position].schluessel.vordruckIndex : 0;
}

long SteuerFallFeldWerteIterator::getMzi() const { return isValid() ? (*werte)[position].schluessel.mzi : 0; }

long SteuerFallFeldWerteIterator::getUsb() const { return isValid() ? (*werte)[position].schluessel.index : 0; }

// A value opens a new form instance when it is marked so, or when its running number or its
// form differs from the value before it.
bool SteuerFallFeldWerteIterator::isNeuerVordruck() const {
    if (!isValid()) return false;
    const SteuerFallFeldWert& wert = (*werte)[position];
    if (wert.neuerVordruck) return true;
    // The first value has no predecessor to compare with, so it counts as new only through its
    // mark above.
    if (position == 0) return false;
    const SteuerFallFeldWert& davor = (*werte)[position - 1];
    if (davor.schluessel.vordruckIndex != wert.schluessel.vordruckIndex) return true;
    if (!vordruckVon || !vordruckwechselMelden()) return false;
    const std::string vordruck = vordruckVon(wert.schluessel.name);
    // A field without a known form never opens a new one. With forms A, A, B and equal running
    // numbers, the three values give false, false, true.
    return !vordruck.empty() && vordruck != vordruckVon(davor.schluessel.name);
}

bool SteuerFallFeldWerteIterator::isOhneKennzahl() const { return isValid() && (*werte)[position].ohneKennzahl; }

}  // namespace data

namespace standin {

long anzahlFeldWerteIteratorenErzeugt() { return data::erzeugtZaehler(); }
long anzahlFeldWerteIteratorenGeloescht() { return data::geloeschtZaehler(); }
void setVordruckwechselMelden(bool ja) { data::vordruckwechselMelden() = ja; }

}  // namespace standin
}  // namespace vuko
