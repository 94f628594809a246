/*
 * Holds a recipient as two texts, value and id, stored exactly as given.
 */
#include "vukoxml/Empfaenger.h"

namespace vuko {
namespace xml {

Empfaenger::Empfaenger() {}

Empfaenger::Empfaenger(const std::string& wertText, const std::string& idText) : wert(wertText), id(idText) {}

Empfaenger::~Empfaenger() {}

}  // namespace xml
}  // namespace vuko
