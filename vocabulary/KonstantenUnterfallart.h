/*
 * Defines the case kinds as constant Unterfallart objects, made from a number or a text,
 * separately for each including source file. FallArt.cpp reads their text member as the key of
 * registry rows, so a changed value here changes which text createFallArt accepts.
 */
#ifndef VUKOXML_VOCABULARY_KONSTANTENUNTERFALLART_H
#define VUKOXML_VOCABULARY_KONSTANTENUNTERFALLART_H

// Case-kind group: 38 Unterfallart values, numbers or texts (a text-made kind has code -99).
// One copy per including source file; building them calls the utility library's number
// and string helpers, which is loaded before this library.

#include "vukobasis/Unterfallart.h"

namespace vuko {
namespace xml {

// Not every numeric registry row has a constant here: "39" and "56" appear only as literals in
// FallArt.cpp.
const Unterfallart UNTERFALLART_10(10);
// The one number-made constant that the registry rows use by name; the other numeric rows write
// their key out.
const Unterfallart UNTERFALLART_12(12);
const Unterfallart UNTERFALLART_50(50);
const Unterfallart UNTERFALLART_20(20);
const Unterfallart UNTERFALLART_21(21);
const Unterfallart UNTERFALLART_58(58);
const Unterfallart UNTERFALLART_57(57);
const Unterfallart UNTERFALLART_64(64);
// Written in capitals throughout, unlike DATENART_LSTB with "LStB", so an exact comparison of the
// two fails.
const Unterfallart UNTERFALLART_LSTB("LSTB");
const Unterfallart UNTERFALLART_PROTOKOLL_ANFORDERUNG("ProtokollAnforderung");
const Unterfallart UNTERFALLART_KONTOABFRAGE("Kontoabfrage");
const Unterfallart UNTERFALLART_REGISTRIERUNG("Registrierung");
const Unterfallart UNTERFALLART_ANTRAEGE_UND_RECHTE("AntraegeUndRechte");
const Unterfallart UNTERFALLART_ANTRAEGE_RECHTE_LOESCHEN("AntraegeRechteLoeschen");
const Unterfallart UNTERFALLART_30(30);
const Unterfallart UNTERFALLART_31(31);
const Unterfallart UNTERFALLART_32(32);
const Unterfallart UNTERFALLART_33(33);
const Unterfallart UNTERFALLART_90(90);
const Unterfallart UNTERFALLART_95(95);
const Unterfallart UNTERFALLART_77(77);
const Unterfallart UNTERFALLART_KAPESTA("KapEStA");
const Unterfallart UNTERFALLART_KAPESTINVSTG("KapEStInvStG");
// Two case kinds stand beside the single Datenart "Bilanz", so that Datenart does not tell them
// apart.
const Unterfallart UNTERFALLART_BILANZ_5_0("Bilanz_5_0");
const Unterfallart UNTERFALLART_BILANZ_5_1("Bilanz_5_1");
const Unterfallart UNTERFALLART_ZMDO("ZMDO");
const Unterfallart UNTERFALLART_13(13);
const Unterfallart UNTERFALLART_MORVEX_ERKLAERUNG_DATEN("MorvexErklaerungDaten");
const Unterfallart UNTERFALLART_MORVEX_FT_DATEN("MorvexFTDaten");
const Unterfallart UNTERFALLART_MORVEX_LOHN2_DATEN("MorvexLohn2Daten");
const Unterfallart UNTERFALLART_DUE_ANMELDEN("DUeAnmelden");
const Unterfallart UNTERFALLART_DUE_ABMELDEN("DUeAbmelden");
const Unterfallart UNTERFALLART_DUE_UMMELDEN("DUeUmmelden");
// Not the key of the registry's "VVAM" row, which is built from DATENART_VVAM.
const Unterfallart UNTERFALLART_VV("VV");
const Unterfallart UNTERFALLART_ZD("ZD");
const Unterfallart UNTERFALLART_LOHNERSATZLEISTUNG("Lohnersatzleistung");
const Unterfallart UNTERFALLART_ZUWENDUNGSBESTAETIGUNG("Zuwendungsbestaetigung");
const Unterfallart UNTERFALLART_MORVEX_KMV_DATEN("MorvexKMVDaten");

}  // namespace xml
}  // namespace vuko

#endif
