// Failure injection for the allocation tests: this header replaces the C allocation functions
// and the global operator new of the executable that includes it (include it in one source
// file only). While armed, every call is counted and the call numbered failAt fails.
#ifndef VUKOXML_TESTS_ALLOCATIONINJECTION_H
#define VUKOXML_TESTS_ALLOCATIONINJECTION_H

#include <dlfcn.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define VUKO_TEST_ALLOCATION_VIA_NEXT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VUKO_TEST_ALLOCATION_VIA_NEXT 1
#endif
#endif

namespace allocation {

bool armed = false;
long counted = 0;
long failAt = 0;  // 0: no allocation fails

inline bool failsNow() { return armed && ++counted == failAt; }

// The allocator behind this one: glibc's own entry points in the plain build, the next
// definition (the sanitizer's) in a sanitized build.
#if defined(VUKO_TEST_ALLOCATION_VIA_NEXT)
// dlsym may allocate while the real functions are looked up: those few calls are served
// from this block and never freed.
alignas(std::max_align_t) unsigned char bootstrap[16384];
std::size_t bootstrapUsed = 0;
bool resolving = false;

inline void* fromBootstrap(std::size_t size) {
    const std::size_t step = (size + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
    if (bootstrapUsed + step > sizeof(bootstrap)) {
        return nullptr;
    }
    void* p = bootstrap + bootstrapUsed;
    bootstrapUsed += step;
    return p;
}

inline bool isBootstrap(void* p) {
    return p >= static_cast<void*>(bootstrap) && p < static_cast<void*>(bootstrap + sizeof(bootstrap));
}

template <class F>
F next(F& slot, const char* name) {
    if (slot == nullptr) {
        resolving = true;
        slot = reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
        resolving = false;
    }
    return slot;
}

void* (*nextMalloc)(std::size_t) = nullptr;
void* (*nextCalloc)(std::size_t, std::size_t) = nullptr;
void* (*nextRealloc)(void*, std::size_t) = nullptr;
void (*nextFree)(void*) = nullptr;
int (*nextPosixMemalign)(void**, std::size_t, std::size_t) = nullptr;
void* (*nextAlignedAlloc)(std::size_t, std::size_t) = nullptr;
void* (*nextMemalign)(std::size_t, std::size_t) = nullptr;

inline void* realMalloc(std::size_t n) {
    if (resolving) return fromBootstrap(n);
    return next(nextMalloc, "malloc")(n);
}
inline void* realCalloc(std::size_t a, std::size_t b) {
    if (resolving) return fromBootstrap(a * b);  // the block is zero and never reused
    return next(nextCalloc, "calloc")(a, b);
}
inline void* realRealloc(void* p, std::size_t n) { return next(nextRealloc, "realloc")(p, n); }
inline void realFree(void* p) {
    if (p == nullptr || isBootstrap(p)) return;
    next(nextFree, "free")(p);
}
inline int realPosixMemalign(void** p, std::size_t a, std::size_t n) {
    return next(nextPosixMemalign, "posix_memalign")(p, a, n);
}
inline void* realAlignedAlloc(std::size_t a, std::size_t n) { return next(nextAlignedAlloc, "aligned_alloc")(a, n); }
inline void* realMemalign(std::size_t a, std::size_t n) { return next(nextMemalign, "memalign")(a, n); }
#else
}  // namespace allocation
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
void* __libc_memalign(std::size_t, std::size_t);
}
namespace allocation {
inline void* realMalloc(std::size_t n) { return __libc_malloc(n); }
inline void* realCalloc(std::size_t a, std::size_t b) { return __libc_calloc(a, b); }
inline void* realRealloc(void* p, std::size_t n) { return __libc_realloc(p, n); }
inline void realFree(void* p) { __libc_free(p); }
inline void* realMemalign(std::size_t a, std::size_t n) { return __libc_memalign(a, n); }
inline int realPosixMemalign(void** p, std::size_t a, std::size_t n) {
    void* m = __libc_memalign(a, n);
    if (m == nullptr) return ENOMEM;
    *p = m;
    return 0;
}
inline void* realAlignedAlloc(std::size_t a, std::size_t n) { return __libc_memalign(a, n); }
#endif

inline void* newMemory(std::size_t size) {
    if (failsNow()) throw std::bad_alloc();
    void* p = realMalloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

inline void* newAligned(std::size_t size, std::align_val_t alignment) {
    if (failsNow()) throw std::bad_alloc();
    void* p = nullptr;
    const std::size_t a = static_cast<std::size_t>(alignment);
    if (realPosixMemalign(&p, a < sizeof(void*) ? sizeof(void*) : a, size == 0 ? 1 : size) != 0) {
        throw std::bad_alloc();
    }
    return p;
}

}  // namespace allocation

extern "C" {
void* malloc(std::size_t n) {
    if (allocation::failsNow()) return nullptr;
    return allocation::realMalloc(n);
}
void* calloc(std::size_t a, std::size_t b) {
    if (allocation::failsNow()) return nullptr;
    return allocation::realCalloc(a, b);
}
void* realloc(void* p, std::size_t n) {
    if (allocation::failsNow()) return nullptr;
    return allocation::realRealloc(p, n);
}
void free(void* p) { allocation::realFree(p); }
int posix_memalign(void** p, std::size_t a, std::size_t n) {
    if (allocation::failsNow()) return ENOMEM;
    return allocation::realPosixMemalign(p, a, n);
}
void* aligned_alloc(std::size_t a, std::size_t n) {
    if (allocation::failsNow()) return nullptr;
    return allocation::realAlignedAlloc(a, n);
}
void* memalign(std::size_t a, std::size_t n) {
    if (allocation::failsNow()) return nullptr;
    return allocation::realMemalign(a, n);
}
}

void* operator new(std::size_t size) { return allocation::newMemory(size); }
void* operator new[](std::size_t size) { return allocation::newMemory(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocation::newMemory(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocation::newMemory(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t a) { return allocation::newAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocation::newAligned(size, a); }
void operator delete(void* p) noexcept { allocation::realFree(p); }
void operator delete[](void* p) noexcept { allocation::realFree(p); }
void operator delete(void* p, std::size_t) noexcept { allocation::realFree(p); }
void operator delete[](void* p, std::size_t) noexcept { allocation::realFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { allocation::realFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { allocation::realFree(p); }
void operator delete(void* p, std::align_val_t) noexcept { allocation::realFree(p); }
void operator delete[](void* p, std::align_val_t) noexcept { allocation::realFree(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { allocation::realFree(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { allocation::realFree(p); }

#endif
