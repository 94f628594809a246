#ifndef VUKOXML_PLATFORM_CURRENTFAILURE_H
#define VUKOXML_PLATFORM_CURRENTFAILURE_H

#include <string>

#include "vukoutil/vuko_fehlercode.h"

namespace vuko {
namespace vukoxml {

// For the catch-all of an entry point that returns a code. Call only inside a catch block.
// The text of the exception being handled: the message of the library's, the utility
// library's, the standard library's and Xerces' exceptions; a failed allocation by name.
std::string currentFailureText();
// The same for the library's, the utility library's and the standard library's exceptions
// only (a failed allocation by what() of std::bad_alloc); any other is "Unbekannter Fehler".
std::string currentStandardFailureText();

// The code of the exception being handled: the code a library exception carries (when not 0),
// otherwise fallback (a failed allocation, a Xerces or any other exception).
vuko_fehlercode currentFailureCode(vuko_fehlercode fallback);

// Runs a failure report (log line, message text) that may itself fail for want of memory;
// such a second failure is dropped, so that the entry point still returns its code.
template <class Report>
void reportQuietly(Report&& report) noexcept {
    try {
        report();
    } catch (...) {
    }
}

}  // namespace vukoxml
}  // namespace vuko

#endif
