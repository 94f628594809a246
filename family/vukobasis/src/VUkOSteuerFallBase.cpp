/*
 * Holds the field values and header data of one tax case in memory and lets tests steer and
 * observe it. Values sit in the vector werte in the order stored; the hash index positionen maps a
 * key to its place there and is brought up to date when a lookup needs it. Getters and setters
 * first report their name through aufruf, which logs it and calls the hook, and then touch the
 * data. The controls in standin reach the case through StandInZugang, past that log. Counters, the
 * set of live cases and the recording switch are shared by the whole process.
 */
#include "vukobasis/VUkOSteuerFallBase.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <unordered_set>
#include "Aufzeichnung.h"
#include "Vordruck.h"

namespace vuko {
namespace data {

namespace {
struct FallZaehler {
    long erzeugt = 0;
    long geloescht = 0;
    std::unordered_set<const void*> lebend;  // the addresses of the live cases
};
FallZaehler& zaehler() {
    static FallZaehler z;
    return z;
}
// One switch for all cases; the log itself belongs to the single case.
bool& aufzeichnen() {
    static bool ja = true;
    return ja;
}
// Room taken with a case's first value: the store's values, and index entries for as many.
// Reading 1,000 advance returns (35 values each) takes 2.4 % fewer instructions with it than
// growing both from nothing (347.6M against 356.0M); a case's room ends at 64 values either way.
constexpr std::size_t ERSTE_WERTE = 64;
// Made once (and never destroyed: a case may be made during other libraries' static teardown).
const SteuerFallId& leereId() {
    static const SteuerFallId* const leer =
        new SteuerFallId(SteuerId(SteuerNummer(""), "", ""), Unterfallart(), Veranlagungszeitraum());
    return *leer;
}
}  // namespace

// Delegates, so that a case is counted and registered in one place and just once.
VUkOSteuerFallBase::VUkOSteuerFallBase(VUkOSteuerfallType typ) : VUkOSteuerFallBase(typ, leereId()) {}

VUkOSteuerFallBase::VUkOSteuerFallBase(VUkOSteuerfallType typ, const SteuerFallId& id)
    : steuerfallTyp(typ),
      steuerFallId(id),
      indiziert(0),
      indexVeraltet(false),
      finanzamtsnummer(0),
      vorgangsCode(0),
      nutzdatenTicketNr(0),
      alleVerweigert(false),
      ohneIterator(false),
      zeitpunktOhneDatum(false) {
    FallZaehler& z = zaehler();
    ++z.erzeugt;
    // The destructor takes the address out again, which keeps the set right when a later case gets
    // the same memory.
    z.lebend.insert(this);
}

VUkOSteuerFallBase::~VUkOSteuerFallBase() {
    FallZaehler& z = zaehler();
    ++z.geloescht;
    z.lebend.erase(this);
}

// The log is written before the hook runs, so a hook already finds its own operation there. Both
// come before the operation's work: a hook that throws keeps a setter from changing its field.
void VUkOSteuerFallBase::aufruf(const std::string& operation) const {
    if (aufzeichnen()) vuko::standin::aufzeichnen(protokoll, operation);
    if (aufrufHook) aufrufHook(operation);
}

// Builds the string only if the log or the hook will use it, so unobserved calls cost no
// allocation.
void VUkOSteuerFallBase::aufruf(const char* operation) const {
    if (aufzeichnen() || aufrufHook) aufruf(std::string(operation));
}

Unterfallart VUkOSteuerFallBase::getUnterfallart() const {
    aufruf("getUnterfallart");
    return steuerFallId.unterfallart;
}

long VUkOSteuerFallBase::getFinanzamtsnummer() const {
    aufruf("getFinanzamtsnummer");
    return finanzamtsnummer;
}

void VUkOSteuerFallBase::setTransferTicket(const std::string& v) {
    aufruf("setTransferTicket");
    transferTicket = v;
}

// Keeps its own copy of the date and frees the one set before.
void VUkOSteuerFallBase::setUebermittlungsZeitpunkt(const vuko::util::date::VukoDate& v) {
    aufruf("setUebermittlungsZeitpunkt");
    uebermittlungsZeitpunkt.reset(new vuko::util::date::VukoDate(v));
}

void VUkOSteuerFallBase::setTestmerker(const std::string& v) {
    aufruf("setTestmerker");
    testmerker = v;
}

void VUkOSteuerFallBase::setHerstellerId(const std::string& v) {
    aufruf("setHerstellerId");
    herstellerId = v;
}

void VUkOSteuerFallBase::setProduktVersion(const std::string& v) {
    aufruf("setProduktVersion");
    produktVersion = v;
}

void VUkOSteuerFallBase::setFinanzamtsnummer(const long& v) {
    aufruf("setFinanzamtsnummer");
    finanzamtsnummer = v;
}

void VUkOSteuerFallBase::setNutzdatenHeaderVersion(const std::string& v) {
    aufruf("setNutzdatenHeaderVersion");
    nutzdatenHeaderVersion = v;
}

void VUkOSteuerFallBase::setNutzdatenTicket(const std::string& v) {
    aufruf("setNutzdatenTicket");
    nutzdatenTicket = v;
}

void VUkOSteuerFallBase::setBundesland(const std::string& v) {
    aufruf("setBundesland");
    bundesland = v;
}

void VUkOSteuerFallBase::setVorgangsCode(const int& v) {
    aufruf("setVorgangsCode");
    vorgangsCode = v;
}

// An index of -1 is hashed as 0, so two keys that differ in nothing but -1 against 0 get the same
// hash. Whether they count as the same key is left to the comparison in finde.
std::size_t VUkOSteuerFallBase::streuwert(const FeldSchluessel& s) {
    std::size_t h = std::hash<std::string>()(s.name);
    const int teile[] = {s.index == -1 ? 0 : s.index, s.mzi, s.vordruckIndex};
    for (const int teil : teile) {
        // Each part is mixed into the hash so far, which makes the order matter: mzi 1 with
        // vordruckIndex 2 is not hashed like 2 with 1.
        h ^= std::hash<int>()(teil) + static_cast<std::size_t>(0x9e3779b97f4a7c15ULL) + (h << 6) + (h >> 2);
    }
    return h;
}

// Files the values the index does not know yet. With indiziert at 3 and five values, positions 3
// and 4 are added and the rest is left alone. A full rebuild happens when the vector was handed
// out for writing or has become shorter than the indexed part, because stored positions may then
// be wrong.
void VUkOSteuerFallBase::indexNachfuehren() const {
    if (indexVeraltet || indiziert > werte.size()) {
        positionen.clear();
        indiziert = 0;
        indexVeraltet = false;
    }
    // The first reservation takes the case's values at once.
    if (positionen.empty()) positionen.reserve(std::max(werte.size(), ERSTE_WERTE));
    // A key met twice keeps its first position.
    for (; indiziert < werte.size(); ++indiziert) {
        const FeldSchluessel& schluessel = werte[indiziert].schluessel;
        const std::size_t hash = streuwert(schluessel);
        if (finde(schluessel, hash) == werte.size()) positionen.emplace(hash, indiziert);
    }
}

// Different keys can share a hash, so each candidate is compared in full. The size of werte stands
// for "not found". The index must be current before the call, as this overload does not check it.
std::size_t VUkOSteuerFallBase::finde(const FeldSchluessel& schluessel, std::size_t hash) const {
    const auto gleich = positionen.equal_range(hash);
    for (auto it = gleich.first; it != gleich.second; ++it) {
        if (werte[it->second].schluessel == schluessel) return it->second;
    }
    return werte.size();
}

// The overload for callers that have not yet brought the index up to date.
std::size_t VUkOSteuerFallBase::finde(const FeldSchluessel& schluessel) const {
    if (!indexAktuell()) indexNachfuehren();
    return finde(schluessel, streuwert(schluessel));
}

std::string VUkOSteuerFallBase::getFeldWert(bool& found, const std::string& name, int mzi, int lfdNr) const {
    aufruf("getFeldWert");
    // The lookup uses index 0, so a value filed under another index, such as 2, needs the full key
    // of hatFeldWert.
    const std::size_t i = finde(FeldSchluessel(0, name, mzi, lfdNr));
    // Tells a stored empty text from a missing value, since both return an empty string.
    found = i != werte.size();
    return found ? werte[i].wert : std::string();
}

bool VUkOSteuerFallBase::hatFeldWert(const FeldSchluessel& schluessel) const {
    aufruf("hatFeldWert");
    return finde(schluessel) != werte.size();
}

// Shared by both setFeldWert overloads; returns whether the value was stored. Flag 0 adds but
// never overwrites, another flag also replaces. Storing "a" and then "b" under one key with flag 0
// gives true, then false, and "a" stays; with flag 1 the second call gives true and "b". A null
// alias leaves the alias as it is.
bool VUkOSteuerFallBase::speichere(const FeldSchluessel& schluessel, const std::string& wert, const std::string* alias,
                                   int flag) {
    // A refused value looks to the caller like one already present: both give false. The check for
    // an empty set spares a lookup when no name is refused.
    if (alleVerweigert || (!verweigerteNamen.empty() && verweigerteNamen.count(schluessel.name) != 0)) return false;
    // The search below trusts the index. Without this step a value added through feldWerte could
    // be missed and its key stored twice.
    if (!indexAktuell()) indexNachfuehren();
    // One hash and one search: the same hash files a new value.
    const std::size_t hash = streuwert(schluessel);
    const std::size_t vorhanden = finde(schluessel, hash);
    if (vorhanden != werte.size()) {
        if (flag == 0) return false;
        werte[vorhanden].wert = wert;
        if (alias != nullptr) werte[vorhanden].alias = *alias;
        return true;
    }
    // A case holds some dozens of values: room for them at once instead of doubling up to it.
    if (werte.capacity() == 0) {
        werte.reserve(ERSTE_WERTE);
        positionen.reserve(ERSTE_WERTE);
    }
    // From here on werte.size() is one higher, so the result of the search must have been used
    // before this line.
    werte.emplace_back(schluessel, wert);
    try {
        if (alias != nullptr) werte.back().alias = *alias;
        positionen.emplace(hash, werte.size() - 1);
    } catch (...) {
        // A value is stored whole with its index entry, or not at all.
        werte.pop_back();
        throw;
    }
    // Counts the new value as indexed, so indexNachfuehren does not go over it again.
    indiziert = werte.size();
    return true;
}

bool VUkOSteuerFallBase::setFeldWert(const FeldSchluessel& schluessel, const std::string& wert, int flag) {
    aufruf("setFeldWert");
    return speichere(schluessel, wert, nullptr, flag);
}

bool VUkOSteuerFallBase::setFeldWert(const FeldSchluessel& schluessel, const std::string& wert,
                                     const std::string& alias, int flag) {
    // Logged under its own name, so that a test can tell the two overloads apart.
    aufruf("setFeldWertMitAlias");
    return speichere(schluessel, wert, &alias, flag);
}

void VUkOSteuerFallBase::setKennzahlIgnoriert(const FeldSchluessel& schluessel, bool ignoriert) {
    // Made once: the name is too long to be held without an allocation per call.
    static const std::string operation("setKennzahlIgnoriert");
    aufruf(operation);
    // An unknown key is passed over without a sign to the caller; no value is created for it.
    const std::size_t i = finde(schluessel);
    if (i != werte.size()) werte[i].ohneKennzahl = ignoriert;
}

// The case owns the iterator: the caller must not delete it, and it stays valid as long as the
// case lives. Iterators pile up in iteratoren, one per call. Null is returned when a test has
// switched iterators off.
SteuerFallFeldWerteIterator* VUkOSteuerFallBase::getFeldWerteIterator() {
    aufruf("getFeldWerteIterator");
    if (ohneIterator) return nullptr;
    // The stand-in's form data tells where a form changes, as the real library knows it.
    const Unterfallart unterfallart = steuerFallId.unterfallart;
    const int jahr = steuerFallId.veranlagungszeitraum.getJahr();
    // Type and year are captured by value, so a later setSteuerFallId does not change how a
    // running iterator finds its forms.
    iteratoren.emplace_back(new SteuerFallFeldWerteIterator(werte, [unterfallart, jahr](const std::string& feld) {
        return vuko::standin::vordruckVon(unterfallart, jahr, feld);
    }));
    return iteratoren.back().get();
}

// A number set by a test for this form wins over the stored values. Otherwise the highest running
// number counts, where a value without a form name counts for any form. Running numbers 1, 3 and 2
// give 3; no matching value gives 0.
int VUkOSteuerFallBase::getHoechsteLaufendeNr(const vuko::common::VordruckId& vordruck) const {
    aufruf("getHoechsteLaufendeNr");
    const auto fest = hoechsteNr.find(vordruck.getVordruckName());
    if (fest != hoechsteNr.end()) return fest->second;
    int hoechste = 0;
    for (const SteuerFallFeldWert& w : werte) {
        if ((w.vordruck.empty() || w.vordruck == vordruck.getVordruckName()) && w.schluessel.vordruckIndex > hoechste) {
            hoechste = w.schluessel.vordruckIndex;
        }
    }
    return hoechste;
}

void VUkOSteuerFallBase::setSteuerFallId(const SteuerFallId& id) {
    aufruf("setSteuerFallId");
    steuerFallId = id;
}

std::string VUkOSteuerFallBase::getTransferTicket() const {
    aufruf("getTransferTicket");
    return transferTicket;
}

std::string VUkOSteuerFallBase::getTestmerker() const {
    aufruf("getTestmerker");
    return testmerker;
}

std::string VUkOSteuerFallBase::getHerstellerID() const {
    aufruf("getHerstellerID");
    return herstellerId;
}

std::string VUkOSteuerFallBase::getProduktVersion() const {
    aufruf("getProduktVersion");
    return produktVersion;
}

std::string VUkOSteuerFallBase::getNutzdatenHeaderVersion() const {
    aufruf("getNutzdatenHeaderVersion");
    return nutzdatenHeaderVersion;
}

std::string VUkOSteuerFallBase::getNutzdatenTicket() const {
    aufruf("getNutzdatenTicket");
    return nutzdatenTicket;
}

std::string VUkOSteuerFallBase::getBundesland() const {
    aufruf("getBundesland");
    return bundesland;
}

int VUkOSteuerFallBase::getVorgangsCode() const {
    aufruf("getVorgangsCode");
    return vorgangsCode;
}

// The caller owns the date created here. Passing null just asks whether a date is set; on false
// the caller's pointer is left untouched.
bool VUkOSteuerFallBase::getUebermittlungsZeitpunkt(vuko::util::date::VukoDate** zeitpunkt) const {
    aufruf("getUebermittlungsZeitpunkt");
    if (!uebermittlungsZeitpunkt) return false;
    if (zeitpunkt != nullptr) *zeitpunkt = new vuko::util::date::VukoDate(*uebermittlungsZeitpunkt);
    return true;
}

std::string VUkOSteuerFallBase::getVorgang() const {
    aufruf("getVorgang");
    return vorgang;
}

void VUkOSteuerFallBase::setVorgang(const std::string& v) {
    aufruf("setVorgang");
    vorgang = v;
}

std::string VUkOSteuerFallBase::getCopyright() const {
    aufruf("getCopyright");
    return copyright;
}

void VUkOSteuerFallBase::setCopyright(const std::string& v) {
    aufruf("setCopyright");
    copyright = v;
}

std::string VUkOSteuerFallBase::getVersion() const {
    aufruf("getVersion");
    return version;
}

void VUkOSteuerFallBase::setVersion(const std::string& v) {
    aufruf("setVersion");
    version = v;
}

long VUkOSteuerFallBase::getNutzdatenTicketNr() const {
    aufruf("getNutzdatenTicketNr");
    return nutzdatenTicketNr;
}

void VUkOSteuerFallBase::setNutzdatenTicketNr(long v) {
    aufruf("setNutzdatenTicketNr");
    nutzdatenTicketNr = v;
}

DatenLieferant VUkOSteuerFallBase::getDatenLieferant() const {
    aufruf("getDatenLieferant");
    return datenLieferant;
}

void VUkOSteuerFallBase::setDatenLieferant(const DatenLieferant& v) {
    aufruf("setDatenLieferant");
    datenLieferant = v;
}

bool VUkOSteuerFallBase::getErstellungsZeitpunkt(vuko::util::date::VukoDate** zeitpunkt) const {
    aufruf("getErstellungsZeitpunkt");
    // The test case "present, but without a date": true is returned and the caller's pointer is
    // not written, so a caller can rely on it only if it was set to null beforehand.
    if (zeitpunktOhneDatum) return true;
    if (!erstellungsZeitpunkt) return false;
    if (zeitpunkt != nullptr) *zeitpunkt = new vuko::util::date::VukoDate(*erstellungsZeitpunkt);
    return true;
}

void VUkOSteuerFallBase::setErstellungsZeitpunkt(const vuko::util::date::VukoDate& v) {
    aufruf("setErstellungsZeitpunkt");
    erstellungsZeitpunkt.reset(new vuko::util::date::VukoDate(v));
}

// The reference points into the case and ends with it.
const vuko::common::MTID& VUkOSteuerFallBase::getID() const {
    aufruf("getID");
    return mtid;
}

// Gives the controls below their way to the case's members. None of these functions calls aufruf,
// so what a test does here neither appears in the log nor triggers the hook.
struct StandInZugang {
    static std::vector<SteuerFallFeldWert>& feldWerte(VUkOSteuerFallBase& fall) {
        // Writes through the returned reference cannot be noticed, so the index is given up in
        // advance and rebuilt at the next lookup. Fetch the reference anew for changes made after
        // such a lookup.
        fall.indexVeraltet = true;
        return fall.werte;
    }
    static const std::vector<SteuerFallFeldWert>& feldWerte(const VUkOSteuerFallBase& fall) { return fall.werte; }
    static void verweigereFeld(VUkOSteuerFallBase& fall, const std::string& name) {
        // Affects later storing only; a value already held under this name stays readable.
        fall.verweigerteNamen.insert(name);
    }
    static void verweigereAlleFelder(VUkOSteuerFallBase& fall, bool ja) { fall.alleVerweigert = ja; }
    static void setOhneIterator(VUkOSteuerFallBase& fall, bool ja) { fall.ohneIterator = ja; }
    static void setHoechsteLaufendeNr(VUkOSteuerFallBase& fall, const std::string& vordruckName, int nummer) {
        fall.hoechsteNr[vordruckName] = nummer;
    }
    static void setErstellungsZeitpunktOhneDatum(VUkOSteuerFallBase& fall, bool ja) { fall.zeitpunktOhneDatum = ja; }
    static void setID(VUkOSteuerFallBase& fall, const vuko::common::MTID& id) { fall.mtid = id; }
    static void setAufrufHook(VUkOSteuerFallBase& fall, std::function<void(const std::string&)> hook) {
        fall.aufrufHook = std::move(hook);
    }
    static const std::vector<std::string>& aufrufe(const VUkOSteuerFallBase& fall) { return fall.protokoll; }
};

}  // namespace data

namespace standin {

using vuko::data::StandInZugang;
using vuko::data::VUkOSteuerFallBase;

std::vector<vuko::data::SteuerFallFeldWert>& feldWerte(VUkOSteuerFallBase& fall) {
    return StandInZugang::feldWerte(fall);
}
// The const overload leaves the index valid, so use it for mere reading.
const std::vector<vuko::data::SteuerFallFeldWert>& feldWerte(const VUkOSteuerFallBase& fall) {
    return StandInZugang::feldWerte(fall);
}
void verweigereFeld(VUkOSteuerFallBase& fall, const std::string& name) { StandInZugang::verweigereFeld(fall, name); }
void verweigereAlleFelder(VUkOSteuerFallBase& fall, bool ja) { StandInZugang::verweigereAlleFelder(fall, ja); }
void setOhneIterator(VUkOSteuerFallBase& fall, bool ja) { StandInZugang::setOhneIterator(fall, ja); }
void setHoechsteLaufendeNr(VUkOSteuerFallBase& fall, const std::string& vordruckName, int nummer) {
    StandInZugang::setHoechsteLaufendeNr(fall, vordruckName, nummer);
}
void setErstellungsZeitpunktOhneDatum(VUkOSteuerFallBase& fall, bool ja) {
    StandInZugang::setErstellungsZeitpunktOhneDatum(fall, ja);
}
void setID(VUkOSteuerFallBase& fall, const vuko::common::MTID& id) { StandInZugang::setID(fall, id); }
void setAufrufHook(VUkOSteuerFallBase& fall, std::function<void(const std::string&)> hook) {
    StandInZugang::setAufrufHook(fall, std::move(hook));
}
// Refers to the live log: later calls on the case add to it, and its oldest entries go once it is
// full.
const std::vector<std::string>& aufrufe(const VUkOSteuerFallBase& fall) { return StandInZugang::aufrufe(fall); }

// Takes effect for later calls on all cases; entries already logged remain.
void setAufrufeAufzeichnen(bool ja) { vuko::data::aufzeichnen() = ja; }

long anzahlSteuerfaelleErzeugt() { return vuko::data::zaehler().erzeugt; }
long anzahlSteuerfaelleGeloescht() { return vuko::data::zaehler().geloescht; }
// Looks up the address without reading the object, so a deleted case gives false. If a new case
// has since been placed at that address, the answer is true again. Null gives false, as it is
// never registered.
bool istSteuerfallLebendig(const VUkOSteuerFallBase* fall) { return vuko::data::zaehler().lebend.count(fall) != 0; }

}  // namespace standin
}  // namespace vuko
