#ifndef VUKOXML_ANMSTUNTERNEHMER_H
#define VUKOXML_ANMSTUNTERNEHMER_H

#include <string>

#include "vukoxml/Adresse.h"
#include "vukoxml/AnmstAdresse.h"
#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace xml {

// The business's address of an advance return (role "Unternehmer").
class VUKOXML_EXPORT AnmstUnternehmer : public AnmstAdresse {
public:
    AnmstUnternehmer();
    // A copy of the address (same instance id) with the role "Unternehmer" and the designation given.
    AnmstUnternehmer(const std::string& bezeichnungText, const Adresse& adresse);
    AnmstUnternehmer(const AnmstUnternehmer& source) = default;
    AnmstUnternehmer& operator=(const AnmstUnternehmer& other) = default;
    ~AnmstUnternehmer() override;

    bool isEmpty() const override;
};

}  // namespace xml
}  // namespace vuko

#endif
