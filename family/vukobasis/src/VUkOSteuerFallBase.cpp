/*
 * Holds a tax case: header fields, and a growing vector of keyed values with a hash index beside
 * it. Values go in through speichere and are searched by finde; both bring the index up to date
 * first, because the vector can also be changed from outside through feldWerte. The index is a
 * cache, so const methods may rebuild it. The getters and setters report a name through aufruf
 * before they act. Case addresses are kept in a process-wide set, which lets others ask whether a
 * pointer belongs to a live case.
 */
#include "vukobasis/VUkOSteuerFallBase.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vuko {
namespace data {

namespace {
// The addresses of the live cases: open-addressed (linear probing, at most half the slots taken,
// entries moved back on removal), so that making and deleting a case allocates nothing here.
class Adressen {
public:
    void hinzu(const void* adresse) {
        // Grown before the search, since the mask in ort needs slots to exist and the probing
        // needs a free one to stop at. With 64 slots, the 33rd address gives 2 * 33 = 66 > 64 and
        // the table goes to 128.
        if (2 * (anzahl + 1) > plaetze.size()) wachse();
        const void*& platz = plaetze[ort(adresse)];
        if (platz == adresse) return;
        platz = adresse;
        ++anzahl;
    }
    bool enthaelt(const void* adresse) const { return !plaetze.empty() && plaetze[ort(adresse)] == adresse; }
    void weg(const void* adresse) {
        if (plaetze.empty()) return;
        std::size_t frei = ort(adresse);
        if (plaetze[frei] != adresse) return;
        const std::size_t maske = plaetze.size() - 1;
        // Every entry after the gap whose probe started at or before the gap moves into it.
        for (std::size_t j = (frei + 1) & maske; plaetze[j] != nullptr; j = (j + 1) & maske) {
            const std::size_t anfang = start(plaetze[j]);
            // An entry stays if its probe starts after the gap, with the wrap at the table's end
            // taken into account. With 64 slots, the gap at 62 and an entry at slot 1, a start of
            // 63 stays, since 62 < 63; a start of 61 moves to slot 62, because a search from 61
            // would stop at the gap.
            const bool bleibt = frei < j ? (frei < anfang && anfang <= j) : (frei < anfang || anfang <= j);
            if (bleibt) continue;
            plaetze[frei] = plaetze[j];
            frei = j;
        }
        plaetze[frei] = nullptr;
        --anzahl;
    }

private:
    std::size_t start(const void* adresse) const {
        std::uint64_t x = reinterpret_cast<std::uintptr_t>(adresse);
        // Object addresses share their low bits through alignment, so higher bits are folded in
        // before the mask takes the low ones.
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        return static_cast<std::size_t>(x) & (plaetze.size() - 1);
    }
    // The slot holding the address, or the free slot where it belongs.
    std::size_t ort(const void* adresse) const {
        const std::size_t maske = plaetze.size() - 1;
        std::size_t i = start(adresse);
        while (plaetze[i] != adresse && plaetze[i] != nullptr) i = (i + 1) & maske;
        return i;
    }
    void wachse() {
        // The size is a power of two from the start, which is what lets a mask of size minus 1
        // replace the remainder.
        std::vector<const void*> alt(plaetze.empty() ? 64 : 2 * plaetze.size(), nullptr);
        alt.swap(plaetze);
        // After the swap alt holds the old table; the addresses are placed anew because the larger
        // mask can give them another slot.
        for (const void* adresse : alt) {
            if (adresse != nullptr) plaetze[ort(adresse)] = adresse;
        }
    }

    std::vector<const void*> plaetze;
    std::size_t anzahl = 0;
};

struct FallZaehler {
    long erzeugt = 0;
    long geloescht = 0;
    Adressen lebend;
};
FallZaehler& zaehler() {
    static FallZaehler z;
    return z;
}
bool& aufzeichnen() {
    static bool ja = true;
    return ja;
}
// Room taken with a case's first value: the store's values, and index slots for as many.
constexpr std::size_t ERSTE_WERTE = 64;
// 128 slots for 64 values keep to the limit of one half; the 65th value gives 2 * 65 = 130 > 128
// and doubles the table.
constexpr std::size_t ERSTE_PLAETZE = 2 * ERSTE_WERTE;
// Made once (and never destroyed: a case may be made during other libraries' static teardown).
const SteuerFallId& leereId() {
    static const SteuerFallId* const leer =
        new SteuerFallId(SteuerId(SteuerNummer(""), "", ""), Unterfallart(), Veranlagungszeitraum());
    return *leer;
}
}  // namespace

VUkOSteuerFallBase::VUkOSteuerFallBase(VUkOSteuerfallType typ) : VUkOSteuerFallBase(typ, leereId()) {}

VUkOSteuerFallBase::VUkOSteuerFallBase(VUkOSteuerfallType typ, const SteuerFallId& id)
    : steuerfallTyp(typ), steuerFallId(id), belegt(0), indiziert(0), indexVeraltet(false), zuletzt(0), finanzamtsnummer(0),
      vorgangsCode(0), nutzdatenTicketNr(0), alleVerweigert(false), ohneIterator(false), zeitpunktOhneDatum(false) {
    FallZaehler& z = zaehler();
    ++z.erzeugt;
    z.lebend.hinzu(this);
}

VUkOSteuerFallBase::~VUkOSteuerFallBase() {
    FallZaehler& z = zaehler();
    ++z.geloescht;
    z.lebend.weg(this);
}

void VUkOSteuerFallBase::aufruf(const std::string& operation) const {
    // With recording on, the name is logged before the hook runs, so a hook that looks at the log
    // finds its own call there.
    if (aufzeichnen()) protokoll.push_back(operation);
    if (aufrufHook) aufrufHook(operation);
}

void VUkOSteuerFallBase::aufruf(const char* operation) const {
    // The string is built just when the log or the hook takes it, which spares the work otherwise.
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

namespace {
// The key's hash; index 0 and -1 are the same key (see FeldSchluessel::operator==).
inline std::uint32_t streuwert(const FeldSchluessel& s) {
    const std::uint64_t usb = static_cast<std::uint32_t>(s.index == -1 ? 0 : s.index);
    // The name eight bytes at a time, its last bytes one by one, with no call out.
    const char* p = s.name.data();
    std::size_t n = s.name.size();
    // The length goes into the start value, and a rest of up to seven bytes is collected in w
    // further down: a name of 11 bytes takes one round of 8 and leaves 3.
    std::uint64_t h = 14695981039346656037ULL ^ n;
    for (; n >= 8; n -= 8, p += 8) {
        std::uint64_t w;
        // Copied rather than read through a cast pointer, as the name's bytes need not be aligned
        // for a 64-bit read.
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0x9fb21c651e98df25ULL;
        h ^= h >> 29;
    }
    std::uint64_t w = 0;
    for (; n != 0; --n, ++p) w = (w << 8) | static_cast<unsigned char>(*p);
    // The three numbers are small: taken together with the name's last bytes in one step.
    h = (h ^ w ^ (usb << 40) ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(s.mzi)) << 20) ^
         static_cast<std::uint32_t>(s.vordruckIndex) * 0xc2b2ae3d27d4eb4fULL) *
        0xff51afd7ed558ccdULL;
    // Mixed through, so that keys differing only by a small number do not take neighbouring
    // slots (the table probes linearly).
    h ^= h >> 32;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 29;
    return static_cast<std::uint32_t>(h);
}
}  // namespace

// Returns the slot with the key, the free slot where it belongs, or plaetze.size() as the sign
// that the index is stale. The caller must see to it that slots exist and that one of them is
// free, or the loop may find no end.
inline std::size_t VUkOSteuerFallBase::platzFuer(const FeldSchluessel& schluessel, std::uint32_t streu) const {
    const std::size_t maske = plaetze.size() - 1;
    for (std::size_t i = streu & maske;; i = (i + 1) & maske) {
        const Platz& platz = plaetze[i];
        // Positions are stored plus one, which leaves 0 to mark a free slot.
        if (platz.position == 0) return i;
        if (platz.streuwert != streu) continue;
        const FeldSchluessel& dort = werte[platz.position - 1].schluessel;
        if (dort == schluessel) return i;
        // A key changed through a reference kept from feldWerte() no longer has its kept hash.
        if (streuwert(dort) != streu) return plaetze.size();
    }
}

// Uses the kept hashes and does not look at werte, so doubling works even when keys there have
// been changed.
void VUkOSteuerFallBase::verdoppele() const {
    std::vector<Platz> alt(plaetze.empty() ? ERSTE_PLAETZE : 2 * plaetze.size(), Platz{0, 0});
    alt.swap(plaetze);
    const std::size_t maske = plaetze.size() - 1;
    for (const Platz& p : alt) {
        if (p.position == 0) continue;
        std::size_t i = p.streuwert & maske;
        while (plaetze[i].position != 0) i = (i + 1) & maske;
        plaetze[i] = p;
    }
}

// Brings the index up to date and makes room for one more entry before searching, so that the
// caller may fill the slot it gets. A stale sign leads to a full rebuild and a second search,
// which then meets freshly computed hashes.
inline std::size_t VUkOSteuerFallBase::platzImIndex(const FeldSchluessel& schluessel, std::uint32_t streu) const {
    for (;;) {
        if (indexVeraltet || indiziert != werte.size()) indexNachfuehren();
        // At most half the slots taken, one more entry included.
        if (2 * (belegt + 1) > plaetze.size()) verdoppele();
        const std::size_t i = platzFuer(schluessel, streu);
        if (i != plaetze.size()) return i;
        indexVeraltet = true;
    }
}

// Indexes just the values appended since the last call, unless the index is stale or the vector
// has become shorter; then it starts from nothing. indiziert counts the values looked at, belegt
// the slots taken, and the two differ when a key occurs twice.
void VUkOSteuerFallBase::indexNachfuehren() const {
    if (indexVeraltet || indiziert > werte.size()) {
        plaetze.clear();
        belegt = 0;
        indiziert = 0;
        indexVeraltet = false;
        // The largest size_t fails the test zuletzt < werte.size() in finde, so the shortcut there
        // is off until the next hit.
        zuletzt = static_cast<std::size_t>(-1);
    }
    while (indiziert < werte.size()) {
        // The slot is searched before the value counts as indexed: a key met twice keeps its first position.
        const std::size_t position = indiziert;
        const FeldSchluessel& schluessel = werte[position].schluessel;
        if (2 * (belegt + 1) > plaetze.size()) verdoppele();
        const std::uint32_t streu = streuwert(schluessel);
        const std::size_t i = platzFuer(schluessel, streu);
        if (i == plaetze.size()) {
            // A key indexed before was changed in place since: all again.
            indexVeraltet = true;
            // Goes one level deep: the rebuild computes the hashes from the keys as they are now,
            // so it meets no changed one.
            indexNachfuehren();
            return;
        }
        ++indiziert;
        Platz& platz = plaetze[i];
        // Keys A, B, A end with indiziert 3 and belegt 2, and an indexed search for A gives
        // position 0.
        if (platz.position != 0) continue;
        platz.streuwert = streu;
        platz.position = static_cast<std::uint32_t>(position + 1);
        ++belegt;
    }
}

// Gives the key's position in werte, or werte.size() if there is none. zuletzt is a guess that is
// checked against the key itself, so a wrong one merely costs a normal search.
std::size_t VUkOSteuerFallBase::finde(const FeldSchluessel& schluessel) const {
    // A reader that stores a value and then marks it asks for the same key twice in a row.
    if (!indexVeraltet && zuletzt < werte.size() && werte[zuletzt].schluessel == schluessel) return zuletzt;
    const std::uint32_t streu = streuwert(schluessel);
    for (;;) {
        if (indexVeraltet || indiziert != werte.size()) indexNachfuehren();
        // A case without values may have no slots, and platzFuer must not be called then.
        if (plaetze.empty()) return werte.size();
        const std::size_t i = platzFuer(schluessel, streu);
        if (i == plaetze.size()) {
            indexVeraltet = true;
            continue;
        }
        if (plaetze[i].position == 0) return werte.size();
        return zuletzt = plaetze[i].position - 1;
    }
}

// Asks for index 0, which finds a value stored under -1 too. found tells an empty stored text from
// a missing value.
std::string VUkOSteuerFallBase::getFeldWert(bool& found, const std::string& name, int mzi, int lfdNr) const {
    aufruf("getFeldWert");
    const std::size_t i = finde(FeldSchluessel(0, name, mzi, lfdNr));
    found = i != werte.size();
    return found ? werte[i].wert : std::string();
}

bool VUkOSteuerFallBase::hatFeldWert(const FeldSchluessel& schluessel) const {
    aufruf("hatFeldWert");
    return finde(schluessel) != werte.size();
}

// Does the work of both setFeldWert variants. With flag 0 an existing value stays and the answer
// is false; another flag overwrites it. A refused name, or the refusal of all fields, gives false
// before the index is touched. An alias is written if one is given; an overwrite without one
// leaves the old alias.
bool VUkOSteuerFallBase::speichere(const FeldSchluessel& schluessel, const std::string& wert,
                                   const std::string* alias, int flag) {
    if (alleVerweigert || (!verweigerteNamen.empty() && verweigerteNamen.count(schluessel.name) != 0)) return false;
    // One search: the slot found either holds the key or is where a new value's entry goes.
    const std::uint32_t streu = streuwert(schluessel);
    // The reference stays good through the insert below, because the table has grown in advance
    // and just werte changes its size from here on.
    Platz& platz = plaetze[platzImIndex(schluessel, streu)];
    if (platz.position != 0) {
        if (flag == 0) return false;
        SteuerFallFeldWert& vorhanden = werte[platz.position - 1];
        vorhanden.wert = wert;
        if (alias != nullptr) vorhanden.alias = *alias;
        return true;
    }
    // A case holds some dozens of values: room for them at once instead of doubling up to it.
    if (werte.capacity() == 0) werte.reserve(ERSTE_WERTE);
    werte.emplace_back(schluessel, wert);
    if (alias != nullptr) werte.back().alias = *alias;
    platz.streuwert = streu;
    // The size after the append is the position plus one: the first value gets 1 and is read back
    // as werte[0].
    platz.position = static_cast<std::uint32_t>(werte.size());
    ++belegt;
    // Counts the new value as indexed, or the next search would go over it again.
    indiziert = werte.size();
    zuletzt = werte.size() - 1;
    return true;
}

bool VUkOSteuerFallBase::setFeldWert(const FeldSchluessel& schluessel, const std::string& wert, int flag) {
    aufruf("setFeldWert");
    return speichere(schluessel, wert, nullptr, flag);
}

bool VUkOSteuerFallBase::setFeldWert(const FeldSchluessel& schluessel, const std::string& wert,
                                     const std::string& alias, int flag) {
    // Logged under a name of its own, so the log tells the two variants apart.
    aufruf("setFeldWertMitAlias");
    return speichere(schluessel, wert, &alias, flag);
}

void VUkOSteuerFallBase::setKennzahlIgnoriert(const FeldSchluessel& schluessel, bool ignoriert) {
    // Made once: the name is too long to be held without an allocation per call.
    static const std::string operation("setKennzahlIgnoriert");
    aufruf(operation);
    const std::size_t i = finde(schluessel);
    if (i != werte.size()) werte[i].ohneKennzahl = ignoriert;
}

SteuerFallFeldWerteIterator* VUkOSteuerFallBase::getFeldWerteIterator() {
    aufruf("getFeldWerteIterator");
    if (ohneIterator) return nullptr;
    // The case keeps the iterator in iteratoren and hands out a bare pointer, which the caller
    // must not delete.
    iteratoren.emplace_back(new SteuerFallFeldWerteIterator(werte));
    return iteratoren.back().get();
}

int VUkOSteuerFallBase::getHoechsteLaufendeNr(const vuko::common::VordruckId& vordruck) const {
    aufruf("getHoechsteLaufendeNr");
    // A number fixed for the form wins over the stored values.
    const auto fest = hoechsteNr.find(vordruck.getVordruckName());
    if (fest != hoechsteNr.end()) return fest->second;
    int hoechste = 0;
    for (const SteuerFallFeldWert& w : werte) {
        // Values without a form name count for whichever form is asked: indexes 1, 3 and 2 give 3,
        // and no match gives 0.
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

// Hands out a new copy that the caller has to delete; passing null just asks whether a time is
// set. Without a time, *zeitpunkt is left as it was.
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
    // With this switch on the answer is true though *zeitpunkt is not written, so a caller that
    // reads it has to set it beforehand.
    if (zeitpunktOhneDatum) return true;
    if (!erstellungsZeitpunkt) return false;
    if (zeitpunkt != nullptr) *zeitpunkt = new vuko::util::date::VukoDate(*erstellungsZeitpunkt);
    return true;
}

void VUkOSteuerFallBase::setErstellungsZeitpunkt(const vuko::util::date::VukoDate& v) {
    aufruf("setErstellungsZeitpunkt");
    erstellungsZeitpunkt.reset(new vuko::util::date::VukoDate(v));
}

const vuko::common::MTID& VUkOSteuerFallBase::getID() const {
    aufruf("getID");
    return mtid;
}

// Reaches into the members of a case for the functions in vuko::standin without going through
// aufruf, so these accesses leave no trace in the call log.
struct StandInZugang {
    static std::vector<SteuerFallFeldWert>& feldWerte(VUkOSteuerFallBase& fall) {
        // The caller gets a writable vector and may change keys in it, so the next search has to
        // rebuild the index.
        fall.indexVeraltet = true;
        return fall.werte;
    }
    static const std::vector<SteuerFallFeldWert>& feldWerte(const VUkOSteuerFallBase& fall) { return fall.werte; }
    static void verweigereFeld(VUkOSteuerFallBase& fall, const std::string& name) {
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
const std::vector<std::string>& aufrufe(const VUkOSteuerFallBase& fall) { return StandInZugang::aufrufe(fall); }

// One switch for the whole process: it applies to existing cases too, and entries already logged
// stay.
void setAufrufeAufzeichnen(bool ja) { vuko::data::aufzeichnen() = ja; }

long anzahlSteuerfaelleErzeugt() { return vuko::data::zaehler().erzeugt; }
long anzahlSteuerfaelleGeloescht() { return vuko::data::zaehler().geloescht; }
// Compares addresses and does not follow the pointer, so it can be asked about a deleted case; a
// new case at the same address counts as live again.
bool istSteuerfallLebendig(const VUkOSteuerFallBase* fall) { return vuko::data::zaehler().lebend.enthaelt(fall); }

}  // namespace standin
}  // namespace vuko
