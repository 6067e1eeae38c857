// Waves of the player's squads: a lane marches once every barrack slot of it is empty or has its
// full squad waiting; each lane on its own.

#include <gtest/gtest.h>

#include "core/event_list.h"
#include "tests/base/barrack_fixture.h"
#include "tests/support/read_only_edit.h"

namespace {

using Varnel::AllyBarrack;
using Varnel::UnitState;

// Checks when the group sends waiting squads off. MakeBarrack sets up slots on lanes, Run or
// FillSquad brings their training to the wanted point, and CheckAllyUnitMarching is then called by
// hand. The outcome is read from the player's wave counters, each recruit's march count and
// m_TotalUnit, which is 0 once a squad has left.
class AllyWavesTest : public Testing::BarrackTest {};

TEST_F(AllyWavesTest, ALaneOfAnEmptySlotAndAWaitingSquadMarches) {
    AllyBarrack& empty = MakeBarrack(1, 0);
    AllyBarrack& full = MakeBarrack(1, 1);
    FillSquad(full);
    ASSERT_TRUE(group->IsReadyMarching(1));
    group->CheckAllyUnitMarching();
    EXPECT_EQ(player.numberWaveAllyUnitFromStartGame, 1);
    EXPECT_EQ(player.numberWaveAllyUnit, 1);
    // Infantry at level 1 has a squad of 2 and the level 0 slot trains none, so both recruits come
    // from the full barrack.
    ASSERT_EQ(recruiter->recruits.size(), 2u);
    for (const Testing::Recruit* recruit : recruiter->recruits) EXPECT_EQ(recruit->marches, 1);
    EXPECT_EQ(full.m_TotalUnit, 0);
    EXPECT_EQ(empty.level, 0);
}

TEST_F(AllyWavesTest, ALaneWaitsForASquadStillTrainingOrWalking) {
    AllyBarrack& training = MakeBarrack(1, 1);
    AllyBarrack& full = MakeBarrack(1, 1);
    FillSquad(full);
    // Four steps of 0.25 s match the 1 s training time of a single level 1 soldier, so a squad of
    // two cannot be full yet.
    Run(training, 1.0f);
    EXPECT_FALSE(group->IsReadyMarching(1)) << "one barrack still trains";
    group->CheckAllyUnitMarching();
    EXPECT_EQ(player.numberWaveAllyUnitFromStartGame, 0);
    for (const Testing::Recruit* recruit : recruiter->recruits) EXPECT_EQ(recruit->marches, 0);

    FillSquad(training);
    // FillSquad leaves the whole squad in Wait, so the walking soldier has to be set after it.
    Squad(training)[0]->UnitState = UnitState::Rally;
    EXPECT_FALSE(group->IsReadyMarching(1)) << "a soldier still walks to its rally point";
    Squad(training)[0]->UnitState = UnitState::Wait;
    group->CheckAllyUnitMarching();
    EXPECT_EQ(player.numberWaveAllyUnitFromStartGame, 1);
    for (const Testing::Recruit* recruit : recruiter->recruits) EXPECT_EQ(recruit->marches, 1);
}

TEST_F(AllyWavesTest, EachReadyLaneMarchesOnItsOwn) {
    AllyBarrack& left = MakeBarrack(1, 1);
    AllyBarrack& right = MakeBarrack(2, 1);
    AllyBarrack& rightTraining = MakeBarrack(2, 1);
    FillSquad(left);
    FillSquad(right);
    Run(rightTraining, 1.0f);
    group->CheckAllyUnitMarching();
    EXPECT_EQ(player.numberWaveAllyUnitFromStartGame, 1);
    EXPECT_EQ(left.m_TotalUnit, 0) << "lane 1 marched";
    EXPECT_EQ(right.m_TotalUnit, 2) << "lane 2 waits for its training barrack";
    EXPECT_TRUE(group->IsReadyMarching(3)) << "a lane without slots holds nothing back";
}

TEST_F(AllyWavesTest, TheSecondWaveOfLevelOneUnlocksTheArcherWhenTheGroupIsOn) {
    struct Case {
        bool isUnlockNewUnitLv1;
        int level;
        int unlocks;
    } const cases[] = {{true, 1, 1}, {false, 1, 0}, {true, 2, 0}};
    for (const Case& c : cases) {
        game.isUnlockNewUnitLv1 = c.isUnlockNewUnitLv1;
        player.level = c.level;
        // The wave count and the recorded events outlive a case. Without both resets, a later case
        // would start past its first wave and count an earlier unlock.
        player.numberWaveAllyUnitFromStartGame = 0;
        recruiter->raised.clear();
        // A level 0 slot leaves its lane ready at once, so no squad has to be trained here.
        MakeBarrack(static_cast<int>(group->listLane.size()) + 1, 0);
        Testing::Edit(group->listLane).assign(1, group->listAllyBarrack.back()->laneAttack);
        group->CheckAllyUnitMarching();
        EXPECT_EQ(recruiter->Count(Varnel::EventList::GamePlay::UNIT_UNLOCK), 0)
            << "not on the first wave";
        group->CheckAllyUnitMarching();
        // This third call would expose an unlock raised again on a later wave.
        group->CheckAllyUnitMarching();
        const auto& raised = recruiter->raised;
        EXPECT_EQ(recruiter->Count(Varnel::EventList::GamePlay::UNIT_UNLOCK), c.unlocks)
            << "group " << c.isUnlockNewUnitLv1 << " level " << c.level;
        for (const Testing::RaisedEvent& event : raised) {
            if (event.name != Varnel::EventList::GamePlay::UNIT_UNLOCK) continue;
            EXPECT_EQ(event.param.sender, group);
            EXPECT_EQ(event.param.p0.As<int>(), 1);
        }
    }
}

}  // namespace
