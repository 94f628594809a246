#ifndef VUKOBASIS_VUKOSTEUERFALLTYPE_H
#define VUKOBASIS_VUKOSTEUERFALLTYPE_H

namespace vuko {
namespace data {

// The kind of a tax case; values other than the two named ones are allowed.
enum VUkOSteuerfallType : int {
    STEUERFALL_ERKLAERUNG = 0,  // income-tax return, VUkOErklSteuerFall
    STEUERFALL_ANMELDUNG = 1    // advance return, anmst::VUkOAnmeldeSteuerFall
};

}  // namespace data
}  // namespace vuko

#endif
