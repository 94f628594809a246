#ifndef VUKOXML_PLATFORM_XMLUTILSLOGGER_H
#define VUKOXML_PLATFORM_XMLUTILSLOGGER_H

#include "vukoutil/Logger.h"

// The one logger of category "vuko.xml.util.xmlutils" that every XmlUtils operation
// shares; fetched on first use, may be null, never released.
vuko::logger::Logger* getXmlUtilsLogger();

#endif
