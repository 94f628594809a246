#include "vukoxml/ErrorMessages.h"

namespace vuko {
namespace io {
namespace checks {
namespace errors {

namespace {
// Replaces the first occurrence of "%i%" for i = 0..3 in turn.
std::string fuelleAus(std::string text, const std::string* parameter[4]) {
    // The bound has to match the four pointers the callers supply, since an array parameter
    // carries no length of its own.
    for (int i = 0; i < 4; ++i) {
        // '0' + i is an int, so the cast is needed to append a digit character; for i = 2 the
        // marker becomes %2%. This scheme holds for single digits only.
        const std::string platzhalter = std::string("%") + static_cast<char>('0' + i) + "%";
        const std::string::size_type pos = text.find(platzhalter);
        // The test is required: replace throws std::out_of_range when given npos. The marker is
        // always three characters long, while the value may have any length, even zero.
        if (pos != std::string::npos) text.replace(pos, platzhalter.size(), *parameter[i]);
    }
    return text;
}
// Stands in for values the shorter overloads do not receive. A marker without a value therefore
// vanishes from the text instead of staying visible.
const std::string LEER;
}  // namespace

// The flag turns true only after both tables are filled. If an assignment throws for want of
// memory, the constructor fails and no half-filled object reaches the caller.
ErrorMessages::ErrorMessages() : initialisiert(false) {
    init();
    initialisiert = true;
}

ErrorMessages::~ErrorMessages() = default;

void ErrorMessages::init() {
    // Error texts: findings without a field name.
    fehlerTexte[0] = "";
    fehlerTexte[1] = "Fehler in Satz1 ist nicht vorhanden bzw. Datensatzaufbau wurde nicht eingehalten. ";
    fehlerTexte[2] = "Fehler in Satz2 ist nicht vorhanden bzw. Datensatzaufbau wurde nicht eingehalten. ";
    fehlerTexte[3] = "Fehler in Satz3 ist nicht vorhanden bzw. Datensatzaufbau wurde nicht eingehalten. ";
    fehlerTexte[4] = "Fehler in Satz1: Zulassungsnummer ist unzulaessig. ";
    fehlerTexte[5] = "Fehler in Satz1: Genehmigungsnummer ist unzulaessig. ";
    fehlerTexte[6] = "Fehler in Satz1: Art der Datensaetze ist weder UST noch LST. ";
    fehlerTexte[7] = "Satz1: Ungueltige Uebermittlungsnummer. ";
    fehlerTexte[8] = "Fehler in Satz1: Formatfehler bei Erstellungsdatum. ";
    fehlerTexte[9] = "Fehler in Satz2: Zeitraum der Steueranmeldung = 00 ist nur bei UST moeglich. ";
    fehlerTexte[10] = "Fehler in Satz2: Zeitraum der Steueranmeldung = 19 ist nur bei LST moeglich. ";
    fehlerTexte[11] =
        "Fehler in Satz2: falsche Unterfallart zu UST, es ist nur die Uebertragung einer Steuerart moeglich. ";
    fehlerTexte[12] =
        "Fehler in Satz2: falsche Unterfallart zu LST, es ist nur die Uebertragung einer Steuerart moeglich. ";
    fehlerTexte[13] = "Fehler in Satz1: vorgeschriebene Satzlaenge fuer Satz1 wurde nicht eingehalten. ";
    fehlerTexte[14] = "Satz2: vorgeschriebene Satzlaenge fuer Satz2 wurde nicht eingehalten. ";
    fehlerTexte[15] =
        "Die Gesamtzahl der uebermittelten Datensaetze stimmt nicht mit der tatsaechlichen ueberein. Schwerwiegende Ablauffehler koennen die Folge sein!!! ";
    fehlerTexte[16] = "Fehler in Satz3: vorgeschriebene Satzlaenge fuer Satz3 wurde nicht eingehalten. ";
    fehlerTexte[17] = "Fehler in Satz2: Der Laengenschluessel des Sachbereichs ist falsch angegeben. ";
    fehlerTexte[18] = "Fehler in Satz2: Diese Steuernummer kann nicht existieren. ";
    fehlerTexte[19] =
        "Fehler in Satz2:Bundesland dieser StNr verschieden von Bundesland der ersten ueberprueften StNr. ";
    fehlerTexte[20] = "Satz1: Satzlaenge in Satz 1 ist ungleich 1000. ";
    fehlerTexte[21] = "Fehler in Satz1: in Name des Absenders sind keine Eingaben vorhanden. ";
    fehlerTexte[22] = "Fehler in Satz1: in Empfaengeradresse sind keine Eingaben vorhanden. ";
    fehlerTexte[23] = "Fehler in Satz1: im Feld Uebermittlungsstand ist kein numerischer Wert eingetragen. ";
    fehlerTexte[24] = "Fehler in Satz1: im Feld Datum der Erstueberrmittlung ist kein numerischer Wert eingetragen. ";
    fehlerTexte[25] = "Fehler in Satz2: im Feld Satzlaenge ist kein numerischer Wert eingetragen. ";
    fehlerTexte[26] =
        "Fehler in Satz2: im Feld Satzart ist keine 2 eingetragen - evtl. falsche Anordnung der einzelnen Saetze. ";
    fehlerTexte[27] = "Fehler in Satz2: im Feld Laufnummer ist kein numerischer Wert eingetragen. ";
    fehlerTexte[28] = "Fehler in Satz2: im Feld Fallart ist keine 11 eingetragen. ";
    fehlerTexte[29] = "Fehler in Satz2: im Feld Jahr ist kein numerischer Wert eingetragen. ";
    fehlerTexte[30] = "Fehler in Satz2: im Feld Zeitraum ist kein numerischer Wert eingetragen. ";
    fehlerTexte[31] = "Fehler in Satz2: im Feld Vorgang ist keine 1 eingetragen. ";
    fehlerTexte[32] =
        "Fehler in Satz2: im Feld Laengenschluessel des Sachbereich ist kein numerischer Wert eingetragen. ";
    fehlerTexte[33] = "Fehler in Satz2: im Feld Sachbereich ist nicht der Wert 00 eingetragen. ";
    fehlerTexte[34] = "Fehler in Satz2: im Feld LangeKzmitWert ist kein numerischer Wert eingetragen. ";
    fehlerTexte[35] = "Fehler in Satz2: im Feld Kennzahl ist kein numerischer Wert eingetragen. ";
    fehlerTexte[36] = "Satz3: im Feld Satzlaenge ist nicht der Wert 0150 eingetragen. ";
    fehlerTexte[37] =
        "Fehler in Satz3: im Feld Satzart des letzten Satzes der geprueften Datei ist nicht der Wert 3 eingetragen. ";
    fehlerTexte[38] = "Fehler in Satz3: im Feld 3 ist kein numerischer Wert eingetragen. ";
    fehlerTexte[39] = "Fehler in Satz3: im Feld 4 ist kein numerischer Wert eingetragen. ";
    fehlerTexte[40] =
        "Fehler in Satz3: im Feld 4 ist nicht der Wert 000000 eingetragen oder es sind evtl. verschiedene Steuerarten in einem Datensatz uebertragen worden. ";
    fehlerTexte[41] = "Fehler in Satz3: im Feld 5 ist kein numerischer Wert eingetragen. ";
    fehlerTexte[42] =
        "Fehler in Satz3: im Feld 5 ist nicht der Wert 000000 eingetragen oder es sind evtl. verschiedene Steuerarten in einem Datensatz uebertragen worden. ";
    fehlerTexte[43] =
        "Fehler in Satz3: im Feld 7 sind nicht 13 Nullen eingetragen oder es sind evtl. verschiedene Steuerarten in einem Datensatz uebertragen worden. ";
    fehlerTexte[44] = "Fehler in Satz3: Feld 6 wurde nicht richtig berechnet. ";
    fehlerTexte[45] = "Fehler in Satz3: Feld 7 wurde nicht richtig berechnet. ";
    fehlerTexte[46] = "Die Laenge der Eintragung in dieser Kennzahl darf 12 Stellen nicht ueberschreiten. ";
    fehlerTexte[47] = "Die Identifikationsnummer des Softwareherstellers muss genau 5 Zeichen lang sein. ";
    fehlerTexte[48] = "Der Returnbuffer (lt. Schnittstellenbeschreibung) fuer die Fehlermeldungen ist zu klein. ";
    fehlerTexte[49] =
        "Fehler im Vorsatz: Die fuenfstellige Identifikationsnummer im V-Satz ist nicht numerisch, ohne diese ist ein Empfang der Daten nicht moeglich. ";
    fehlerTexte[50] = "Fehler im Vorsatz: Die zweistellige Landesnummer im V-Satz ist falsch. ";
    fehlerTexte[51] = "Der Uebergabeparameter Dateiname an die Funktion CheckA ist nicht gefuellt. ";
    fehlerTexte[52] = "Der angegebene Pfad existiert nicht. ";
    fehlerTexte[53] =
        "Fehler im Vorsatz: Die vorgeschriebene Laenge des V-Satzes ist nicht korrekt; dieser betraegt 2667 Bytes incl. Satzlaengenfeld. ";
    fehlerTexte[54] = "Es wurde nur ein Satz uebertragen (keine Trennung der Daten durch 'ODOA' vorhanden). ";
    fehlerTexte[55] = "Fehler im Satz2: Feld Laufnummer wurde falsch gefuellt. ";
    fehlerTexte[56] = "Fehler im Satz3: das vorgeschriebene Format in Feld 6 bzw. Feld 7 wurde nicht eingehalten. ";
    fehlerTexte[57] =
        "Auf Datenbank pexu.mdb konnte nicht zugegriffen werden, daher ist keine Plausilierung moeglich. ";
    fehlerTexte[58] = "Fehler im Vorsatz: Feld 'Art der Steuerdaten' im V-Satz ist weder UV noch LA. ";
    fehlerTexte[59] = "Fehler im Vorsatz: Feld 'Fallzahl' im V-Satz ist nicht numerisch. ";
    fehlerTexte[60] = "Fehler in Satz2:   Dieses Jahr wird in dieser Version nicht unterstuetzt. ";
    fehlerTexte[61] = "Anzahl der LSt-Faelle stimmt nicht mit der angegebenen Anzahl im MorvexVA99 ueberein. ";
    fehlerTexte[62] =
        "Anzahl der uebertragenen LSt-Faelle stimmt nicht mit der angegebenen Anzahl im Satz 3 ueberein. ";
    fehlerTexte[63] =
        "Anzahl der uebertragenen USt-Faelle (Summe aus Feld 3 bis 5 des Satzes 3) ist ungleich der tatsaechlich Uebermittelten. ";
    fehlerTexte[64] = "In einem Satz2 wurde das Feld Laengenschluessel der Kz mit Wert nicht richtig gefuellt. ";
    fehlerTexte[65] = "Fehler in Satz3: Feld 4 falsch gefuellt. ";
    fehlerTexte[66] = "Fehler in Satz3: Feld 5 falsch gefuellt. ";
    fehlerTexte[67] = "Fehler in Satz1: in Strasse des Absenders sind keine Eingaben vorhanden. ";
    fehlerTexte[68] = "Fehler in Satz1: in Ort des Absenders sind keine Eingaben vorhanden. ";
    fehlerTexte[69] = "Fehler in Satz1: in PLZ des Absenders sind keine Eingaben vorhanden. ";
    fehlerTexte[70] = "Anzahl der USt-Faelle stimmt nicht mit der angegebenen Anzahl im MorvexVA99 ueberein. ";
    fehlerTexte[71] = "Fehler in Satz1: Feld Uebermittlungsnummer ist nicht numerisch. ";
    fehlerTexte[72] =
        "Fehler in Satz3: Anzahl der uebertragenen Dauerfristverlaengerungen stimmt nicht mit den tatsaechlich uebertragenen ueberein. ";
    fehlerTexte[73] =
        "Fehler in Satz3: Anzahl der uebertragenen Umsatzsteuer-Sondervorauszahlungen stimmt nicht mit den tatsaechlich uebertragenen ueberein. ";
    fehlerTexte[74] = "Fehler in Satz2: Ein Feld 'Laengeschluessel der Kz mit Wert' ist falsch gefuellt'. ";
    fehlerTexte[75] = "Fehler in Satz2: Zeitraum der Steueranmeldung ist mit ungueltigem Wert gefuellt. ";
    fehlerTexte[76] =
        "Fehler im Vorsatz: Im Vorsatz sind die Angaben zum Kontakt (Adresse bei Rueckuebermittlung) zu lang. ";
    fehlerTexte[77] = "Fehler in Satz1: im Feld Versionsnummer ist ein falscher, bzw. kein Wert eingetragen. ";
    fehlerTexte[78] = "Angaben zur Steuerart im VSatz und im Satz1 stimmen nicht ueberein. ";
    fehlerTexte[79] =
        "Fehler in Satz1: im Feld Datum der Erstuebermittlung ist kein Wert eingetragen, obwohl das Feld Uebermittlungsstand ungleich 0 ist. ";
    fehlerTexte[80] = "Die Landesnummer des Vorsatzes ist unterschiedlich zur Steuernummer des ersten Steuerfalles. ";
    fehlerTexte[81] =
        "Es wurde ein ungueltiger Testmerker gesetzt. Es sind nur die Werte '700000001', '700000002', '700000003' und '700000004' sowie der Echtfallmerker '000000000' zulaessig.";
    fehlerTexte[82] =
        "Fehler im Vorsatz: Es wurde ein ungueltiger Testmerker im Vorsatz gesetzt. Es sind nur die Werte '700000001', '700000002', '700000003' und '700000004' sowie der Echtfallmerker '000000000' zulaessig.";
    fehlerTexte[83] = "Fehler in Satz1: Formatfehler im Feld Platzhalter. Erwartet wird 0. ";
    fehlerTexte[84] = "Falsche Versionsnummer oder unzulaessige Uebergabe eines Satz3. ";
    fehlerTexte[85] = "Fehler im Vorsatz: Der Vorsatz enthaelt unzulaessige Sonderzeichen bzw. Steuerzeichen. ";
    fehlerTexte[86] = "Fehler in Satz1: Der Satz1 enthaelt unzulaessige Sonderzeichen bzw. Steuerzeichen. ";
    fehlerTexte[87] = "Fehler in Satz2: Der Satz2 enthaelt unzulaessige Sonderzeichen bzw. Steuerzeichen. ";
    fehlerTexte[88] = "Fehler in Satz3: Der Satz3 enthaelt unzulaessige Sonderzeichen bzw. Steuerzeichen. ";
    fehlerTexte[89] =
        "Die angegebenen Identifikationsnummern des Softwareherstellers in Vorsatz und Kz 09 (Satz2) unterscheiden sich. ";
    fehlerTexte[90] = "Die angegebene Datei wurde nicht gefunden. ";
    fehlerTexte[91] =
        "Fehler in Satz1: Das Feld 'Anzahl der Saetze' wurde nicht numerisch angegeben. Evtl. Leerstellen sind mit fuehrenden Nullen aufzufuellen. ";
    fehlerTexte[92] =
        "Fehler in Satz2: Die Bemessungsgrundlage und die dazugehoerige Steuer sind immer gemeinsam anzugeben. ";
    fehlerTexte[93] = "Fehler in Satz2: Beim angegebenen Finanzamt koennen keine Anmeldungssteuern abgegeben werden.";
    fehlerTexte[94] = "Fehler in Satz2: Ungueltige oder nicht von MORVEX unterstuetzte Finanzamtsnummer.";
    fehlerTexte[95] = "Fehler in Satz4: Die vorgeschriebene Satzlaenge fuer satz 4 wurde nicht eingehalten.";
    fehlerTexte[96] = "Fehler in Satz4: Der Satz4 enthaelt unzulaessige Sonder- bzw. Steuerzeichen.";
    fehlerTexte[97] = "Fehler in Satz4: Die erklaerte Steuernummer ist unzulaessig.";
    fehlerTexte[98] = "Fehler in Satz4: Die Laufnummer ist nicht numerisch.";
    fehlerTexte[99] =
        "Fehler in Satz4: Die Steuernummer des Satzes 4(%0%) stimmt nicht mit der Steuernummer des vorhergehenden Satz 2(%1%) ueberein.";
    fehlerTexte[100] =
        "Fehler in Satz4: Die Laufnummer des Satzes 4(%0%) stimmt nicht mit der Steuernummer des vorhergehenden Satz 2(%1%) ueberein.";
    fehlerTexte[101] = "Fehler in Satz4: Der angegebene Zeitraum ist ungueltig.";
    fehlerTexte[102] =
        "Fehler in Satz4: Der Zeitraum des Satzes 4(%0%) stimmt nicht mit dem Zeitraum des vorhergehenden Satz 2(%1%) ueberein.";
    fehlerTexte[103] = "Fehler in Satz3: Das Feld AnzahlSaetze wurde nicht numerisch angegeben.";
    fehlerTexte[104] = "Falsche Versionsnummer oder unzulaessige Uebergabe eines Satzes 4.";
    fehlerTexte[105] = "Unzulassige Uebergabe eines zweiten Satz 1.";
    fehlerTexte[106] = "Falsche Versionsnummer oder ein Satz 4(Adresssatz) zu einem Satz2 fehlt.";
    fehlerTexte[107] = "Die Datei ist leer oder es wurden keine Datensaetze uebergeben.";
    fehlerTexte[108] = "Die angegegebene Version der Uebertragung wird nicht mehr unterst\374tzt.";  // unterstützt
    fehlerTexte[109] = "Die HerstellerID in der Kennzahl 09 hat mehr als 5 Stellen.";
    fehlerTexte[110] = "Fehler in Satz4: Das Feld %0% entspricht nicht dem erwarteten Format(%1%).";
    fehlerTexte[130] = "Eingangsdatensatz enthaelt ung\374ltige Sonder- bzw. Steuerzeichen";  // ungültige
    fehlerTexte[140] =
        "Die im Steuerfall Abschnitt angegebene Anmeldesteuerart passt nicht zur Datenart im Transferheader.";
    fehlerTexte[150] =
        "Die im Attribut 'art' des Elements 'Anmeldungssteuern' angegebene Anmeldesteuerart passt nicht zur Datenart im Transferheader.";

    // Kennzahl texts: findings that name a field.
    kennzahlTexte[1] = "Kennzahl nur gueltig in in BW,BY,BE(ab 1995),HE,NW,RP,SL u. SH(ab 2008)";
    kennzahlTexte[2] = "Kennzahl nur gueltig in BY, HE, NW,SL,TH und RP ";
    kennzahlTexte[3] = "Kennzahl nur gueltig in HE und RP";
    kennzahlTexte[4] = "Kennzahl nur gueltig in HE ";
    kennzahlTexte[5] = "Kennzahl nur gueltig in BW ";
    kennzahlTexte[6] = "Kennzahl nur gueltig in RP ";
    kennzahlTexte[7] = "Kennzahl nur gueltig in HB";
    kennzahlTexte[8] = "Kennzahl nur gueltig in HB (bis 2001) und SL ";
    kennzahlTexte[9] = "Kennzahl nur gueltig in ND ";
    kennzahlTexte[10] = "Kennzahl doppelt vorhanden ";
    kennzahlTexte[13] = "Kennzahl nur gueltig in BB,MV,SN,ST und TH ab 1991";
    kennzahlTexte[14] = "Kennzahl nur gueltig in BB,MV,SN,ST und TH ab 1991; in ND nicht gueltig";
    kennzahlTexte[15] = "Kennzahl nur gueltig in RP und in HB (ab 2002) ";
    kennzahlTexte[16] = "Kennzahl nur gueltig in BY, HE, NRW, RP, SL, TH und HH (ab 2006) ";
    kennzahlTexte[90] = "Plichtkennzahl nicht vorhanden";
    kennzahlTexte[100] = "Kennzahl nicht in Vergleichstabelle";
    kennzahlTexte[101] = "Kennzahl ist reserviert";
    kennzahlTexte[102] = "Kennzahl ist in diesem Anmeldungszeitraum nicht gueltig";
    kennzahlTexte[103] = "Kennzahl ist in diesem Anmeldungszeitraum nicht gueltig";
    kennzahlTexte[120] =
        "Als gueltiger Wert ist ein Eurobetrag mit Dezimalpunkt und 2 Nachkommastellen (als Centbetrag) anzugeben.";
    kennzahlTexte[130] = "Eingangsdatensatz enthaelt ungueltige Sonder- bzw. Steuerzeichen";
    kennzahlTexte[150] = "Kennzahl 09: Anzahl Separatorzeichen ungleich 5.";
    kennzahlTexte[151] = "Kennzahl 09:  Die Laenge der HerstellerId muss 5 Zeichen betragen.";
    kennzahlTexte[152] = "Kennzahl 09:  Die HerstellerId ist nicht numerisch.";
    kennzahlTexte[200] = "Wert zu Kennzahl nicht vorhanden";
    kennzahlTexte[201] = "Wert zu Kennzahl darf nicht negativ sein";
    kennzahlTexte[202] = "Laenge des Wertes ist zu klein";
    kennzahlTexte[203] = "Wert zu Kennzahl 09 zu lang";
    kennzahlTexte[204] = "Laenge des Wertes zu gross";
    kennzahlTexte[207] = "0 als Wert nicht erlaubt";
    kennzahlTexte[208] = "Wert enthaelt ungueltige Zeichen";
    kennzahlTexte[209] = "Wert nicht zulaessig";
    kennzahlTexte[210] = "Wert zu lang";
    kennzahlTexte[211] = "Kennzahl nur bei SVZ-Anmeldung erlaubt";
    kennzahlTexte[212] = "Kennzahl nicht bei SVZ-Anmeldung erlaubt";
}

// Returns the stored text with its markers still in it: for code 110 the caller sees %0% and %1%.
// Use the formatting overloads for texts that take values.
std::string ErrorMessages::getErrorMessage(int code) { return fehlerTexte[code]; }

// Reads the other table, so passing a general code here gives an unrelated text whenever the
// number exists in both.
std::string ErrorMessages::getKennzahlMessage(int code) { return kennzahlTexte[code]; }

// With one value for code 99, such as 123, the text shows 4(123) for Satz4 and an empty pair of
// brackets after Satz 2, because the second marker is replaced by LEER.
std::string ErrorMessages::getFormattedErrorMessage(int code, const std::string& p0) {
    return getFormattedErrorMessage(code, p0, LEER, LEER, LEER);
}
std::string ErrorMessages::getFormattedErrorMessage(int code, const std::string& p0, const std::string& p1) {
    return getFormattedErrorMessage(code, p0, p1, LEER, LEER);
}
std::string ErrorMessages::getFormattedErrorMessage(int code, const std::string& p0, const std::string& p1,
                                                    const std::string& p2) {
    return getFormattedErrorMessage(code, p0, p1, p2, LEER);
}
std::string ErrorMessages::getFormattedErrorMessage(int code, const std::string& p0, const std::string& p1,
                                                    const std::string& p2, const std::string& p3) {
    // Holds only addresses, in marker order. The arguments outlive the call to fuelleAus, so
    // temporaries from the caller are fine and no string is copied for the array.
    const std::string* parameter[4] = {&p0, &p1, &p2, &p3};
    return fuelleAus(getErrorMessage(code), parameter);
}

// None of the Kennzahl texts set in init contains a marker, so these overloads return the same
// string as getKennzahlMessage until a text with markers is added.
std::string ErrorMessages::getFormattedKennzahlMessage(int code, const std::string& p0) {
    return getFormattedKennzahlMessage(code, p0, LEER, LEER, LEER);
}
std::string ErrorMessages::getFormattedKennzahlMessage(int code, const std::string& p0, const std::string& p1) {
    return getFormattedKennzahlMessage(code, p0, p1, LEER, LEER);
}
std::string ErrorMessages::getFormattedKennzahlMessage(int code, const std::string& p0, const std::string& p1,
                                                       const std::string& p2) {
    return getFormattedKennzahlMessage(code, p0, p1, p2, LEER);
}
std::string ErrorMessages::getFormattedKennzahlMessage(int code, const std::string& p0, const std::string& p1,
                                                       const std::string& p2, const std::string& p3) {
    const std::string* parameter[4] = {&p0, &p1, &p2, &p3};
    // Differs from the general version only in the table it reads; the rules for markers and
    // unused values are the same.
    return fuelleAus(getKennzahlMessage(code), parameter);
}

}  // namespace errors
}  // namespace checks
}  // namespace io
}  // namespace vuko
