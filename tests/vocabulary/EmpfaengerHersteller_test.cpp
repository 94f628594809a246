/*
 * Checks two plain value types whose constructors fill the fields by argument position and whose
 * copies keep their texts when the source changes later.
 */
#include <gtest/gtest.h>

#include "vukoxml/Empfaenger.h"
#include "vukoxml/Hersteller.h"

using vuko::xml::Empfaenger;
using vuko::xml::Hersteller;

namespace {

TEST(EmpfaengerTest, FieldsInArgumentOrder) {
    const Empfaenger leer;
    EXPECT_EQ(leer.wert, "");
    EXPECT_EQ(leer.id, "");
    const Empfaenger e("9198", "F");
    EXPECT_EQ(e.wert, "9198");
    EXPECT_EQ(e.id, "F");
    // The arguments are not checked or sorted by content: given the wrong way round, "F" simply
    // ends up in wert.
    const Empfaenger vertauscht("F", "9198");
    EXPECT_EQ(vertauscht.wert, "F");
    EXPECT_EQ(vertauscht.id, "9198");
}

TEST(EmpfaengerTest, CopiesAreIndependent) {
    Empfaenger quelle(" 1 ", "");
    const Empfaenger kopie(quelle);
    Empfaenger zugewiesen;
    zugewiesen = quelle;
    // Changed only after both copies exist, so a copy that shared its text with the source would
    // now show "x".
    quelle.wert = "x";
    quelle.id = "L";
    EXPECT_EQ(kopie.wert, " 1 ");
    EXPECT_EQ(kopie.id, "");
    EXPECT_EQ(zugewiesen.wert, " 1 ");
}

TEST(HerstellerTest, FieldsInArgumentOrder) {
    const Hersteller leer;
    EXPECT_EQ(leer.produktName, "");
    EXPECT_EQ(leer.produktVersion, "");
    EXPECT_EQ(leer.herstellerId, "");
    const Hersteller h("VUkO", "17, 4, 6, 64001", "74931");
    EXPECT_EQ(h.produktName, "VUkO");
    EXPECT_EQ(h.produktVersion, "17, 4, 6, 64001");
    EXPECT_EQ(h.herstellerId, "74931");
}

TEST(HerstellerTest, CopiesAreIndependent) {
    Hersteller quelle("a", "b", "c");
    const Hersteller kopie(quelle);
    Hersteller zugewiesen;
    zugewiesen = quelle;
    // Two of the three fields change, the first and the last; the copies must still hold "a" and
    // "c".
    quelle.produktName = "x";
    quelle.herstellerId = "y";
    EXPECT_EQ(kopie.produktName, "a");
    EXPECT_EQ(kopie.produktVersion, "b");
    EXPECT_EQ(kopie.herstellerId, "c");
    EXPECT_EQ(zugewiesen.produktName, "a");
    EXPECT_EQ(zugewiesen.herstellerId, "c");
}

}  // namespace
