#include "platform/VukoXPath.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

using vuko::xml::util::VukoXPath;

namespace {

// A step of a script: "+name" opens an element, "-" closes the innermost one,
// "=text" expects the path text.
void run(VukoXPath& tracker, const std::vector<std::string>& script) {
    for (const std::string& step : script) {
        if (step[0] == '+') {
            tracker.push(step.substr(1));
        } else if (step == "-") {
            ASSERT_NO_THROW(tracker.pop());
        } else {
            // Whatever is neither an open nor a close must be an expectation, so a mistyped or
            // empty step stops the script here. A bare "=" leaves an empty remainder and expects
            // the empty path. A failed ASSERT returns from run only; the calling test goes on.
            ASSERT_EQ(step[0], '=');
            EXPECT_EQ(tracker.getXPath(), step.substr(1)) << "after the steps before " << step;
        }
    }
}

// The name becomes the suffix of the generated test's name, so it must be unique within the table
// and hold only letters, digits and underscores.
struct Sequence {
    const char* name;
    std::vector<std::string> script;
};

class VukoXPathSequenceTest : public ::testing::TestWithParam<Sequence> {};

TEST_P(VukoXPathSequenceTest, PathTexts) {
    VukoXPath tracker;
    run(tracker, GetParam().script);
}

const Sequence SEQUENCES[] = {
    {"SiblingGetsNextIndex", {"+a", "+b", "-", "+b", "=/a[1]/b[2]", "-", "-", "+a", "=/a[2]"}},
    {"SameNameNested", {"+a", "+a", "=/a[1]/a[1]", "-", "=/a[1]"}},
    {"SameNameNestedWithoutLookInBetween", {"+a", "+a", "-", "=/a[1]"}},
    {"CutAfterEarlierSameStep", {"+a", "+b", "+a", "-", "=/a[1]/b[1]", "+c", "=/a[1]/b[1]/c[1]"}},
    {"CutAfterEarlierSameStepWithoutLook", {"+a", "+b", "+a", "-", "+c", "=/a[1]/b[1]/c[1]"}},
    // <r><a><b><a/></b></a></r>, closed with a look at the path after every end ...
    {"NestedRepeatWithLooks",
     {"+r", "+a", "+b", "+a", "=/r[1]/a[1]/b[1]/a[1]", "-", "=/r[1]/a[1]/b[1]", "-", "=/r[1]/a[1]", "-", "=/r[1]", "-",
      "="}},
    // ... and without any look until the end.
    {"NestedRepeatWithoutLooks", {"+r", "+a", "+b", "+a", "-", "-", "-", "-", "="}},
    {"NestedRepeatThenReopen", {"+r", "+a", "+b", "+a", "-", "-", "-", "+a", "=/r[1]/a[2]", "+b", "=/r[1]/a[2]/b[1]"}},
    {"DeepSameName", {"+a", "+a", "+a", "=/a[1]/a[1]/a[1]", "-", "-", "+a", "=/a[1]/a[2]", "-", "-", "="}},
    {"NamesThatArePrefixesOfEachOther",
     {"+ab", "+a", "+b", "=/ab[1]/a[1]/b[1]", "-", "-", "=/ab[1]", "+a", "=/ab[1]/a[2]"}},
    // Children of a closed element count afresh under the next occurrence of the parent.
    {"CountersBelongToTheParentOccurrence",
     {"+r", "+p", "+x", "-", "+x", "=/r[1]/p[1]/x[2]", "-", "-", "+p", "+x", "=/r[1]/p[2]/x[1]"}},
    {"SecondTopLevelElement", {"+Morvex", "-", "+Morvex", "+DatenTeil", "=/Morvex[2]/DatenTeil[1]"}},
    {"PopWithNothingOpenIsHarmless", {"-", "=", "+a", "=/a[1]", "-", "-", "=", "+a", "=/a[2]"}},
};

INSTANTIATE_TEST_SUITE_P(Scripts, VukoXPathSequenceTest, ::testing::ValuesIn(SEQUENCES),
                         [](const ::testing::TestParamInfo<Sequence>& param) { return std::string(param.param.name); });

TEST(VukoXPathTest, NewRootIsEmptyAndDirtyUntilFirstLook) {
    VukoXPath tracker;
    EXPECT_TRUE(tracker.isDirty());
    EXPECT_EQ(tracker.getXPath(), "");
    EXPECT_FALSE(tracker.isDirty());
}

TEST(VukoXPathTest, DirtyFlagFollowsCounterChangesAndPops) {
    VukoXPath tracker;
    // This look clears the flag a new tracker starts with, so the true expected next can come only
    // from the push.
    tracker.getXPath();
    tracker.push("a");  // a counter of the root changes
    EXPECT_TRUE(tracker.isDirty());
    EXPECT_EQ(tracker.getXPath(), "/a[1]");
    EXPECT_FALSE(tracker.isDirty());
    tracker.push("b");  // only the open element's counter changes; the step is appended
    EXPECT_FALSE(tracker.isDirty());
    EXPECT_EQ(tracker.getXPath(), "/a[1]/b[1]");
    tracker.pop();
    EXPECT_TRUE(tracker.isDirty());
    EXPECT_EQ(tracker.getXPath(), "/a[1]");
    EXPECT_FALSE(tracker.isDirty());
}

TEST(VukoXPathTest, Counters) {
    VukoXPath tracker;
    EXPECT_EQ(tracker.getCounter("a"), 0);
    // Closing an element keeps its count in the parent, here the root, so two opens read back as
    // 2. Merely asking for b does not count it: its first increment below still returns 1.
    run(tracker, {"+a", "-", "+a", "-"});
    EXPECT_EQ(tracker.getCounter("a"), 2);
    EXPECT_EQ(tracker.getCounter("b"), 0);
    EXPECT_EQ(tracker.incrementCounter("a"), 3);
    EXPECT_EQ(tracker.incrementCounter("b"), 1);
    EXPECT_TRUE(tracker.isDirty());
}

TEST(VukoXPathTest, EntryCountsItsChildrenAndRendersItsOwnStep) {
    VukoXPath entry("a", 1);
    EXPECT_EQ(entry.getXPath(), "/a[1]");
    entry.push("b");
    entry.pop();
    entry.push("b");
    EXPECT_EQ(entry.getCounter("b"), 2);
    EXPECT_EQ(entry.getXPath(), "/a[1]/b[2]");
    // Index 0 renders no step at all, rather than /x[0].
    EXPECT_EQ(VukoXPath("x", 0).getXPath(), "");
}

TEST(VukoXPathTest, ManyDistinctSiblingNamesKeepTheirOwnCounts) {
    // More names than the first table holds: counts survive the table growing.
    VukoXPath tracker;
    tracker.push("r");
    // In the second round each name must come back with [2] although 299 others were counted in
    // between.
    for (int round = 1; round <= 2; ++round) {
        for (int n = 0; n < 300; ++n) {
            const std::string name = "n" + std::to_string(n);
            tracker.push(name);
            EXPECT_EQ(tracker.getXPath(), "/r[1]/" + name + "[" + std::to_string(round) + "]");
            tracker.pop();
        }
    }
    tracker.pop();
    tracker.push("n7");
    // Under r this name was counted twice, but r is closed and n7 is new at top level, hence index
    // 1. The counters read below are the tracker's own, even while n7 is open, so n8, counted only
    // under r, gives 0.
    EXPECT_EQ(tracker.getXPath(), "/n7[1]");
    EXPECT_EQ(tracker.getCounter("r"), 1);
    EXPECT_EQ(tracker.getCounter("n7"), 1);
    EXPECT_EQ(tracker.getCounter("n8"), 0);
}

TEST(VukoXPathTest, RandomWalksAgreeWithAPlainReference) {
    // Names that agree in length and in their first and last eight bytes, and short ones;
    // the reference keeps a std::map of child counts per open element.
    std::mt19937 random(11);
    std::vector<std::string> names;
    for (int n = 0; n < 400; ++n) names.push_back("Feldname" + std::to_string(100000 + n) + "Endstueck");
    for (int n = 0; n < 400; ++n) names.push_back("K" + std::to_string(n));
    VukoXPath tracker;
    std::vector<std::map<std::string, int>> counts(1);
    std::vector<std::string> steps;
    for (int n = 0; n < 50000; ++n) {
        if (steps.size() > 1 && (random() % 3 == 0 || steps.size() > 10)) {
            tracker.pop();
            steps.pop_back();
            counts.pop_back();
        } else {
            const std::string& name = names[random() % 5 == 0 ? random() % 3 : random() % names.size()];
            tracker.push(name);
            steps.push_back("/" + name + "[" + std::to_string(++counts.back()[name]) + "]");
            counts.emplace_back();
        }
        if (random() % 4 == 0) {
            std::string expected;
            for (const std::string& step : steps) expected += step;
            ASSERT_EQ(expected, tracker.getXPath()) << "step " << n;
        }
    }
}

}  // namespace
