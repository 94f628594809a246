// The inputs the benchmarks share: an income-tax case of n field values and its document
// (written by steuerfall2xml), and a list of n advance returns and its document.
#ifndef VUKOXML_BENCH_BENCHDOKUMENTE_H
#define VUKOXML_BENCH_BENCHDOKUMENTE_H

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "vukobasis/DatenLieferant.h"
#include "vukobasis/FeldSchluessel.h"
#include "vukobasis/SecurityProvider.h"
#include "vukobasis/SteuerFallFeldWert.h"
#include "vukobasis/SteuerFallFeldWerteIterator.h"
#include "vukobasis/SteuerFallId.h"
#include "vukobasis/SteuerId.h"
#include "vukobasis/SteuerNummer.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkOAnmeldeSteuerFall.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukobasis/VUkOUfaVzDatenService.h"
#include "vukobasis/standin/SecurityProvider.h"
#include "vukobasis/standin/VUkOSteuerFallBase.h"
#include "vukobasis/standin/VUkOUfaVzDatenService.h"
#include "vukoutil/Logger.h"
#include "vukoutil/VukoDate.h"
#include "vukoutil/standin/VukoDate.h"
#include "vukoxml/MorvexXMLWriter.h"
#include "vukoxml/steuerfall2xml.h"

namespace benchdokumente {

// Shape of a case: forms of FELDER_JE_VORDRUCK values, the form names taking turns over
// NAMEN names, every fifth field with a Kennzahl; values with an umlaut and the euro sign.
constexpr int FELDER_JE_VORDRUCK = 20;
// Form index modulo this value selects the name, so instances 0 and 10 share a form name and
// differ in their running number.
constexpr int NAMEN = 10;

inline std::string vordruckName(int n) { return "Anlage" + std::to_string(n); }
// Each form gets a block of 100 numbers of which it uses the first 20, so no two forms share a
// number: form 3, field 7 gives 1307, and the highest is 1919.
inline std::string feldNummer(int formular, int feld) { return std::to_string(1000 + formular * 100 + feld); }
// The octal escapes are single ISO-8859-15 bytes, not UTF-8. An octal escape ends after three
// digits, so the r that follows the umlaut is not taken into it.
inline std::string feldWert(int i) { return "Grundbetrag f\374r " + std::to_string(i) + ",50 \244"; }

struct Form {
    std::string name;
    // Counts from 1 and goes up each time the form names have been used once.
    int lfdNr;
};

// The i-th field value: its form (name and running number) and number.
inline Form formVon(int i) {
    // With i = 247 the instance is 12, which gives the name Anlage2 and the running number 2, as
    // Anlage2 already occurred as instance 2.
    const int instanz = i / FELDER_JE_VORDRUCK;
    return Form{vordruckName(instanz % NAMEN), instanz / NAMEN + 1};
}

// Describes all 200 field numbers (10 forms of 20 fields) that fallMit can produce, whatever the
// size of the case, because the case only repeats these forms under higher running numbers.
inline void dienstRegistrieren() {
    vuko::service::UfaVzDaten daten;
    for (int f = 0; f < NAMEN; ++f) {
        daten.reihenfolge.push_back(vuko::common::Formular(vordruckName(f), f));
        for (int k = 0; k < FELDER_JE_VORDRUCK; ++k) {
            const std::string nr = feldNummer(f, k);
            daten.formulare[nr] = vuko::common::Formular(vordruckName(f), f);
            vuko::data::KennzahlMetaInformation meta;
            // The fields 0, 5, 10 and 15 of a form are the ones marked as Kennzahl below; they
            // also get a format of their own.
            meta.setFeldFormat(vuko::vukobasis::FeldFormat(k % 5 == 0 ? 'L' : 'S', 2));
            meta.setVeranlagungszeitraum(Veranlagungszeitraum("2006", "YYYY"));
            meta.setKennzahl(k % 5 == 0);
            // The number depends on the field position alone, so it repeats from form to form, and
            // it is set for fields not marked as Kennzahl too.
            meta.setKennzahlNummer(std::to_string(100 + k));
            meta.setSachbereich("1");
            daten.metaJeName[nr] = meta;
        }
    }
    // Subtype and year have to match those of the case built in fallMit, since the data is
    // registered under them.
    vuko::standin::setUfaVzDaten(Unterfallart(10), 2006, daten);
}

// Builds a case whose content depends only on anzahl, so that repeated runs get the same input.
// The caller owns the result; 0 gives a case with header data and no field values.
inline std::unique_ptr<vuko::data::VUkOErklSteuerFall> fallMit(int anzahl) {
    std::unique_ptr<vuko::data::VUkOErklSteuerFall> fall(new vuko::data::VUkOErklSteuerFall(SteuerFallId(
        SteuerId(SteuerNummer("9198011310010"), "", ""), Unterfallart(10), Veranlagungszeitraum("2006", "YYYY"))));
    fall->setTransferTicket("2006031234567890123");
    fall->setHerstellerId("74931");
    fall->setFinanzamtsnummer(9198);  // a tax office the payload header schema accepts
    fall->setDatenLieferant(DatenLieferant("Steuerb\374ro", "Hauptstra\337e 1", "80331", "M\374nchen"));
    for (int i = 0; i < anzahl; ++i) {
        const Form form = formVon(i);
        // The form's index, taken the same way as in formVon, so that the field number belongs to
        // the form that dienstRegistrieren registered for it.
        const int f = (i / FELDER_JE_VORDRUCK) % NAMEN;
        // Field numbers repeat after 200 values and the running number keeps the keys distinct: i
        // = 7 and i = 207 both have number 1007, with running numbers 1 and 2.
        vuko::data::SteuerFallFeldWert wert(FeldSchluessel(0, feldNummer(f, i % FELDER_JE_VORDRUCK), 1, form.lfdNr),
                                            feldWert(i));
        // Marks the first value of each form instance, that is i = 0, 20, 40 and so on.
        wert.neuerVordruck = i % FELDER_JE_VORDRUCK == 0;
        vuko::standin::feldWerte(*fall).push_back(wert);
    }
    return fall;
}

// Borrows the case and returns its document. A failure ends the process with the writer's message,
// so a benchmark never runs on an incomplete input.
inline std::string schreibeEst(vuko::data::VUkOErklSteuerFall* fall) {
    std::string xml, fehler;
    if (steuerfall2xml(fall, "send-Auth", xml, fehler) != 0) {
        std::cerr << "steuerfall2xml: " << fehler << "\n";
        std::exit(1);
    }
    return xml;
}

// Registers the form service and the manufacturer number the income-tax cases need (once).
inline void estVorbereiten() {
    static bool fertig = false;
    if (fertig) return;
    fertig = true;
    dienstRegistrieren();
    // The same number that fallMit sets as the manufacturer of the case.
    vuko::standin::setHerstellerNummern(SecurityProvider::HERSTELLER_ART_5, {74931});
}

// The document of an income-tax case of n field values.
inline std::string estDokument(int anzahl) {
    estVorbereiten();
    // The temporary case lives until the end of this full expression, hence throughout the
    // writing.
    return schreibeEst(fallMit(anzahl).get());
}

using vuko::data::anmst::VUkOAnmeldeSteuerFall;

// An advance return that answers the writer's questions without the stand-in's call
// recording, so that only the writer's own memory is measured.
class BenchFall : public VUkOAnmeldeSteuerFall {
public:
    // The type is passed beside the id, which carries the subtype; erzeugeListe gives 58 for both
    // so that the two answers agree.
    BenchFall(const SteuerFallId& id, int typNr, long ticketNr)
        : VUkOAnmeldeSteuerFall(id),
          typ(typNr),
          ticket(ticketNr),
          lieferant("Kanzlei", "Hauptstr. 1", "80331", "M\374nchen") {}

    int getAnmeldetyp() const override { return typ; }
    Unterfallart getUnterfallart() const override { return steuerFallId.unterfallart; }
    DatenLieferant getDatenLieferant() const override { return lieferant; }
    // Reports that the case has no creation time of its own; the pointer is nulled so that the
    // caller does not read an unset one.
    bool getErstellungsZeitpunkt(vuko::util::date::VukoDate** zeitpunkt) const override {
        *zeitpunkt = nullptr;
        return false;
    }
    // Searches linearly, and the first match wins if a key was added twice. A missing field and an
    // empty one both return an empty string; only found tells them apart.
    std::string getFeldWert(bool& found, const std::string& name, int mzi, int lfdNr) const override {
        for (const auto& w : vuko::standin::feldWerte(*this)) {
            if ((w.schluessel.index == 0 || w.schluessel.index == -1) && w.schluessel.name == name &&
                w.schluessel.mzi == mzi && w.schluessel.vordruckIndex == lfdNr) {
                found = true;
                return w.wert;
            }
        }
        found = false;
        return std::string();
    }
    // The object owns the iterator. Each call destroys the previous one, so a pointer from an
    // earlier call must no longer be used.
    vuko::data::SteuerFallFeldWerteIterator* getFeldWerteIterator() override {
        iterator.reset(new vuko::data::SteuerFallFeldWerteIterator(vuko::standin::feldWerte(*this)));
        return iterator.get();
    }
    long getFinanzamtsnummer() const override { return 9198; }
    std::string getHerstellerID() const override { return "74931"; }
    long getNutzdatenTicketNr() const override { return ticket; }
    std::string getTestmerker() const override { return "700000004"; }

    // Appends without looking for an existing entry; index 0 and the two ones are the key under
    // which getFeldWert finds the value again.
    void feld(const std::string& name, const std::string& wert) {
        vuko::standin::feldWerte(*this).push_back(vuko::data::SteuerFallFeldWert(FeldSchluessel(0, name, 1, 1), wert));
    }

private:
    int typ;
    long ticket;
    DatenLieferant lieferant;
    std::unique_ptr<vuko::data::SteuerFallFeldWerteIterator> iterator;
};

// n monthly VAT pre-returns of 2011 with about 20 Kennzahlen and a few person values each.
inline std::unique_ptr<vuko::data::SteuerfallListe> erzeugeListe(int n) {
    std::unique_ptr<vuko::data::SteuerfallListe> liste(new vuko::data::SteuerfallListe("MorvexAnmeldung"));
    // These 21 together with the seven values set one by one below make 28 field values per
    // return.
    static const char* const kennzahlen[] = {"21", "35", "36", "41", "42", "43", "44", "45", "46", "47", "48",
                                             "49", "51", "52", "53", "59", "60", "61", "66", "81", "83"};
    for (int i = 0; i < n; ++i) {
        // Two digits are needed for the YYYYZZ period: i = 0 gives 01, i = 11 gives 12, and i = 12
        // starts again at 01.
        const std::string monat = (i % 12 + 1 < 10 ? "0" : "") + std::to_string(i % 12 + 1);
        BenchFall* fall =
            new BenchFall(SteuerFallId(SteuerId(SteuerNummer("91980" + std::to_string(11310010 + i)), "", ""),
                                       Unterfallart(58), Veranlagungszeitraum("2011" + monat, "YYYYZZ")),
                          58, 1000 + i);
        fall->feld("09", "74931");
        fall->feld("BERATER_BEZEICHNUNG", "Steuerb\374ro M\374ller");
        fall->feld("BERATER_PLZ", "80331");
        fall->feld("BERATER_TELEFON", "089 123456");
        fall->feld("MANDANT_NUMMER", std::to_string(4711 + i));
        fall->feld("UNTERNEHMER_BEZEICHNUNG", "Firma " + std::to_string(i));
        fall->feld("DATENLIEFERANT_TELEFON", "089 123456");
        for (const char* kz : kennzahlen) {
            // The amount is the same for all Kennzahlen of a return and stays below 100000: i = 0
            // gives 37,00 and i = 2702 gives 11,00 (100011 modulo 100000).
            fall->feld(kz, std::to_string((i + 1) * 37 % 100000) + ",00");
        }
        liste->add(fall);
    }
    return liste;
}

// The document of a list of n advance returns (creation time fixed).
inline std::string anmstDokument(int n) {
    // The same instant as in the timed runs of the advance returns, so that their documents agree.
    vuko::standin::setFixedNow(vuko::util::date::VukoDate(2011, 8, 12, 9, 0, 0));
    // Declared before the writer and therefore destroyed after it, as the writer is created from
    // this list.
    std::unique_ptr<vuko::data::SteuerfallListe> liste = erzeugeListe(n);
    std::unique_ptr<vuko::vukoxml::MorvexXMLWriter> writer(
        vuko::vukoxml::MorvexXMLWriter::erzeugeWriterFromSteuerfallListe(*liste, "send-NoSig"));
    std::string xml;
    if (writer->erzeugeXML(xml) != 0) {
        std::cerr << "erzeugeXML failed\n";
        std::exit(1);
    }
    // Also removes a time the caller had fixed before; such a caller has to set it again.
    vuko::standin::clearFixedNow();
    return xml;
}

}  // namespace benchdokumente

#endif
