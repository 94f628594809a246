#ifndef VUKOXML_HERSTELLER_H
#define VUKOXML_HERSTELLER_H

#include <string>

#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace xml {

// The software manufacturer a document names: product name, product version, manufacturer id.
class VUKOXML_EXPORT Hersteller {
public:
    Hersteller();
    Hersteller(const std::string& produktNameText, const std::string& produktVersionText,
               const std::string& herstellerIdText);
    Hersteller(const Hersteller& other);
    Hersteller& operator=(const Hersteller& other) = default;
    virtual ~Hersteller();

    std::string produktName;
    std::string produktVersion;
    std::string herstellerId;
};

}  // namespace xml
}  // namespace vuko

#endif
