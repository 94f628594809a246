#ifndef VUKOXML_ANMSTMANDANT_H
#define VUKOXML_ANMSTMANDANT_H

#include <string>

#include "vukobasis/VUkOAnmeldeSteuerFall.h"
#include "vukoutil/Logger.h"
#include "vukoxml/XmlVukoObject.h"
#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace xml {

// The client of the tax adviser in an advance return: name, first name, client number and
// clerk code. Empty exactly when all four texts are empty.
class VUKOXML_EXPORT AnmstMandant : public XmlVukoObject {
public:
    AnmstMandant();
    AnmstMandant(const std::string& nameText, const std::string& vornameText, const std::string& nummerText,
                 const std::string& bearbeiterKennzeichenText);
    // Reads the four client texts out of the case (not owned, not null).
    explicit AnmstMandant(vuko::data::anmst::VukoAnmeldeSteuerFall_ptr steuerfall);
    AnmstMandant(const AnmstMandant& source) = default;
    AnmstMandant& operator=(const AnmstMandant& other) = default;
    ~AnmstMandant() override;

    bool isEmpty() const override;

    virtual const std::string& getName() const;
    virtual const std::string& getVorname() const;
    virtual const std::string& getNummer() const;
    virtual const std::string& getBearbeiterKennzeichen() const;
    // Writes the four texts into the case, empty ones included, with flag 0; the case's
    // answers are not examined and the result is always 0.
    virtual int storeMandant(vuko::data::anmst::VukoAnmeldeSteuerFall_ptr p_steuerfall);

    std::string name;
    std::string vorname;
    std::string nummer;
    std::string bearbeiterKennzeichen;
};

}  // namespace xml
}  // namespace vuko

#endif
