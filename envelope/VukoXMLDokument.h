#ifndef VUKOXML_ENVELOPE_VUKOXMLDOKUMENT_H
#define VUKOXML_ENVELOPE_VUKOXMLDOKUMENT_H

// The document base is exported; its header lives with the exported headers.
#include "vukoxml/VukoXMLDokument.h"

#endif
