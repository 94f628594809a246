/*
 * Turns any address into one with the fixed role "Berater", replacing the role and the bezeichnung
 * copied from the source.
 */
#include "vukoxml/AnmstBerater.h"

namespace vuko {
namespace xml {

AnmstBerater::AnmstBerater() : AnmstAdresse() {}

AnmstBerater::AnmstBerater(const std::string& bezeichnungText, const Adresse& adresse) : AnmstAdresse(adresse) {
    adressart = "Berater";
    bezeichnung = bezeichnungText;
}

AnmstBerater::~AnmstBerater() {}

bool AnmstBerater::isEmpty() const { return Adresse::isEmpty(); }

}  // namespace xml
}  // namespace vuko
