/*
 * Tests how a barrack fills its nine rally slots with soldiers, refills the slots freed by a
 * death, and stops once destroyed. The tests call OnUpdate themselves, so they can step exact
 * training cycles. Results are read from two sides: the barrack's own slots through Squad, and the
 * group's enemy list through Living.
 */
#include "battle/enemy_barrack.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "battle/base_unit.h"
#include "data/game.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "tests/battle/structure_fixture.h"
#include "tests/support/vector_expect.h"

namespace {

using Varnel::EnemyBarrack;
using Varnel::UnitType;

class EnemyBarrackTest : public Testing::StructureTest {
protected:
    EnemyBarrack& Barrack(int balanceVersion) {
        // Set before Build, so the version is already in place while the barrack is set up;
        // version 1 gives a cycle of 14 / 9 s, version 7 one of 5 s.
        group->Game()->balanceVersion = balanceVersion;
        // The Tanker kind tells two settings apart: soldiers come out as Infantry unless
        // isAddMoreEnemyBarrackType is set.
        EnemyBarrack& barrack = Build<EnemyBarrack>({.type = Varnel::EnemyBuildingType::Barrack,
                                                     .rallyPoints = 9,
                                                     .unitSpawnType = UnitType::Tanker});
        barrack.level = 6;
        barrack.milestone = 1;
        barrack.laneAttack = 2;
        return barrack;
    }
    // The soldier in each slot; null for an empty one.
    static std::vector<Varnel::BaseUnit*> Squad(const EnemyBarrack& barrack) {
        std::vector<Varnel::BaseUnit*> squad;
        for (const auto& soldier : barrack.listUnit) squad.push_back(soldier.Get());
        return squad;
    }
    // Counts in the group, so a soldier lost from the barrack's slots but still in the field would
    // be counted.
    size_t Living() const { return group->listEnemyUnit.size(); }
};

TEST_F(EnemyBarrackTest, TrainsOneSoldierACycleUntilTheNineSlotsAreFullThenRefillsTheFreedOne) {
    EnemyBarrack& barrack = Barrack(1);
    ASSERT_FLOAT_EQ(barrack.m_TrainTime, 14.0f / 9.0f);
    // The steps of 0.99 and 0.01 add up to one cycle, about 1.556 s, which brings the first
    // soldier at its end and not before.
    barrack.OnUpdate(barrack.m_TrainTime * 0.99f);
    EXPECT_EQ(Living(), 0u);
    barrack.OnUpdate(barrack.m_TrainTime * 0.01f);
    ASSERT_EQ(Living(), 1u);
    // Starts at 1 because the first soldier already stands.
    for (int i = 1; i < 9; ++i) barrack.OnUpdate(barrack.m_TrainTime);
    ASSERT_EQ(Living(), 9u);
    EXPECT_TRUE(barrack.isFullSlot);
    const std::vector<Varnel::BaseUnit*> squad = Squad(barrack);
    for (int r = 0; r < 9; ++r) {
        ASSERT_NE(squad[r], nullptr);
        EXPECT_EQ(squad[r]->rallyIndex, r);
        Testing::ExpectNear(squad[r]->m_OriginRallyPos,
                            barrack.m_RallyPoints[r]->GetTransform().Position(), 1e-5f);
        EXPECT_EQ(squad[r]->unitType(), UnitType::Infantry);  // no other kinds in this game
        EXPECT_EQ(squad[r]->level, 6);
        EXPECT_EQ(squad[r]->milestone, 1);
        EXPECT_EQ(squad[r]->laneAttack, 2);
        EXPECT_FALSE(squad[r]->isImmortal);
    }
    for (int i = 0; i < 5; ++i) barrack.OnUpdate(barrack.m_TrainTime);
    EXPECT_EQ(Living(), 9u);  // full: the timer stands

    squad[4]->SetDead();
    // SetDead frees the slot at once, without an update in between.
    EXPECT_FALSE(barrack.listSlot[4]);
    EXPECT_FALSE(barrack.isFullSlot);
    barrack.OnUpdate(barrack.m_TrainTime);
    ASSERT_EQ(Living(), 9u);
    const std::vector<Varnel::BaseUnit*> refilled = Squad(barrack);
    // Only addresses are compared; the dead soldier is not read.
    EXPECT_NE(refilled[4], squad[4]);
    EXPECT_EQ(refilled[4]->rallyIndex, 4);
    for (int r = 0; r < 9; ++r) {
        if (r != 4) {
            EXPECT_EQ(refilled[r], squad[r]) << r;
        }
    }
    EXPECT_TRUE(barrack.isFullSlot);
}

TEST_F(EnemyBarrackTest, VersionSevenTrainsTheSquadAtOnceAndRefillsOnlyTheFreedSlots) {
    EnemyBarrack& barrack = Barrack(7);
    ASSERT_FLOAT_EQ(barrack.m_TrainTime, 5.0f);
    barrack.OnUpdate(4.9f);
    EXPECT_EQ(Living(), 0u);
    barrack.OnUpdate(0.1f);
    ASSERT_EQ(Living(), 9u);
    EXPECT_TRUE(barrack.isFullSlot);
    const std::vector<Varnel::BaseUnit*> squad = Squad(barrack);

    squad[2]->SetDead();
    squad[8]->SetDead();
    barrack.OnUpdate(5.0f);
    // Seven survivors plus two make nine; a whole new squad on top would make 16.
    EXPECT_EQ(Living(), 9u);  // two new ones, not nine
    const std::vector<Varnel::BaseUnit*> refilled = Squad(barrack);
    ASSERT_EQ(refilled.size(), 9u);
    for (int r = 0; r < 9; ++r) {
        ASSERT_NE(refilled[r], nullptr) << r;
        EXPECT_EQ(refilled[r]->rallyIndex, r);
        EXPECT_TRUE(refilled[r]->IsALive()) << r;
        if (r != 2 && r != 8) {
            EXPECT_EQ(refilled[r], squad[r]) << r;
        }
    }
    // every living soldier stays in the barrack's list: none was overwritten
    for (const Varnel::BaseUnit* soldier : group->listEnemyUnit) {
        EXPECT_NE(std::ranges::find(refilled, soldier), refilled.end());
    }
}

TEST_F(EnemyBarrackTest, TrainsItsOwnKindOnlyWhenTheGameAddsEnemyKinds) {
    group->Game()->isAddMoreEnemyBarrackType = true;
    EnemyBarrack& barrack = Barrack(1);
    Engine::GameObject& direct = Make("Direct", &barrack.GetGameObject());
    direct.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    barrack.m_TransDirect = &direct;
    barrack.SpawnUnit(1);
    ASSERT_EQ(barrack.listUnit.size(), 1u);
    const Varnel::BaseUnit* soldier = barrack.listUnit[0].Get();
    EXPECT_EQ(soldier->unitType(), UnitType::Tanker);
    // q and -q are the same rotation, so the sign of the dot product is dropped; rotations 90
    // degrees apart would give about 0.71.
    EXPECT_NEAR(std::abs(glm::dot(soldier->m_OriginRot, direct.GetTransform().Rotation())), 1.0f,
                1e-5f);
}

TEST_F(EnemyBarrackTest, ADestroyedBarrackNeitherTrainsNorKeepsItsSoldiers) {
    EnemyBarrack& barrack = Barrack(7);
    barrack.OnUpdate(5.0f);
    ASSERT_EQ(Living(), 9u);
    barrack.SetDead();
    EXPECT_TRUE(barrack.isDestroyed);
    EXPECT_EQ(Living(), 0u);
    // A full cycle of 5 s, which trained nine soldiers before, now brings none.
    barrack.OnUpdate(5.0f);
    EXPECT_EQ(Living(), 0u);
}

}  // namespace
