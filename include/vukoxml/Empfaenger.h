#ifndef VUKOXML_EMPFAENGER_H
#define VUKOXML_EMPFAENGER_H

#include <string>

#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace xml {

// The recipient of a payload: its value (such as a tax-office number) and the kind of the value.
class VUKOXML_EXPORT Empfaenger {
public:
    Empfaenger();
    Empfaenger(const std::string& wertText, const std::string& idText);
    virtual ~Empfaenger();

    std::string wert;
    std::string id;
};

}  // namespace xml
}  // namespace vuko

#endif
