/*
 * Checks that the version the library reports at run time, as text and as number, agrees with the
 * header's macros.
 */
#include <gtest/gtest.h>

#include <string>

#include "vukoxml/version.h"

namespace {

TEST(VersionTest, RunTimeVersionIsThePackagesAndTheNumberComparesInOrder) {
    EXPECT_EQ(std::string(vukoxml_version()), std::to_string(VUKOXML_VERSION_MAJOR) + "." +
                                                  std::to_string(VUKOXML_VERSION_MINOR) + "." +
                                                  std::to_string(VUKOXML_VERSION_PATCH));
    EXPECT_EQ(vukoxml_version_number(), VUKOXML_VERSION);
    // Minor and patch take two decimal digits each: 1.2.3 gives 10203, below 1.3.0 with 10300.
    EXPECT_EQ(VUKOXML_VERSION, VUKOXML_VERSION_MAJOR * 10000 + VUKOXML_VERSION_MINOR * 100 + VUKOXML_VERSION_PATCH);
    static_assert(VUKOXML_VERSION >= 10000, "the first release is 1.0.0");
    static_assert(VUKOXML_VERSION_MINOR < 100 && VUKOXML_VERSION_PATCH < 100, "the number holds two digits each");
}

}  // namespace
