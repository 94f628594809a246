#include "platform/ReserveMemoryManager.h"

#include <atomic>
#include <new>

#include <xercesc/util/OutOfMemoryException.hpp>

namespace vuko {
namespace vukoxml {

namespace {

// Each half of the reserve: enough for the clean-up work of a failed schema compilation or parse.
const std::size_t RESERVE_SIZE = 256 * 1024;

class ReserveMemoryManager : public xercesc::MemoryManager {
public:
    ReserveMemoryManager() {
        for (std::atomic<void*>& half : reserve) {
            half.store(nullptr);
        }
        renew();
    }

    xercesc::MemoryManager* getExceptionMemoryManager() override { return this; }

    // The platform allocates inside destructors (the tear-down of content models), where an
    // exception ends the process. The first failed allocation is therefore given the first
    // half of the reserve and tried once more. A failure after that gives the second half
    // back before it throws, so the clean-up that the exception starts finds memory.
    void* allocate(XMLSize_t size) override {
        void* memory = ::operator new(size, std::nothrow);
        if (memory != nullptr) {
            return memory;
        }
        void* first = reserve[0].exchange(nullptr);
        if (first != nullptr) {
            ::operator delete(first);
            memory = ::operator new(size, std::nothrow);
            if (memory != nullptr) {
                return memory;
            }
        }
        ::operator delete(reserve[1].exchange(nullptr));
        throw xercesc::OutOfMemoryException();
    }

    void deallocate(void* p) override { ::operator delete(p); }

    // Takes the reserve again, once the work that used it is over.
    void renew() {
        for (std::atomic<void*>& half : reserve) {
            if (half.load() != nullptr) {
                continue;
            }
            void* spare = ::operator new(RESERVE_SIZE, std::nothrow);
            void* expected = nullptr;
            if (spare != nullptr && !half.compare_exchange_strong(expected, spare)) {
                ::operator delete(spare);
            }
        }
    }

    bool holdsReserve() const { return reserve[0].load() != nullptr && reserve[1].load() != nullptr; }

private:
    std::atomic<void*> reserve[2];
};

ReserveMemoryManager& manager() {
    static ReserveMemoryManager* const instance = new ReserveMemoryManager();
    return *instance;
}

}  // namespace

xercesc::MemoryManager* parserMemoryManager() {
    manager().renew();
    return &manager();
}

void renewParserReserve() { manager().renew(); }

bool parserReserveHeld() { return manager().holdsReserve(); }

}  // namespace vukoxml
}  // namespace vuko
