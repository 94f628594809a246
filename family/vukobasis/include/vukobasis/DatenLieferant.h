#ifndef VUKOBASIS_DATENLIEFERANT_H
#define VUKOBASIS_DATENLIEFERANT_H

#include <string>

#include "vukobasis/vukobasis_export.h"

// The data supplier: six texts in this order: name, street, postcode, town, e-mail, telephone.
// The copy constructor is the XML module's (defined with its document base,
// vukoxml/DatenLieferantKopie.h, included below); everything else is the basis library's.
class VUKOBASIS_EXPORT DatenLieferant {
public:
    DatenLieferant();
    DatenLieferant(const std::string& name, const std::string& strasse, const std::string& plz, const std::string& ort);
    DatenLieferant(const DatenLieferant& other);
    DatenLieferant& operator=(const DatenLieferant& other) = default;
    ~DatenLieferant();

    const std::string& getName() const { return name; }
    const std::string& getStrasse() const { return strasse; }
    const std::string& getPlz() const { return plz; }
    const std::string& getOrt() const { return ort; }
    const std::string& getEmail() const { return email; }
    const std::string& getTelefon() const { return telefon; }

    void setName(const std::string& v) { name = v; }
    void setStrasse(const std::string& v) { strasse = v; }
    void setPlz(const std::string& v) { plz = v; }
    void setOrt(const std::string& v) { ort = v; }
    void setEmail(const std::string& v) { email = v; }
    void setTelefon(const std::string& v) { telefon = v; }

private:
    std::string name;
    std::string strasse;
    std::string plz;
    std::string ort;
    std::string email;
    std::string telefon;
};

#include "vukoxml/DatenLieferantKopie.h"

#endif
