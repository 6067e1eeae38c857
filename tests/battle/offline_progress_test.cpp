// Offline damage on return: each lane's current milestone takes it, by the highest unit level
// that the lane's built barrack slots train.

#include <gtest/gtest.h>

#include "base/ally_barrack.h"
#include "battle/enemy_tower.h"
#include "core/pool.h"
#include "data/player_secret.h"
#include "tests/battle/battle_fixture.h"
#include "tests/support/read_only_edit.h"

namespace {

using Varnel::UnitType;

class OfflineProgressTest : public Testing::BattleTest {
protected:
    OfflineProgressTest() : player(*Varnel::Pool::Get<Varnel::PlayerSecret>()) {
        player.SetLevelUnit(UnitType::Infantry, true, 16);
        player.SetLevelUnit(UnitType::Archer, true, 40);
        player.SetLevelUnit(UnitType::Sniper, true, 90);
        Slot(1, 3, UnitType::Infantry);
        Slot(1, 0, UnitType::Sniper);  // empty: its kind's level does not count
        Slot(2, 2, UnitType::Archer);
        Testing::Edit(group->listLane) = {1, 2};
    }

    void Slot(int lane, int level, UnitType kind) {
        auto& barrack = Make("Slot").AddComponent<Varnel::AllyBarrack>();
        barrack.buildingIndex = static_cast<int>(player.listAllyBuilding.size());
        barrack.laneAttack = lane;
        player.listAllyBuilding.emplace_back(level, static_cast<int>(kind));
        Testing::Edit(group->listAllyBarrack).push_back(&barrack);
    }

    Varnel::EnemyTower& Tower(int lane, int milestone, int level) {
        auto& tower = Place<Varnel::EnemyTower>({.team = Varnel::UnitTeam::Enemy,
                                                 .lane = lane,
                                                 .milestone = milestone,
                                                 .hitPoint = 1000});
        tower.level = level;
        tower.isBuilding = true;
        tower.structureType = Varnel::EnemyBuildingType::Tower;
        Testing::Edit(group->listEnemyDamageable).push_back(&tower);
        return tower;
    }

    Varnel::PlayerSecret& player;
};

TEST_F(OfflineProgressTest, TwoHoursTenLevelsAboveTakeEightyPercentOfTheCurrentMilestone) {
    auto& near = Tower(1, 0, 1);      // lane 1 trains at 16: 10 levels above 1 + 5
    auto& beyond = Tower(1, 1, 1);    // a later milestone of lane 1
    auto& passed = Tower(2, 0, 30);   // lane 2 is already past milestone 0
    auto& current = Tower(2, 1, 25);  // lane 2 trains at 40: 10 above again
    auto& strong = Tower(2, 1, 36);   // not 5 levels below the soldiers
    stage->SetCurMilestoneCache(1, 0);
    stage->SetCurMilestoneCache(2, 1);

    group->HandleOfflineProgress(7200);
    EXPECT_EQ(near.hitPoint, 200);
    EXPECT_EQ(beyond.hitPoint, 1000);
    EXPECT_EQ(passed.hitPoint, 1000);
    EXPECT_EQ(current.hitPoint, 200);
    EXPECT_EQ(strong.hitPoint, 1000);
}

TEST_F(OfflineProgressTest, ALaneWithoutABuiltSlotDoesNoDamage) {
    player.listAllyBuilding[0].level = 0;
    auto& tower = Tower(1, 0, 1);
    group->HandleOfflineProgress(36000);
    EXPECT_EQ(tower.hitPoint, 1000) << "level 0 is not above the tower";
}

}  // namespace
