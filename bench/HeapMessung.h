// Heap accounting for the benchmarks: replaces the global operator new and delete (Xerces'
// memory manager and the family libraries allocate through them too), so that the heap a
// piece of work holds beyond its start, and the peak of that, can be read off. Memory taken
// with malloc directly (ICU) is not seen.
//
// The replacements are defined here, not only declared: include this header in exactly one
// source file of a benchmark executable. While no measurement runs, an allocation costs one
// test of a flag more than the runtime's own operator new.
#ifndef VUKOXML_BENCH_HEAPMESSUNG_H
#define VUKOXML_BENCH_HEAPMESSUNG_H

#include <malloc.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace heapmessung {

namespace detail {
struct Stand {
    bool messen = false;
    long long wachstum = 0;  // bytes taken minus bytes given back since the start (may fall below 0)
    long long spitze = 0;    // the highest wachstum since the start
};
inline Stand zustand;

inline void* belege(std::size_t groesse) {
    void* p = std::malloc(groesse == 0 ? 1 : groesse);
    if (p == nullptr) throw std::bad_alloc();
    if (zustand.messen) {
        zustand.wachstum += static_cast<long long>(malloc_usable_size(p));
        if (zustand.wachstum > zustand.spitze) zustand.spitze = zustand.wachstum;
    }
    return p;
}

inline void gibFrei(void* p) noexcept {
    if (p == nullptr) return;
    if (zustand.messen) zustand.wachstum -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
}  // namespace detail

// Starts a measurement: growth and peak count from now on (until the next start or the end).
inline void beginne() {
    detail::zustand.wachstum = 0;
    detail::zustand.spitze = 0;
    detail::zustand.messen = true;
}

inline void beende() { detail::zustand.messen = false; }

// The heap held now beyond what was held at the start.
inline long long wachstum() { return detail::zustand.wachstum; }

// The highest growth since the start.
inline long long spitze() { return detail::zustand.spitze; }

}  // namespace heapmessung

void* operator new(std::size_t n) { return heapmessung::detail::belege(n); }
void* operator new[](std::size_t n) { return heapmessung::detail::belege(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return heapmessung::detail::belege(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return heapmessung::detail::belege(n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { heapmessung::detail::gibFrei(p); }
void operator delete[](void* p) noexcept { heapmessung::detail::gibFrei(p); }
void operator delete(void* p, std::size_t) noexcept { heapmessung::detail::gibFrei(p); }
void operator delete[](void* p, std::size_t) noexcept { heapmessung::detail::gibFrei(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { heapmessung::detail::gibFrei(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { heapmessung::detail::gibFrei(p); }

#endif
