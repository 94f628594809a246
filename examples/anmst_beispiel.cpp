// Writes a list of three advance returns as one filing document through the writer
// interface: a VAT pre-return for a month, one for a quarter, and an application for
// the permanent extension of the VAT deadline for a whole year.
//
//   anmst_beispiel [output file]      (default: anmst_beispiel.xml in the current directory)
//
// It uses only what the real family libraries offer; advance returns need no set-up of the
// stand-in basis library.

#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "Latin9Text.h"
#include "vukobasis/DatenLieferant.h"
#include "vukobasis/FeldSchluessel.h"
#include "vukobasis/SteuerfallListe.h"
#include "vukobasis/VUkOAnmeldeSteuerFall.h"
#include "vukoutil/VukoDate.h"
#include "vukoxml/MorvexXMLWriter.h"

namespace {

using beispiel::latin9;
using vuko::data::anmst::VUkOAnmeldeSteuerFall;

// An advance return of a case kind (58 VAT pre-return, 57 permanent extension) for a
// period written as "YYYY" or "YYYYZZ" (month 01-12, quarter 41-44).
VUkOAnmeldeSteuerFall* anmeldung(int unterfallart, const std::string& zeitraum, long ticket) {
    const char* format = zeitraum.size() == 4 ? "YYYY" : "YYYYZZ";
    VUkOAnmeldeSteuerFall* fall =
        new VUkOAnmeldeSteuerFall(SteuerFallId(SteuerId(SteuerNummer("9198011310010"), "", ""),
                                               Unterfallart(unterfallart), Veranlagungszeitraum(zeitraum, format)));
    fall->setAnmeldetyp(unterfallart);
    fall->setTestmerker("700000004");  // a test case, not a real return
    fall->setHerstellerId("74931");
    fall->setFinanzamtsnummer(9198);
    fall->setNutzdatenTicketNr(ticket);
    fall->setDatenLieferant(
        DatenLieferant(latin9("Steuerbüro Müller"), latin9("Hauptstraße 1"), "80331", latin9("München")));
    // A fixed creation time, so that every run writes the same document; without it the
    // document carries the time of writing.
    fall->setErstellungsZeitpunkt(vuko::util::date::VukoDate(2012, 8, 10, 9, 30, 0));
    return fall;
}

// A field value, written here in UTF-8 and stored in ISO-8859-15.
void feld(VUkOAnmeldeSteuerFall& fall, const std::string& name, const std::string& wert) {
    fall.setFeldWert(FeldSchluessel(0, name, 1, 1), latin9(wert), 1);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string pfad = argc > 1 ? argv[1] : "anmst_beispiel.xml";

    // The list owns its cases; the writer only refers to them, so the list outlives it.
    vuko::data::SteuerfallListe liste("MorvexAnmeldung");

    // July 2011, with the adviser, the client and the business written as person blocks
    // (field 09 is shorter than 11 characters).
    VUkOAnmeldeSteuerFall* monat = anmeldung(58, "201107", 1);
    feld(*monat, "DATENLIEFERANT_TELEFON", "089 123456");
    feld(*monat, "09", "74931");
    feld(*monat, "BERATER_BEZEICHNUNG", "Steuerbüro Müller");
    feld(*monat, "BERATER_ORT", "München");
    feld(*monat, "MANDANT_NUMMER", "4711");
    feld(*monat, "UNTERNEHMER_BEZEICHNUNG", "Schmidt & Söhne GmbH");
    feld(*monat, "81", "12500");
    feld(*monat, "66", "1.234,56");
    feld(*monat, "83", "1.140,44");
    liste.add(monat);

    // The third quarter of 2011.
    VUkOAnmeldeSteuerFall* quartal = anmeldung(58, "201143", 2);
    feld(*quartal, "81", "30000");
    feld(*quartal, "83", "5.700,00");
    liste.add(quartal);

    // The permanent extension for the whole year 2012.
    VUkOAnmeldeSteuerFall* jahr = anmeldung(57, "2012", 3);
    feld(*jahr, "38", "2.400,00");
    liste.add(jahr);

    std::unique_ptr<vuko::vukoxml::MorvexXMLWriter> writer(
        vuko::vukoxml::MorvexXMLWriter::erzeugeWriterFromSteuerfallListe(liste, "send-Auth"));
    std::ofstream datei(pfad, std::ios::binary);
    const int ergebnis = writer->erzeugeXML(datei);
    datei.close();
    std::cout << beispiel::ergebnisText(ergebnis) << "\n";
    if (ergebnis != 0 || !datei) {
        std::cerr << "could not write " << pfad << "\n";
        return 1;
    }
    std::cout << "written: " << pfad << "\n";
    return 0;
}
