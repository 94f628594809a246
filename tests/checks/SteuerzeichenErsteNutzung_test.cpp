// First use of the control-character tables in a fresh process: the newline table is asked
// for before the standard table has ever been built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vukoxml/FormaleChecks.h"

namespace {

TEST(SteuerzeichenErsteNutzungTest, NewlineTableFirstStillHoldsTheStandardValues) {
    vuko::io::checks::FormaleChecks checks;
    const std::vector<bool>& mitNewline = checks.getSteuerzeichenListeMitNewline();
    int anzahl = 0;
    for (bool b : mitNewline) anzahl += b ? 1 : 0;
    EXPECT_EQ(anzahl, 64);
    EXPECT_TRUE(mitNewline[1]);
    EXPECT_TRUE(mitNewline[127]);
    EXPECT_TRUE(mitNewline[159]);
    EXPECT_FALSE(mitNewline[160]);
    // The standard table stays without the three newline bytes.
    const std::vector<bool>& standard = checks.getSteuerzeichenListe();
    EXPECT_FALSE(standard[9]);
    EXPECT_FALSE(standard[10]);
    EXPECT_FALSE(standard[13]);
    std::string fund;
    EXPECT_FALSE(checks.containsSteuerzeichen("a\tb", fund));
}

}  // namespace
