// The unit-level booster as the soldiers on the field see it, driven by the idle group's tick.

#include <vector>

#include <gtest/gtest.h>

#include "base/idle_group.h"
#include "data/player_secret.h"
#include "tests/battle/battle_fixture.h"

namespace {

using Varnel::UnitTeam;
using Varnel::UnitType;

class UnitLevelBoosterTest : public Testing::BattleTest {
protected:
    Testing::Soldier& Enter(UnitTeam team, UnitType type) {
        auto& soldier = Place<Testing::Soldier>({.team = team});
        soldier.unitType = type;
        (team == UnitTeam::Ally ? group->listAllyUnit : group->listEnemyUnit).push_back(&soldier);
        return soldier;
    }
    void Seconds(int count) {
        for (int i = 0; i < count * 60; ++i) idle->OnUpdate(1.0f / 60.0f);
    }
};

TEST_F(UnitLevelBoosterTest, ItsEndLowersEveryPlayerSoldierByThirtyAtThatTick) {
    group->PlayerData()->SetLevelUnit(UnitType::Archer, true, 4);
    group->PlayerData()->SetLevelUnit(UnitType::Tanker, true, 11);
    Testing::Soldier& archer = Enter(UnitTeam::Ally, UnitType::Archer);
    Testing::Soldier& tanker = Enter(UnitTeam::Ally, UnitType::Tanker);
    Testing::Soldier& enemy = Enter(UnitTeam::Enemy, UnitType::Archer);

    idle->SetBoosterUnitLevel(true);
    EXPECT_EQ(archer.levels, (std::vector<int>{34}));
    EXPECT_EQ(tanker.levels, (std::vector<int>{41}));
    EXPECT_EQ(group->GetUnitLevel(UnitType::Archer), 34) << "new soldiers come boosted";
    Seconds(299);
    EXPECT_EQ(archer.levels.size(), 1u) << "nothing changes while it runs";
    Seconds(1);
    EXPECT_EQ(archer.levels, (std::vector<int>{34, 4}));
    EXPECT_EQ(tanker.levels, (std::vector<int>{41, 11}));
    EXPECT_TRUE(enemy.levels.empty());
    EXPECT_EQ(group->GetUnitLevel(UnitType::Archer), 4);
}

}  // namespace
