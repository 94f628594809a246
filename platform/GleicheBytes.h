#ifndef VUKOXML_PLATFORM_GLEICHEBYTES_H
#define VUKOXML_PLATFORM_GLEICHEBYTES_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace vuko {
namespace vukoxml {

// Whether n bytes at a and b are equal, compared inline eight at a time. Names and namespace
// texts are compared for every element; for such short texts a library call costs more than
// the comparison. Never reads outside [a, a + n) or [b, b + n).
inline bool gleicheBytes(const char* a, const char* b, std::size_t n) {
    if (n < 8) {
        for (std::size_t i = 0; i < n; ++i) {
            if (a[i] != b[i]) return false;
        }
        return true;
    }
    std::uint64_t x;
    std::uint64_t y;
    for (std::size_t i = 0; i + 8 < n; i += 8) {
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) return false;
    }
    // The last eight bytes, overlapping what was compared before when n is no multiple of 8.
    std::memcpy(&x, a + n - 8, 8);
    std::memcpy(&y, b + n - 8, 8);
    return x == y;
}

inline bool gleicherText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && gleicheBytes(a.data(), b.data(), a.size());
}

}  // namespace vukoxml
}  // namespace vuko

#endif
