// The client record of an advance return.

#include "readers/anmst/Mandant.h"

namespace vuko {
namespace xml {

Mandant::Mandant() {}
Mandant::~Mandant() {}

// The setters store the text as given, without a check; a field set to an empty text cannot be
// told from one never set.
void Mandant::setName(const std::string& text) { Name = text; }
void Mandant::setVorname(const std::string& text) { Vorname = text; }
void Mandant::setBearbeiterkennzeichen(const std::string& text) { Bearbeiterkennzeichen = text; }
void Mandant::setMandantenNr(const std::string& text) { MandantenNr = text; }
// The getters hand out references into this object, so they end with it and show later changes.
const std::string& Mandant::getName() const { return Name; }
const std::string& Mandant::getVorname() const { return Vorname; }
const std::string& Mandant::getBearbeiterkennzeichen() const { return Bearbeiterkennzeichen; }
const std::string& Mandant::getMandantenNr() const { return MandantenNr; }

}  // namespace xml
}  // namespace vuko
