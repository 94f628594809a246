#ifndef VUKO_TESTS_SUPPORT_TESTPATHS_H
#define VUKO_TESTS_SUPPORT_TESTPATHS_H

#include <string>

namespace vuko_test {

// Path of a checked-in fixture file below tests/fixtures.
std::string fixturePath(const std::string& relative);
// Whole content of a fixture file, byte for byte.
std::string readFixture(const std::string& relative);
// A fresh, empty directory for the calling test; removed when the process ends.
std::string temporaryDirectory();

}  // namespace vuko_test

#endif
