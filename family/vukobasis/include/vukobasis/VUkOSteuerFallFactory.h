#ifndef VUKOBASIS_VUKOSTEUERFALLFACTORY_H
#define VUKOBASIS_VUKOSTEUERFALLFACTORY_H

#include <vector>

#include "vukobasis/SteuerFallId.h"
#include "vukobasis/VUkOSteuerFallBase.h"
#include "vukobasis/VUkOSteuerfallType.h"
#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace data {

// Makes tax cases: kind 0 a VUkOErklSteuerFall, kind 1 an anmst::VUkOAnmeldeSteuerFall,
// any other kind null. The caller owns the case. The factory itself is never freed.
class VUKOBASIS_EXPORT VUkOSteuerFallFactory {
public:
    static VUkOSteuerFallFactory* getFactory();
    virtual ~VUkOSteuerFallFactory();

    virtual VUkOSteuerFallBase* createSteuerFall(VUkOSteuerfallType typ);
    virtual VUkOSteuerFallBase* createSteuerFall(VUkOSteuerfallType typ, const SteuerFallId& id);

private:
    VUkOSteuerFallFactory() = default;
};

}  // namespace data
}  // namespace vuko

#endif
