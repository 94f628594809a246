#ifndef VUKO_TESTS_SUPPORT_MEMORYBUDGET_H
#define VUKO_TESTS_SUPPORT_MEMORYBUDGET_H

#include <cstdlib>
#include <cstring>

namespace vuko_test {

// Exhausted memory for executables that replace the global allocation functions with these:
// while the budget is on, an allocation is served only from what is left of it, and a
// released block is added back to it. Every block carries its size in front of it.
struct MemoryBudget {
    bool on = false;
    std::size_t left = 0;
};

inline MemoryBudget& memoryBudget() {
    static MemoryBudget budget;
    return budget;
}

const std::size_t BLOCK_HEADER = 16;

// The block, or null when the budget does not cover it or malloc fails.
inline void* allocateWithinBudget(std::size_t size) {
    MemoryBudget& budget = memoryBudget();
    if (budget.on) {
        if (size > budget.left) {
            return nullptr;
        }
        budget.left -= size;
    }
    char* block = static_cast<char*>(std::malloc(size + BLOCK_HEADER));
    if (block == nullptr) {
        return nullptr;
    }
    std::memcpy(block, &size, sizeof size);
    return block + BLOCK_HEADER;
}

inline void releaseToBudget(void* p) {
    if (p == nullptr) {
        return;
    }
    char* block = static_cast<char*>(p) - BLOCK_HEADER;
    std::size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    MemoryBudget& budget = memoryBudget();
    if (budget.on) {
        budget.left += size;
    }
    std::free(block);
}

}  // namespace vuko_test

#endif
