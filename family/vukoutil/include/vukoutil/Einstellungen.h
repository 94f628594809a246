#ifndef VUKOUTIL_EINSTELLUNGEN_H
#define VUKOUTIL_EINSTELLUNGEN_H

#include <string>

#include "vukoutil/vukoutil_export.h"

namespace vuko {
namespace vukoutil {

// The family's settings; every object reads the same process-wide values.
class VUKOUTIL_EXPORT Einstellungen {
public:
    Einstellungen();
    virtual ~Einstellungen();
    // The configured test marker; empty when none is configured.
    std::string testTestmerker() const;
};

}  // namespace vukoutil
}  // namespace vuko

#endif
