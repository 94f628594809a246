#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "vukobasis/VUkOXPathMappingService.h"
#include "vukobasis/standin/VUkOXPathMappingService.h"

namespace {

using vuko::service::getXPathMappingService;
using vuko::service::VUkOXPathMappingService;
using vuko::service::XPathMappingDaten;

class XPathMappingStandInTest : public ::testing::Test {
protected:
    void SetUp() override { vuko::standin::resetXPathMapping(); }
    void TearDown() override { vuko::standin::resetXPathMapping(); }
};

TEST_F(XPathMappingStandInTest, NoServiceUnlessRegisteredAndEveryLookupIsLogged) {
    EXPECT_EQ(getXPathMappingService(Unterfallart("ZMDO"), Veranlagungszeitraum()), nullptr);
    ASSERT_EQ(vuko::standin::xpathMappingAnfragen().size(), 1u);
    EXPECT_EQ(vuko::standin::xpathMappingAnfragen()[0].unterfallart.getText(), "ZMDO");
}

TEST_F(XPathMappingStandInTest, MapsExactPathsOfTheRegisteredKindAndPeriod) {
    XPathMappingDaten daten;
    daten.pfade.emplace("/a[1]/b[1]", FeldSchluessel(0, "B", 2, 3));
    vuko::standin::setXPathMapping(Unterfallart("zmdo"), "", daten);
    const long vorher = vuko::standin::anzahlXPathMappingServicesLebend();
    std::unique_ptr<VUkOXPathMappingService> dienst(
        getXPathMappingService(Unterfallart("ZMDO"), Veranlagungszeitraum()));
    ASSERT_NE(dienst, nullptr);
    EXPECT_EQ(vuko::standin::anzahlXPathMappingServicesLebend(), vorher + 1);
    FeldSchluessel schluessel(-1, "", 0, 0);
    EXPECT_TRUE(dienst->getFeldSchluessel("/a[1]/b[1]", schluessel));
    EXPECT_TRUE(schluessel == FeldSchluessel(0, "B", 2, 3));
    EXPECT_FALSE(dienst->getFeldSchluessel("/a[1]/b[2]", schluessel));
    dienst.reset();
    EXPECT_EQ(vuko::standin::anzahlXPathMappingServicesLebend(), vorher);
    EXPECT_EQ(vuko::standin::xpathMappingPfade().size(), 2u);
}

TEST_F(XPathMappingStandInTest, BlockNumberCanBeIgnored) {
    XPathMappingDaten daten;
    daten.pfade.emplace("/M[1]/Nutzdatenblock[1]/x[1]", FeldSchluessel(0, "X", 1, 1));
    daten.blockNummerIgnorieren = true;
    vuko::standin::setXPathMapping(Unterfallart("KapEStA"), "2012", daten);
    std::unique_ptr<VUkOXPathMappingService> dienst(
        getXPathMappingService(Unterfallart("KapEStA"), Veranlagungszeitraum("2012", "YYYY")));
    ASSERT_NE(dienst, nullptr);
    FeldSchluessel schluessel(-1, "", 0, 0);
    // Block 12 finds the entry registered for block 1 because blockNummerIgnorieren is set. The
    // other indexes are the same in both paths.
    EXPECT_TRUE(dienst->getFeldSchluessel("/M[1]/Nutzdatenblock[12]/x[1]", schluessel));
    EXPECT_EQ(schluessel.name, "X");
}

TEST_F(XPathMappingStandInTest, TheLookupCanBeMadeToThrow) {
    vuko::standin::setXPathMappingWerfer([] { throw std::runtime_error("kaputt"); });
    EXPECT_THROW(getXPathMappingService(Unterfallart("ZMDO"), Veranlagungszeitraum()), std::runtime_error);
}

}  // namespace
