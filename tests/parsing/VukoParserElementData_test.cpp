#include "vukoxml/VukoParserElementData.h"

#include <gtest/gtest.h>

#include <vector>

#include "vukoutil/StringUtils.h"

using vuko::vukoxml::parser::XMLAttribute;

TEST(VukoParserElementDataTest, DefaultRecordIsEmpty) {
    VukoParserElementData record;
    EXPECT_TRUE(record.isEmpty());
    EXPECT_EQ(0, record.getIndex());
    EXPECT_EQ("", record.getUri());
    EXPECT_EQ("", record.getName());
    EXPECT_EQ("", record.getQname());
    EXPECT_TRUE(record.getAttributes().empty());
}

TEST(VukoParserElementDataTest, RecordFromStartTagIsNotEmptyWithoutNamespaceOrAttributes) {
    VukoParserElementData record("", "a", "a", std::vector<XMLAttribute>(), 1);
    EXPECT_FALSE(record.isEmpty());
    EXPECT_EQ("a", record.getName());
    EXPECT_EQ(1, record.getIndex());
}

TEST(VukoParserElementDataTest, QualifiedNameLookupGivesSharedEmptyStringForEmptyAndMissing) {
    std::vector<XMLAttribute> attributes{XMLAttribute("", "nr", "nr", "12"), XMLAttribute("", "wert", "wert", "")};
    VukoParserElementData feld("", "Feld", "Feld", attributes, 3);
    EXPECT_EQ("12", feld.getAttribute("nr"));
    EXPECT_EQ(vuko::vukoutil::LEERER_STRING, feld.getAttribute("wert"));
    EXPECT_EQ(&vuko::vukoutil::LEERER_STRING, &feld.getAttribute("index"));
}

TEST(VukoParserElementDataTest, PrefixedAndUnprefixedAttributes) {
    std::vector<XMLAttribute> attributes{XMLAttribute("urn:n", "k", "p:k", "erster"),
                                         XMLAttribute("", "k", "k", "zweiter")};
    VukoParserElementData record("", "e", "e", attributes, 1);
    EXPECT_EQ("erster", record.getAttribute("p:k"));
    EXPECT_EQ("zweiter", record.getAttribute("k"));
    ASSERT_NE(nullptr, record.getAttribute("urn:n", "k"));
    EXPECT_EQ(&record.getAttributes()[0], record.getAttribute("urn:n", "k"));
    EXPECT_EQ(&record.getAttributes()[1], record.getAttribute("", "k"));
    EXPECT_EQ(&vuko::vukoutil::LEERER_STRING, &record.getAttribute("q:k"));
    EXPECT_EQ(nullptr, record.getAttribute("urn:andere", "k"));
}

TEST(VukoParserElementDataTest, CopyKeepsInstanceIdAndComparesEqual) {
    VukoParserElementData first("", "a", "a", std::vector<XMLAttribute>(), 1);
    VukoParserElementData second("", "a", "a", std::vector<XMLAttribute>(), 1);
    VukoParserElementData copy(first);
    EXPECT_EQ(first.getGlobalInstanceID(), copy.getGlobalInstanceID());
    EXPECT_TRUE(first == copy);
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(first != second);

    VukoParserElementData assigned;
    assigned = second;
    EXPECT_EQ(second.getGlobalInstanceID(), assigned.getGlobalInstanceID());
    EXPECT_FALSE(assigned.isEmpty());
    EXPECT_EQ("(XmlVukoObject:(ID," + vuko::vukoutil::long2String(second.getGlobalInstanceID()) + "),(isEmpty," +
                  vuko::vukoutil::bool2String(false) + "))",
              assigned.toString());
}

TEST(XMLAttributeTest, KeepsItsFourTexts) {
    XMLAttribute attribute("urn:n", "k", "p:k", "w");
    XMLAttribute copy(attribute);
    EXPECT_EQ("urn:n", copy.getUri());
    EXPECT_EQ("k", copy.getLocalName());
    EXPECT_EQ("p:k", copy.getQname());
    EXPECT_EQ("w", copy.getValue());
}
