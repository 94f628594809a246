/*
 * Checks the record that holds one start tag: its names, index and attributes, the lookups on
 * them, and its identity across copies. Records are either built by constructor or refilled in
 * place, with or without keys that stand for known names. The last test sends the same random tags
 * through both kinds of refill and compares the results as text.
 */
#include "vukoxml/VukoParserElementData.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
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

// Being empty is not judged by content: a blank namespace and no attributes still make a filled
// record.
TEST(VukoParserElementDataTest, RecordFromStartTagIsNotEmptyWithoutNamespaceOrAttributes) {
    VukoParserElementData record("", "a", "a", std::vector<XMLAttribute>(), 1);
    EXPECT_FALSE(record.isEmpty());
    EXPECT_EQ("a", record.getName());
    EXPECT_EQ(1, record.getIndex());
}

// The lookup returns a reference, and a missing attribute gives a reference to the one global
// LEERER_STRING. By value a caller cannot tell a missing attribute from one with an empty value.
TEST(VukoParserElementDataTest, QualifiedNameLookupGivesSharedEmptyStringForEmptyAndMissing) {
    std::vector<XMLAttribute> attributes{XMLAttribute("", "nr", "nr", "12"), XMLAttribute("", "wert", "wert", "")};
    VukoParserElementData feld("", "Feld", "Feld", attributes, 3);
    EXPECT_EQ("12", feld.getAttribute("nr"));
    EXPECT_EQ(vuko::vukoutil::LEERER_STRING, feld.getAttribute("wert"));
    // Addresses are compared here, which shows that no temporary or local empty string is
    // returned.
    EXPECT_EQ(&vuko::vukoutil::LEERER_STRING, &feld.getAttribute("index"));
}

// Two attributes share the local name "k". The lookup with one argument matches the whole
// qualified name, so "p:k" and "k" are different; the one with two arguments matches namespace and
// local name and ignores the prefix.
TEST(VukoParserElementDataTest, PrefixedAndUnprefixedAttributes) {
    std::vector<XMLAttribute> attributes{XMLAttribute("urn:n", "k", "p:k", "erster"),
                                         XMLAttribute("", "k", "k", "zweiter")};
    VukoParserElementData record("", "e", "e", attributes, 1);
    EXPECT_EQ("erster", record.getAttribute("p:k"));
    EXPECT_EQ("zweiter", record.getAttribute("k"));
    ASSERT_NE(nullptr, record.getAttribute("urn:n", "k"));
    // The result points into the record's own attribute list, so it must not be used after the
    // record is gone. A missing pair gives a null pointer instead of an empty string.
    EXPECT_EQ(&record.getAttributes()[0], record.getAttribute("urn:n", "k"));
    EXPECT_EQ(&record.getAttributes()[1], record.getAttribute("", "k"));
    EXPECT_EQ(&vuko::vukoutil::LEERER_STRING, &record.getAttribute("q:k"));
    EXPECT_EQ(nullptr, record.getAttribute("urn:andere", "k"));
}

// Equality follows the instance id: first and second have the same content but differ, while a
// copy keeps the id and is equal to its source.
TEST(VukoParserElementDataTest, CopyKeepsInstanceIdAndComparesEqual) {
    VukoParserElementData first("", "a", "a", std::vector<XMLAttribute>(), 1);
    VukoParserElementData second("", "a", "a", std::vector<XMLAttribute>(), 1);
    VukoParserElementData copy(first);
    EXPECT_EQ(first.getGlobalInstanceID(), copy.getGlobalInstanceID());
    EXPECT_TRUE(first == copy);
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(first != second);

    VukoParserElementData assigned;
    // Assignment replaces the id as well as the content, so a default record stops being empty and
    // takes on the identity of second.
    assigned = second;
    EXPECT_EQ(second.getGlobalInstanceID(), assigned.getGlobalInstanceID());
    EXPECT_FALSE(assigned.isEmpty());
    EXPECT_EQ("(XmlVukoObject:(ID," + vuko::vukoutil::long2String(second.getGlobalInstanceID()) + "),(isEmpty," +
                  vuko::vukoutil::bool2String(false) + "))",
              assigned.toString());
}

// Read from the copy, so both the argument order (namespace, local name, qualified name, value)
// and the copying are covered.
TEST(XMLAttributeTest, KeepsItsFourTexts) {
    XMLAttribute attribute("urn:n", "k", "p:k", "w");
    XMLAttribute copy(attribute);
    EXPECT_EQ("urn:n", copy.getUri());
    EXPECT_EQ("k", copy.getLocalName());
    EXPECT_EQ("p:k", copy.getQname());
    EXPECT_EQ("w", copy.getValue());
}

namespace {

// The fields of a record as one text, for comparing two records.
std::string describeRecord(const VukoParserElementData& record) {
    // A record "p:Feld" without namespace, with index 3 and one attribute nr="12", reads
    // "|Feld|p:Feld|3|voll|,nr,nr,12". The instance id is left out because two separately filled
    // records differ in it.
    std::string text = record.getUri() + "|" + record.getName() + "|" + record.getQname() + "|" +
                       std::to_string(record.getIndex()) + "|" + (record.isEmpty() ? "leer" : "voll");
    for (const XMLAttribute& attribute : record.getAttributes()) {
        text += "|" + attribute.getUri() + "," + attribute.getLocalName() + "," + attribute.getQname() + "," +
                attribute.getValue();
    }
    return text;
}

}  // namespace

TEST(VukoParserElementDataTest, KeyedRefillAgreesWithPlainRefillOnRandomTags) {
    // Names under their keys (a key always stands for the same texts), prefixed attributes
    // without keys, changing attribute counts, and now and then a record assigned over the
    // keyed one: the keyed record must always read as the plainly filled one.
    std::mt19937 random(11);
    const std::vector<std::string> names{"Feld", "Kz", "nr", "wert", "index", "format", "sb", "Langer-Name-ueber-16"};
    const std::vector<std::string> uris{"", "http://www.example.org/morvex/einkommensteuer/namensraum"};
    // Both records live through all steps, so anything left over from an earlier tag would show up
    // in a later comparison.
    VukoParserElementData keyed;
    VukoParserElementData plain;
    for (int step = 0; step < 4000; ++step) {
        // Happens on average once in 50 steps, about 80 times in all.
        if (random() % 50 == 0) {
            keyed = VukoParserElementData("u", "fremd", "p:fremd", {XMLAttribute("", "nr", "nr", "1")}, 9);
        }
        const std::size_t uri = random() % uris.size();
        const std::size_t element = random() % names.size();
        const bool prefixedElement = random() % 8 == 0;
        const std::string qname = prefixedElement ? "p:" + names[element] : names[element];
        // A prefixed name needs its own key, as a key must always mean the same qualified name.
        // With 8 names, "wert" has key 3 and "p:wert" has key 11.
        const std::size_t nameKey = prefixedElement ? names.size() + element : element;
        // From 0 to 5 attributes, so the list both shrinks and grows between steps.
        const std::size_t count = random() % 6;
        keyed.refill(uri, uris[uri], nameKey, names[element], qname, step, count);
        plain.refill(uris[uri], names[element], qname, step, count);
        for (std::size_t i = 0; i < count; ++i) {
            // The same name can be drawn twice within one tag; the records keep such entries by
            // position.
            const std::size_t attribute = random() % names.size();
            const bool prefixed = random() % 6 == 0;
            // Drawn once and given to both records. The length runs from 0 to 19, so empty values
            // occur too.
            const std::string value(random() % 20, static_cast<char>('a' + random() % 26));
            if (prefixed) {
                keyed.setAttributeNames(i, VukoParserElementData::NO_KEY, uris[1], names[attribute],
                                        "q:" + names[attribute]);
                plain.setAttribute(i, uris[1], names[attribute], "q:" + names[attribute], value);
            } else {
                // The key is the index in names, the same number an unprefixed element of that
                // name uses: key 2 means "nr" in both places.
                keyed.setAttributeNames(i, attribute, "", names[attribute], names[attribute]);
                plain.setAttribute(i, "", names[attribute], names[attribute], value);
            }
            // setAttributeNames takes no value, so the value is written separately through the
            // returned reference.
            keyed.attributeValue(i) = value;
        }
        ASSERT_EQ(describeRecord(plain), describeRecord(keyed)) << "step " << step;
        // A copy of the reused record must read the same as the record itself, whatever it held in
        // earlier steps.
        ASSERT_EQ(describeRecord(keyed), describeRecord(VukoParserElementData(keyed))) << "step " << step;
    }
}
