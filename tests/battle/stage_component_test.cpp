// The stage of a level: registering its objects, loading them from the save record, the
// current milestone of each lane and what happens when a structure falls.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/ally_barrack.h"
#include "battle/enemy_barrack.h"
#include "battle/enemy_castle.h"
#include "battle/enemy_gate.h"
#include "battle/enemy_tower.h"
#include "battle/stage_component.h"
#include "config/game_config.h"
#include "core/analytics_outbox.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "tests/battle/structure_fixture.h"
#include "tests/support/read_only_edit.h"

namespace {

using Varnel::EnemyBuildingData;
using Varnel::EnemyBuildingType;

constexpr int kStructureHitPoint = 500;  // at level 0 of the structure row
constexpr int kStructureHpOffset = 10;   // per level

// Milestones of towers given by lane, e.g. {{1, 2}, {0}, {1}}.
using Layout = std::vector<std::vector<int>>;

// The fixture gives the code under test one balance row, short offset lists and an empty set of
// building records. A test lays out towers, lets OnInitNewLevel register them, changes records and
// then asks the group or the stage what follows from them.
class StageComponentTest : public Testing::StructureTest {
protected:
    StageComponentTest() : player(*group->PlayerData()) {
        Varnel::GameConfig* config = Varnel::Pool::Get<Varnel::GameConfig>();
        Varnel::UnitConfig row;
        row.name = "structures";
        // One row of type All serves castle, gate, tower and barrack alike, which is why
        // EveryKindOfStructureHasTheHitPointsOfItsLevel can expect equal values across the types.
        row.buildingType = EnemyBuildingType::All;
        row.hitPoint = kStructureHitPoint;
        row.hpOffset = kStructureHpOffset;
        config->listBalanceConfig.front().enemyUnitConfig.push_back(row);
        config->SetBalanceConfig(1);
        config->enemyBuildingOffset.listEnemyBuildingLevelOffset1 = {0, 1, 2, 3, 4};
        config->enemyBuildingOffset.listEnemyBuildingLevelOffset2 = {5, 7, 9};
        config->enemyBuildingOffset.enemyBuildingLevelOffset = 4;
        player.level = 2;
        // Lay numbers towers by the size of this collection, so it has to start empty for the
        // first tower to get index 0.
        player.listEnemyBuilding.clear();
    }

    // Towers on the stage as laid out, each with a saved record of full hit points.
    void Lay(const Layout& layout) {
        for (size_t t = 0; t < layout.size(); ++t) {
            Varnel::Milestone milestone;
            for (const int lane : layout[t]) {
                // The size is read before the assignment below adds the record, so indices run on
                // across milestones: {{2, 0}, {1, 2}, {1}} gives 0 and 1, then 2 and 3, then 4. A
                // tower and its record share this index.
                const int index = static_cast<int>(player.listEnemyBuilding.size());
                auto& tower = Build<Varnel::EnemyTower>({.buildingIndex = index});
                tower.laneAttack = lane;
                // The arguments are milestone, level, current hit points and lane, in that order.
                player.listEnemyBuilding[index] =
                    EnemyBuildingData(static_cast<int>(t), 1, kStructureHitPoint, lane);
                milestone.listStructure.push_back(&tower);
            }
            // The milestone is copied here, so its towers must already be in it.
            stage->listMilestone.push_back(milestone);
        }
        // Leaves these lists empty whatever they held, so that the towers a test reads from them
        // are those OnInitNewLevel registers.
        Testing::Edit(group->listEnemyDamageable).clear();
        Testing::Edit(group->listBaseControl).clear();
        Testing::Edit(group->listEnemyBarrack).clear();
    }

    // Changes the save record and not the tower, and sets both fields because a lane stays held
    // while either is missing. Tests follow it with SetCurrentMilestone or CheckMilestone before
    // they read curMileStone.
    void Fall(int index) {
        player.listEnemyBuilding[index].curHP = 0;
        player.listEnemyBuilding[index].isDestroyed = true;
    }

    int Count(std::string_view name) const {
        int count = 0;
        for (const auto& raised : listener->raised) count += raised.name == name ? 1 : 0;
        return count;
    }

    // Counts what waits in the pooled outbox, so a test that repeats a step drains it with TakeAll
    // first. Nothing here clears the raised events that Count goes through.
    static int Pushed(std::string_view name) {
        int count = 0;
        for (const auto& event : Varnel::Pool::Get<Varnel::AnalyticsOutbox>()->Pending()) {
            count += event.name == name ? 1 : 0;
        }
        return count;
    }

    Varnel::PlayerSecret& player;
};

TEST_F(StageComponentTest, NumbersStructuresOverTheWholeStageAndRegistersBothSides) {
    Varnel::Milestone first;
    first.listStructure.push_back(&Build<Varnel::EnemyGate>({.type = EnemyBuildingType::Gate}));
    first.listStructure.push_back(
        &Build<Varnel::EnemyBarrack>({.type = EnemyBuildingType::Barrack}));
    Varnel::Milestone last;
    last.listStructure.push_back(&Build<Varnel::EnemyCastle>({.type = EnemyBuildingType::Castle}));
    first.listStructure[0]->laneAttack = 2;
    first.listStructure[1]->laneAttack = 1;
    // The milestones are copied but hold pointers, so the checks below can read the new numbers
    // through first and last.
    stage->listMilestone = {first, last};
    Testing::Edit(group->listEnemyDamageable).clear();
    Testing::Edit(group->listEnemyBarrack).clear();
    Testing::Edit(group->listBaseControl).clear();
    // Lane 2 comes twice to show that group->listLane keeps one entry per lane in order of first
    // appearance: 2, 1, 2 becomes {2, 1}.
    for (const int lane : {2, 1, 2}) {
        auto& slot = Make("Slot").AddComponent<Varnel::AllyBarrack>();
        slot.laneAttack = lane;
        // Index 9 matches no place in the list, so the check for 0, 1 and 2 passes only if
        // OnInitNewLevel renumbers the slots.
        slot.buildingIndex = 9;
        stage->listAllyBarrack.push_back(&slot);
        stage->m_ListRallyPosX.push_back(0.0f);
    }
    stage->m_ListBaseComp = {first.listStructure[0], last.listStructure[0]};

    stage->OnInitNewLevel();

    EXPECT_EQ(first.listStructure[0]->buildingIndex, 0);
    EXPECT_EQ(first.listStructure[1]->buildingIndex, 1);
    EXPECT_EQ(last.listStructure[0]->buildingIndex, 2);
    EXPECT_EQ(group->listEnemyDamageable.size(), 3u);
    ASSERT_EQ(group->listEnemyBarrack.size(), 1u);
    EXPECT_EQ(group->listEnemyBarrack[0], first.listStructure[1]);
    // Lanes come in the order in which the milestones name them: the gate's 2, the barrack's 1,
    // then the castle, whose lane was not set above and reads 0.
    EXPECT_EQ(stage->m_ListLane, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(stage->m_TotalMilestone, 2);
    EXPECT_EQ(group->listBaseControl.size(), 2u);
    EXPECT_EQ(group->listLane, (std::vector<int>{2, 1}));
    ASSERT_EQ(group->listAllyBarrack.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stage->listAllyBarrack[i]->buildingIndex, i);
    EXPECT_EQ(stage->GetListIndexBarrack(2), (std::vector<int>{0, 2}));
    // Lane 0 selects the slots of both lanes, where lane 2 gives just places 0 and 2.
    EXPECT_EQ(stage->GetListIndexBarrack(0), (std::vector<int>{0, 1, 2}));
}

TEST_F(StageComponentTest, TheGoldMineShowsOnlyWithItsSecondVersion) {
    struct Case {
        bool isHaveGoldMine;
        int goldMineVersion;
        bool shown;
    };
    const Case cases[] = {{true, 2, true}, {true, 1, false}, {false, 2, false}};
    Engine::GameObject& mine = Make("GoldMine");
    stage->m_GoldMineObj = &mine;
    for (const Case& c : cases) {
        group->Game()->isHaveGoldMine = c.isHaveGoldMine;
        group->Game()->goldMineVersion = c.goldMineVersion;
        // Starts from the opposite of the expected state, so a case passes only if OnInitNewLevel
        // sets the object itself.
        mine.SetActive(!c.shown);
        stage->OnInitNewLevel();
        EXPECT_EQ(mine.ActiveSelf(), c.shown) << c.isHaveGoldMine << " " << c.goldMineVersion;
    }
}

TEST_F(StageComponentTest, CurrentMilestonePerLaneFromTheSaveRecord) {
    // Lane 1 has nothing at milestone 0; the lane-0 tower there holds back no lane.
    Lay({{2, 0}, {1, 2}, {1}});
    struct Case {
        std::vector<int> fallen;
        int lane1;
        int lane2;
    };
    // At milestone 0, index 0 is on lane 2 and index 1 on lane 0; at milestone 1, index 2 is on
    // lane 1 and index 3 on lane 2; index 4 is on lane 1 at milestone 2. Once 3 falls, lane 2 goes
    // from 1 straight to 3, the number of milestones, because it has nothing at milestone 2. Index
    // 1 stands throughout.
    const Case cases[] = {
        {{}, 1, 0}, {{0}, 1, 1}, {{0, 2}, 2, 1}, {{0, 2, 3}, 2, 3}, {{0, 2, 3, 4}, 3, 3},
    };
    stage->OnInitNewLevel();
    for (const Case& c : cases) {
        // Nothing is rebuilt between cases, so the lists must grow from one case to the next.
        for (const int index : c.fallen) Fall(index);
        group->SetCurrentMilestone();
        EXPECT_EQ(group->curMileStone(1), c.lane1) << c.fallen.size();
        EXPECT_EQ(group->curMileStone(2), c.lane2) << c.fallen.size();
        EXPECT_EQ(stage->GetCurMilestoneWithLane(1), c.lane1);
    }
    EXPECT_EQ(group->curMileStone(7), 0) << "a lane the stage does not know";
}

TEST_F(StageComponentTest, ALaneIsHeldUntilARecordIsBothOutOfHitPointsAndDestroyed) {
    // The tower at milestone 1 stands throughout, so the change in the answer comes from record 0
    // alone.
    Lay({{1}, {1}});
    stage->OnInitNewLevel();
    player.listEnemyBuilding[0].curHP = 0;  // waiting for its last hit
    EXPECT_FALSE(stage->IsReachCurMilestone(0, 1));
    player.listEnemyBuilding[0].isDestroyed = true;
    EXPECT_TRUE(stage->IsReachCurMilestone(0, 1));
}

TEST_F(StageComponentTest, LevelOffsetsOfShortAndLongStages) {
    EXPECT_EQ(group->EnemyBuildingLevelOffset(5, 0), 0);
    EXPECT_EQ(group->EnemyBuildingLevelOffset(5, 4), 4);
    std::vector<int> longStage;
    // With 8 milestones the second list gives 5, 7 and 9. Past its end each further index adds
    // enemyBuildingLevelOffset: 9 + 4 = 13 at index 3, up to 9 + 5 * 4 = 29 at index 7. The stage
    // of 5 above reads the first list instead.
    for (int i = 0; i < 8; ++i) longStage.push_back(group->EnemyBuildingLevelOffset(8, i));
    EXPECT_EQ(longStage, (std::vector<int>{5, 7, 9, 13, 17, 21, 25, 29}));
}

TEST_F(StageComponentTest, EveryKindOfStructureHasTheHitPointsOfItsLevel) {
    const int atLevel3 = group->GetEnemyBuildingHP(EnemyBuildingType::Gate, 3);
    EXPECT_GT(atLevel3, group->GetEnemyBuildingHP(EnemyBuildingType::Gate, 2));
    for (const auto type :
         {EnemyBuildingType::Castle, EnemyBuildingType::Tower, EnemyBuildingType::Barrack}) {
        EXPECT_EQ(group->GetEnemyBuildingHP(type, 3), atLevel3);
    }
}

TEST_F(StageComponentTest, LoadingHealsStructuresBeyondTheirLaneAndRepairsLevelZero) {
    Lay({{1}, {1}, {1}});
    player.SetLevelUnit(Varnel::UnitType::Infantry, true, 20);
    stage->OnInitNewLevel();
    const int level1Max = group->GetEnemyBuildingHP(EnemyBuildingType::Tower, 1);
    player.listEnemyBuilding[0] = EnemyBuildingData(0, 1, 100, 1);  // current: stays damaged
    player.listEnemyBuilding[1] = EnemyBuildingData(1, 1, 100, 1);  // beyond: healed
    player.listEnemyBuilding[2] = EnemyBuildingData(2, 0, 100, 1);  // saved without a level
    // Record 0 still stands, so lane 1 is at milestone 0 and the towers at 1 and 2 lie beyond it.
    // That decides which tower stays damaged and which is healed.
    group->SetCurrentMilestone();

    group->LoadData({}, player.listEnemyBuilding);

    const auto& towers = group->listEnemyDamageable;
    EXPECT_EQ(towers[0]->hitPoint, 100);
    EXPECT_EQ(towers[1]->hitPoint, level1Max);
    EXPECT_EQ(player.listEnemyBuilding[1].curHP, level1Max) << "the heal is saved";
    // A record of level 0 gets the highest ally unit level plus 2, which equals entry 2 of the
    // first offset list, and this tower is at milestone 2. The new level and its full hit points
    // must reach both the record and the tower.
    const int repairedLevel = player.GetAllyUnitHighestLevel() + 2;
    EXPECT_EQ(player.listEnemyBuilding[2].level, repairedLevel);
    const int repairedMax = group->GetEnemyBuildingHP(EnemyBuildingType::Tower, repairedLevel);
    EXPECT_EQ(player.listEnemyBuilding[2].curHP, repairedMax);
    EXPECT_EQ(towers[2]->level, repairedLevel);
    EXPECT_EQ(towers[2]->maxHitPoint, repairedMax);
    EXPECT_EQ(towers[2]->hitPoint, repairedMax);
}

TEST_F(StageComponentTest, ALevelZeroRecordThatFellKeepsItsRuins) {
    Lay({{1}, {1}});
    player.SetLevelUnit(Varnel::UnitType::Infantry, true, 20);
    stage->OnInitNewLevel();
    // Level 0 and destroyed at once: the level is repaired but the hit points stay at 0, since
    // refilling them would leave a fallen tower holding its lane again.
    player.listEnemyBuilding[0] = EnemyBuildingData(0, 0, 0, 1);
    player.listEnemyBuilding[0].isDestroyed = true;
    group->SetCurrentMilestone();

    group->LoadData({}, player.listEnemyBuilding);

    EXPECT_EQ(player.listEnemyBuilding[0].curHP, 0);
    EXPECT_GT(player.listEnemyBuilding[0].level, 0);
    EXPECT_TRUE(group->listEnemyDamageable[0]->isDestroyed);
}

TEST_F(StageComponentTest, AFallenStructureCountsAGateFromOneOnAndSendsBothSidesOn) {
    struct Case {
        int gateIndex;
        int passGates;
    };
    // Gate indices -1 and 0 count no gate. From 1 on a single PASS_GATE is pushed, for index 3 as
    // well.
    const Case cases[] = {{-1, 0}, {0, 0}, {1, 1}, {3, 1}};
    // No tower falls in this test, so the stage is not won and the same call can be repeated for
    // the four cases.
    Lay({{1, 1}, {1}});
    stage->OnInitNewLevel();
    // No slot holds the lane back: every advance sends a wave.
    Testing::Edit(group->listLane) = {1};
    for (const Case& c : cases) {
        Varnel::Pool::Get<Varnel::AnalyticsOutbox>()->TakeAll();
        player.numberWaveAllyUnit = 5;
        player.numberWaveAllyUnitGate = 5;
        const int waves = player.numberWaveAllyUnitFromStartGame;

        group->CheckMilestone(false, c.gateIndex);

        EXPECT_EQ(Pushed("PASS_GATE"), c.passGates) << c.gateIndex;
        EXPECT_EQ(Pushed("pass_milestone"), 1) << c.gateIndex;
        // Passing a gate resets this counter before the new wave is counted, 0 + 1 = 1. Otherwise
        // the wave adds to the 5 set above and gives 6.
        EXPECT_EQ(player.numberWaveAllyUnitGate, c.passGates ? 1 : 6) << c.gateIndex;
        EXPECT_EQ(player.numberWaveAllyUnit, 1) << "reset, then the wave that set off";
        // The total since the start of the game is not reset, so it is compared with its value
        // before the call.
        EXPECT_EQ(player.numberWaveAllyUnitFromStartGame, waves + 1);
    }
    EXPECT_EQ(Count(Varnel::EventList::GamePlay::LEVEL_WIN), 0);
}

TEST_F(StageComponentTest, TheFallOfTheLastMilestoneWinsInsteadOfAdvancing) {
    Lay({{1}, {0}});
    stage->OnInitNewLevel();
    Testing::Edit(group->listLane) = {1};
    Fall(0);
    Fall(1);
    // A counter that still reads 4 afterwards shows that neither the reset nor a new wave took
    // place. Lane 1 has nothing at the last milestone, so its current milestone ends at 2, the
    // number of milestones.
    player.numberWaveAllyUnit = 4;

    group->CheckMilestone(false, 0);

    EXPECT_EQ(Count(Varnel::EventList::GamePlay::LEVEL_WIN), 1);
    EXPECT_EQ(Pushed("pass_milestone"), 0);
    EXPECT_EQ(player.numberWaveAllyUnit, 4);
    EXPECT_EQ(group->curMileStone(1), 2);
}

TEST_F(StageComponentTest, LoadingOnlyRefreshesTheMilestones) {
    Lay({{1}, {1}});
    stage->OnInitNewLevel();
    Testing::Edit(group->listLane) = {1};
    Fall(0);
    Fall(1);
    player.numberWaveAllyUnit = 4;

    // The records are those of a won stage and gate index 1 would count as passed, yet with the
    // first argument true no win is raised and no gate is pushed. Otherwise loading a save could
    // repeat what was already counted.
    group->CheckMilestone(true, 1);

    EXPECT_EQ(group->curMileStone(1), 2);
    EXPECT_EQ(player.numberWaveAllyUnit, 4);
    EXPECT_EQ(Count(Varnel::EventList::GamePlay::LEVEL_WIN), 0);
    EXPECT_EQ(Pushed("PASS_GATE"), 0);
}

}  // namespace
