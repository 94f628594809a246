#ifndef VUKOBASIS_FORMULAR_H
#define VUKOBASIS_FORMULAR_H

#include <string>

#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace common {

// The description of a form: its name and its sort id. A default-made form is empty.
class VUKOBASIS_EXPORT Formular {
public:
    Formular() : sortId(0) {}
    Formular(const std::string& name, long id) : vordruckName(name), sortId(id) {}

    const std::string& getVordruckName() const { return vordruckName; }
    long getSortId() const { return sortId; }
    bool isEmpty() const { return vordruckName.empty(); }

private:
    std::string vordruckName;
    long sortId;
};

}  // namespace common
}  // namespace vuko

#endif
