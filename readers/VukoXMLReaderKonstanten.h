/*
 * Supplies the fixed names that readNutzdatenheader and readTransferheader compare with the
 * element the parser stands on, or hand over to fetch an attribute or a child. Both readers
 * compare whole strings, so upper and lower case count, and a child name changed here makes them
 * pass over that element without an error. The names are grouped by the place where they occur in
 * the document.
 */
#ifndef VUKOXML_READERS_VUKOXMLREADERKONSTANTEN_H
#define VUKOXML_READERS_VUKOXMLREADERKONSTANTEN_H

// Element and attribute names of the envelope as the reader core reads them. One copy per
// including source file, built from literals at load.

#include <string>

namespace vuko {
namespace xml {
namespace readerkonstanten {

const std::string LOGGER_KATEGORIE("vuko.xml.readers.VukoXMLReader");

// VERSION and ID are passed to getAttribute; the other names of this group are element names.
// NUTZDATENHEADER both starts and ends the read of its header.
const std::string NUTZDATENHEADER("NutzdatenHeader");
const std::string VERSION("version");
const std::string NUTZDATENTICKET("NutzdatenTicket");
const std::string EMPFAENGER("Empfaenger");
const std::string ID("id");
const std::string HERSTELLER("Hersteller");
const std::string PRODUKTNAME("ProduktName");
const std::string PRODUKTVERSION("ProduktVersion");

// Used by both header readers, so a change here affects the two alike.
const std::string DATENLIEFERANT("DatenLieferant");

// readTransferheader loops until an element of this name closes.
const std::string TRANSFERHEADER("TransferHeader");
const std::string VERFAHREN("Verfahren");
const std::string DATENART("DatenArt");
const std::string VORGANG("Vorgang");
const std::string TESTMERKER("Testmerker");
const std::string HERSTELLERID("HerstellerID");
const std::string EINGANGSDATUM("EingangsDatum");
const std::string VERSIONCLIENT("VersionClient");
const std::string TRANSPORTSCHLUESSEL("TransportSchluessel");
const std::string SCHLUESSEL_RUECKUEBERMITTLUNG("SchluesselRueckuebermittlung");
const std::string PASSWORT("Passwort");
const std::string TRANSFERTICKET("TransferTicket");
const std::string VERSCHLUESSELUNG("Verschluesselung");
const std::string KOMPRESSION("Kompression");

const std::string BEZEICHNUNG("Bezeichnung");
const std::string NAME("Name");
const std::string VORNAME("Vorname");
const std::string NAMENSVORSATZ("Namensvorsatz");
const std::string NAMENSZUSATZ("Namenszusatz");
const std::string STR("Str");
const std::string HAUSNUMMER("Hausnummer");
const std::string HNRZUSATZ("HNrZusatz");
const std::string ANSCHRIFTENZUSATZ("AnschriftenZusatz");
const std::string PLZ("PLZ");
const std::string AUSLANDSPLZ("AuslandsPLZ");
const std::string ORT("Ort");
const std::string LAND("Land");
const std::string POSTFACHORT("PostfachOrt");
const std::string POSTFACH("Postfach");
const std::string POSTFACHPLZ("PostfachPLZ");
const std::string GKPLZ("GKPLZ");
const std::string TELEFON("Telefon");
const std::string EMAIL("Email");

}  // namespace readerkonstanten
}  // namespace xml
}  // namespace vuko

#endif
