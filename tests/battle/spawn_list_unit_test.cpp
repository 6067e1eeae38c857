/*
 * Checks which soldiers an enemy structure places when CheckSpawnUnit runs. The first test walks a
 * table of balance versions, structure types and rally point counts, and inspects every soldier
 * through the structure's listUnit; the second covers structures that must place none. The game's
 * balance version and the log outlive a single table row, so each pass sets the one and clears the
 * other before it builds its structure.
 */
#include <gtest/gtest.h>

#include "battle/base_unit.h"
#include "battle/enemy_castle.h"
#include "battle/enemy_tower.h"
#include "battle/spawn_controller.h"
#include "data/game.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "tests/battle/structure_fixture.h"
#include "tests/support/vector_expect.h"

namespace {

using Varnel::EnemyBuildingType;
using Varnel::EnemySpawnType;

using SpawnListUnitTest = Testing::StructureTest;

TEST_F(SpawnListUnitTest, AStructurePlacesImmortalSoldiersOnItsRallyPoints) {
    struct Case {
        int balanceVersion;
        EnemyBuildingType type;
        int rallyPoints;
        size_t want;
        // One error is expected for the whole structure, not one for each soldier that found no
        // place.
        bool isShortLogged;
    };
    // In version 1 a castle places 4 and a tower 8, so a tower with 5 points places 5 and logs an
    // error. The rows for versions 3, 4 and 7 expect one soldier per point: 10, 0 and 3, with
    // nothing logged.
    const Case cases[] = {
        {1, EnemyBuildingType::Castle, 10, 4, false}, {1, EnemyBuildingType::Tower, 10, 8, false},
        {2, EnemyBuildingType::Gate, 10, 8, false},   {3, EnemyBuildingType::Castle, 10, 10, false},
        {7, EnemyBuildingType::Tower, 3, 3, false},   {1, EnemyBuildingType::Tower, 5, 5, true},
        {4, EnemyBuildingType::Tower, 0, 0, false},
    };
    for (const Case& c : cases) {
        group->Game()->balanceVersion = c.balanceVersion;
        // The error count below is exact, so the error logged by the row with 5 points would
        // otherwise fail the row after it.
        log.Clear();
        const Testing::StructureDef def{.type = c.type,
                                        .rallyPoints = c.rallyPoints,
                                        .spawnType = EnemySpawnType::One,
                                        .unitSpawnType = Varnel::UnitType::Sniper};
        // Both arms need a common type, hence the cast to the base on one of them. The Gate row is
        // built as an EnemyTower and differs only in its definition.
        Varnel::BaseEnemyBuildding& structure =
            c.type == EnemyBuildingType::Castle
                ? static_cast<Varnel::BaseEnemyBuildding&>(Build<Varnel::EnemyCastle>(def))
                : Build<Varnel::EnemyTower>(def);
        // Set before the spawn because the soldiers take these values over when placed; three
        // different numbers reveal a mix-up between the fields.
        structure.level = 12;
        structure.milestone = 2;
        structure.laneAttack = 1;
        structure.CheckSpawnUnit();
        // Must stop the test on a mismatch, since the loop below indexes listUnit up to the wanted
        // count.
        ASSERT_EQ(structure.listUnit.size(), c.want) << c.balanceVersion << " " << c.rallyPoints;
        EXPECT_EQ(structure.unitCount, static_cast<int>(c.want));
        EXPECT_EQ(log.Errors().size(), c.isShortLogged ? 1u : 0u);
        for (size_t r = 0; r < c.want; ++r) {
            const Varnel::BaseUnit* soldier = structure.listUnit[r].Get();
            ASSERT_NE(soldier, nullptr);
            const glm::vec3 point = structure.m_RallyPoints[r]->GetTransform().Position();
            Testing::ExpectNear(soldier->CurrentWorldPos(), point, 1e-5f);
            EXPECT_EQ(soldier->unitType(), Varnel::UnitType::Sniper);
            EXPECT_EQ(soldier->unitTeam, Varnel::UnitTeam::Enemy);
            EXPECT_TRUE(soldier->isImmortal);
            EXPECT_FALSE(soldier->isCanMove);
            EXPECT_EQ(soldier->rallyIndex, static_cast<int>(r));
            EXPECT_EQ(soldier->level, 12);
            EXPECT_EQ(soldier->milestone, 2);
            EXPECT_EQ(soldier->laneAttack, 1);
            // Both ranges follow from the distance to the structure's check position: at a
            // distance of 10, argoRange is 10 and attackRange 9.
            const float toCheck = soldier->GetDistance(structure.CheckPos());
            EXPECT_FLOAT_EQ(soldier->argoRange, toCheck);
            EXPECT_FLOAT_EQ(soldier->attackRange, 0.9f * toCheck);
        }
    }
}

// Both structures have 8 rally points, so a lack of room cannot be why nothing appears. The second
// one has spawn type One, which leaves its fallen state as the only reason.
TEST_F(SpawnListUnitTest, OnlyAStandingStructureOfSpawnTypeOnePlacesSoldiers) {
    auto& loop = Build<Varnel::EnemyTower>({.rallyPoints = 8, .spawnType = EnemySpawnType::Loop});
    loop.CheckSpawnUnit();
    EXPECT_TRUE(loop.listUnit.empty());
    auto& fallen = Build<Varnel::EnemyTower>({.rallyPoints = 8, .spawnType = EnemySpawnType::One});
    fallen.BuildingLoadData(0, 1, 0, 1000, true);
    fallen.CheckSpawnUnit();
    EXPECT_TRUE(fallen.listUnit.empty());
    EXPECT_TRUE(group->listEnemyUnit.empty());
}

}  // namespace
