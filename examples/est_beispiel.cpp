// Writes a sample income-tax return as a filing document.
//
//   est_beispiel [output file]      (default: est_beispiel.xml in the current directory)
//
// The case is built through the stand-in basis library; in the real family the basis library
// knows the forms and fields of every case kind and year, here we register them ourselves.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "vukobasis/DatenLieferant.h"
#include "vukobasis/FeldSchluessel.h"
#include "vukobasis/Formular.h"
#include "vukobasis/KennzahlMetaInformation.h"
#include "vukobasis/SecurityProvider.h"
#include "vukobasis/SteuerFallFeldWert.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukobasis/VUkOUfaVzDatenService.h"
#include "vukoxml/iconv_string.h"
#include "vukoxml/steuerfall2xml.h"

namespace {

// One field value: field number, value, running number of the form instance (lfdNr),
// index within a multi-line field (MZI), and whether it opens a new form instance.
void feld(vuko::data::VUkOErklSteuerFall& fall, const std::string& nummer, const std::string& wert, int lfdNr = 1,
          int mzi = 1, bool neuerVordruck = false) {
    vuko::data::SteuerFallFeldWert eintrag(FeldSchluessel(0, nummer, mzi, lfdNr), wert);
    eintrag.neuerVordruck = neuerVordruck;
    fall.feldWerte().push_back(eintrag);
}

// What the basis library knows of income-tax returns of 2006 (stand-in data): which form
// holds which field, the field formats and Kennzahlen, and the order of the forms.
void formulareBekanntMachen() {
    vuko::service::UfaVzDaten daten;
    const struct {
        const char* nummer;
        const char* formular;
        char format;
        const char* kennzahl;  // empty: the field carries no Kennzahl
    } felder[] = {{"0101", "ESt1A", 'S', ""},   {"0102", "ESt1A", 'S', ""},    {"0103", "ESt1A", 'S', ""},
                  {"0200", "Kind", 'S', ""},    {"0201", "Kind", 'D', ""},     {"0300", "N", 'L', "110"},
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
    SecurityProvider::setHerstellerNummern(SecurityProvider::HERSTELLER_ART_5, {74931});
}

// The file's bytes are ISO-8859-15; the terminal wants UTF-8.
std::string alsUtf8(const std::string& latin9) {
    char* ergebnis = nullptr;
    unsigned long laenge = 0;
    std::string text = latin9;
    if (iconv_string("UTF-8", "ISO-8859-15", latin9.data(), latin9.data() + latin9.size(), &ergebnis, &laenge) == 0 &&
        ergebnis != nullptr) {
        text.assign(ergebnis, laenge);
    }
    std::free(ergebnis);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string pfad = argc > 1 ? argv[1] : "est_beispiel.xml";
    formulareBekanntMachen();

    // An income-tax return (case kind 10) for 2006: tax number, the wife's identification number.
    vuko::data::VUkOErklSteuerFall fall(SteuerFallId(SteuerId(SteuerNummer("9198011310010"), "", "98765432109"),
                                                     Unterfallart(10), Veranlagungszeitraum("2006", "YYYY")));
    fall.setVorgang("01");
    fall.setOrdNrArt("S");
    fall.setTestmerker("700000004");  // a test case, not a real return
    fall.setHerstellerId("74931");
    fall.setTransferTicket("2006031234567890123");
    fall.setFinanzamtsnummer(9198);
    fall.setDatenLieferant(DatenLieferant("Steuerbüro Müller", "Hauptstraße 1", "80331", "München"));
    fall.setCopyright("(c) 2007 Steuerbüro Müller");
    fall.setTeleNummer("T-2006-0001");

    // The main form, two children (the form "Kind" twice) and the employment annex "N".
    feld(fall, "0101", "Erika Müller", 1, 1, true);
    feld(fall, "0102", "Hauptstraße 5");
    feld(fall, "0200", "Anna", 1, 1, true);
    feld(fall, "0201", "12.05.2001");
    feld(fall, "0200", "Ben", 2, 1, true);
    feld(fall, "0201", "03.11.2004", 2);
    feld(fall, "0300", "38.400,00", 1, 1, true);  // an amount with a Kennzahl
    feld(fall, "0301", "1.250,50");
    feld(fall, "0103", "Zuschuss 250 €", 1, 1, true);  // back to the main form: still one ESt1A

    // One call writes the whole document; on failure the result is -99 and fehler says why.
    std::string xml;
    std::string fehler;
    if (steuerfall2xml(&fall, "send-Auth", xml, fehler) != 0) {
        std::cerr << "steuerfall2xml: " << alsUtf8(fehler) << "\n";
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
    std::cout << "size:    " << xml.size() << " bytes (ISO-8859-15)\n";
    std::cout << "first lines (shown as UTF-8):\n";
    std::istringstream zeilen(alsUtf8(xml));
    std::string zeile;
    for (int n = 0; n < 3 && std::getline(zeilen, zeile); ++n) {
        if (zeile.size() > 4000) zeile = zeile.substr(0, 4000) + " ...";
        std::cout << "  " << zeile << "\n";
    }
    return 0;
}
