#ifndef VUKOXML_REGELIDMEMBERS_H
#define VUKOXML_REGELIDMEMBERS_H

// Inline members of the basis library's rule id, defined by the XML module.

#include <string>

#include "vukobasis/RegelId.h"
#include "vukoutil/StringUtils.h"

inline RegelId::RegelId(int n) : nummer(n), text(vuko::vukoutil::long2String(n)) {}

// A rule known only by its text, such as "XML_Schemapruefung"; the number stays 0.
inline RegelId::RegelId(const std::string& t) : nummer(0), text(t) {}

inline RegelId::~RegelId() {}

#endif
