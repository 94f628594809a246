#ifndef VUKOUTIL_VUKOHASHMAP_H
#define VUKOUTIL_VUKOHASHMAP_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace vuko {
namespace common {

// The family's hash of texts.
template <class T>
struct hash;

template <>
struct hash<std::string> {
    // Each byte mixed in as a signed char, in unsigned 32-bit arithmetic.
    std::size_t operator()(const std::string& text) const noexcept {
        std::uint32_t h = 0;
        for (char c : text) {
            h ^= static_cast<std::uint32_t>(static_cast<signed char>(c)) + 0x9E3779B9u + (h << 6) + (h >> 2);
        }
        return h;
    }
};

// Hash map with a virtual destructor, so that it can serve as a base.
template <class K, class V, class H = hash<K>, class E = std::equal_to<K>>
class VukoHashmap : public std::unordered_map<K, V, H, E> {
public:
    using std::unordered_map<K, V, H, E>::unordered_map;
    virtual ~VukoHashmap() = default;
};

}  // namespace common
}  // namespace vuko

#endif
