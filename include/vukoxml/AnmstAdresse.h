#ifndef VUKOXML_ANMSTADRESSE_H
#define VUKOXML_ANMSTADRESSE_H

#include <string>

#include "vukobasis/VUkOAnmeldeSteuerFall.h"
#include "vukoxml/Adresse.h"
#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace xml {

// An address of an advance return. In the case it lives as 19 field values under the
// upper-cased role followed by a suffix, such as "BERATER_PLZ".
class VUKOXML_EXPORT AnmstAdresse : public Adresse {
public:
    AnmstAdresse();
    AnmstAdresse(const std::string& adressartText, const std::string& bezeichnungText,
                 const std::string& namensvorsatzText, const std::string& namenszusatzText,
                 const std::string& nachnameText, const std::string& vornameText, const std::string& strasseText,
                 const std::string& hausnummerText, const std::string& hsnrZusatzText,
                 const std::string& anschriftenZusatzText, const std::string& ortText, const std::string& plzText,
                 const std::string& auslandsPlzText, const std::string& landText, const std::string& postfachOrtText,
                 const std::string& postfachText, const std::string& postfachPlzText,
                 const std::string& grosskundenPlzText, const std::string& telefonText, const std::string& emailText);
    // Reads the 19 address texts of the role out of the case (not owned, not null);
    // adressart keeps the role as given.
    AnmstAdresse(const std::string& rolle, vuko::data::anmst::VukoAnmeldeSteuerFall_ptr steuerfall);
    AnmstAdresse(const AnmstAdresse& source) = default;
    AnmstAdresse& operator=(const AnmstAdresse& other) = default;
    ~AnmstAdresse() override;

    bool isEmpty() const override;

    // Writes every non-empty address text into the case (flag 0, so a key that already
    // holds a value is refused). Goes on after a refusal; true when every write was
    // accepted, also when nothing was written.
    bool storeAdresse(vuko::data::anmst::VukoAnmeldeSteuerFall_ptr steuerfall) const;

protected:
    // A copy of a plain address, for the role classes.
    explicit AnmstAdresse(const Adresse& adresse);
};

}  // namespace xml
}  // namespace vuko

#endif
