#ifndef VUKOXML_ERSTELLUNGSTAG_H
#define VUKOXML_ERSTELLUNGSTAG_H

#include <string>

#include "vukobasis/Veranlagungszeitraum.h"
#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace xml {

// The creation block of a version-8 transfer header (installed library versions) as
// ISO-8859-15 text without XML declaration, for the given period and data kind. A block
// that cannot be written raises vuko::exception::VukoException 610001001 "Fehler bei der
// Erstellung des ErstellungsTags." followed by the reason where one is known.
VUKOXML_EXPORT std::string getErstellungsTag(const Veranlagungszeitraum& zeitraum, const std::string& datenart);
// The same for a default period and an empty data kind.
VUKOXML_EXPORT std::string getErstellungsTag();

}  // namespace xml
}  // namespace vuko

#endif
