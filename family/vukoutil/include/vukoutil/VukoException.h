#ifndef VUKOUTIL_VUKOEXCEPTION_H
#define VUKOUTIL_VUKOEXCEPTION_H

#include <exception>
#include <string>

#include "vukoutil/vukoutil_export.h"
#include "vukoutil/vuko_fehlercode.h"

namespace vuko {
namespace exception {

// Base exception of the family: a numeric code and a message, both fixed at construction.
class VUKOUTIL_EXPORT VukoException : public std::exception {
public:
    VukoException(vuko_fehlercode code, const std::string& message);
    VukoException(vuko_fehlercode code, const char* message);
    ~VukoException() noexcept override;

    const char* what() const noexcept override;
    const std::string& getMessage() const noexcept;
    vuko_fehlercode getErrorcode() const noexcept;

private:
    vuko_fehlercode baseErrorcode_;
    std::string baseMessage_;
};

class VUKOUTIL_EXPORT VukoIllegalStateException : public VukoException {
public:
    using VukoException::VukoException;
    ~VukoIllegalStateException() noexcept override;
};

}  // namespace exception
}  // namespace vuko

#endif
