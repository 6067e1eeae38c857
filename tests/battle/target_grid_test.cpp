/*
 * Checks the grid searches for targets and for area hits against plain scans that serve as the
 * reference. Random fields are built from fixed seeds, changed between searches, and each query is
 * put to both ways, which have to agree on the result and on the order of the lists they fill.
 * Other tests drive a TargetGrid of their own and read its rebuild count, to pin down which
 * changes may be absorbed and which need a new build. Counters of answers found keep the random
 * tests from passing on empty results.
 */
#include "battle/target_grid.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/random.h"
#include "tests/battle/battle_fixture.h"
#include "tests/support/read_only_edit.h"

namespace {

using Testing::Placement;
using Varnel::BaseDamageable;
using Varnel::UnitTeam;

// Fields of both teams on two lanes, moved, grown and thinned at random between rounds of
// searches; every search of the grid is compared with the scan, result and kept list.
class TargetGridTest : public Testing::BattleTest {
protected:
    // Mixes in the cases a search has to treat specially: about a quarter start with no hit
    // points, one in eight is immortal, one in ten is inactive, and half hang under the parent.
    // The upper bound of an integer Range is left out, so lanes and milestones run from 0 to 2.
    // Each draw shifts the ones after it, so adding one changes the whole field of a seed.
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
    // Half the entries stay as they are, and the others move, take damage or switch their active
    // flag, a sixth each. Damage goes up to 11 against 10 hit points, so one hit can be enough to
    // kill.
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
        // Removal waits until the loop is over, as erasing inside it would invalidate the
        // iteration. The object itself stays in the scene and only leaves the list.
        if (!list.empty() && random.Range(0, 2) == 0) {
            list.erase(list.begin() + random.Range(0, static_cast<int>(list.size())));
        }
    }
    void CompareSearches(Engine::Random& random, int count) {
        for (int i = 0; i < count; ++i) {
            const UnitTeam team = random.Range(0, 2) == 0 ? UnitTeam::Ally : UnitTeam::Enemy;
            // One search in five may reach up to 200, across much of the field; the others stay
            // below 12, where only a small part of it matters.
            const float range =
                random.Range(0, 5) == 0 ? random.Range(0.0f, 200.0f) : random.Range(0.0f, 12.0f);
            // The area is 5 units wider on each side than the one soldiers spawn in, so some
            // searches start outside the field.
            const glm::vec3 at{random.Range(-45.0f, 45.0f), 0, random.Range(-105.0f, 105.0f)};
            const int lane = random.Range(0, 3);
            BaseDamageable* grid = group->SeekTargetAttack(team, range, at, lane);
            // Copied at once, because the scan below fills the same m_ListTargetTemp and would
            // overwrite what the grid kept.
            const std::vector<BaseDamageable*> gridKept = group->m_ListTargetTemp;
            // A failed ASSERT leaves only this function; the calling test carries on with its next
            // step.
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
        // Empties the field of the previous seed. Its objects stay in the scene but can no longer
        // be found.
        Testing::Edit(group->listAllyDamageable).clear();
        Testing::Edit(group->listEnemyDamageable).clear();
        Engine::Random random(seed);
        Engine::GameObject& parent = Make("Army");
        for (int i = 0; i < 300; ++i) Spawn(random, &parent);
        for (int round = 0; round < 30; ++round) {
            // The milestone changes between rounds while soldiers carry milestones 0 to 2, so who
            // may be attacked can change although nobody has moved.
            stage->SetCurMilestoneCache(1, random.Range(0, 3));
            CompareSearches(random, 60);
            Shake(random, Testing::Edit(group->listAllyDamageable));
            Shake(random, Testing::Edit(group->listEnemyDamageable));
            for (int i = random.Range(0, 6); i > 0; --i) Spawn(random, &parent);
            // True in rounds 3, 10, 17 and 24. Children change their world position here without
            // being written to themselves.
            if (round % 7 == 3) {  // the parent carries half the field along
                parent.GetTransform().SetPosition(
                    {random.Range(-5.0f, 5.0f), 0, random.Range(-5.0f, 5.0f)});
                parent.GetTransform().SetEulerAngles({0, random.Range(0.0f, 360.0f), 0});
            }
        }
    }
    // Three seeds of 30 rounds with 60 searches make 5400. Two null results agree as well, so
    // without this bound a field where nothing is ever found would pass.
    EXPECT_GT(found, 500);  // most searches had an answer to agree on
}

// No result is written down here: the scan decides what a search with infinite or undefined
// numbers returns, and the grid has to do the same. Positions like these cannot be turned into a
// cell number in the ordinary way.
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
    // The query at x = -1.5 lies midway between the targets at 0 and -3, each 1.5 away, so it
    // checks that a tie is settled as in the scan. Others start far outside the field or use a
    // range that is infinite, negative or no number.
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
    // A grid of its own, so that searches made through the group cannot add to its rebuild count.
    Varnel::TargetGrid grid;
    std::vector<BaseDamageable*> list = {&Enlist({.pos = {1, 0, 0}}), &Enlist({.pos = {8, 0, 0}})};
    std::vector<BaseDamageable*> kept;
    const auto seek = [&](glm::vec3 at) {
        return grid.Seek(list, scene.TransformMoves(), 5, at, 0, kept);
    };
    // With a range of 5 the first search reaches only the target at x = 1, and the second, from x
    // = 9, only the one at x = 8.
    EXPECT_EQ(seek({0, 0, 0}), list[0]);
    EXPECT_EQ(seek({9, 0, 0}), list[1]);
    list[0]->TakeDamage(1000);  // deaths need no new build
    // The target at x = 1 is dead and the one at x = 8 is out of range. The grid has to see the
    // death during the search, as the count stays at 1.
    EXPECT_EQ(seek({0, 0, 0}), nullptr);
    EXPECT_EQ(grid.RebuildCount(), 1);

    list[1]->Transform().SetPosition({2, 0, 0});  // a move is put into its new cell
    EXPECT_EQ(seek({0, 0, 0}), list[1]);
    EXPECT_EQ(grid.RebuildCount(), 1);
    // Same members in another order: the list order is part of what the grid has built, so this
    // needs a second build. The target found is the same one, now at index 0.
    std::swap(list[0], list[1]);
    EXPECT_EQ(seek({0, 0, 0}), list[0]);
    EXPECT_EQ(grid.RebuildCount(), 2);
}

// Here a search follows each single write, so the grid cannot rely on changes coming in batches
// between rounds. Rare writes touch the hierarchy and frequent ones the soldier itself.
TEST_F(TargetGridTest, AgreesWithTheScanWhenWritesComeBetweenSearches) {
    for (const uint32_t seed : {3u, 11u}) {
        SCOPED_TRACE(seed);
        Testing::Edit(group->listAllyDamageable).clear();
        Testing::Edit(group->listEnemyDamageable).clear();
        Engine::Random random(seed);
        Engine::GameObject& army = Make("Army");
        // The squad hangs under the army, so a move of the army reaches some soldiers through two
        // levels of parents.
        Engine::GameObject& squad = Make("Squad", &army);
        Engine::GameObject* parents[] = {nullptr, &army, &squad};
        for (int i = 0; i < 200; ++i) Spawn(random, parents[random.Range(0, 3)]);
        // One sequence over both teams; the lists of the group stay as they are.
        std::vector<BaseDamageable*> everyone = group->listAllyDamageable;
        everyone.insert(everyone.end(), group->listEnemyDamageable.begin(),
                        group->listEnemyDamageable.end());
        for (BaseDamageable* damageable : everyone) {
            // About half the soldiers get a child, so that their own moves also carry something
            // along.
            if (random.Range(0, 2) == 0) Make("Body", &damageable->GetGameObject());
        }
        // Each soldier writes twice in its turn, searching after each write.
        const auto write = [&](BaseDamageable& damageable) {
            Engine::Transform& t = damageable.Transform();
            // Each hierarchy write has a chance of 1 in 40 and returns, so that it stands alone in
            // its step. The other 37 values fall through to the soldier's own moves, a quarter of
            // which do nothing.
            switch (random.Range(0, 40)) {
                case 0:
                    damageable.GetGameObject().SetParent(parents[random.Range(0, 3)],
                                                         random.Range(0, 2) == 0);
                    return;
                case 1:
                    squad.GetTransform().Rotate({0, random.Range(-30.0f, 30.0f), 0});
                    return;
                case 2:
                    army.GetTransform().Translate({random.Range(-2.0f, 2.0f), 0, 0});
                    return;
                default:
                    break;
            }
            switch (random.Range(0, 4)) {
                case 0:
                    t.Rotate({0, random.Range(-40.0f, 40.0f), 0});
                    break;
                case 1:
                    t.Translate({0, -0.05f, 0}, Engine::Space::World);  // a body sinking
                    break;
                case 2:
                    t.Translate({random.Range(-1.0f, 1.0f), 0, random.Range(-1.0f, 1.0f)});
                    break;
                default:
                    break;
            }
        };
        for (int round = 0; round < 3; ++round) {
            for (BaseDamageable* damageable : everyone) {
                write(*damageable);
                CompareSearches(random, 1);
                // The second write comes after a search in the same turn, so the grid has to
                // notice a change made since it last looked, even by the same soldier.
                write(*damageable);
                CompareSearches(random, 1);
            }
        }
    }
    // With 200 soldiers, two searches a turn, three rounds and two seeds there are 2400 searches,
    // of which more than 400 have to find a target.
    EXPECT_GT(found, 400);
}

TEST_F(TargetGridTest, OnlyMovesOfParentsAndNewParentsBuildAgain) {
    Engine::GameObject& army = Make("Army");
    Engine::GameObject& elsewhere = Make("Elsewhere");
    // Five rows of eight, 3 units apart: soldier 9 stands at x = 3, z = 3. Each has a child, so
    // its own writes are tested with something below it.
    for (int i = 0; i < 40; ++i) {
        const float x = static_cast<float>(i % 8) * 3.0f;
        const float z = static_cast<float>(i / 8) * 3.0f;
        Make("Body", &Enlist({.pos = {x, 0, z}}, &army).GetGameObject());
    }
    std::vector<BaseDamageable*>& list = Testing::Edit(group->listEnemyDamageable);
    Varnel::TargetGrid grid;
    std::vector<BaseDamageable*> kept;
    // Ten values of x times six of z give 60 searches over the field and its border. All of them
    // run between two readings of the rebuild count, so a change may cost one build at most, not
    // one per search.
    const auto agree = [&] {
        for (int x = -2; x < 26; x += 3) {
            for (int z = -2; z < 16; z += 3) {
                const glm::vec3 at{x, 0, z};
                BaseDamageable* found = grid.Seek(list, scene.TransformMoves(), 4, at, 0, kept);
                ASSERT_EQ(found, group->SeekTargetAttackScan(UnitTeam::Ally, 4, at, 0)) << x << z;
                ASSERT_EQ(kept, group->m_ListTargetTemp);
            }
        }
    };
    // The first build happens here, before the cases start counting.
    agree();
    struct Case {
        const char* name;
        std::function<void()> write;
        bool builds;
    };
    // The cases run in this order and build on each other. Moving "elsewhere" needs no build at
    // first, but does once soldier 2 has become its child.
    const Case cases[] = {
        {"a soldier turns",
         [&] {
             list[3]->Transform().Rotate({0, 90, 0});
         },
         false},
        {"a body sinks",
         [&] {
             list[5]->Transform().Translate({0, -3, 0});
         },
         false},
        {"a soldier walks far",
         [&] {
             list[7]->Transform().SetPosition({40, 0, -30});
         },
         false},
        {"it walks back",
         [&] {
             list[7]->Transform().SetPosition({10, 0, 10});
         },
         false},
        {"a soldier leaves the field",
         [&] {
             // A position that is no number takes the soldier out of reach without a build, and
             // the next case has to bring it back the same way.
             list[9]->Transform().SetPosition({NAN, 0, 0});
         },
         false},
        {"and comes back",
         [&] {
             list[9]->Transform().SetPosition({4, 0, 4});
         },
         false},
        {"something else moves",
         [&] {
             elsewhere.GetTransform().Translate({1, 0, 0});
         },
         false},
        {"a soldier changes parent", [&] { list[2]->GetGameObject().SetParent(&elsewhere, true); },
         true},
        {"its new parent moves",
         [&] {
             elsewhere.GetTransform().Translate({0, 0, 2});
         },
         true},
        {"the army turns",
         [&] {
             army.GetTransform().Rotate({0, 30, 0});
         },
         true},
        {"something is freed",
         [&] {
             // The freed object was never in the list, yet a build is expected: any freeing in the
             // scene counts. ApplyDestroys carries it out before the searches start.
             scene.Destroy(Make("Spark"));
             scene.ApplyDestroys();
         },
         true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const int builds = grid.RebuildCount();
        each.write();
        agree();
        // Equality, not a bound: a build too many fails as well as one too few.
        EXPECT_EQ(grid.RebuildCount(), builds + (each.builds ? 1 : 0));
    }
}

}  // namespace

// Area hits: the soldiers of a side within a radius, in list order, dead or alive, through
// moves, spawns and removals; a soldier at exactly the radius is outside.
class SoldierGridTest : public Testing::BattleTest {
protected:
    // Dead and inactive soldiers are mixed in, because an area hit does not sort them out. The
    // choice between the two lists yields a reference, so the soldier is added to the group's own
    // list and not to a copy.
    void Spawn(Engine::Random& random, Engine::GameObject* parent) {
        const UnitTeam team = random.Range(0, 2) == 0 ? UnitTeam::Ally : UnitTeam::Enemy;
        auto& soldier = Place<Testing::Soldier>(
            {.team = team,
             .hitPoint = random.Range(0, 4) == 0 ? 0 : 10,
             .pos = {random.Range(-30.0f, 30.0f), 0, random.Range(-60.0f, 60.0f)},
             .isActive = random.Range(0, 10) != 0},
            random.Range(0, 2) == 0 ? parent : nullptr);
        Testing::Edit(team == UnitTeam::Ally ? group->listAllyUnit : group->listEnemyUnit)
            .push_back(&soldier);
    }
    // Moves about a third of the soldiers and, half the time, drops one from the list. There is no
    // damage here, as being alive makes no difference to the result.
    static void Shake(Engine::Random& random, std::vector<Varnel::BaseUnit*>& list) {
        for (Varnel::BaseUnit* soldier : list) {
            if (random.Range(0, 3) != 0) continue;
            soldier->Transform().Translate(
                {random.Range(-2.0f, 2.0f), 0, random.Range(-2.0f, 2.0f)});
        }
        if (!list.empty() && random.Range(0, 2) == 0) {
            list.erase(list.begin() + random.Range(0, static_cast<int>(list.size())));
        }
    }
};

TEST_F(SoldierGridTest, AreaHitsReachWhatTheScanReaches) {
    Engine::Random random(11);
    Engine::GameObject& parent = Make("Army");
    for (int i = 0; i < 400; ++i) Spawn(random, &parent);
    std::vector<Varnel::BaseUnit*> grid;
    std::vector<Varnel::BaseUnit*> scan;
    int hits = 0;
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 40; ++i) {
            const UnitTeam side = random.Range(0, 2) == 0 ? UnitTeam::Ally : UnitTeam::Enemy;
            const float radius = random.Range(0.0f, 6.0f);
            const glm::vec3 at{random.Range(-32.0f, 32.0f), 0, random.Range(-62.0f, 62.0f)};
            group->SoldiersWithin(side, radius, at, grid);
            group->SoldiersWithinScan(side, radius, at, scan);
            // Compares the order too, so the grid has to hand soldiers back in list order and not
            // cell by cell.
            ASSERT_EQ(grid, scan) << round << "/" << i;
            hits += static_cast<int>(grid.size());
        }
        Shake(random, Testing::Edit(group->listAllyUnit));
        Shake(random, Testing::Edit(group->listEnemyUnit));
        for (int i = random.Range(0, 4); i > 0; --i) Spawn(random, &parent);
        // True in rounds 4, 13, 22 and 31; it shifts all children of the army at once.
        if (round % 9 == 4) parent.GetTransform().SetPosition({random.Range(-3.0f, 3.0f), 0, 0});
    }
    // Counts soldiers, not areas, over 40 rounds of 40 areas each.
    EXPECT_GT(hits, 1000);  // most areas held soldiers to agree on

    Testing::Edit(group->listEnemyUnit).clear();
    // 3, 0, 4 lies exactly 5 from the origin (9 + 16 = 25, without rounding), so a radius of 5
    // leaves it out. At x = 2.9 the distance is about 4.94 and the soldier is hit.
    auto& edge = Place<Testing::Soldier>({.pos = {3, 0, 4}});
    auto& inside = Place<Testing::Soldier>({.pos = {2.9f, 0, 4}});
    Testing::Edit(group->listEnemyUnit) = {&edge, &inside};
    group->SoldiersWithin(UnitTeam::Enemy, 5.0f, glm::vec3(0.0f), grid);
    EXPECT_EQ(grid, (std::vector<Varnel::BaseUnit*>{&inside}));
}
