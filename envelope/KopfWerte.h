#ifndef VUKOXML_ENVELOPE_KOPFWERTE_H
#define VUKOXML_ENVELOPE_KOPFWERTE_H

#include <string>

class VukoXMLNutzdatenHeader;
class VukoXMLTransferheader;

namespace vuko {
namespace xml {
namespace envelope {

// The values a writer puts into the header, as its toDom writes them, checked against
// the embedded header schemas: ::VukoException 610301001 naming the first value and its
// element that the schemas refuse. Run after toDom, which refuses characters first.
void pruefeKopf(const VukoXMLTransferheader& kopf);
void pruefeKopf(const VukoXMLNutzdatenHeader& kopf);

// What the embedded header schemas allow in a header element. Each check throws
// ::VukoException 610301001 naming the value and the element's path (ort) when the
// value is not allowed; texts are in the input encoding kodierung.

// One of the test markers the header schema lists.
void pruefeTestmerker(const std::string& wert, const std::string& ort);

// Exactly anzahl decimal digits.
void pruefeZiffern(const std::string& wert, std::size_t anzahl, const std::string& ort);

// Between minimum and maximum characters (not bytes) long.
void pruefeLaenge(const std::string& kodierung, const std::string& wert, std::size_t minimum, std::size_t maximum,
                  const std::string& ort);

// The short name of a federal state or a special recipient the header schema lists;
// mitFinanzamt allows a four-digit tax office number as well.
void pruefeEmpfaenger(const std::string& wert, bool mitFinanzamt, const std::string& ort);

// A whole number above zero.
void pruefePositiv(long wert, const std::string& ort);

}  // namespace envelope
}  // namespace xml
}  // namespace vuko

#endif
