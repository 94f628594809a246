#ifndef VUKOBASIS_VORDRUCKID_H
#define VUKOBASIS_VORDRUCKID_H

#include <string>

#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace common {

// Names a form of a tax case, as the case's highest running number is asked for it.
class VUKOBASIS_EXPORT VordruckId {
public:
    explicit VordruckId(const std::string& name) : vordruckName(name) {}
    const std::string& getVordruckName() const { return vordruckName; }

private:
    std::string vordruckName;
};

}  // namespace common
}  // namespace vuko

#endif
