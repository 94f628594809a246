/*
 * Serves allocations from the global non-throwing operator new and holds one spare block in an
 * atomic pointer, which a failing allocation takes out and a later deallocation puts back.
 */
#include "platform/ReserveMemoryManager.h"

#include <atomic>
#include <new>

#include <xercesc/util/OutOfMemoryException.hpp>

namespace vuko {
namespace vukoxml {

namespace {

// Enough for the clean-up work of a failed schema compilation or parse.
const std::size_t RESERVE_SIZE = 256 * 1024;

class ReserveMemoryManager : public xercesc::MemoryManager {
public:
    ReserveMemoryManager() : reserve(::operator new(RESERVE_SIZE, std::nothrow)) {}

    xercesc::MemoryManager* getExceptionMemoryManager() override { return this; }

    void* allocate(XMLSize_t size) override {
        void* memory = ::operator new(size, std::nothrow);
        if (memory != nullptr) {
            return memory;
        }
        // The exchange hands the block to one thread only; another thread failing at the same
        // moment gets null and throws without a retry.
        void* spare = reserve.exchange(nullptr);
        if (spare != nullptr) {
            ::operator delete(spare);
            memory = ::operator new(size, std::nothrow);
            if (memory != nullptr) {
                return memory;
            }
        }
        throw xercesc::OutOfMemoryException();
    }

    void deallocate(void* p) override {
        ::operator delete(p);
        // Relaxed order is enough for this hint, because the compare-exchange below decides who
        // stores a block.
        if (reserve.load(std::memory_order_relaxed) == nullptr) {
            void* spare = ::operator new(RESERVE_SIZE, std::nothrow);
            void* expected = nullptr;
            // When another thread refilled first, the surplus block is freed, so no reserve is
            // overwritten and leaked.
            if (spare != nullptr && !reserve.compare_exchange_strong(expected, spare)) {
                ::operator delete(spare);
            }
        }
    }

private:
    std::atomic<void*> reserve;
};

}  // namespace

xercesc::MemoryManager* parserMemoryManager() {
    static ReserveMemoryManager* const manager = new ReserveMemoryManager();
    return manager;
}

}  // namespace vukoxml
}  // namespace vuko
