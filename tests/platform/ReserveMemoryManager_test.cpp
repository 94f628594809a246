// The parsers' memory manager under exhausted memory: this executable replaces the
// non-throwing allocation function (the one the manager uses) with one that draws on a
// budget while armed, and gives freed blocks back to it.

#include "platform/ReserveMemoryManager.h"

#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "support/MemoryBudget.h"
#include <xercesc/util/OutOfMemoryException.hpp>

namespace {

void* allocateFromBudget(std::size_t size) { return vuko_test::allocateWithinBudget(size); }
void release(void* p) { vuko_test::releaseToBudget(p); }

}  // namespace

void* operator new(std::size_t size) {
    void* p = allocateFromBudget(size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    return p;
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocateFromBudget(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocateFromBudget(size); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }

namespace {

// With no memory left, a single failed allocation (as one inside a destructor) is served from
// the reserve; when memory stays exhausted, the exception leaves the rest of the reserve to
// the clean-up: the allocations that destructors make after it succeed, none has to throw.
// The reserve is taken again only when the next parse begins.
TEST(ReserveMemoryManagerTest, AFailedAllocationLeavesTheReserveToTheCleanUp) {
    xercesc::MemoryManager* manager = vuko::vukoxml::parserMemoryManager();
    ASSERT_TRUE(vuko::vukoxml::parserReserveHeld());
    std::vector<void*> work;
    work.reserve(100000);
    std::vector<void*> cleanUp;
    cleanUp.reserve(1000);
    vuko_test::memoryBudget().left = 0;
    vuko_test::memoryBudget().on = true;
    void* single = manager->allocate(64);
    EXPECT_NE(single, nullptr);
    // The work goes on until memory is exhausted again.
    bool thrown = false;
    for (int i = 0; i < 100000 && !thrown; ++i) {
        try {
            work.push_back(manager->allocate(64));
        } catch (const xercesc::OutOfMemoryException&) {
            thrown = true;
        }
    }
    EXPECT_TRUE(thrown);
    EXPECT_FALSE(vuko::vukoxml::parserReserveHeld());
    // The clean-up: many small allocations, as the tear-down of a content model makes them.
    bool cleanUpFailed = false;
    for (int i = 0; i < 1000; ++i) {
        try {
            cleanUp.push_back(manager->allocate(128));
        } catch (const xercesc::OutOfMemoryException&) {
            cleanUpFailed = true;
            break;
        }
    }
    EXPECT_FALSE(cleanUpFailed);
    // Releasing memory during the clean-up does not take the reserve back.
    for (void* p : cleanUp) {
        manager->deallocate(p);
    }
    for (void* p : work) {
        manager->deallocate(p);
    }
    manager->deallocate(single);
    EXPECT_FALSE(vuko::vukoxml::parserReserveHeld());
    vuko_test::memoryBudget().on = false;
    vuko::vukoxml::renewParserReserve();
    EXPECT_TRUE(vuko::vukoxml::parserReserveHeld());
}

}  // namespace
