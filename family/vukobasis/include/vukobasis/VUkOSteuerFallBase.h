#ifndef VUKOBASIS_VUKOSTEUERFALLBASE_H
#define VUKOBASIS_VUKOSTEUERFALLBASE_H

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "vukobasis/DatenLieferant.h"
#include "vukobasis/FeldSchluessel.h"
#include "vukobasis/MTID.h"
#include "vukobasis/SteuerFallFeldWert.h"
#include "vukobasis/SteuerFallFeldWerteIterator.h"
#include "vukobasis/SteuerFallId.h"
#include "vukobasis/VUkOSteuerfallType.h"
#include "vukobasis/VordruckId.h"
#include "vukobasis/vukobasis_export.h"
#include "vukoutil/VukoDate.h"

namespace vuko {
namespace data {

// A tax case. One ordered field store (keyed by FeldSchluessel, in insertion order) feeds
// getFeldWert, hatFeldWert, setFeldWert and the field-value iterator. A hash index beside
// it (a standard hash multimap from a key's hash to its position) finds a key in constant time.
// The kind (steuerfallTyp) and the identity (steuerFallId) are public members, read directly.
class VUKOBASIS_EXPORT VUkOSteuerFallBase {
public:
    explicit VUkOSteuerFallBase(VUkOSteuerfallType typ);
    VUkOSteuerFallBase(VUkOSteuerfallType typ, const SteuerFallId& id);
    virtual ~VUkOSteuerFallBase();
    VUkOSteuerFallBase(const VUkOSteuerFallBase&) = delete;
    VUkOSteuerFallBase& operator=(const VUkOSteuerFallBase&) = delete;

    // Header facts the reader core sets (in this relative slot order).
    virtual Unterfallart getUnterfallart() const;  // the identity's Unterfallart
    virtual long getFinanzamtsnummer() const;
    virtual void setTransferTicket(const std::string& ticket);
    virtual void setUebermittlungsZeitpunkt(const vuko::util::date::VukoDate& zeitpunkt);
    virtual void setTestmerker(const std::string& testmerker);
    virtual void setHerstellerId(const std::string& herstellerId);
    virtual void setProduktVersion(const std::string& version);
    virtual void setFinanzamtsnummer(const long& nummer);
    virtual void setNutzdatenHeaderVersion(const std::string& version);
    virtual void setNutzdatenTicket(const std::string& ticket);
    virtual void setBundesland(const std::string& kurzName);
    virtual void setVorgangsCode(const int& code);

    // Field store.
    // The value of (index 0, name, mzi, lfdNr); found tells whether the case holds it
    // ("found but empty" is possible). Every caller in the XML module passes 1 and 1.
    virtual std::string getFeldWert(bool& found, const std::string& name, int mzi, int lfdNr) const;
    virtual bool hatFeldWert(const FeldSchluessel& schluessel) const;
    // flag 0: false (nothing stored) when the key already holds a value; flag 1 (any non-zero):
    // replaces the value in place. false, too, when a test made the case refuse the key (standin/).
    virtual bool setFeldWert(const FeldSchluessel& schluessel, const std::string& wert, int flag);
    virtual bool setFeldWert(const FeldSchluessel& schluessel, const std::string& wert, const std::string& alias,
                             int flag);
    // Marks a stored value as to be written without its Kennzahl value (isOhneKennzahl).
    virtual void setKennzahlIgnoriert(const FeldSchluessel& schluessel, bool ignoriert);
    // A new iterator on the first value, owned by the case (freed with it); null when switched off.
    virtual SteuerFallFeldWerteIterator* getFeldWerteIterator();
    // The highest running number among the values of a form; 0 when there is none.
    // Values without a form name (SteuerFallFeldWert::vordruck) count for every form.
    virtual int getHoechsteLaufendeNr(const vuko::common::VordruckId& vordruck) const;

    virtual void setSteuerFallId(const SteuerFallId& id);

    virtual std::string getTransferTicket() const;
    virtual std::string getTestmerker() const;
    virtual std::string getHerstellerID() const;
    virtual std::string getProduktVersion() const;
    virtual std::string getNutzdatenHeaderVersion() const;
    virtual std::string getNutzdatenTicket() const;
    virtual std::string getBundesland() const;
    virtual int getVorgangsCode() const;
    // true with a new date (the caller deletes it) when one was set.
    virtual bool getUebermittlungsZeitpunkt(vuko::util::date::VukoDate** zeitpunkt) const;

    virtual std::string getVorgang() const;
    virtual void setVorgang(const std::string& vorgang);
    virtual std::string getCopyright() const;
    virtual void setCopyright(const std::string& copyright);
    virtual std::string getVersion() const;
    virtual void setVersion(const std::string& version);
    virtual long getNutzdatenTicketNr() const;
    virtual void setNutzdatenTicketNr(long nummer);
    virtual DatenLieferant getDatenLieferant() const;
    virtual void setDatenLieferant(const DatenLieferant& lieferant);
    // true with a new date (the caller deletes it) when one was set.
    virtual bool getErstellungsZeitpunkt(vuko::util::date::VukoDate** zeitpunkt) const;
    virtual void setErstellungsZeitpunkt(const vuko::util::date::VukoDate& zeitpunkt);
    // The case's transfer id, made with the case.
    virtual const vuko::common::MTID& getID() const;

    VUkOSteuerfallType steuerfallTyp;
    SteuerFallId steuerFallId;

protected:
    // Records the call and runs the hook.
    void aufruf(const std::string& operation) const;
    // The same for a literal name: no text is made while nothing records or hooks the call.
    void aufruf(const char* operation) const;

private:
    // The stand-in's test controls (standin/VUkOSteuerFallBase.h) reach the case's state through it.
    friend struct StandInZugang;

    // The first value stored under the key: its position, or werte.size() when there is none.
    std::size_t finde(const FeldSchluessel& schluessel) const;
    // The same for a key whose hash (streuwert) is known; the index must be up to the store.
    std::size_t finde(const FeldSchluessel& schluessel, std::size_t hash) const;
    // Brings the index up to the store: new values appended, or all again after a change.
    void indexNachfuehren() const;
    // Whether the index covers the store as it is (asked before indexNachfuehren).
    bool indexAktuell() const { return !indexVeraltet && indiziert == werte.size(); }

    bool speichere(const FeldSchluessel& schluessel, const std::string& wert, const std::string* alias, int flag);

    // The key's hash over all of it (index 0 and -1 hash alike, as they compare equal).
    static std::size_t streuwert(const FeldSchluessel& schluessel);

    std::vector<SteuerFallFeldWert> werte;
    // Index beside the store: hash of a key -> position of its first value, for werte[0, indiziert).
    // Keys of equal hash are told apart by comparing the stored keys in full.
    mutable std::unordered_multimap<std::size_t, std::size_t> positionen;
    mutable std::size_t indiziert;
    // Set when the store was handed out for change (keys may change in place): all again.
    mutable bool indexVeraltet;
    std::vector<std::unique_ptr<SteuerFallFeldWerteIterator>> iteratoren;

    long finanzamtsnummer;
    std::string transferTicket;
    std::string testmerker;
    std::string herstellerId;
    std::string produktVersion;
    std::string nutzdatenHeaderVersion;
    std::string nutzdatenTicket;
    std::string bundesland;
    int vorgangsCode;
    std::unique_ptr<vuko::util::date::VukoDate> uebermittlungsZeitpunkt;
    std::string vorgang;
    std::string copyright;
    std::string version;
    long nutzdatenTicketNr;
    DatenLieferant datenLieferant;
    std::unique_ptr<vuko::util::date::VukoDate> erstellungsZeitpunkt;
    vuko::common::MTID mtid;

    std::set<std::string> verweigerteNamen;
    bool alleVerweigert;
    bool ohneIterator;
    bool zeitpunktOhneDatum;
    std::map<std::string, int> hoechsteNr;
    std::function<void(const std::string&)> aufrufHook;
    mutable std::vector<std::string> protokoll;
};

}  // namespace data
}  // namespace vuko

#endif
