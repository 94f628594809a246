#ifndef VUKOXML_STEUERFALL2XML_H
#define VUKOXML_STEUERFALL2XML_H

#include <string>

#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace data {
class VUkOErklSteuerFall;
}  // namespace data
}  // namespace vuko

// Writes one income-tax case as a complete filing document in ISO-8859-15.
// vorgang is the send mode ("send-Auth", "send-NoSig", ...). xml is emptied first and, on
// success, receives the document; the result is then 0 and fehler is left as it was.
// Any failure gives -99 with its text in fehler. The case is only read, never deleted.
VUKOXML_EXPORT int steuerfall2xml(vuko::data::VUkOErklSteuerFall* steuerfall, std::string vorgang, std::string& xml,
                                  std::string& fehler);

#endif
