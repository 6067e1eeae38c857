/*
 * Checks how a player is put into a weighted test group, and how that choice is stored, reported
 * and read back. MakeTest builds a valid configuration that the tests then spoil or adjust, and
 * AbFixture supplies a module over in-memory settings with a fixed random seed. Most tests use
 * weights with a single non-zero entry, which makes the draw certain whatever the seed. The stored
 * group lives in the settings and not in the module, so a second module over the same data sees
 * it.
 */
#include "services/abtest/analytic_ab_test_module.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/json_module.h"
#include "data/prefs_module.h"
#include "engine/memory_stored_settings.h"
#include "engine/random.h"
#include "tests/support/log_capture.h"

namespace {

using Varnel::ABTestConfig;

// Group names are the key with _v1, _v2 and so on, one for each weight, so the two lists match in
// size. Groups are stored by index from 0: index 1 is the group named _v2.
ABTestConfig MakeTest(std::vector<int> ratios, std::string key = "AB_20230410") {
    ABTestConfig test;
    test.KeyName = key;
    test.IsActive = true;
    for (size_t i = 0; i < ratios.size(); ++i) {
        test.ListEventsAB.push_back(key + "_v" + std::to_string(i + 1));
    }
    // Moved only after the loop, which still needs its size.
    test.ListRandomRatio = std::move(ratios);
    return test;
}

// The order of the members matters: data is built from store and json, and module from data and
// random, so each has to be declared after what it uses.
struct AbFixture {
    Engine::MemoryStoredSettings store;
    Varnel::JsonModule json;
    Varnel::PrefsModule data{store, json};
    Engine::Random random{7};
    Varnel::AnalyticABTestModule module{data, random};
    std::vector<std::string> reported;

    void SetUp(const ABTestConfig& test, bool isNewInstall = true, int version = 3) {
        module.SetUpTest(test, version, isNewInstall,
                         [this](const std::string& name) { reported.push_back(name); });
    }
};

TEST(AnalyticABTestModule, WeightsOneZeroThreeGiveAQuarterNoneAndThreeQuarters) {
    // One generator serves the whole run, so the draws differ from each other while the fixed seed
    // makes the counts repeatable. The store is new in each round; a kept one would hold the first
    // group and stop further draws.
    Engine::Random random(20260101);
    std::array<int, 3> counts{};
    constexpr int kDraws = 4000;
    for (int draw = 0; draw < kDraws; ++draw) {
        Engine::MemoryStoredSettings store;
        Varnel::JsonModule json;
        Varnel::PrefsModule data(store, json);
        Varnel::AnalyticABTestModule module(data, random);
        module.SetUpTest(MakeTest({1, 0, 3}), 1, true, {});
        // If no group was stored, -1 becomes a huge index and at() throws, so a missing draw
        // cannot pass unnoticed.
        ++counts.at(static_cast<size_t>(data.GetInt("AB_20230410", -1)));
    }
    // Five standard deviations of a binomial of 4,000 draws at 1/4: about 137.
    EXPECT_NEAR(counts[0], kDraws / 4, 140);
    EXPECT_EQ(counts[1], 0) << "a group of weight 0 is never drawn";
    EXPECT_NEAR(counts[2], kDraws * 3 / 4, 140);
}

TEST(AnalyticABTestModule, InvalidTestsAreLoggedAndNotRegistered) {
    struct Case {
        const char* what;
        ABTestConfig test;
        std::vector<std::string> errors;
    };
    ABTestConfig blankKey = MakeTest({1, 1}, " ");
    ABTestConfig blankGroup = MakeTest({1, 1});
    blankGroup.ListEventsAB[1] = "";
    ABTestConfig repeated = MakeTest({1, 1});
    repeated.ListEventsAB[1] = repeated.ListEventsAB[0];
    ABTestConfig sizesDiffer = MakeTest({1});
    sizesDiffer.ListEventsAB.push_back("AB_20230410_v2");
    ABTestConfig forced = MakeTest({1, 1});
    forced.IsForceValue = true;
    // Two groups have the indexes 0 and 1, so 2 is the first value out of range.
    forced.ForceValue = 2;
    const Case cases[] = {
        {"blank key", blankKey, {"AB Key name is empty"}},
        {"blank group", blankGroup, {"AB event name is empty:AB_20230410"}},
        {"repeated group", repeated, {"AB Duplicate event name:AB_20230410"}},
        {"sizes differ",
         sizesDiffer,
         {"AB Event array and ratio array are not same size:AB_20230410"}},
        {"zero sum", MakeTest({0, 0}), {"AB Sum ratio = 0:AB_20230410"}},
        {"force past the groups", forced, {"AB ForceValue out of range:AB_20230410"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Testing::LogCapture log;
        AbFixture ab;
        ab.SetUp(c.test);
        // The whole list is compared, so each bad test has to log exactly one error, and zero
        // weights must not count as errors of their own.
        EXPECT_EQ(log.Errors(), c.errors);
        EXPECT_EQ(ab.module.GetConfig(c.test.KeyName), nullptr);
        EXPECT_FALSE(ab.module.HasValue(c.test.KeyName));
        EXPECT_TRUE(ab.reported.empty());
    }
}

TEST(AnalyticABTestModule, ASecondTestOfTheSameKeyAndAZeroWeightAreReported) {
    Testing::LogCapture log;
    AbFixture ab;
    ab.SetUp(MakeTest({1, 0}));
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(log.Contains("AB ratio = 0: AB_20230410,AB_20230410_v2 (warning)"));
    ab.SetUp(MakeTest({1, 0}));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"AB Duplicate key name"});
    // The one report comes from the first setup; the refused second one adds none.
    EXPECT_EQ(ab.reported.size(), 1u);
}

TEST(AnalyticABTestModule, AGroupIsStoredWithTheVersionAndReportedOnce) {
    Testing::LogCapture log;
    AbFixture ab;
    // With weights 0 and 1 the draw has to give index 1.
    ab.SetUp(MakeTest({0, 1}), true, 12);
    EXPECT_EQ(ab.data.GetInt("AB_20230410", -1), 1);
    EXPECT_EQ(ab.data.GetInt("VerAB_20230410", -1), 12);
    EXPECT_EQ(ab.reported, std::vector<std::string>{"AB_20230410_v2"});
    EXPECT_TRUE(log.Contains("AB Test: AB_20230410"));
    EXPECT_TRUE(log.Contains("AB Value: 1"));
    EXPECT_TRUE(ab.module.IsActive("AB_20230410"));
}

TEST(AnalyticABTestModule, NewWeightsKeepTheGroupFirstAssigned) {
    AbFixture ab;
    ab.SetUp(MakeTest({1, 0, 0}));
    ASSERT_EQ(ab.data.GetInt("AB_20230410", -1), 0);
    Varnel::AnalyticABTestModule later(ab.data, ab.random);
    std::vector<std::string> reported;
    // A new draw with these weights could only give group 2, and storing it would replace version
    // 3 with 4, so the checks below would show either.
    later.SetUpTest(MakeTest({0, 0, 1}), 4, false,
                    [&](const std::string& name) { reported.push_back(name); });
    EXPECT_EQ(later.GetValue("AB_20230410", -1), 0);
    EXPECT_TRUE(reported.empty()) << "no second draw, no second report";
    EXPECT_EQ(ab.data.GetInt("VerAB_20230410", -1), 3);
}

TEST(AnalyticABTestModule, TestsThatDoNotRunAreRegisteredWithoutAGroup) {
    ABTestConfig inactive = MakeTest({1, 1});
    inactive.IsActive = false;
    ABTestConfig onlyNew = MakeTest({1, 1});
    onlyNew.IsOnlyNewInstall = true;
    // The first test is switched off; the second accepts new installs only and is set up for an
    // existing one. Both can be looked up afterwards, but hold no value.
    const std::pair<ABTestConfig, bool> cases[] = {{inactive, true}, {onlyNew, false}};
    for (const auto& [test, isNewInstall] : cases) {
        AbFixture ab;
        ab.SetUp(test, isNewInstall);
        EXPECT_NE(ab.module.GetConfig(test.KeyName), nullptr);
        EXPECT_FALSE(ab.module.HasValue(test.KeyName));
        EXPECT_TRUE(ab.reported.empty());
    }
}

TEST(AnalyticABTestModule, GetValueReadsTheStoredGroupWithinTheTest) {
    struct Case {
        const char* what;
        bool isRegistered;
        bool isForced;
        std::optional<int> stored;
        int expected;
    };
    // The caller's default is 9, which is neither a group nor DefaultValue, so it shows up only in
    // the unregistered row, even though 2 is stored there. A forced value wins over the stored 0,
    // and a stored -1 is handed back unchanged.
    const Case cases[] = {
        {"unregistered", false, false, 2, 9},  // the caller's default
        {"forced", true, true, 0, 2},
        {"7 of 3", true, false, 7, 1},
        {"none stored", true, false, std::nullopt, 1},  // DefaultValue
        {"-1", true, false, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AbFixture ab;
        ABTestConfig test = MakeTest({1, 1, 1});
        test.IsActive = false;  // no draw: the value is the stored one
        test.DefaultValue = 1;
        test.IsForceValue = c.isForced;
        test.ForceValue = 2;
        // Written under the key name before the setup, as if an earlier run had drawn it.
        if (c.stored) ab.data.SetInt(test.KeyName, *c.stored);
        if (c.isRegistered) ab.SetUp(test);
        EXPECT_EQ(ab.module.GetValue(test.KeyName, 9), c.expected);
    }
}

TEST(ABTestConfig, DefaultRatiosAndGroupNamesCountOnFromTheFirst) {
    ABTestConfig test = MakeTest({5, 0, 2});
    // Only the first name counts: its trailing 3 leads to _v4 and _v5, and the unrelated names
    // after it are overwritten.
    test.ListEventsAB = {"AB_20230410_v3", "old", "older"};
    test.SetDefaultRatioAndAB();
    EXPECT_EQ(test.ListRandomRatio, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(test.ListEventsAB,
              (std::vector<std::string>{"AB_20230410_v3", "AB_20230410_v4", "AB_20230410_v5"}));
    EXPECT_EQ(test.GetLastAbName(), "AB_20230410_v5");
    EXPECT_EQ(ABTestConfig{}.GetLastAbName(), "");
}

}  // namespace
