// A kept validator after memory ran out inside a check: this executable replaces the global
// allocation functions so that, while armed, memory is exhausted from the Nth allocation on.

#include <functional>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "support/Sanitizer.h"
#if VUKO_TEST_ASAN
#include <sanitizer/lsan_interface.h>
#endif

#include "support/MemoryBudget.h"
#include "support/TestPaths.h"
#include "vukoxml/CheckXML.h"
#include "vukoxml/VukoXmlValidator.h"

namespace {

// While armed, memory is exhausted from the Nth allocation on: what is released after it can
// be had again, nothing more.
bool armed = false;
long counted = 0;
long failFrom = 0;

void* allocate(std::size_t size, bool mayThrow) {
    if (armed && ++counted >= failFrom && !vuko_test::memoryBudget().on) {
        vuko_test::memoryBudget().left = 0;
        vuko_test::memoryBudget().on = true;
    }
    void* p = vuko_test::allocateWithinBudget(size);
    if (p == nullptr && mayThrow) {
        throw std::bad_alloc();
    }
    return p;
}

void release(void* p) { vuko_test::releaseToBudget(p); }

}  // namespace

void* operator new(std::size_t size) { return allocate(size, true); }
void* operator new[](std::size_t size) { return allocate(size, true); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, false); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size, false); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }

namespace {

const std::string GUT = "<?xml version=\"1.0\"?>\n<Liste xmlns=\"urn:test:liste\"><Eintrag>1</Eintrag></Liste>";

std::string spec() { return "urn:test:liste " + vuko_test::fixturePath("parsing/validator_liste.xsd"); }

// For every N: a check during which memory runs out from the Nth allocation on, then the same
// check with memory: it answers as it did before the failure.
void afterEveryExhaustion(const std::function<int()>& check) {
#if VUKO_TEST_ASAN
    // The platform leaks what it held when an allocation failed; the leak check stays with
    // the other executables.
    __lsan_disable();
#endif
    ASSERT_EQ(check(), 0);
    armed = true;
    counted = 0;
    failFrom = 1L << 60;
    EXPECT_EQ(check(), 0);
    armed = false;
    const long total = counted;
    ASSERT_GT(total, 0);
    for (long n = 1; n <= total; ++n) {
        SCOPED_TRACE("memory exhausted from allocation " + std::to_string(n) + " of " + std::to_string(total));
        counted = 0;
        failFrom = n;
        armed = true;
        try {
            check();
        } catch (...) {
            // What a call under exhausted memory may answer is not the question here.
        }
        armed = false;
        vuko_test::memoryBudget().on = false;
        EXPECT_EQ(check(), 0);
    }
}

TEST(VukoXmlValidatorErschoepftTest, AKeptValidatorAnswersAgainAfterMemoryRanOut) {
    VukoXmlValidator validator;
    afterEveryExhaustion([&validator] {
        const int n = validator.checkXMLFromString(GUT, "XML-File", spec());
        if (!armed && n != 0) {
            ADD_FAILURE() << validator._parser.getErrorLog();
        }
        return n;
    });
}

TEST(VukoXmlValidatorErschoepftTest, CheckXmlAnswersAgainAfterMemoryRanOut) {
    afterEveryExhaustion([] {
        char* text = nullptr;
        const int code = CheckXML(0, GUT.c_str(), spec().c_str(), &text);
        delete[] text;
        return code;
    });
}

}  // namespace
