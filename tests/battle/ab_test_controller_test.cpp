// The stored A/B groups turned into the game record's switches at start, with the shipped list
// of 27 tests.

#include "services/abtest/ab_test_controller.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/event_list.h"
#include "core/pool.h"
#include "services/controller/services_config_file.h"
#include "services/controller/services_controller.h"
#include "tests/battle/level_fixture.h"
#include "tests/support/source_tree.h"
#include "tests/support/test_services.h"

namespace {

using Varnel::ABTestController;
using Varnel::Game;
using Varnel::PlayerSecret;

// The list is loaded anew on each call, so a test may change or shorten its copy without affecting
// another.
std::vector<Varnel::ABTestConfig> ShippedTests() {
    return Varnel::ServicesConfigFile::Load(Testing::SourceTree() / "content").abTestConfigs;
}

// The shipped list with the newest test as the one that draws, whichever the content runs now.
std::vector<Varnel::ABTestConfig> NewestTestRunning() {
    // The newest test is the last entry, and the order matters beyond this helper: a test's
    // position is also the index of its action in the controller's list.
    std::vector<Varnel::ABTestConfig> tests = ShippedTests();
    for (auto& test : tests) test.IsActive = false;
    tests.back().IsActive = true;
    return tests;
}

// The switches every player of the usual data has before the current test's variant.
void ExpectNetBase(const Game& game, const PlayerSecret& player) {
    // Several tests write the same switches, so these are the values left once the results have
    // been applied in order, not the outcome of one test. A change to an earlier result shows here
    // only if no later one overwrites it.
    EXPECT_EQ(game.timeDelayFullAds, 45.0f);
    EXPECT_EQ(game.balanceVersion, 6);
    EXPECT_EQ(game.goldOnlineVersion, 2);
    EXPECT_EQ(game.enemyBuildingLvOffsetVersion, 1);
    EXPECT_TRUE(game.isHaveEnemyCoinDrop);
    EXPECT_EQ(game.enemyCoinDropVersion, 1);
    EXPECT_TRUE(game.isHaveAllyCoinDrop);
    EXPECT_EQ(game.allyCoinDropVersion, 2);
    EXPECT_TRUE(game.isDisplayHP);
    EXPECT_TRUE(game.isDisplayHPPercent);
    EXPECT_TRUE(game.isButtonUpgradeUnitInBarrack);
    EXPECT_EQ(game.enemyVariedDamageVersion, 1);
    EXPECT_FALSE(game.isHaveButtonX10);
    EXPECT_FALSE(game.isBoosterIdleGold);
    EXPECT_FALSE(game.isBoosterUnitLevel);
    EXPECT_TRUE(game.isNewBodyStages);
    EXPECT_TRUE(game.isEffectUnlockNewUnit);
    EXPECT_TRUE(game.isHaveIntroOutTro);
    EXPECT_TRUE(game.isFakeUnitCard);
    EXPECT_FALSE(game.isHaveSetting);
    EXPECT_TRUE(game.isHaveArmyDecorate);
    EXPECT_TRUE(game.isHaveGoldMine);
    EXPECT_EQ(game.goldMineVersion, 1);
    EXPECT_TRUE(game.isResetAllNextLevel);
    EXPECT_FALSE(game.isHaveNightTheme);
    // Vibration and the x10 upgrade live in the player record, which is why this check takes both
    // records.
    EXPECT_FALSE(player.isVibrateOn);
    EXPECT_FALSE(player.isUpgradeX10On);
    EXPECT_FALSE(game.isIdleDanceAnim);
    EXPECT_FALSE(game.isInterClosePopup);
    EXPECT_FALSE(game.isHaveGoldRewardEffect);
    EXPECT_FALSE(game.isUpgradeBarrackByAds);
}

// Runs the controller through a real scene start with a chosen list of tests and chosen stored
// groups, then leaves the game and player records to be inspected.
class AbStartTest : public Testing::LevelTest {
protected:
    // An empty list of stored groups stands for a player who has not been put in a group. The
    // order of the steps is fixed: stored groups, services, the test list, the A/B controller, and
    // then the scene start that makes them act on each other.
    ABTestController* Start(std::vector<Varnel::ABTestConfig> tests,
                            const std::vector<std::pair<std::string, int>>& stored) {
        for (const auto& [key, group] : stored) store.SetInt(key, group);
        // Under the event bus, ahead of the A/B controller: it assigns the groups first.
        services = &Testing::StartServices(Make("Services", events), store);
        // The list is replaced before the A/B controller exists and before the scene starts, so
        // the start works from the caller's tests.
        services->config.abTestConfigs = std::move(tests);
        auto* ab = &Make("ABTest", events).AddComponent<ABTestController>();
        StartScene();
        return ab;
    }
    Varnel::ServicesController* services = nullptr;
};

// The stored group 1 belongs to the running test, so the start applies the older results first and
// this variant on top. Group 1 turns on the ally data upgrade and leaves the level 1 unlock off;
// group 2 does the reverse, as the last row of the action table shows.
TEST_F(AbStartTest, TheUsualStartGivesTheNetBaseAndTheCurrentVariant) {
    ABTestController* ab = Start(NewestTestRunning(), {{"AB_20230410", 1}});
    ExpectNetBase(*game, *player);
    EXPECT_TRUE(game->isDataUpgradeAllyV2) << "group 1 of the current test";
    EXPECT_FALSE(game->isUnlockNewUnitLv1);
    ASSERT_NE(ab->CurrentTest(), nullptr);
    EXPECT_EQ(ab->CurrentTest()->KeyName, "AB_20230410");
    EXPECT_EQ(ab->CurrentGroup(), 1);
    EXPECT_FALSE(log.Contains("No AB Test"));
}

TEST_F(AbStartTest, ANewPlayerOfTheShippedContentKeepsGoldIdleRateAndUnitLevels) {
    Start(ShippedTests(), {});
    // The default of -1 tells a group that was drawn and saved as 0 from no group at all.
    EXPECT_EQ(services->DataNormal().GetInt("AB_20210518", -1), 0) << "the one group with a share";
    EXPECT_EQ(game->balanceVersion, 1) << "no idle reset at a new stage";
    EXPECT_FALSE(game->isResetAllNextLevel);
    EXPECT_EQ(game->goldOnlineVersion, 2);
}

// One start with no test drawing, so the stored groups and the override flag alone decide what is
// applied.
struct StartCase {
    // Becomes part of the generated test's name, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::vector<std::pair<std::string, int>> stored;
    // Set on each test of the list, not only on the one with a stored group.
    bool isOverride;
    // 27 keeps the whole list; 26 cuts off the newest test, and the list then no longer matches
    // the 27 actions.
    size_t tests;
    std::function<void(const Game&)> check;
    // Text the log must contain after the start.
    const char* line;
};

class AbStoredGroupsTest : public AbStartTest, public testing::WithParamInterface<StartCase> {};

TEST_P(AbStoredGroupsTest, DecideWhatAStartApplies) {
    const StartCase& c = GetParam();
    std::vector<Varnel::ABTestConfig> tests = ShippedTests();
    // The flags are changed before the list is cut, while its length is still that of the shipped
    // content.
    for (auto& test : tests) test.IsActive = false;  // no fresh draw
    for (auto& test : tests) test.IsOverride = c.isOverride;
    tests.resize(c.tests);
    Start(std::move(tests), c.stored);
    c.check(*game);
    EXPECT_TRUE(log.Contains(c.line));
}

const StartCase kStartCases[] = {
    {"NoneGivesTheResultsOnly",
     {},
     false,
     27,
     [](const Game& g) {
         // With nothing stored the later results still run, which gives 6 and 45, while the intro
         // switch stays off.
         EXPECT_EQ(g.balanceVersion, 6);
         EXPECT_EQ(g.timeDelayFullAds, 45.0f);
         EXPECT_FALSE(g.isHaveIntroOutTro) << "the first five results wait for a group";
     },
     "No AB Test"},
    {"AnOlderTestKeepsItsVariant",
     {{"AB_20210629", 4}},
     false,
     27,
     [](const Game& g) {
         // A stored group of an older test wins over that test's result: the delay is 15 and the
         // hit points are hidden, where the result would give 45 and show them. The intro switch
         // is on because the results of the tests before it run too.
         EXPECT_EQ(g.timeDelayFullAds, 15.0f);
         EXPECT_FALSE(g.isDisplayHP);
         EXPECT_TRUE(g.isHaveIntroOutTro);
     },
     "No AB Test"},
    {"AnOverriddenOlderTestGivesTheResults",
     {{"AB_20210629", 4}},
     true,
     27,
     [](const Game& g) {
         // The same stored group as in the case before, but the override flag makes the start use
         // the result in place of the player's variant.
         EXPECT_EQ(g.timeDelayFullAds, 45.0f);
         EXPECT_TRUE(g.isDisplayHP);
     },
     "No AB Test"},
    {"TheThirdTestRunsTheFirstTwoResults",
     {{"AB_20210525", 0}},
     false,
     27,
     [](const Game& g) {
         EXPECT_EQ(g.balanceVersion, 2) << "its own group 0";
         EXPECT_TRUE(g.isHaveIntroOutTro);
         EXPECT_FALSE(g.isHaveArmyDecorate) << "the third result is not run";
     },
     "No AB Test"},
    {"TwentySixTestsApplyNothing",
     {{"AB_20230410", 1}},
     false,
     26,
     [](const Game& g) {
         // A list that doesn't match the actions stops the whole update, results included. 1 and
         // 60 are what the record holds when no action has run, and the stored group of the
         // removed test has no effect.
         EXPECT_EQ(g.balanceVersion, 1);
         EXPECT_EQ(g.timeDelayFullAds, 60.0f);
         EXPECT_FALSE(g.isDataUpgradeAllyV2);
     },
     "List Update AB Action Not Equal List AB Test"},
};

INSTANTIATE_TEST_SUITE_P(Stored, AbStoredGroupsTest, testing::ValuesIn(kStartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first test drawing while the newest holds no group: its own variant is applied, so its
// groups are the ones offered; a newer stored group decides instead and nothing is offered.
TEST_F(AbStartTest, ACurrentTestOlderThanTheNewestIsOfferedWhenItsVariantApplies) {
    // The log line reports that the newest test has no group, yet the start still finds a current
    // test. The two are separate: one concerns the end of the list, the other the test that is
    // drawing.
    ABTestController* ab = Start(ShippedTests(), {{"AB_20210518", 1}});
    EXPECT_TRUE(log.Contains("No AB Test"));
    ASSERT_NE(ab->CurrentTest(), nullptr);
    EXPECT_EQ(ab->CurrentTest()->KeyName, "AB_20210518");
    EXPECT_EQ(ab->CurrentGroup(), 1);
    EXPECT_EQ(game->balanceVersion, 2);
    // The start raises events of its own; clearing the record leaves only those caused by the
    // choice.
    recorder->names.clear();
    ab->ChooseGroup(0);
    EXPECT_EQ(game->balanceVersion, 1) << "the test's own variant, not the newest test's";
    EXPECT_EQ(services->DataNormal().GetInt("AB_20210518", -1), 0);
    EXPECT_EQ(recorder->Count(Varnel::EventList::GamePlay::RESET_CONFIG), 1);
}

TEST_F(AbStartTest, ANewerStoredGroupLeavesTheCurrentTestUnoffered) {
    // Both tests hold a group, but the later one decides the variant. Offering the groups of the
    // first would let a choice be made that isn't the one in force, so the controller reports no
    // current test.
    ABTestController* ab = Start(ShippedTests(), {{"AB_20210518", 1}, {"AB_20210629", 4}});
    EXPECT_EQ(game->timeDelayFullAds, 15.0f) << "the newer test's variant";
    EXPECT_EQ(ab->CurrentTest(), nullptr);
}

TEST_F(AbStartTest, ChoosingAnotherGroupAppliesItAndResetsTheLevel) {
    ABTestController* ab = Start(NewestTestRunning(), {{"AB_20230410", 0}});
    EXPECT_FALSE(game->isUnlockNewUnitLv1);
    recorder->names.clear();
    // A choice has three effects checked here: the variant is applied at once, the group is stored
    // for the next start, and one reset event is raised.
    ab->ChooseGroup(2);
    EXPECT_TRUE(game->isUnlockNewUnitLv1);
    EXPECT_EQ(services->DataNormal().GetInt("AB_20230410", -1), 2);
    EXPECT_EQ(recorder->Count(Varnel::EventList::GamePlay::RESET_CONFIG), 1);
}

// Calls the actions directly, without services, stored groups or a scene start, so a failure here
// points to the action and not to how it was selected.
class AbActionTest : public Testing::SceneTest {};

TEST_F(AbActionTest, EachGroupSetsItsTestsSwitches) {
    struct Case {
        // Position in the controller's list of actions, 0 to 26, the same as the position of the
        // test in the shipped list.
        size_t action;
        int v;
        // The check receives both records; most rows name only the first and take the second as an
        // unused generic parameter.
        std::function<void(const Game&, const PlayerSecret&)> check;
    };
    const Case cases[] = {
        {0, 0, [](const Game& g, auto&) { EXPECT_EQ(g.balanceVersion, 1); }},
        {0, 3, [](const Game& g, auto&) { EXPECT_EQ(g.balanceVersion, 2); }},
        {1, 1, [](const Game& g, auto&) { EXPECT_TRUE(g.isInterClosePopup); }},
        {8, 2, [](const Game& g, auto&) { EXPECT_EQ(g.balanceVersion, 4); }},
        {9, 5,
         [](const Game& g, auto&) {
             EXPECT_EQ(g.timeDelayFullAds, 30.0f);
             EXPECT_FALSE(g.isDisplayHP);
         }},
        {9, 3,
         [](const Game& g, auto&) {
             // The delay of 60 has to come from this group, since the record was set to 7
             // beforehand.
             EXPECT_TRUE(g.isResetAllNextLevel);
             EXPECT_EQ(g.timeDelayFullAds, 60.0f);
         }},
        {11, 3,
         [](const Game& g, auto&) {
             EXPECT_TRUE(g.isInterClosePopup);
             EXPECT_EQ(g.timeDelayFullAds, 90.0f);
         }},
        {11, 5,
         [](const Game& g, auto&) {
             // Group 5 changes the damage version but not the delay, while group 3 of the same
             // test sets the delay to 90.
             EXPECT_EQ(g.timeDelayFullAds, 7.0f) << "unchanged";
             EXPECT_EQ(g.enemyVariedDamageVersion, 1);
         }},
        {12, 1,
         [](const Game& g, const PlayerSecret& p) {
             EXPECT_TRUE(g.isHaveSetting);
             EXPECT_TRUE(p.isVibrateOn);
             EXPECT_EQ(g.balanceVersion, 9) << "unchanged";
         }},
        {12, 2, [](const Game& g, auto&) { EXPECT_EQ(g.balanceVersion, 5); }},
        {13, 4,
         [](const Game& g, auto&) {
             EXPECT_EQ(g.enemyVariedDamageVersion, 2);
             EXPECT_EQ(g.allyCoinDropVersion, 1);
         }},
        {14, 3,
         [](const Game& g, const PlayerSecret& p) {
             EXPECT_TRUE(g.isHaveAllyCoinDrop);
             EXPECT_EQ(g.allyCoinDropVersion, 2);
             EXPECT_EQ(g.enemyCoinDropVersion, 1);
             EXPECT_FALSE(p.isUpgradeX10On);
         }},
        {16, 1,
         [](const Game& g, auto&) {
             EXPECT_EQ(g.goldOnlineVersion, 4);
             EXPECT_TRUE(g.isBoosterIdleGold);
         }},
        {18, 4,
         [](const Game& g, const PlayerSecret& p) {
             EXPECT_TRUE(g.isHaveSetting);
             // Each row begins with a new player record, so the action sees a first setup and
             // leaves the flag cleared behind it.
             EXPECT_FALSE(p.isFirstSetup);
             EXPECT_TRUE(p.isVibrateOn) << "set on the first setup only";
         }},
        {19, 1,
         [](const Game& g, auto&) {
             EXPECT_EQ(g.balanceVersion, 7);
             EXPECT_EQ(g.enemyBuildingLvOffsetVersion, 3);
         }},
        {20, 2,
         [](const Game& g, auto&) {
             EXPECT_TRUE(g.isResetAllNextLevel);
             EXPECT_TRUE(g.isHaveGoldMine);
             EXPECT_EQ(g.unlockUnitVersion, 1);
         }},
        {20, 4,
         [](const Game& g, auto&) {
             // Paired with group 2 above: the reset at a new level goes off and the unlock version
             // moves from 1 to 2.
             EXPECT_FALSE(g.isResetAllNextLevel);
             EXPECT_EQ(g.unlockUnitVersion, 2);
         }},
        {21, 1, [](const Game& g, auto&) { EXPECT_EQ(g.goldMineVersion, 2); }},
        {24, 1, [](const Game& g, auto&) { EXPECT_TRUE(g.isHaveProgressReward); }},
        {25, 1,
         [](const Game& g, auto&) {
             EXPECT_TRUE(g.isHaveProgressReward);
             // This test and the one before it share the progress reward switch; the version tells
             // their variants apart.
             EXPECT_EQ(g.progressRewardVer, 2);
         }},
        {25, 2, [](const Game& g, auto&) { EXPECT_EQ(g.progressRewardVer, 3); }},
        {26, 2,
         [](const Game& g, auto&) {
             EXPECT_TRUE(g.isUnlockNewUnitLv1);
             EXPECT_FALSE(g.isDataUpgradeAllyV2);
         }},
    };
    auto& ab = Make("AB").AddComponent<ABTestController>();
    // The rows index the list without a check, so a shorter list has to stop the test here.
    ASSERT_EQ(ABTestController::GetListUpdateAbAction().size(), 27u);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "action " << c.action << ", group " << c.v);
        Game& game = *Varnel::Pool::Get<Game>();
        PlayerSecret& player = *Varnel::Pool::Get<PlayerSecret>();
        // Assigning new values in place keeps the pooled objects that the controller uses and
        // clears what the previous row switched on.
        game = Game{};
        player = PlayerSecret{};
        // 7 and 9 are values no row expects a group to set, so finding them afterwards means the
        // action left the field alone.
        game.timeDelayFullAds = 7.0f;  // the marks of "unchanged"
        game.balanceVersion = 9;
        (ab.*ABTestController::GetListUpdateAbAction()[c.action])(c.v);
        c.check(game, player);
    }
}

}  // namespace
