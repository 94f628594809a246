#ifndef VUKOXML_INVALIDFORMATEXCEPTION_H
#define VUKOXML_INVALIDFORMATEXCEPTION_H

#include <string>

#include "vukoutil/VukoException.h"
#include "vukoxml/vukoxml_export.h"

namespace vuko {
namespace exception {

// Raised by the period parser (always with 610001002); derives from the family's base
// exception, not from the library's own ::VukoException.
class VUKOXML_EXPORT InvalidFormatException : public VukoException {
public:
    InvalidFormatException(vuko_fehlercode code, const std::string& message) : VukoException(code, message) {}
    ~InvalidFormatException() noexcept override {}
};

}  // namespace exception
}  // namespace vuko

#endif
