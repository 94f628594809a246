// Runs in a process of its own: the registry is filled on first use and stays filled.
#include "vukoxml/FallArt.h"

#include <gtest/gtest.h>

#include "vukoutil/Logger.h"
#include "vukoutil/standin/Logger.h"

using vuko::logger::Logger;
using vuko::xml::FallArt;

namespace {

TEST(FallArtErsteNutzungTest, EmptyBeforeFirstUseAndFilledByTheFirstConstruction) {
    vuko::standin::resetLoggers();
    vuko::standin::setDebugEnabled(*Logger::getInstance("vuko.xml.data.FallArt"), true);

    // Nothing of these fills the registry.
    EXPECT_EQ(FallArt::validUnterfallartenAsString(), "[]");
    EXPECT_FALSE(FallArt::initialized());
    EXPECT_TRUE(FallArt::unterfallarten().empty());
    EXPECT_TRUE(FallArt::bescheidarten().empty());
    EXPECT_TRUE(vuko::standin::logRecordsOf("vuko.xml.data.FallArt").empty());

    // The first FallArt built by a caller fills the registry inside its own construction;
    // the thirty nested constructions do not start a second fill.
    const FallArt erste("50", "USt", "USt", "MorvexErklaerung", "SU", false);
    EXPECT_TRUE(FallArt::initialized());
    EXPECT_EQ(FallArt::unterfallarten().size(), 30u);
    EXPECT_EQ(FallArt::bescheidarten().size(), 6u);
    // Its number is decided against the complete set.
    EXPECT_EQ(erste.fallart, -1);

    const auto records = vuko::standin::logRecordsOf("vuko.xml.data.FallArt");
    ASSERT_GE(records.size(), 6u);
    EXPECT_EQ(records[0].text, "construct FallArt(50,USt,USt,MorvexErklaerung,SU,false)");
    EXPECT_EQ(records[1].text, "enter FallArt::init()");
    EXPECT_EQ(records[2].text, "enter FallArt::fillUnterfallArten()");
    EXPECT_EQ(records[3].text, "construct FallArt(10,ESt,ESt,MorvexErklaerung,SE,true)");
    EXPECT_EQ(records[records.size() - 3].text, "leave FallArt::fillUnterfallArten()");
    EXPECT_EQ(records[records.size() - 2].text, "leave FallArt::init()");
    EXPECT_EQ(records.back().text, "constructed FallArt(50,USt,USt,MorvexErklaerung,SU,false)");
    int fuellungen = 0;
    for (const auto& r : records) {
        if (r.text == "enter FallArt::fillUnterfallArten()") ++fuellungen;
    }
    EXPECT_EQ(fuellungen, 1);

    const std::string anfang = "[(10 , ESt)(12 , EStbeschraenkt)(13 , 34a)";
    const std::string ende = "(KFZD , KFZD)(MorvexKMVDaten , MorvexKMVDaten)]";
    const std::string liste = FallArt::validUnterfallartenAsString();
    EXPECT_EQ(liste.substr(0, anfang.size()), anfang);
    ASSERT_GE(liste.size(), ende.size());
    EXPECT_EQ(liste.substr(liste.size() - ende.size()), ende);

    // A direct second fill adds no row the registry already holds, so references handed
    // out before it stay valid; lookups return the same entries.
    const FallArt& vorher = FallArt::createFallArt("KFZD");
    const FallArt* const vorherAdresse = &vorher;
    FallArt::fillUnterfallArten();
    FallArt::fillUnterfallArten();
    EXPECT_EQ(FallArt::unterfallarten().size(), 30u);
    EXPECT_EQ(FallArt::bescheidarten().size(), 6u);
    EXPECT_EQ(vorher.getUnterfallartAsString(), "KFZD");
    EXPECT_EQ(&FallArt::createFallArt("KFZD"), vorherAdresse);
    EXPECT_EQ(&FallArt::createFallArt("10"), &FallArt::unterfallarten()[0]);
    vuko::standin::resetLoggers();
}

}  // namespace
