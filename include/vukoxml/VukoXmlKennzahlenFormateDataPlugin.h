#ifndef VUKOXML_VUKOXMLKENNZAHLENFORMATEDATAPLUGIN_H
#define VUKOXML_VUKOXMLKENNZAHLENFORMATEDATAPLUGIN_H

#include <string>

#include "vukoutil/Logger.h"
#include "vukoxml/VukoXMLKennzahlenFormate.h"
#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace xml {

// The Kennzahl format converter: converts only values of fields whose format has exactly
// two decimal places, as the basis library's data service of the case kind and year says.
class VUKOXML_EXPORT VukoXmlKennzahlenFormateDataPlugin : public VukoXMLKennzahlenFormate {
public:
    VukoXmlKennzahlenFormateDataPlugin();
    ~VukoXmlKennzahlenFormateDataPlugin() override;

    VukoXmlKennzahlenFormateDataPlugin(const VukoXmlKennzahlenFormateDataPlugin&) = delete;
    VukoXmlKennzahlenFormateDataPlugin& operator=(const VukoXmlKennzahlenFormateDataPlugin&) = delete;

    // Cent form to XML form (inserts the decimal point).
    std::string transformKennzahl(const std::string& kennzahl, const std::string& wert, const std::string& unterfallart,
                                  const std::string& zeitraum) const override;
    std::string transformKennzahlToMdsFormat(const std::string& kennzahl, const std::string& wert,
                                             const std::string& unterfallart,
                                             const std::string& zeitraum) const override;
    std::string transformKennzahlToXmlFormat(const std::string& kennzahl, const std::string& wert,
                                             const std::string& unterfallart,
                                             const std::string& zeitraum) const override;
    // XML form to cent form (removes the decimal point); a two-decimal value without "."
    // raises VukoKennzahlFalscherDezimaltrennerException.
    std::string transformKennzahlForInput(const std::string& kennzahl, const std::string& wert,
                                          const std::string& unterfallart, const std::string& zeitraum) const override;

    // True exactly when the field's format has two decimal places. Raises
    // VukoKennzahlNotFoundException without data service or field format, and
    // VukoException 610301001 for a Kennzahl of fewer than two characters.
    bool transform(const std::string& kennzahl, const std::string& wert, const std::string& unterfallart,
                   const std::string& zeitraum) const;

private:
    vuko::logger::Logger* logger;
};

}  // namespace xml
}  // namespace vuko

// The single Kennzahl format converter, built on the first call.
VUKOXML_EXPORT vuko::xml::VukoXmlKennzahlenFormateDataPlugin* derKennzahlenKonverter();

#endif
