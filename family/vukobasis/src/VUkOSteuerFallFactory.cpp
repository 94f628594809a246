/*
 * Creates tax cases of the requested type and lets tests make that fail or go astray. Both
 * createSteuerFall overloads end in erzeuge, which records the request, consults the process-wide
 * settings and picks the class to build. The caller owns the case returned.
 */
#include "vukobasis/VUkOSteuerFallFactory.h"

#include <set>

#include "vukobasis/VUkOAnmeldeSteuerFall.h"
#include "vukobasis/VUkOErklSteuerFall.h"
#include "vukobasis/standin/VUkOSteuerFallFactory.h"
#include "Aufzeichnung.h"

namespace vuko {
namespace data {

namespace {
struct FactoryZustand {
    std::set<int> nullFuer;
    std::set<int> andererTyp;
    std::vector<int> anfragen;
};
FactoryZustand& zustand() {
    static FactoryZustand z;
    return z;
}

VUkOSteuerFallBase* erzeuge(VUkOSteuerfallType typ, const SteuerFallId* id) {
    FactoryZustand& z = zustand();
    standin::aufzeichnen(z.anfragen, static_cast<int>(typ));
    // Checked after recording, so a refused request still shows up in factoryAnfragen.
    if (z.nullFuer.count(typ) != 0) return nullptr;
    int klasse = static_cast<int>(typ);
    // Swaps the two known classes; another type is not affected by the setting.
    if (z.andererTyp.count(typ) != 0) {
        if (klasse == STEUERFALL_ERKLAERUNG) {
            klasse = STEUERFALL_ANMELDUNG;
        } else if (klasse == STEUERFALL_ANMELDUNG) {
            klasse = STEUERFALL_ERKLAERUNG;
        }
    }
    VUkOSteuerFallBase* fall = nullptr;
    if (klasse == STEUERFALL_ERKLAERUNG) {
        fall = id != nullptr ? new VUkOErklSteuerFall(*id) : new VUkOErklSteuerFall();
    } else if (klasse == STEUERFALL_ANMELDUNG) {
        fall = id != nullptr ? static_cast<VUkOSteuerFallBase*>(new anmst::VUkOAnmeldeSteuerFall(*id))
                             : new anmst::VUkOAnmeldeSteuerFall();
    }
    // The case keeps the requested type even when the class was swapped. A request for
    // STEUERFALL_ERKLAERUNG then yields a VUkOAnmeldeSteuerFall that carries
    // STEUERFALL_ERKLAERUNG. A type matching neither class leaves fall null.
    if (fall != nullptr) fall->steuerfallTyp = typ;
    return fall;
}
}  // namespace

VUkOSteuerFallFactory* VUkOSteuerFallFactory::getFactory() {
    static VUkOSteuerFallFactory factory;
    return &factory;
}

VUkOSteuerFallFactory::~VUkOSteuerFallFactory() {}

VUkOSteuerFallBase* VUkOSteuerFallFactory::createSteuerFall(VUkOSteuerfallType typ) { return erzeuge(typ, nullptr); }

VUkOSteuerFallBase* VUkOSteuerFallFactory::createSteuerFall(VUkOSteuerfallType typ, const SteuerFallId& id) {
    return erzeuge(typ, &id);
}

}  // namespace data

namespace standin {

void setFactoryNullFuer(data::VUkOSteuerfallType typ, bool ja) {
    if (ja) {
        data::zustand().nullFuer.insert(typ);
    } else {
        data::zustand().nullFuer.erase(typ);
    }
}

void setFactoryAndererTypFuer(data::VUkOSteuerfallType typ, bool ja) {
    if (ja) {
        data::zustand().andererTyp.insert(typ);
    } else {
        data::zustand().andererTyp.erase(typ);
    }
}

const std::vector<int>& factoryAnfragen() { return data::zustand().anfragen; }

// Drops both settings and the recorded requests; cases already made are not touched.
void resetFactory() { data::zustand() = data::FactoryZustand(); }

}  // namespace standin
}  // namespace vuko
