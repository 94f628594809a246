#ifndef VUKO_TESTS_SUPPORT_SANITIZER_H
#define VUKO_TESTS_SUPPORT_SANITIZER_H

// VUKO_TEST_ASAN is 1 in a build with AddressSanitizer (GCC and clang spell it differently).
#if defined(__SANITIZE_ADDRESS__)
#define VUKO_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VUKO_TEST_ASAN 1
#endif
#endif
#ifndef VUKO_TEST_ASAN
#define VUKO_TEST_ASAN 0
#endif

#endif
