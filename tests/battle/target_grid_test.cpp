#include "battle/target_grid.h"

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/random.h"
#include "tests/battle/battle_fixture.h"

namespace {

using Testing::Placement;
using Varnel::BaseDamageable;
using Varnel::UnitTeam;

// Fields of both teams on two lanes, moved, grown and thinned at random between rounds of
// searches; every search of the grid is compared with the scan, result and kept list.
class TargetGridTest : public Testing::BattleTest {
protected:
    void Spawn(Engine::Random& random, Engine::GameObject* parent) {
        const UnitTeam team = random.Range(0, 2) == 0 ? UnitTeam::Ally : UnitTeam::Enemy;
        Enlist({.team = team,
                .lane = random.Range(0, 3),
                .milestone = random.Range(0, 3),
                .hitPoint = random.Range(0, 4) == 0 ? 0 : 10,
                .pos = {random.Range(-40.0f, 40.0f), random.Range(-1.0f, 1.0f),
                        random.Range(-100.0f, 100.0f)},
                .isImmortal = random.Range(0, 8) == 0,
                .isActive = random.Range(0, 10) != 0},
               random.Range(0, 2) == 0 ? parent : nullptr);
    }
    void Shake(Engine::Random& random, std::vector<BaseDamageable*>& list) {
        for (BaseDamageable* damageable : list) {
            switch (random.Range(0, 6)) {
                case 0:
                    damageable->Transform().Translate(
                        {random.Range(-3.0f, 3.0f), 0, random.Range(-3.0f, 3.0f)});
                    break;
                case 1:
                    damageable->TakeDamage(random.Range(0, 12));
                    break;
                case 2:
                    damageable->GetGameObject().SetActive(!damageable->IsActive());
                    break;
                default:
                    break;
            }
        }
        if (!list.empty() && random.Range(0, 2) == 0) {
            list.erase(list.begin() + random.Range(0, static_cast<int>(list.size())));
        }
    }
    void CompareSearches(Engine::Random& random, int count) {
        for (int i = 0; i < count; ++i) {
            const UnitTeam team = random.Range(0, 2) == 0 ? UnitTeam::Ally : UnitTeam::Enemy;
            const float range =
                random.Range(0, 5) == 0 ? random.Range(0.0f, 200.0f) : random.Range(0.0f, 12.0f);
            const glm::vec3 at{random.Range(-45.0f, 45.0f), 0, random.Range(-105.0f, 105.0f)};
            const int lane = random.Range(0, 3);
            BaseDamageable* grid = group->SeekTargetAttack(team, range, at, lane);
            const std::vector<BaseDamageable*> gridKept = group->m_ListTargetTemp;
            ASSERT_EQ(grid, group->SeekTargetAttackScan(team, range, at, lane)) << i;
            ASSERT_EQ(gridKept, group->m_ListTargetTemp) << i;
            if (grid) ++found;
        }
    }
    int found = 0;
};

TEST_F(TargetGridTest, AgreesWithTheScanThroughMovesSpawnsAndDeaths) {
    for (const uint32_t seed : {1u, 7u, 2024u}) {
        SCOPED_TRACE(seed);
        group->listAllyDamageable.clear();
        group->listEnemyDamageable.clear();
        Engine::Random random(seed);
        Engine::GameObject& parent = Make("Army");
        for (int i = 0; i < 300; ++i) Spawn(random, &parent);
        for (int round = 0; round < 30; ++round) {
            stage->SetCurMilestoneCache(1, random.Range(0, 3));
            CompareSearches(random, 60);
            Shake(random, group->listAllyDamageable);
            Shake(random, group->listEnemyDamageable);
            for (int i = random.Range(0, 6); i > 0; --i) Spawn(random, &parent);
            if (round % 7 == 3) {  // the parent carries half the field along
                parent.GetTransform().SetPosition(
                    {random.Range(-5.0f, 5.0f), 0, random.Range(-5.0f, 5.0f)});
                parent.GetTransform().SetEulerAngles({0, random.Range(0.0f, 360.0f), 0});
            }
        }
    }
    EXPECT_GT(found, 500);  // most searches had an answer to agree on
}

TEST_F(TargetGridTest, EdgesOfTheFieldAndOfTheNumbersAgreeToo) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Enlist({.pos = {0, 0, 0}});
    Enlist({.pos = {1e6f, 0, -1e6f}});
    Enlist({.pos = {inf, 0, 0}});
    Enlist({.pos = {nan, 0, 0}});
    Enlist({.pos = {-3, 0, 0}});
    struct Query {
        float range;
        glm::vec3 at;
    };
    const Query queries[] = {{inf, {0, 0, 0}},   {inf, {2e6f, 0, 0}},  {nan, {0, 0, 0}},
                             {5, {nan, 0, 0}},   {inf, {inf, 0, 0}},   {1, {1e6f, 0, -1e6f}},
                             {3, {-1.5f, 0, 0}}, {1e7f, {0, 0, 9e6f}}, {-inf, {0, 0, 0}}};
    for (const Query& q : queries) {
        SCOPED_TRACE(q.range);
        BaseDamageable* grid = group->SeekTargetAttack(UnitTeam::Ally, q.range, q.at, 0);
        const std::vector<BaseDamageable*> gridKept = group->m_ListTargetTemp;
        EXPECT_EQ(grid, group->SeekTargetAttackScan(UnitTeam::Ally, q.range, q.at, 0));
        EXPECT_EQ(gridKept, group->m_ListTargetTemp);
    }
}

TEST_F(TargetGridTest, AnUnchangedFieldIsNotBuiltAgain) {
    Varnel::TargetGrid grid;
    std::vector<BaseDamageable*> list = {&Enlist({.pos = {1, 0, 0}}), &Enlist({.pos = {8, 0, 0}})};
    std::vector<BaseDamageable*> kept;
    const auto seek = [&](glm::vec3 at) {
        return grid.Seek(list, scene.TransformMoves(), 5, at, 0, kept);
    };
    EXPECT_EQ(seek({0, 0, 0}), list[0]);
    EXPECT_EQ(seek({9, 0, 0}), list[1]);
    list[0]->TakeDamage(1000);  // deaths need no new build
    EXPECT_EQ(seek({0, 0, 0}), nullptr);
    EXPECT_EQ(grid.RebuildCount(), 1);

    list[1]->Transform().SetPosition({2, 0, 0});  // a move is put into its new cell
    EXPECT_EQ(seek({0, 0, 0}), list[1]);
    EXPECT_EQ(grid.RebuildCount(), 1);
    std::swap(list[0], list[1]);
    EXPECT_EQ(seek({0, 0, 0}), list[0]);
    EXPECT_EQ(grid.RebuildCount(), 2);
}

}  // namespace
