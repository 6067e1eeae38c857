// The unit-level booster as the soldiers on the field see it, driven by the idle group's tick.

#include <gtest/gtest.h>

#include "base/idle_group.h"
#include "config/unit_config.h"
#include "data/player_secret.h"
#include "tests/battle/battle_fixture.h"
#include "tests/support/read_only_edit.h"

namespace {

using Varnel::UnitTeam;
using Varnel::UnitType;

// Soldiers are written straight into the unit list of their side, and time passes only through the
// idle group's updates.
class UnitLevelBoosterTest : public Testing::BattleTest {
protected:
    Testing::Soldier& Enter(UnitTeam team, UnitType type) {
        auto& soldier = Place<Testing::Soldier>({.team = team});
        soldier.kind = type;
        // Every soldier points at the fixture's one row, so a change to it would affect them all.
        soldier.m_Config = &config;
        soldier.level = 1;
        Testing::Edit(team == UnitTeam::Ally ? group->listAllyUnit : group->listEnemyUnit)
            .push_back(&soldier);
        return soldier;
    }
    Varnel::UnitConfig config = [] {
        Varnel::UnitConfig row;
        row.hitPoint = 100;
        return row;
    }();
    void Seconds(int count) {
        // Sixty ticks make a second, so 299 and then 1 bracket the end at 300 seconds.
        for (int i = 0; i < count * 60; ++i) idle->OnUpdate(1.0f / 60.0f);
    }
};

TEST_F(UnitLevelBoosterTest, ItsEndLowersEveryPlayerSoldierByThirtyAtThatTick) {
    group->PlayerData()->SetLevelUnit(UnitType::Archer, true, 4);
    group->PlayerData()->SetLevelUnit(UnitType::Tanker, true, 11);
    Testing::Soldier& archer = Enter(UnitTeam::Ally, UnitType::Archer);
    Testing::Soldier& tanker = Enter(UnitTeam::Ally, UnitType::Tanker);
    // Same kind as the archer above, so only its side can explain why its level stays.
    Testing::Soldier& enemy = Enter(UnitTeam::Enemy, UnitType::Archer);

    idle->SetBoosterUnitLevel(true);
    // The player's level for the kind plus 30, here 4 + 30; the 1 given on entering is replaced.
    EXPECT_EQ(archer.level, 34);
    EXPECT_EQ(tanker.level, 41);
    EXPECT_EQ(group->GetUnitLevel(UnitType::Archer), 34) << "new soldiers come boosted";
    Seconds(299);
    EXPECT_EQ(archer.level, 34) << "nothing changes while it runs";
    Seconds(1);
    // The end takes the 30 off again, 34 - 30 = 4, on soldiers already in the field.
    EXPECT_EQ(archer.level, 4);
    EXPECT_EQ(tanker.level, 11);
    EXPECT_EQ(enemy.level, 1) << "enemy soldiers keep theirs";
    EXPECT_EQ(group->GetUnitLevel(UnitType::Archer), 4);
}

}  // namespace
