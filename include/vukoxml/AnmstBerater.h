#ifndef VUKOXML_ANMSTBERATER_H
#define VUKOXML_ANMSTBERATER_H

#include <string>

#include "vukoxml/Adresse.h"
#include "vukoxml/AnmstAdresse.h"
#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace xml {

// The tax adviser's address of an advance return (role "Berater").
class VUKOXML_EXPORT AnmstBerater : public AnmstAdresse {
public:
    AnmstBerater();
    // A copy of the address (same instance id) with the role "Berater" and the designation given.
    AnmstBerater(const std::string& bezeichnungText, const Adresse& adresse);
    AnmstBerater(const AnmstBerater& source) = default;
    AnmstBerater& operator=(const AnmstBerater& other) = default;
    ~AnmstBerater() override;

    bool isEmpty() const override;
};

}  // namespace xml
}  // namespace vuko

#endif
