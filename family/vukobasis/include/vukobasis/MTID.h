#ifndef VUKOBASIS_MTID_H
#define VUKOBASIS_MTID_H

#include <deque>
#include <string>

#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace common {

// A transfer id: every construction makes a new one, 32 characters long.
class VUKOBASIS_EXPORT MTID {
public:
    MTID();
    explicit MTID(const std::string& text) : wert(text) {}

    const std::string& getStringValue() const { return wert; }

private:
    std::string wert;
};

}  // namespace common
}  // namespace vuko

#endif
