#ifndef VUKOXML_ADRESSE_H
#define VUKOXML_ADRESSE_H

#include <string>

#include "vukoxml/XmlVukoObject.h"
#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace xml {

// A postal address of 21 texts: the kind of address (or role), the data-supplier text of a
// header, and the 19 address texts proper from the designation to the e-mail address.
// An address is empty exactly when the 19 address texts are all empty.
class VUKOXML_EXPORT Adresse : public XmlVukoObject {
public:
    Adresse();
    // The first argument becomes adressart, the other 19 the address texts in field order;
    // datenlieferant stays empty.
    Adresse(const std::string& adressartText, const std::string& bezeichnungText, const std::string& namensvorsatzText,
            const std::string& namenszusatzText, const std::string& nachnameText, const std::string& vornameText,
            const std::string& strasseText, const std::string& hausnummerText, const std::string& hsnrZusatzText,
            const std::string& anschriftenZusatzText, const std::string& ortText, const std::string& plzText,
            const std::string& auslandsPlzText, const std::string& landText, const std::string& postfachOrtText,
            const std::string& postfachText, const std::string& postfachPlzText, const std::string& grosskundenPlzText,
            const std::string& telefonText, const std::string& emailText);
    Adresse(const Adresse& source);
    Adresse& operator=(const Adresse& other) = default;
    ~Adresse() override;

    bool isEmpty() const override;

    std::string adressart;
    std::string datenlieferant;
    std::string bezeichnung;
    std::string namensvorsatz;
    std::string namenszusatz;
    std::string nachname;
    std::string vorname;
    std::string strasse;
    std::string hausnummer;
    std::string hsnrZusatz;
    std::string anschriftenZusatz;
    std::string ort;
    std::string plz;
    std::string auslandsPlz;
    std::string land;
    std::string postfachOrt;
    std::string postfach;
    std::string postfachPlz;
    std::string grosskundenPlz;
    std::string telefon;
    std::string email;
};

}  // namespace xml
}  // namespace vuko

#endif
