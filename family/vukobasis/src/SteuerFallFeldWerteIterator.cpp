/*
 * Walks the stored values of a case from first to last and offers the parts of the current one.
 * The caller tests isValid, reads through the getters and calls next; past the end the getters
 * give an empty text, 0 or false instead of reaching outside the vector. Two process-wide counters
 * tell how many iterators were made and destroyed.
 */
#include "vukobasis/SteuerFallFeldWerteIterator.h"
#include "vukobasis/standin/SteuerFallFeldWerteIterator.h"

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
// The text getters return references, so their empty answer needs an object that outlives the
// call.
const std::string& keinText() {
    static const std::string leer;
    return leer;
}
}  // namespace

// The vector is pointed to, not copied: it has to outlive the iterator, and values appended during
// the walk are still reached.
SteuerFallFeldWerteIterator::SteuerFallFeldWerteIterator(const std::vector<SteuerFallFeldWert>& w)
    : werte(&w), position(0) {
    ++erzeugtZaehler();
}

SteuerFallFeldWerteIterator::~SteuerFallFeldWerteIterator() { ++geloeschtZaehler(); }

bool SteuerFallFeldWerteIterator::isValid() const { return position < werte->size(); }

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

bool SteuerFallFeldWerteIterator::isNeuerVordruck() const {
    return isValid() && (*werte)[position].neuerVordruck;
}

bool SteuerFallFeldWerteIterator::isOhneKennzahl() const { return isValid() && (*werte)[position].ohneKennzahl; }

}  // namespace data

namespace standin {

long anzahlFeldWerteIteratorenErzeugt() { return data::erzeugtZaehler(); }
long anzahlFeldWerteIteratorenGeloescht() { return data::geloeschtZaehler(); }

}  // namespace standin
}  // namespace vuko
