/*
 * Carries an error code and a message from the throw to the handler; both are set at construction
 * and read through accessors that don't throw.
 */
#include "vukoutil/VukoException.h"

namespace vuko {
namespace exception {

VukoException::VukoException(vuko_fehlercode code, const std::string& message)
    : baseErrorcode_(code), baseMessage_(message) {}

VukoException::VukoException(vuko_fehlercode code, const char* message)
    : baseErrorcode_(code), baseMessage_(message != nullptr ? message : "") {}

VukoException::~VukoException() noexcept = default;

// The pointer belongs to the exception's own string and ends with it.
const char* VukoException::what() const noexcept { return baseMessage_.c_str(); }

const std::string& VukoException::getMessage() const noexcept { return baseMessage_; }

vuko_fehlercode VukoException::getErrorcode() const noexcept { return baseErrorcode_; }

VukoIllegalStateException::~VukoIllegalStateException() noexcept = default;

}  // namespace exception
}  // namespace vuko
