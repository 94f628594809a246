#ifndef VUKOXML_READERS_UEBERNEHMEHEADERDATEN_H
#define VUKOXML_READERS_UEBERNEHMEHEADERDATEN_H

#include "vukobasis/VUkOSteuerFallBase.h"
#include "vukoxml/VukoXMLNutzdatenHeader.h"
#include "vukoxml/VukoXMLTransferheader.h"

// Copies the transfer header's send mode, Testmerker, manufacturer id, transfer ticket and
// time of receipt into the case.
void uebernehmeTransferheaderDaten(const VukoXMLTransferheader& transferheader,
                                   vuko::data::VUkOSteuerFallBase& steuerfall);

// Copies the payload header's version, ticket, product version and recipient (tax-office
// number and federal state) into the case; a recipient of four digits and a non-digit
// throws VukoException 610301006.
void uebernehmeEmpfaenger(const VukoXMLNutzdatenHeader& nutzdatenheader, vuko::data::VUkOSteuerFallBase& steuerfall);

#endif
