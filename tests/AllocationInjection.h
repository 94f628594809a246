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
// Selects the build in which the replacements forward to the sanitizer's allocator. Going straight
// to glibc would hide every block from its checks.
#define VUKO_TEST_ALLOCATION_VIA_NEXT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in a nested #if because a preprocessor without __has_feature could not
// parse the call, even behind a defined() check on the same line.
#define VUKO_TEST_ALLOCATION_VIA_NEXT 1
#endif
#endif

// The sanitizer's runtime calls these before its shadow memory is there: they must not be
// instrumented themselves.
#if defined(VUKO_TEST_ALLOCATION_VIA_NEXT)
#define VUKO_TEST_UNCHECKED __attribute__((no_sanitize("address", "undefined")))
#else
#define VUKO_TEST_UNCHECKED
#endif

namespace allocation {

// These three have constant initial values, so they are valid even for allocations made before any
// constructor has run. Until a test sets armed, allocations pass through uncounted.
bool armed = false;
// After a run with failAt at 0, the sweeps read this as the number of allocations they can make
// fail.
long counted = 0;
long failAt = 0;  // 0: no allocation fails

// The short circuit keeps counted still while disarmed. The comparison is for equality, so one
// call fails and later ones succeed again: with failAt 3, calls 1 and 2 pass, 3 fails and 4
// passes. With failAt 0 nothing matches, because the count is already 1 at the first comparison.
VUKO_TEST_UNCHECKED inline bool failsNow() { return armed && ++counted == failAt; }

// The allocator behind this one: glibc's own entry points in the plain build, the next
// definition (the sanitizer's) in a sanitized build.
#if defined(VUKO_TEST_ALLOCATION_VIA_NEXT)
// dlsym may allocate while the real functions are looked up: those few calls are served
// from this block and never freed.
alignas(std::max_align_t) unsigned char bootstrap[16384];
std::size_t bootstrapUsed = 0;
bool resolving = false;

// Hands out the block from front to back and gives nullptr once a request no longer fits.
VUKO_TEST_UNCHECKED inline void* fromBootstrap(std::size_t size) {
    // Rounds the size up so that the next piece is aligned for any type. With an alignment of 16,
    // 20 bytes take (20 + 15) / 16 * 16 = 32.
    const std::size_t step =
        (size + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
    if (bootstrapUsed + step > sizeof(bootstrap)) {
        return nullptr;
    }
    void* p = bootstrap + bootstrapUsed;
    bootstrapUsed += step;
    return p;
}

// realFree needs this test, since the next allocator did not hand out these addresses and must not
// be given them.
VUKO_TEST_UNCHECKED inline bool isBootstrap(void* p) {
    return p >= static_cast<void*>(bootstrap) && p < static_cast<void*>(bootstrap + sizeof(bootstrap));
}

// The pointers start as null by constant initialization, so the first allocation of the process
// can already rely on that state.
void* (*nextMalloc)(std::size_t) = nullptr;
void* (*nextCalloc)(std::size_t, std::size_t) = nullptr;
void* (*nextRealloc)(void*, std::size_t) = nullptr;
void (*nextFree)(void*) = nullptr;
int (*nextPosixMemalign)(void**, std::size_t, std::size_t) = nullptr;
void* (*nextAlignedAlloc)(std::size_t, std::size_t) = nullptr;
void* (*nextMemalign)(std::size_t, std::size_t) = nullptr;

template <class F>
VUKO_TEST_UNCHECKED void lookUp(F& slot, const char* name) {
    // RTLD_NEXT searches behind this executable's own definitions. A default lookup would find the
    // replacements below and recurse without end.
    slot = reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// All at once, on the first call of any of them; what dlsym frees meanwhile is dropped.
VUKO_TEST_UNCHECKED inline void resolve() {
    // A set nextFree marks the whole table as filled, which is why it is looked up last. The
    // resolving flag stops an allocation made inside dlsym from starting the lookup again.
    if (nextFree != nullptr || resolving) {
        return;
    }
    resolving = true;
    lookUp(nextMalloc, "malloc");
    lookUp(nextCalloc, "calloc");
    lookUp(nextRealloc, "realloc");
    lookUp(nextPosixMemalign, "posix_memalign");
    lookUp(nextAlignedAlloc, "aligned_alloc");
    lookUp(nextMemalign, "memalign");
    lookUp(nextFree, "free");
    resolving = false;
}

VUKO_TEST_UNCHECKED inline void* realMalloc(std::size_t n) {
    resolve();
    if (resolving) return fromBootstrap(n);
    return nextMalloc(n);
}
VUKO_TEST_UNCHECKED inline void* realCalloc(std::size_t a, std::size_t b) {
    resolve();
    if (resolving) return fromBootstrap(a * b);  // the block is zero and never reused
    return nextCalloc(a, b);
}
VUKO_TEST_UNCHECKED inline void* realRealloc(void* p, std::size_t n) {
    resolve();
    return nextRealloc(p, n);
}
VUKO_TEST_UNCHECKED inline void realFree(void* p) {
    resolve();
    // While resolving, nextFree is still null, so a free arriving then has to return here.
    if (p == nullptr || isBootstrap(p) || resolving) return;
    nextFree(p);
}
VUKO_TEST_UNCHECKED inline int realPosixMemalign(void** p, std::size_t a, std::size_t n) {
    resolve();
    return nextPosixMemalign(p, a, n);
}
VUKO_TEST_UNCHECKED inline void* realAlignedAlloc(std::size_t a, std::size_t n) {
    resolve();
    return nextAlignedAlloc(a, n);
}
VUKO_TEST_UNCHECKED inline void* realMemalign(std::size_t a, std::size_t n) {
    resolve();
    return nextMemalign(a, n);
}
#else
}  // namespace allocation
extern "C" {
// These are glibc's own names for its allocator. Calling them lets the replaced malloc reach real
// memory without calling itself.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);
void* __libc_memalign(std::size_t, std::size_t);
}
namespace allocation {
VUKO_TEST_UNCHECKED inline void* realMalloc(std::size_t n) { return __libc_malloc(n); }
VUKO_TEST_UNCHECKED inline void* realCalloc(std::size_t a, std::size_t b) { return __libc_calloc(a, b); }
VUKO_TEST_UNCHECKED inline void* realRealloc(void* p, std::size_t n) { return __libc_realloc(p, n); }
VUKO_TEST_UNCHECKED inline void realFree(void* p) { __libc_free(p); }
VUKO_TEST_UNCHECKED inline void* realMemalign(std::size_t a, std::size_t n) { return __libc_memalign(a, n); }
VUKO_TEST_UNCHECKED inline int realPosixMemalign(void** p, std::size_t a, std::size_t n) {
    // The result is checked before it is stored, so a failure leaves the caller's pointer
    // unchanged and is reported by the return value.
    void* m = __libc_memalign(a, n);
    if (m == nullptr) return ENOMEM;
    *p = m;
    return 0;
}
VUKO_TEST_UNCHECKED inline void* realAlignedAlloc(std::size_t a, std::size_t n) { return __libc_memalign(a, n); }
#endif

// Goes to realMalloc and not to malloc, so one new expression counts as one allocation and not
// two.
VUKO_TEST_UNCHECKED inline void* newMemory(std::size_t size) {
    if (failsNow()) throw std::bad_alloc();
    // operator new must give a non-null pointer even for size 0, while malloc(0) may return null,
    // which the next line would take for a failure.
    void* p = realMalloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

VUKO_TEST_UNCHECKED inline void* newAligned(std::size_t size, std::align_val_t alignment) {
    if (failsNow()) throw std::bad_alloc();
    void* p = nullptr;
    const std::size_t a = static_cast<std::size_t>(alignment);
    // posix_memalign demands an alignment of at least sizeof(void*), so a smaller one is raised: 4
    // becomes 8 on a 64-bit platform.
    if (realPosixMemalign(&p, a < sizeof(void*) ? sizeof(void*) : a, size == 0 ? 1 : size) != 0) {
        throw std::bad_alloc();
    }
    return p;
}

}  // namespace allocation

extern "C" {
VUKO_TEST_UNCHECKED void* malloc(std::size_t n) {
    if (allocation::failsNow()) return nullptr;
    return allocation::realMalloc(n);
}
VUKO_TEST_UNCHECKED void* calloc(std::size_t a, std::size_t b) {
    if (allocation::failsNow()) return nullptr;
    return allocation::realCalloc(a, b);
}
VUKO_TEST_UNCHECKED void* realloc(void* p, std::size_t n) {
    // Failing before the real call leaves the old block untouched, as C requires: p stays valid
    // and still belongs to the caller.
    if (allocation::failsNow()) return nullptr;
    return allocation::realRealloc(p, n);
}
// Releasing memory is not counted, so the numbering of the failure points depends on allocations
// alone.
VUKO_TEST_UNCHECKED void free(void* p) { allocation::realFree(p); }
VUKO_TEST_UNCHECKED int posix_memalign(void** p, std::size_t a, std::size_t n) {
    if (allocation::failsNow()) return ENOMEM;
    return allocation::realPosixMemalign(p, a, n);
}
VUKO_TEST_UNCHECKED void* aligned_alloc(std::size_t a, std::size_t n) {
    if (allocation::failsNow()) return nullptr;
    return allocation::realAlignedAlloc(a, n);
}
VUKO_TEST_UNCHECKED void* memalign(std::size_t a, std::size_t n) {
    if (allocation::failsNow()) return nullptr;
    return allocation::realMemalign(a, n);
}
}

VUKO_TEST_UNCHECKED void* operator new(std::size_t size) { return allocation::newMemory(size); }
VUKO_TEST_UNCHECKED void* operator new[](std::size_t size) { return allocation::newMemory(size); }
VUKO_TEST_UNCHECKED void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // newMemory reports failure by throwing. An exception leaving this noexcept function would end
    // the process, so it becomes the null result that nothrow callers test for.
    try {
        return allocation::newMemory(size);
    } catch (...) {
        return nullptr;
    }
}
VUKO_TEST_UNCHECKED void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocation::newMemory(size);
    } catch (...) {
        return nullptr;
    }
}
VUKO_TEST_UNCHECKED void* operator new(std::size_t size, std::align_val_t a) { return allocation::newAligned(size, a); }
VUKO_TEST_UNCHECKED void* operator new[](std::size_t size, std::align_val_t a) {
    return allocation::newAligned(size, a);
}
// Each delete form ends in realFree. Size and alignment can be ignored because plain and aligned
// blocks alike come from the malloc family, whose free accepts both.
VUKO_TEST_UNCHECKED void operator delete(void* p) noexcept { allocation::realFree(p); }
VUKO_TEST_UNCHECKED void operator delete[](void* p) noexcept { allocation::realFree(p); }
VUKO_TEST_UNCHECKED void operator delete(void* p, std::size_t) noexcept { allocation::realFree(p); }
VUKO_TEST_UNCHECKED void operator delete[](void* p, std::size_t) noexcept { allocation::realFree(p); }
VUKO_TEST_UNCHECKED void operator delete(void* p, const std::nothrow_t&) noexcept { allocation::realFree(p); }
VUKO_TEST_UNCHECKED void operator delete[](void* p, const std::nothrow_t&) noexcept { allocation::realFree(p); }
VUKO_TEST_UNCHECKED void operator delete(void* p, std::align_val_t) noexcept { allocation::realFree(p); }
VUKO_TEST_UNCHECKED void operator delete[](void* p, std::align_val_t) noexcept { allocation::realFree(p); }
VUKO_TEST_UNCHECKED void operator delete(void* p, std::size_t, std::align_val_t) noexcept { allocation::realFree(p); }
VUKO_TEST_UNCHECKED void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { allocation::realFree(p); }

#endif
