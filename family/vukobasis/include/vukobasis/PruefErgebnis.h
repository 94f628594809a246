#ifndef VUKOBASIS_PRUEFERGEBNIS_H
#define VUKOBASIS_PRUEFERGEBNIS_H

#include <string>

#include "vukobasis/PruefErgebnisId.h"
#include "vukobasis/RegelId.h"
#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace data {
class VUkOSteuerFallBase;
}
}  // namespace vuko

// The caller's check-result collector: the readers and checks report findings into it.
// The stand-in's test collector that records everything is in standin/AufzeichnendesPruefErgebnis.h.
class VUKOBASIS_EXPORT PruefErgebnis {
public:
    virtual ~PruefErgebnis();

    virtual bool addFehler(const RegelId& regel, const PruefErgebnisId& ergebnis, int index, const std::string& name,
                           int vordruckindex, int mzi, const std::string& meldung) = 0;
    // A summary text for log lines.
    virtual std::string toString() const = 0;
    // Announces a new case: later findings belong to it.
    virtual bool setSteuerfall(vuko::data::VUkOSteuerFallBase* fall) = 0;
    // Withdraws the case announced last.
    virtual bool clearSteuerfall() = 0;
};

#endif
