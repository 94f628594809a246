#ifndef VUKOXML_CHECKESTUNTERFALLARTEN_H
#define VUKOXML_CHECKESTUNTERFALLARTEN_H

#include <string>

#include "vukoxml/vukoxml_export.h"

// The case kind named by the Vorsatz must belong to the procedure "MorvexErklaerung".
// Sets msg only on a mismatch; a text that cannot be checked raises ::VukoException 610301001.
VUKOXML_EXPORT bool verfahrenMatchesUnterfallart(const std::string& xml, std::string& msg);
// The case kind's XML data kind must equal the document's DatenArt. Same contract.
VUKOXML_EXPORT bool datenartMatchesUnterfallart(const std::string& xml, std::string& msg);

extern "C" {
// Both case-kind checks; their messages (and the reason why a text could not be checked)
// joined into msg, one per line.
VUKOXML_EXPORT bool checkEstUnterfallArten(const std::string& xml, std::string& msg);
}

#endif
