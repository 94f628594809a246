#ifndef VUKOXML_XMLMODULELOGGER_H
#define VUKOXML_XMLMODULELOGGER_H

#include "vukoutil/Logger.h"
#include "vukoxml/vukoxml_export.h"

// The library-wide logger of category "vuko.vukoxml"; fetched on first use and kept,
// null while the utility library delivers none (every caller tests it).
VUKOXML_EXPORT vuko::logger::Logger* getXmlModuleLogger();

#endif
