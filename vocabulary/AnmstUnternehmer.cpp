#include "vukoxml/AnmstUnternehmer.h"

namespace vuko {
namespace xml {

AnmstUnternehmer::AnmstUnternehmer() : AnmstAdresse() {}

AnmstUnternehmer::AnmstUnternehmer(const std::string& bezeichnungText, const Adresse& adresse) : AnmstAdresse(adresse) {
    adressart = "Unternehmer";
    bezeichnung = bezeichnungText;
}

AnmstUnternehmer::~AnmstUnternehmer() {}

bool AnmstUnternehmer::isEmpty() const { return Adresse::isEmpty(); }

}  // namespace xml
}  // namespace vuko
