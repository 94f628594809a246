#ifndef VUKOBASIS_VUKOANMELDESTEUERFALL_H
#define VUKOBASIS_VUKOANMELDESTEUERFALL_H

#include "vukobasis/VUkOSteuerFallBase.h"
#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace data {
namespace anmst {

// An advance return.
class VUKOBASIS_EXPORT VUkOAnmeldeSteuerFall : public VUkOSteuerFallBase {
public:
    VUkOAnmeldeSteuerFall();
    explicit VUkOAnmeldeSteuerFall(const SteuerFallId& id);
    ~VUkOAnmeldeSteuerFall() override;

    // The return type: normally 64, 56, 57 or 58; any int may be set (0 until set).
    virtual int getAnmeldetyp() const;
    virtual void setAnmeldetyp(int typ);

private:
    int anmeldetyp;
};

// Raw, non-owning pointer to an advance return.
typedef VUkOAnmeldeSteuerFall* VukoAnmeldeSteuerFall_ptr;

}  // namespace anmst
}  // namespace data
}  // namespace vuko

#endif
