// Writes a sample income-tax return as a filing document.
//
//   est_beispiel [output file]      (default: est_beispiel.xml in the current directory)
//
// Everything below the set-up block is what a caller writes with the real family libraries.

#include <fstream>
#include <iostream>
#include <string>

#include "Latin9Text.h"
#include "vukobasis/DatenLieferant.h"
#include "vukobasis/FeldSchluessel.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukoutil/VukoDate.h"
#include "vukoxml/steuerfall2xml.h"

// ---- set-up of the stand-in basis library -----------------------------------------------
// The real basis library knows the forms and fields of every case kind and year. Its
// stand-in knows none: this block tells it what this example uses (income-tax returns of 2006:
// which form holds which field, the field formats and Kennzahlen, the order of the forms).
// With the real family libraries the block compiles to nothing.
#if __has_include("vukobasis/standin/VUkOUfaVzDatenService.h")
#include "vukobasis/KennzahlMetaInformation.h"
#include "vukobasis/SecurityProvider.h"
#include "vukobasis/VUkOUfaVzDatenService.h"
#include "vukobasis/standin/SecurityProvider.h"
#include "vukobasis/standin/VUkOUfaVzDatenService.h"

namespace {
void standInEinrichten() {
    vuko::service::UfaVzDaten daten;
    const struct {
        const char* nummer;
        const char* formular;
        char format;
        const char* kennzahl;  // empty: the field carries no Kennzahl
    } felder[] = {{"0101", "ESt1A", 'S', ""}, {"0102", "ESt1A", 'S', ""}, {"0103", "ESt1A", 'S', ""},
                  {"0200", "Kind", 'S', ""},  {"0201", "Kind", 'D', ""},  {"0300", "N", 'L', "110"},
                  {"0301", "N", 'L', "140"}};
    for (const auto& f : felder) {
        daten.formulare[f.nummer] = vuko::common::Formular(f.formular, 1);
        vuko::data::KennzahlMetaInformation meta;
        meta.setFeldFormat(vuko::vukobasis::FeldFormat(f.format, f.format == 'L' ? 2 : 0));
        meta.setVeranlagungszeitraum(Veranlagungszeitraum("2006", "YYYY"));
        meta.setKennzahl(*f.kennzahl != '\0');
        meta.setKennzahlNummer(f.kennzahl);
        meta.setSachbereich("1");
        daten.metaJeName[f.nummer] = meta;
    }
    daten.reihenfolge = {vuko::common::Formular("ESt1A", 1), vuko::common::Formular("Kind", 2),
                         vuko::common::Formular("N", 3)};
    vuko::standin::setUfaVzDaten(Unterfallart(10), 2006, daten);
    // Our manufacturer number belongs to the kind whose transfer tickets are passed on.
    vuko::standin::setHerstellerNummern(SecurityProvider::HERSTELLER_ART_5, {74931});
}
}  // namespace
#else
namespace {
void standInEinrichten() {}
}  // namespace
#endif
// ---- end of the set-up --------------------------------------------------------------------

namespace {

using beispiel::latin9;

// One field value: field number, value (UTF-8 here, ISO-8859-15 in the case), running number
// of the form instance (lfdNr) and index within a multi-line field (MZI).
void feld(vuko::data::VUkOErklSteuerFall& fall, const std::string& nummer, const std::string& wert, int lfdNr = 1,
          int mzi = 1) {
    fall.setFeldWert(FeldSchluessel(0, nummer, mzi, lfdNr), latin9(wert), 1);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string pfad = argc > 1 ? argv[1] : "est_beispiel.xml";
    standInEinrichten();

    // An income-tax return (case kind 10) for 2006: tax number, the wife's identification number.
    vuko::data::VUkOErklSteuerFall fall(SteuerFallId(SteuerId(SteuerNummer("9198011310010"), "", "98765432109"),
                                                     Unterfallart(10), Veranlagungszeitraum("2006", "YYYY")));
    fall.setVorgang("01");
    fall.setOrdNrArt("S");
    fall.setTestmerker("700000004");  // a test case, not a real return
    fall.setHerstellerId("74931");
    fall.setTransferTicket("2006031234567890123");
    fall.setFinanzamtsnummer(9198);
    fall.setDatenLieferant(
        DatenLieferant(latin9("Steuerbüro Müller"), latin9("Hauptstraße 1"), "80331", latin9("München")));
    fall.setCopyright(latin9("(c) 2007 Steuerbüro Müller"));
    fall.setTeleNummer("T-2006-0001");
    // A fixed creation time, so that every run writes the same document; without it the
    // document carries the time of writing.
    fall.setErstellungsZeitpunkt(vuko::util::date::VukoDate(2007, 3, 1, 9, 30, 0));

    // The main form, two children (the form "Kind" twice) and the employment annex "N".
    feld(fall, "0101", "Erika Müller");
    feld(fall, "0102", "Hauptstraße 5");
    feld(fall, "0103", "Zuschuss 250 €");
    feld(fall, "0200", "Anna");
    feld(fall, "0201", "12.05.2001");
    feld(fall, "0200", "Ben", 2);
    feld(fall, "0201", "03.11.2004", 2);
    feld(fall, "0300", "38.400,00");  // an amount with a Kennzahl
    feld(fall, "0301", "1.250,50");

    // One call writes the whole document; on failure the result is -99 and fehler says why.
    std::string xml;
    std::string fehler;
    const int ergebnis = steuerfall2xml(&fall, "send-Auth", xml, fehler);
    std::cout << beispiel::ergebnisText(ergebnis) << "\n";
    if (ergebnis != 0) {
        std::cerr << "steuerfall2xml: " << beispiel::utf8(fehler) << "\n";
        return 1;
    }

    std::ofstream datei(pfad, std::ios::binary);
    datei << xml;
    datei.close();
    if (!datei) {
        std::cerr << "cannot write " << pfad << "\n";
        return 1;
    }
    std::cout << "written: " << pfad << "\n";
    return 0;
}
