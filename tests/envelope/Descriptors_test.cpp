/*
 * Checks the two descriptor types as carriers of two public texts: empty by default, preset by the
 * named factories gzip and PKCS_7v1_5, or taken unchanged from the constructor.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "vukoxml/KompressionsTyp.h"
#include "vukoxml/VerschluesselungsTyp.h"

namespace {

TEST(DescriptorsTest, DefaultsAreEmpty) {
    const KompressionsTyp kompression;
    const VerschluesselungsTyp verschluesselung;
    EXPECT_EQ(kompression.elementText, "");
    EXPECT_EQ(kompression.secondText, "");
    EXPECT_EQ(verschluesselung.elementText, "");
    EXPECT_EQ(verschluesselung.secondText, "");
}

TEST(DescriptorsTest, NamedValues) {
    EXPECT_EQ(KompressionsTyp::gzip().elementText, "GZIP");
    EXPECT_EQ(KompressionsTyp::gzip().secondText, "none");
    EXPECT_EQ(VerschluesselungsTyp::PKCS_7v1_5().elementText, "PKCS#7v1.5");
    EXPECT_EQ(VerschluesselungsTyp::PKCS_7v1_5().secondText, "none");
    EXPECT_EQ(KompressionsTyp::gzip().elementText, KompressionsTyp::gzip().elementText);
}

TEST(DescriptorsTest, ValuesAreCarriedAndCopiedAsTheyAre) {
    // Neither text is one of the preset values; the constructor takes them as they come.
    KompressionsTyp kompression("NO_BASE64", "frei");
    EXPECT_EQ(kompression.elementText, "NO_BASE64");
    EXPECT_EQ(kompression.secondText, "frei");
    KompressionsTyp copy(kompression);
    // Changing the source after the copy shows that the copy holds a text of its own.
    kompression.elementText = "anders";
    EXPECT_EQ(copy.elementText, "NO_BASE64");
    copy = KompressionsTyp::gzip();
    EXPECT_EQ(copy.elementText, "GZIP");
    EXPECT_EQ(copy.secondText, "none");

    VerschluesselungsTyp verschluesselung("PKCS#7v1.5enveloped", "none");
    VerschluesselungsTyp assigned;
    // Assigning over a default object has to bring both texts along.
    assigned = verschluesselung;
    EXPECT_EQ(assigned.elementText, "PKCS#7v1.5enveloped");
    EXPECT_EQ(assigned.secondText, "none");
}

// The virtual destructor lets a derived object be deleted through a pointer to either type;
// without it that would be undefined behaviour.
TEST(DescriptorsTest, BothArePolymorphic) {
    EXPECT_TRUE(std::is_polymorphic<KompressionsTyp>::value);
    EXPECT_TRUE(std::has_virtual_destructor<KompressionsTyp>::value);
    EXPECT_TRUE(std::is_polymorphic<VerschluesselungsTyp>::value);
    EXPECT_TRUE(std::has_virtual_destructor<VerschluesselungsTyp>::value);
}

}  // namespace
