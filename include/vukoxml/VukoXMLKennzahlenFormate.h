#ifndef VUKOXML_VUKOXMLKENNZAHLENFORMATE_H
#define VUKOXML_VUKOXMLKENNZAHLENFORMATE_H

#include <string>

#include "vukoxml/vukoxml_export.h"

// Conversion of Kennzahl values between the cent form (12345) and the XML form (123.45).
// Every operation takes the Kennzahl ("Kz" + field number), the value, the case kind and
// the period text, of which only the first four characters (the year) count.
class VUKOXML_EXPORT VukoXMLKennzahlenFormate {
public:
    virtual ~VukoXMLKennzahlenFormate();

    virtual std::string transformKennzahl(const std::string& kennzahl, const std::string& wert,
                                          const std::string& unterfallart, const std::string& zeitraum) const = 0;
    virtual std::string transformKennzahlToMdsFormat(const std::string& kennzahl, const std::string& wert,
                                                     const std::string& unterfallart,
                                                     const std::string& zeitraum) const = 0;
    virtual std::string transformKennzahlToXmlFormat(const std::string& kennzahl, const std::string& wert,
                                                     const std::string& unterfallart,
                                                     const std::string& zeitraum) const = 0;
    virtual std::string transformKennzahlForInput(const std::string& kennzahl, const std::string& wert,
                                                  const std::string& unterfallart,
                                                  const std::string& zeitraum) const = 0;
};

#endif
