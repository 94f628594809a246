/*
 * Defines the data-kind names as constant strings with internal linkage, so each including source
 * file owns separate objects: compare them by content, not by address. FallArt.cpp uses some of
 * them as registry columns and writes others out as literals.
 */
#ifndef VUKOXML_VOCABULARY_KONSTANTENDATENART_H
#define VUKOXML_VOCABULARY_KONSTANTENDATENART_H

// Datenart group: the 34 data-kind names. One copy per including source file.

#include <string>

namespace vuko {
namespace xml {

const std::string DATENART_EST("ESt");
// Fills both Datenart columns of the registry row for UNTERFALLART_12.
const std::string DATENART_EST_BESCHRAENKT("EStbeschraenkt");
const std::string DATENART_UST("USt");
const std::string DATENART_GST("GSt");
const std::string DATENART_GEWST("GewSt");
const std::string DATENART_GEWSTZ("GewStZ");
// The registry rows spell this name out themselves, so a change here does not reach them.
const std::string DATENART_KST("KSt");
const std::string DATENART_FEIN("FEIN");
const std::string DATENART_EUER("EUER");
const std::string DATENART_34A("34a");
const std::string DATENART_USTVA("UStVA");
const std::string DATENART_LSTA("LStA");
const std::string DATENART_LSTB("LStB");
const std::string DATENART_PROTOKOLL_ANFORDERUNG("ProtokollAnforderung");
const std::string DATENART_KONTOABFRAGE("Kontoabfrage");
const std::string DATENART_REGISTRIERUNG("Registrierung");
const std::string DATENART_ANTRAEGE_UND_RECHTE("AntraegeUndRechte");
const std::string DATENART_ANTRAEGE_RECHTE_LOESCHEN("AntraegeRechteLoeschen");
// The same text also makes UNTERFALLART_MORVEX_LOHN2_DATEN; the registry row takes its key from
// there and its Datenart from here.
const std::string DATENART_MORVEX_LOHN2_DATEN("MorvexLohn2Daten");
const std::string DATENART_DUE_ANMELDEN("DUeAnmelden");
const std::string DATENART_DUE_ABMELDEN("DUeAbmelden");
const std::string DATENART_DUE_UMMELDEN("DUeUmmelden");
const std::string DATENART_KAPESTA("KapEStA");
const std::string DATENART_KAPESTINVSTG("KapEStInvStG");
const std::string DATENART_BILANZ("Bilanz");
const std::string DATENART_MORVEX_FT_DATEN("MorvexFTDaten");
const std::string DATENART_ZMDO("ZMDO");
const std::string DATENART_MORVEX_ERKLAERUNG_DATEN("MorvexErklaerungDaten");
const std::string DATENART_LOHNERSATZLEISTUNG("Lohnersatzleistung");
const std::string DATENART_UNBEKANNT("UNBEKANNT");
// Also the key and the Kuerzel of its registry row, so a new text would change what createFallArt
// finds. DATENART_KFZD is used the same way.
const std::string DATENART_VVAM("VVAM");
const std::string DATENART_KFZD("KFZD");
const std::string DATENART_ZUWENDUNGSBESTAETIGUNG("Zuwendungsbestaetigung");
const std::string DATENART_MORVEX_KMV_DATEN("MorvexKMVDaten");

}  // namespace xml
}  // namespace vuko

#endif
