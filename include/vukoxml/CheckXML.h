#ifndef VUKOXML_CHECKXML_H
#define VUKOXML_CHECKXML_H

#include "vukoxml/vukoxml_export.h"

extern "C" {

// Validates XML (uebergabeart 0: the text itself, 1: a file path) against the schema
// xsdPath. Returns 0, 610301200 (errors counted), 610001222 (bad arguments or a failure)
// or 610001863 (balance-sheet schema); *errText receives a new char array (delete[]).
// A schema that does not compile gives 610301200 with its own errors. A file is validated
// as its bytes, decoded by the parser. Compiled grammars are kept across calls for the
// same schema text while its files keep their size and modification time.
VUKOXML_EXPORT int CheckXML(int uebergabeart, const char* xml, const char* xsdPath, char** errText);

// Writes "17, 4, 6, 64001" (16 bytes with the NUL) into buffer and returns it.
VUKOXML_EXPORT char* getVukoSharedLibProductversion(char* buffer);
// Writes "2013, 3, 15, 0" (15 bytes with the NUL) into buffer and returns it.
VUKOXML_EXPORT char* getVukoSharedLibFileversion(char* buffer);
}

#endif
