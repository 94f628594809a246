#ifndef VUKOBASIS_VUKOMASTERDATENSERVICE_H
#define VUKOBASIS_VUKOMASTERDATENSERVICE_H

#include "vukobasis/vukobasis_export.h"

namespace vuko {
namespace service {

// The master-data service; the XML module only needs it to exist.
class VUKOBASIS_EXPORT VUkOMasterDatenService {
public:
    virtual ~VUkOMasterDatenService();
};

// The process-wide service (never freed by callers), or null when switched off.
VUKOBASIS_EXPORT VUkOMasterDatenService* getMasterDatenService();

}  // namespace service

}  // namespace vuko

#endif
