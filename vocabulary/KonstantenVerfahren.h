/*
 * Defines the procedure names as constant strings, a separate set for each including source file.
 * FallArt.cpp stores such names in the verfahren column of its registry.
 */
#ifndef VUKOXML_VOCABULARY_KONSTANTENVERFAHREN_H
#define VUKOXML_VOCABULARY_KONSTANTENVERFAHREN_H

// Verfahren group: the 13 procedure names. One copy per including source file.

#include <string>

namespace vuko {
namespace xml {

const std::string VERFAHREN_MORVEX_EXTERN("MorvexExtern");
const std::string VERFAHREN_MORVEX_LOHN("MorvexLohn");
const std::string VERFAHREN_MORVEX_ANMELDUNG("MorvexAnmeldung");
// The registry uses this constant for one row and the literal "MorvexErklaerung" for the others,
// so a change must be made in both places.
const std::string VERFAHREN_MORVEX_ERKLAERUNG("MorvexErklaerung");
const std::string VERFAHREN_MORVEX_KAPEST("MorvexKapESt");
const std::string VERFAHREN_MORVEX_BILANZ("MorvexBilanz");
const std::string VERFAHREN_MORVEX_DATENABHOLUNG("MorvexDatenabholung");
const std::string VERFAHREN_MORVEX_FT("MorvexFT");
const std::string VERFAHREN_MORVEX_FTINTERN("MorvexFTintern");
const std::string VERFAHREN_MORVEX_LOHN2("MorvexLohn2");
const std::string VERFAHREN_MORVEX_KONTOABFRAGE("MorvexKontoabfrage");
const std::string VERFAHREN_MORVEX_KMV("MorvexKMV");
// Same text as DATENART_UNBEKANNT, so the text alone does not show which group it came from.
const std::string VERFAHREN_UNBEKANNT("UNBEKANNT");

}  // namespace xml
}  // namespace vuko

#endif
