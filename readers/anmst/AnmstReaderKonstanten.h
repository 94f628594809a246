#ifndef VUKOXML_READERS_ANMST_ANMSTREADERKONSTANTEN_H
#define VUKOXML_READERS_ANMST_ANMSTREADERKONSTANTEN_H

// Names the advance-return reader reads. One copy per including source file, built from
// literals at load after that file's copy of the shared tax constants.

#include <string>

#include "vocabulary/KonstantenDatenart.h"
#include "vocabulary/KonstantenVerfahren.h"
#include "vukoutil/StringUtils.h"

namespace vuko {
namespace xml {
namespace anmstkonstanten {

const std::string LOGGER_KATEGORIE("vuko.xml.readers.anmst");

const std::string MORVEX("Morvex");
const std::string DATENTEIL("DatenTeil");
const std::string TRANSFERHEADER("TransferHeader");
const std::string NUTZDATENHEADER("NutzdatenHeader");
const std::string NUTZDATEN("Nutzdaten");
const std::string NUTZDATENBLOCK("Nutzdatenblock");
const std::string STEUERFALL("Steuerfall");
const std::string ANMELDUNGSSTEUERN("Anmeldungssteuern");

const std::string VERSION("version");
const std::string ART("art");
// The keys under which the reader keeps the two attributes of Anmeldungssteuern.
const std::string ANMELDUNGSSTEUERN_VERSION(ANMELDUNGSSTEUERN + VERSION);
const std::string ANMELDUNGSSTEUERN_ART(ANMELDUNGSSTEUERN + ART);

const std::string LOHNSTEUERANMELDUNG("Lohnsteueranmeldung");
const std::string UMSATZSTEUERVORANMELDUNG("Umsatzsteuervoranmeldung");
const std::string DAUERFRISTVERLAENGERUNG("Dauerfristverlaengerung");
const std::string UMSATZSTEUERSONDERVORAUSZAHLUNG("Umsatzsteuersondervorauszahlung");

const std::string NAME("Name");
const std::string VORNAME("Vorname");
const std::string MANDANTENNR("MandantenNr");
const std::string BEARBEITERKENNZEICHEN("Bearbeiterkennzeichen");

const std::string DATENLIEFERANT("DatenLieferant");
const std::string STRASSE("Strasse");
const std::string PLZ("PLZ");
const std::string ORT("Ort");
const std::string TELEFON("Telefon");
const std::string EMAIL("Email");

const std::string ERSTELLUNGSDATUM("Erstellungsdatum");
const std::string STEUERNUMMER("Steuernummer");

const std::string BERATER("Berater");
const std::string MANDANT("Mandant");
const std::string UNTERNEHMER("Unternehmer");

const std::string JAHR("Jahr");
const std::string ZEITRAUM("Zeitraum");

// The empty text of protocol records that have none (the utility library's empty string).
inline const std::string& KEIN_TEXT = vuko::vukoutil::LEERER_STRING;
// The beginning of the protocol text of a Kennzahl element ("Kennzahl 'Kz21' gefunden.").
const std::string KENNZAHL_VOR("Kennzahl '");

// Whether an element name starts as the Kennzahl elements do ("Kz...").
inline bool beginntMitKz(const std::string& name) { return name.size() >= 2 && name[0] == 'K' && name[1] == 'z'; }

}  // namespace anmstkonstanten
}  // namespace xml
}  // namespace vuko

#endif
