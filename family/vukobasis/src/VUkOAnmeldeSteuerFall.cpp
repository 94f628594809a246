/*
 * A case of type STEUERFALL_ANMELDUNG that adds one integer, 0 until set, to the base class; its
 * getter and setter report to aufruf before they touch the value.
 */
#include "vukobasis/VUkOAnmeldeSteuerFall.h"

namespace vuko {
namespace data {
namespace anmst {

VUkOAnmeldeSteuerFall::VUkOAnmeldeSteuerFall() : VUkOSteuerFallBase(STEUERFALL_ANMELDUNG), anmeldetyp(0) {}

VUkOAnmeldeSteuerFall::VUkOAnmeldeSteuerFall(const SteuerFallId& id)
    : VUkOSteuerFallBase(STEUERFALL_ANMELDUNG, id), anmeldetyp(0) {}

VUkOAnmeldeSteuerFall::~VUkOAnmeldeSteuerFall() {}

int VUkOAnmeldeSteuerFall::getAnmeldetyp() const {
    aufruf("getAnmeldetyp");
    return anmeldetyp;
}

void VUkOAnmeldeSteuerFall::setAnmeldetyp(int typ) {
    aufruf("setAnmeldetyp");
    anmeldetyp = typ;
}

}  // namespace anmst
}  // namespace data
}  // namespace vuko
