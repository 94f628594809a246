#ifndef VUKOXML_ANMSTDATENPAAR_H
#define VUKOXML_ANMSTDATENPAAR_H

#include <string>

#include "vukoxml/XmlVukoObject.h"
#include "vukoxml/vukoxml_export.h"

// One Kennzahl of an advance return with its value. Never empty unless setEmpty(true).
class VUKOXML_EXPORT AnmstDatenPaar : public vuko::xml::XmlVukoObject {
public:
    AnmstDatenPaar(const std::string& kennzahlText, const std::string& wertText);
    // A fresh base (new instance id, default encoding); the texts through the source's getters.
    AnmstDatenPaar(const AnmstDatenPaar& source);
    AnmstDatenPaar& operator=(const AnmstDatenPaar& other) = default;
    ~AnmstDatenPaar() override;

    virtual void setKennzahl(const std::string& kennzahlText);
    virtual std::string getKennzahl() const;
    virtual std::string getWert() const;
    virtual void setWert(const std::string& wertText);

private:
    std::string kennzahl;
    std::string wert;
};

#endif
