/*
 * Turns the flat list of a case's field values into form elements, in two phases. createVordrucke
 * first walks the value iterator once: createFeld makes a field object of each value,
 * createVordruck makes a form object for each new key, and the field is stored in its form. After
 * the last value the forms are checked against the data service's form order and the case's
 * highest running numbers, sorted, and appended to one fragment. A value list that jumps back to
 * an earlier form therefore still yields one form object, and a form without a place ends in an
 * exception, not in a shorter fragment.
 */
#include "vukoxml/VukoXMLEst.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMDocumentFragment.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include "vukobasis/Formular.h"
#include "vukobasis/KennzahlMetaInformation.h"
#include "vukobasis/SteuerFallFeldWerteIterator.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukobasis/VUkOUfaVzDatenService.h"
#include "vukobasis/VordruckId.h"
#include "vukoutil/Logger.h"
#include "vukoutil/StringUtils.h"
#include "vukoxml/IoUtils.h"
#include "vukoxml/VukoException.h"
#include "writers/VukoXMLEStFeld.h"
#include "writers/VukoXMLEStKennzahl.h"
#include "writers/VukoXMLEStVordruck.h"

using vuko::vukoutil::long2String;

namespace {

// One form instance collected from the field values: form name (as the data service
// gives it), running number and Untersachbereich.
struct FormSchluessel {
    std::string name;
    long lfdNr;
    unsigned long usb;

    // Serves only the lookup in vordruckIndex, which is never walked. The order in which forms are
    // written comes from jeUsb and Ausgabe.
    bool operator<(const FormSchluessel& other) const {
        return std::tie(usb, name, lfdNr) < std::tie(other.usb, other.name, other.lfdNr);
    }
    // Compares the same three members as operator<, so the shortcut for the last form and the map
    // agree on what one form is.
    bool operator==(const FormSchluessel& other) const {
        return lfdNr == other.lfdNr && usb == other.usb && name == other.name;
    }
    // The key text as messages show it: name#idx:lfdNr#usb:usb.
    std::string text() const { return name + "#idx:" + long2String(lfdNr) + "#usb:" + std::to_string(usb); }
};

// The key stays valid for the whole call, but vordruck becomes null once the form's last element
// is written.
struct GesammelterVordruck {
    FormSchluessel schluessel;
    boost::shared_ptr<vuko::xml::VukoXMLEStVordruck> vordruck;
};

void fehlerzeile(vuko::logger::Logger* log, const std::string& meldung) {
    if (log != nullptr && log->isErrorEnabled()) {
        log->error(meldung);
    }
}

}  // namespace

// Groups the case's field values by form name, running number and Untersachbereich into
// form objects, then writes the forms by Untersachbereich, by the position of their name in
// the data service's form order and by running number. Forms the order does not reach are
// left out, each with an error line.
xercesc::DOMDocumentFragment* VukoXMLEst::createVordrucke() const {
    checkState();
    vuko::logger::Logger* log = getLogger();
    const bool debug = log != nullptr && log->isDebugEnabled();
    static const char* const name = "VukoXMLEst::createVordrucke() const ";
    if (debug) {
        log->traceEnter(name);
    }
    xercesc::DOMDocument* doc = getDocument();
    // The fragment belongs to the document. When the caller appends it, its children move into the
    // new parent and the fragment is left empty.
    xercesc::DOMDocumentFragment* fragment = doc->createDocumentFragment();

    // ufa and vz below may refer into these two local copies, so the copies have to live until the
    // end of the call.
    const Unterfallart unterfallart = steuerfall->getUnterfallart();
    const Veranlagungszeitraum zeitraum = steuerfall->steuerFallId.veranlagungszeitraum;
    const std::string& ufa = unterfallart.getText();
    const std::string& vz = zeitraum.getText();
    if (debug) {
        log->debug("Unterfallart des Steuerfalls: " + ufa);
        log->debug("Veranlagungszeitraum des Steuerfalls: " + vz);
    }

    // Owned by this call and deleted on every way out.
    const std::unique_ptr<vuko::service::VUkOUfaVzDatenService> service(
        vuko::service::getUfaVzDatenService(unterfallart, zeitraum));
    if (!service) {
        if (debug) {
            log->traceLeave("VukoXMLEst::createVordrucke mit Fehler");
        }
        throw ::VukoException(
            "Fehler in VukoXMLEst::createVordrucke(), vuko::service::getUfaVzDatenService() liefert NULL",
            VUKO_XML_FELDER_SCHREIBEN);
    }

    vuko::data::SteuerFallFeldWerteIterator* it = steuerfall->getFeldWerteIterator();
    if (it == nullptr) {
        const std::string meldung =
            "Fehler beim Anlegen des Steuerfallfeldwerteiterators ( ufa " + ufa + " und vz " + vz + ")";
        fehlerzeile(log, meldung);
        throw VukoXMLException(meldung);
    }
    // A case without values is an error, not an empty payload. The check also allows the code
    // below to read the first value before the loop starts.
    if (!it->isValid()) {
        const std::string meldung = "Keine Feldwerte im Steuerfall zu ufa " + ufa + " und vz " + vz + " enthalten!";
        fehlerzeile(log, meldung);
        throw VukoXMLException(meldung);
    }

    auto keinFormular = [&](const std::string& feldkennung) {
        const std::string meldung =
            "Kein Formular zu Feldkennung(" + feldkennung + ",ufa(" + ufa + "),vz(" + vz + ")) erhalten!";
        fehlerzeile(log, meldung);
        return VukoXMLException(meldung);
    };

    // First phase: collect forms and fields.
    vuko::common::Formular formular;
    // The first value seeds the name and running number, so the comparisons in the loop have a
    // predecessor from the start.
    service->getFormular(it->getFeldkennung(), formular);
    std::string aktuellerName = formular.getVordruckName();
    long vorherigeLfdNr = it->getLfdNr();
    unsigned long hoechsteUsb = 0;
    unsigned long anzahlVordrucke = 0;

    std::deque<GesammelterVordruck> vordrucke;  // in the order of creation
    // Maps a key to its position in vordrucke. The positions stay valid because entries are only
    // added at the end and none is erased.
    std::map<FormSchluessel, std::size_t> vordruckIndex;
    std::size_t letzterIndex = 0;  // most values belong to the form of the value before
    bool hatLetzten = false;

    while (it->isValid()) {
        const std::string feldkennung = it->getFeldkennung();
        const long lfdNr = it->getLfdNr();
        const long mzi = it->getMzi();

        vuko::data::KennzahlMetaInformation meta;
        // The running number and mzi are part of the lookup, not just the field name. One value
        // without meta information fails the whole call, since its format and Kennzahl would be
        // unknown.
        if (!service->getKennzahlMetaInformation(
                FeldSchluessel(0, feldkennung, static_cast<int>(mzi), static_cast<int>(lfdNr)), meta)) {
            const std::string meldung = std::string("Keine Metainformationen f\374r ") + "ufa(" + ufa + ")," +
                                        "vz(" +  // für
                                        vz + ")," + "feldkennung(" + feldkennung + ")," + "lfdNr(" +
                                        long2String(lfdNr) + ")," + "mzi(" + long2String(mzi) + ") gefunden.";
            fehlerzeile(log, meldung);
            throw VukoXMLException(meldung);
        }

        // Untersachbereiche are 0 or positive; a negative one would wrap as unsigned.
        const long usbWert = it->getUsb();
        if (usbWert < 0) {
            const std::string meldung = "Negativer Untersachbereich " + long2String(usbWert) + " zu Feldkennung(" +
                                        feldkennung + "),lfdNr(" + long2String(lfdNr) + "),mzi(" + long2String(mzi) +
                                        "),ufa(" + ufa + "),vz(" + vz + ")!";
            fehlerzeile(log, meldung);
            throw VukoXMLException(meldung);
        }
        std::string usbText = long2String(usbWert);
        if (usbText.empty()) {
            usbText = "0";
        }
        const unsigned long usb = static_cast<unsigned long>(usbWert);
        // hoechsteUsb feeds only the debug line. It starts at 0, so Untersachbereich 0 is never
        // reported as a new maximum.
        if (usb > hoechsteUsb) {
            hoechsteUsb = usb;
            if (debug) {
                log->debug("Neuer h\366chster Untersachbereich: " + usbText);  // höchster
            }
        }

        if (!service->getFormular(feldkennung, formular)) {
            throw keinFormular(feldkennung);
        }
        // A changed form name that the iterator does not announce is logged, and the new name is
        // taken over. An announced change is handled by the next condition. Either way
        // aktuellerName is the name for the current value before the key is built.
        if (formular.getVordruckName() != aktuellerName && !it->isNeuerVordruck()) {
            fehlerzeile(log, "Vordruck gewechselt von " + aktuellerName + " zu " + formular.getVordruckName() +
                                 " , aber st_it->isNeuerVordruck() liefert " +
                                 vuko::vukoutil::bool2String(it->isNeuerVordruck()));
            aktuellerName = formular.getVordruckName();
        }
        // A new running number also counts as a change of form, even if the name stays the same.
        // This marks a change in the stream of values; whether a new object is needed is decided
        // by the key lookup below.
        if (lfdNr != vorherigeLfdNr || it->isNeuerVordruck()) {
            if (!service->getFormular(feldkennung, formular)) {
                throw keinFormular(feldkennung);
            }
            aktuellerName = formular.getVordruckName();
            if (log != nullptr) {
                log->protocol(std::string("createVordrucke"), 99,
                              "Erzeuge Vordruck \"" + aktuellerName + "\" mit LfdNr \"" + long2String(lfdNr) + "\"",
                              99);
            }
        }

        FormSchluessel schluessel{aktuellerName, lfdNr, usb};
        std::size_t index;
        // hatLetzten has to be tested first: before the first value vordrucke is empty and
        // letzterIndex points at nothing.
        if (hatLetzten && vordrucke[letzterIndex].schluessel == schluessel) {
            index = letzterIndex;
        } else {
            // Values may return to an earlier form. With the keys A/1, B/1, A/1 the third value
            // misses the shortcut, finds index 0 here and joins the first form.
            const auto gefunden = vordruckIndex.find(schluessel);
            if (gefunden != vordruckIndex.end()) {
                index = gefunden->second;
            } else {
                ++anzahlVordrucke;
                // Running numbers below 1 are not refused at this point. The form is collected
                // like the others and rejected by the check before writing.
                boost::shared_ptr<vuko::xml::VukoXMLEStVordruck> neu =
                    createVordruck(aktuellerName, static_cast<unsigned long>(lfdNr), anzahlVordrucke,
                                   formular.getSortId(), vuko::vukoutil::string2Long(usbText));
                // The index is the size before the append, so the first form gets 0.
                index = vordrucke.size();
                vordrucke.push_back(GesammelterVordruck{schluessel, neu});
                // The deque already has its own copy of the key, so the local one can be moved
                // into the map. It must not be read afterwards; the debug line takes the key from
                // the deque.
                vordruckIndex.emplace(std::move(schluessel), index);
                if (debug) {
                    log->debug("Vordruck angelegt: " + vordrucke[index].schluessel.text());
                }
            }
            letzterIndex = index;
            hatLetzten = true;
        }

        // createFeld reads the iterator's current value without moving it on, so it has to run
        // before next(). Fields are stored in the order the iterator delivers them.
        vordrucke[index].vordruck->felder.push_back(createFeld(it, meta, ufa, zeitraum.getJahr()));
        if (debug) {
            log->debug("Feld " + feldkennung + " an Vordruck " + vordrucke[index].schluessel.text() +
                       " angef\374gt");  // angefügt
        }
        vorherigeLfdNr = lfdNr;
        it->next();
    }
    if (debug) {
        log->debug("Anzahl gesammelter Vordrucke: " + std::to_string(anzahlVordrucke));
    }

    // Second phase: write the forms in order.
    const std::list<vuko::common::Formular> reihenfolge = service->getFormularReihenfolge();
    // The test for empty() has to come first, because front() on an empty list is undefined.
    if (reihenfolge.empty() || reihenfolge.front().isEmpty()) {
        const std::string meldung =
            std::string("Fehler in VukoXMLESt, uvds->getFormularReihenfolge(), iter->isEmpty()! ") +
            "Unterfallart: " + ufa + ", Veranlagungszeitraum: " + vz;
        if (debug) {
            log->traceLeave(meldung);
        }
        throw VukoXMLException(meldung);
    }

    // Positions of every name in the form order (a name may stand there more than once).
    std::unordered_map<std::string, std::vector<std::size_t>> positionen;
    {
        // For an order of A, B, A this gives A the positions 0 and 2 and B the position 1. A form
        // named A is then written twice, once at each position.
        std::size_t position = 0;
        for (const vuko::common::Formular& eintrag : reihenfolge) {
            positionen[eintrag.getVordruckName()].push_back(position++);
        }
    }
    // The case's highest running number per form name, asked once per name.
    std::unordered_map<std::string, int> hoechsteLfdNr;
    // The number is returned by value, so a later insertion that rehashes the map cannot disturb a
    // result already handed out.
    auto hoechsteNummer = [&](const std::string& vordruckName) {
        auto gefunden = hoechsteLfdNr.find(vordruckName);
        if (gefunden == hoechsteLfdNr.end()) {
            gefunden =
                hoechsteLfdNr
                    .emplace(vordruckName, steuerfall->getHoechsteLaufendeNr(vuko::common::VordruckId(vordruckName)))
                    .first;
        }
        return gefunden->second;
    };

    // A form that the form order or the running numbers leave no place for fails the
    // document before anything is written: its values would be missing from it.
    for (const GesammelterVordruck& g : vordrucke) {
        const FormSchluessel& s = g.schluessel;
        std::string grund;
        // The first form that fails ends the call. The running number has to lie between 1 and the
        // case's highest one for that name: with a highest number of 2, form 2 passes and form 3
        // is refused.
        if (positionen.find(s.name) == positionen.end()) {
            grund = "Vordruck fehlt in der Formularreihenfolge";
        } else if (s.lfdNr < 1) {
            grund = "LfdNr kleiner als 1";
        } else if (s.lfdNr > hoechsteNummer(s.name)) {
            // An octal escape ends after three digits, so the "er" stays text. A hexadecimal
            // escape would take the "e" as a further digit.
            grund = "LfdNr gr\366\337er als die h\366chste laufende Nummer " +
                    std::to_string(hoechsteNummer(s.name));  // größer, höchste
        } else {
            continue;
        }
        const std::string meldung = "VukoXMLEst::createVordrucke(): Vordruck " + s.text() +
                                    " wird nicht geschrieben (" + grund + ", ufa " + ufa + ", vz " + vz + ")";
        fehlerzeile(log, meldung);
        if (debug) {
            log->traceLeave(name);
        }
        throw VukoXMLException(meldung);
    }

    // Forms by Untersachbereich, ascending; within one, by order position, then running number.
    std::map<unsigned long, std::vector<std::size_t>> jeUsb;
    // The map keeps its keys ascending, so the forms of Untersachbereich 0 are all written before
    // those of 1, whatever their place in the form order.
    for (std::size_t i = 0; i < vordrucke.size(); ++i) {
        jeUsb[vordrucke[i].schluessel.usb].push_back(i);
    }
    struct Ausgabe {
        std::size_t position;
        long lfdNr;
        std::size_t index;
        // Leaving out index causes no ties. Within one Untersachbereich the same position means
        // the same name, and name with running number then names a single form. The result of the
        // unstable std::sort is therefore fixed.
        bool operator<(const Ausgabe& other) const {
            return std::tie(position, lfdNr) < std::tie(other.position, other.lfdNr);
        }
    };
    std::vector<Ausgabe> ausgabe;
    for (const auto& gruppe : jeUsb) {
        ausgabe.clear();
        for (const std::size_t i : gruppe.second) {
            const FormSchluessel& s = vordrucke[i].schluessel;
            // The lookup cannot fail: a name without a position has already thrown above.
            const auto pos = positionen.find(s.name);
            for (const std::size_t p : pos->second) {
                ausgabe.push_back(Ausgabe{p, s.lfdNr, i});
            }
        }
        std::sort(ausgabe.begin(), ausgabe.end());
        // A form's field objects go as soon as its last element is written, which keeps the
        // memory of large cases down; its elements stay in the DOM document.
        std::vector<bool> letzteAusgabe(ausgabe.size(), false);
        {
            std::unordered_set<std::size_t> gesehen;
            // Walks backwards, so the first sight of a form is its last output. For the indexes 4,
            // 7, 4 the flags become false, true, true, and form 4 is kept until the third step.
            // The condition tests j before lowering it, which also covers size 0 without wrapping.
            for (std::size_t j = ausgabe.size(); j-- > 0;) {
                letzteAusgabe[j] = gesehen.insert(ausgabe[j].index).second;
            }
        }
        for (std::size_t j = 0; j < ausgabe.size(); ++j) {
            GesammelterVordruck& g = vordrucke[ausgabe[j].index];
            fragment->appendChild(g.vordruck->toDom(doc));
            if (debug) {
                log->debug("Vordruck umgesetzt und angeh\344ngt: " + g.vordruck->toString());  // angehängt
            }
            // A key has just one Untersachbereich, so the last output in this group is the last of
            // all. The reset has to follow the debug line, which still calls toString.
            if (letzteAusgabe[j]) {
                g.vordruck.reset();
            }
        }
    }

    if (debug) {
        log->traceLeave(name);
    }
    return fragment;
}

// index is not used. The constructor takes sortId before the running number; both are passed as
// long, so the compiler would not notice a swap.
boost::shared_ptr<vuko::xml::VukoXMLEStVordruck> VukoXMLEst::createVordruck(std::string vordruckName,
                                                                            unsigned long lfdNr,
                                                                            unsigned long /*index*/, long sortId,
                                                                            long usb) const {
    vuko::logger::Logger* log = getLogger();
    if (log != nullptr && log->isDebugEnabled()) {
        log->traceEnter("VukoXMLEst::createVordruck()");
    }
    boost::shared_ptr<vuko::xml::VukoXMLEStVordruck> vordruck(
        new vuko::xml::VukoXMLEStVordruckV1(std::move(vordruckName), sortId, static_cast<long>(lfdNr), usb));
    if (log != nullptr && log->isDebugEnabled()) {
        log->traceLeave("VukoXMLEst::createVordruck()");
    }
    return vordruck;
}

// Builds one field from the iterator's current value. The field gets a Kennzahl with number and
// converted value, or one that carries only the Untersachbereich, or none at all. The year passed
// in is not used.
boost::shared_ptr<vuko::xml::VukoXMLEStFeld> VukoXMLEst::createFeld(vuko::data::SteuerFallFeldWerteIterator* it,
                                                                    const vuko::data::KennzahlMetaInformation& meta,
                                                                    const std::string& unterfallart,
                                                                    int /*jahr*/) const {
    vuko::logger::Logger* log = getLogger();
    static const char* const name = "VukoXMLEst::createFeld()  ";
    if (log != nullptr && log->isDebugEnabled()) {
        log->traceEnter(name);
    }
    std::string format(1, meta.getFeldFormat().get());
    std::string nr = it->getFeldkennung();
    // Only the ends are trimmed: " 12 5 " becomes "12 5".
    std::string wert = vuko::vukoutil::trim(it->getWert(), " \t\r\n");
    // mzi is padded to two digits: 7 becomes "07", 12 stays "12" and 123 stays "123".
    std::string index = long2String(it->getMzi());
    if (index.size() == 1) {
        index.insert(0, "0");
    }
    boost::shared_ptr<vuko::xml::VukoXMLEStFeld> feld(new vuko::xml::VukoXMLEStFeld(format, index, nr, wert, 1, 0, 0));

    std::string usbText = long2String(it->getUsb());
    // The year that decides is the meta information's, not the case's.
    if (meta.isKennzahl() && !it->isOhneKennzahl() &&
        !vuko::xml::ignoriereKennzahl(unterfallart, meta.getVeranlagungszeitraum().getJahr())) {
        std::string kennzahlNummer = meta.getKennzahlNummer();
        std::string sachbereich = meta.getSachbereich();
        std::string arbeitsWert = wert;
        std::string kennzahlWert = vuko::xml::convertKennzahlWert(arbeitsWert, format);
        feld->kennzahl = vuko::xml::VukoXMLEStKennzahl(kennzahlNummer, sachbereich, usbText, kennzahlWert);
        feld->hasKennzahl = true;
    } else if (vuko::vukoutil::string2Long(usbText) != 0) {
        std::string leerNummer;
        std::string leerSachbereich;
        std::string leerWert;
        feld->kennzahl = vuko::xml::VukoXMLEStKennzahl(leerNummer, leerSachbereich, usbText, leerWert);
        feld->hasKennzahl = true;
    }
    if (log != nullptr && log->isDebugEnabled()) {
        log->traceLeave(name);
    }
    return feld;
}

// The 0 for the year has no effect, since the other overload does not read it.
boost::shared_ptr<vuko::xml::VukoXMLEStFeld> VukoXMLEst::createFeld(
    vuko::data::SteuerFallFeldWerteIterator* it, const vuko::data::KennzahlMetaInformation& meta) const {
    return createFeld(it, meta, std::string(), 0);
}
