/*
 * A list that owns the cases added to it: clear and the destructor delete them, so callers must
 * not.
 */
#include "vukobasis/SteuerfallListe.h"

namespace vuko {
namespace data {

SteuerfallListe::SteuerfallListe() {}

SteuerfallListe::SteuerfallListe(const std::string& v) : verfahren(v) {}

SteuerfallListe::~SteuerfallListe() { clear(); }

void SteuerfallListe::add(VUkOSteuerFallBase* fall) { faelle.push_back(fall); }

void SteuerfallListe::clear() {
    for (VUkOSteuerFallBase* fall : faelle) delete fall;
    faelle.clear();
}

}  // namespace data
}  // namespace vuko
