#ifndef VUKOXML_READERS_ANMST_MANDANT_H
#define VUKOXML_READERS_ANMST_MANDANT_H

#include <string>

namespace vuko {
namespace xml {

// The client of an advance return as the Mandant element gives it: four texts.
class Mandant {
public:
    Mandant();
    virtual ~Mandant();

    virtual void setName(const std::string& text);
    virtual void setVorname(const std::string& text);
    virtual void setBearbeiterkennzeichen(const std::string& text);
    virtual void setMandantenNr(const std::string& text);
    virtual const std::string& getName() const;
    virtual const std::string& getVorname() const;
    virtual const std::string& getBearbeiterkennzeichen() const;
    virtual const std::string& getMandantenNr() const;

private:
    std::string Name;
    std::string Vorname;
    std::string Bearbeiterkennzeichen;
    std::string MandantenNr;
};

}  // namespace xml
}  // namespace vuko

#endif
