/*
 * Tests a table that gives each UTF-16 name an id and holds a narrow text for it, first by hand on
 * two names and then against a std::map.
 */
#include "parsing/NameTable.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

using vuko::vukoxml::parser::NameTable;

namespace {

TEST(NameTableTest, FindsWhatWasAddedAndNothingElse) {
    NameTable table;
    EXPECT_EQ(NameTable::NONE, table.find(u"Feld"));
    const NameTable::Id feld = table.add(u"Feld", "Feld");
    const NameTable::Id kz = table.add(u"Kz403", "Kz403");
    EXPECT_NE(feld, kz);
    EXPECT_EQ(feld, table.find(u"Feld"));
    EXPECT_EQ(kz, table.find(u"Kz403"));
    EXPECT_EQ(NameTable::NONE, table.find(u"Fel"));
    EXPECT_EQ(NameTable::NONE, table.find(u"Feld2"));
    // The view is five units long, "Feld" and a NUL, so a comparison that stops at a terminator
    // would wrongly find "Feld".
    EXPECT_EQ(NameTable::NONE, table.find(std::u16string_view(u"Feld\0x", 5)));
    EXPECT_EQ("Kz403", table.text(kz));
    table.clear();
    EXPECT_EQ(0u, table.size());
    EXPECT_EQ(NameTable::NONE, table.find(u"Feld"));
}

TEST(NameTableTest, AgreesWithAPlainMapAndKeepsItsTextsInPlace) {
    // Names that share length and both ends, and short ones; the first text's place is
    // watched while the table grows far beyond its first size.
    std::mt19937 random(7);
    NameTable table;
    std::map<std::u16string, NameTable::Id> reference;
    const NameTable::Id first = table.add(u"Erster", "Erster");
    reference.emplace(u"Erster", first);
    const std::string* firstText = &table.text(first);
    for (int n = 0; n < 60000; ++n) {
        // Drawing 60000 times from 30000 values gives both first sights and repeats. A pick of 4
        // becomes "Feldname100004Endstueck" and 5 becomes "K5"; adding 100000 keeps the number at
        // six digits, so the long names all have equal length.
        const unsigned pick = random() % 30000;
        std::string name =
            pick % 2 == 0 ? "Feldname" + std::to_string(100000 + pick) + "Endstueck" : "K" + std::to_string(pick);
        const std::u16string key(name.begin(), name.end());
        const auto known = reference.find(key);
        const NameTable::Id found = table.find(key);
        if (known == reference.end()) {
            ASSERT_EQ(NameTable::NONE, found) << name;
            reference.emplace(key, table.add(key, name));
        } else {
            ASSERT_EQ(known->second, found) << name;
            ASSERT_EQ(name, table.text(found));
        }
    }
    EXPECT_EQ(reference.size(), table.size());
    // Callers may hold a reference to a text while names are added; texts moved by growth would
    // fail here.
    EXPECT_EQ(firstText, &table.text(first));
    EXPECT_EQ("Erster", *firstText);
}

}  // namespace
