#include "vukoxml/Hersteller.h"

namespace vuko {
namespace xml {

Hersteller::Hersteller() {}

Hersteller::Hersteller(const std::string& produktNameText, const std::string& produktVersionText,
                       const std::string& herstellerIdText)
    : produktName(produktNameText), produktVersion(produktVersionText), herstellerId(herstellerIdText) {}

// The document base relies on this copy: product name, product version, manufacturer id.
Hersteller::Hersteller(const Hersteller& other)
    : produktName(other.produktName), produktVersion(other.produktVersion), herstellerId(other.herstellerId) {}

Hersteller::~Hersteller() {}

}  // namespace xml
}  // namespace vuko
