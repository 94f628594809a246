#ifndef VUKOXML_FUZZ_FUZZSUPPORT_H
#define VUKOXML_FUZZ_FUZZSUPPORT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "vukobasis/standin/StandIn.h"
#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"

namespace vuko_fuzz {

// Puts the process-wide state of the stand-ins and the logger back, so that memory does not
// grow from one input to the next.
inline void resetProcessState() {
    vuko::standin::resetAll();
    vuko::standin::clearLogRecords();
}

// Ends the run when an entry broke what it promises, so that the fuzzer keeps the input.
inline void require(bool kept, const char* promise) {
    if (!kept) {
        std::fprintf(stderr, "contract broken: %s\n", promise);
        std::abort();
    }
}

// For a catch-all around a call that promises to answer with a code, never an exception.
[[noreturn]] inline void escaped(const char* entry) {
    std::fprintf(stderr, "exception out of %s\n", entry);
    std::abort();
}

inline std::string asString(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Splits at the first NUL byte: (before, after). Without a NUL byte, before is empty and
// after is the whole input.
inline std::pair<std::string, std::string> splitAtNul(const std::string& input) {
    const std::string::size_type nul = input.find('\0');
    if (nul == std::string::npos) return {std::string(), input};
    return {input.substr(0, nul), input.substr(nul + 1)};
}

}  // namespace vuko_fuzz

#endif
