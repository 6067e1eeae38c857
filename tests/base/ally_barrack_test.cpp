// A barrack slot through its four states: built from level 0, upgraded, training one squad at a
// time, sending it off, and changing its unit kind.

#include <optional>
#include <string_view>
#include <variant>

#include <gtest/gtest.h>

#include "base/unit_barrack_stages.h"
#include "core/analytics_outbox.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "core/template_helper.h"
#include "engine/display/particle_effect.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "tests/base/barrack_fixture.h"
#include "tests/support/battle_events.h"
#include "tests/support/vector_expect.h"

namespace {

using Varnel::AllyBarrack;
using Varnel::UnitState;
using Varnel::UnitType;
using GamePlayEvents = Varnel::EventList::GamePlay;

// Works on barracks made by the fixture and reads results from the barrack's fields, the player's
// save record and the recruiter, which keeps the raised events and the trained soldiers.
// MakeBarrack places a slot with its lane and level, Run lets time pass and FillSquad brings a
// waiting squad. The recruiter's lists keep growing through a test, so checks use a count taken
// before or a known index.
class AllyBarrackTest : public Testing::BarrackTest {
protected:
    // The event a release on the barrack raises, or "" when the tap is refused. An answered
    // tap zooms onto the barrack; the camera is then back, as when its popup closes.
    std::string Tap(AllyBarrack& barrack) {
        // The answer is read from the growth of the recorded list. If one tap raised several
        // events, the last one would be returned.
        const size_t before = recruiter->raised.size();
        const bool wasZooming = touch->isZooming;
        barrack.OnPointerUp();
        if (recruiter->raised.size() == before) {
            EXPECT_EQ(touch->isZooming, wasZooming) << "a refused tap zooms nowhere";
            return {};
        }
        EXPECT_TRUE(touch->isZooming);
        // The check above does not end the test, so the zoom target is read only if a zoom did
        // start.
        if (touch->isZooming) {
            Testing::ExpectNear(Testing::ZoomTarget(*touch), barrack.ZoomPos(), 1e-4f);
        }
        // A running zoom makes a barrack refuse taps, so without this reset the next Tap in the
        // same test would come back empty.
        touch->isZooming = false;
        return recruiter->raised.back().name;
    }
};

TEST_F(AllyBarrackTest, EachStateShowsItsBarsRunsItsTimerAndAnswersATap) {
    enum class State { Empty, Building, Training, Waiting };
    struct Case {
        State state;
        // upgradeBar also stands for the construction object, which shows and hides with that bar.
        // An empty slot and one under construction count as ready, a squad in training does not.
        bool trainBar, upgradeBar, timerRuns, ready;
        std::string_view tap;
    } const cases[] = {
        {State::Empty, false, false, false, true, GamePlayEvents::BUILD_SLOT_SELECTED},
        {State::Building, false, true, true, true, ""},
        {State::Training, true, false, true, false, GamePlayEvents::BARRACK_SELECTED},
        {State::Waiting, false, false, false, true, GamePlayEvents::BARRACK_SELECTED},
    };
    for (const Case& c : cases) {
        const int level = c.state == State::Training || c.state == State::Waiting ? 1 : 0;
        AllyBarrack& barrack = MakeBarrack(1, level);
        if (c.state == State::Building) barrack.StartUpgrade();
        if (c.state == State::Waiting) FillSquad(barrack);
        const int name = static_cast<int>(c.state);
        EXPECT_EQ(Shown(barrack.m_TrainingProgressObj), c.trainBar) << name;
        EXPECT_EQ(Shown(barrack.m_UpgradeProgressObj), c.upgradeBar) << name;
        EXPECT_EQ(Shown(barrack.m_BuildingObj), c.upgradeBar) << name;
        EXPECT_EQ(barrack.IsAllUnitReady(), c.ready) << name;
        // Soldiers of earlier cases stay in the recruiter's list, so the count is taken here
        // instead of expecting zero.
        const size_t trained = recruiter->recruits.size();
        // A quarter second is shorter than the build time of 2 and the training time of 1, so a
        // running timer stands above zero while no soldier is finished.
        barrack.OnUpdate(0.25f);
        EXPECT_EQ(barrack.m_TimeCounter > 0.0, c.timerRuns) << name;
        EXPECT_EQ(recruiter->recruits.size(), trained) << name;
        EXPECT_EQ(Tap(barrack), c.tap) << name;
        if (!c.tap.empty()) {
            EXPECT_EQ(recruiter->raised.back().param.sender, &barrack) << name;
        }
    }
}

// The built barrack is tapped first: an outbox still empty after that shows that the one event
// found later came from the slot.
TEST_F(AllyBarrackTest, ATapOnAnEmptySlotReportsTheBuildPopupOnce) {
    AllyBarrack& slot = MakeBarrack(1, 0);
    AllyBarrack& built = MakeBarrack(1, 1);
    auto* outbox = Varnel::Pool::Get<Varnel::AnalyticsOutbox>();
    outbox->TakeAll();
    player.levelTracking = 4;
    Tap(built);
    EXPECT_TRUE(outbox->Pending().empty()) << "a built barrack opens its own popup";
    Tap(slot);
    ASSERT_EQ(outbox->Pending().size(), 1u);
    const Varnel::QueuedAnalyticEvent& event = outbox->Pending()[0];
    EXPECT_EQ(event.name, "open_pu_build_barrack");
    EXPECT_EQ(event.params.size(), 2u) << "the level group only";
    ASSERT_TRUE(event.params.contains("level"));
    EXPECT_EQ(std::get<int>(event.params.at("level")), 4);
    EXPECT_TRUE(event.params.contains("stage"));
}

// Each obstacle is set alone and lifted before the next, so a refusal has one cause. The last tap
// is the counterproof that the same barrack answers when nothing is in the way.
TEST_F(AllyBarrackTest, ATapCountsOnlyWhileTheLevelIsPlayedWithoutPopupDragOrZoom) {
    AllyBarrack& barrack = MakeBarrack(1, 1);
    ui->isShowPopup = true;
    EXPECT_EQ(Tap(barrack), "") << "a popup is open";
    ui->isShowPopup = false;
    group->isDragging = true;
    EXPECT_EQ(Tap(barrack), "") << "the camera is dragged";
    group->isDragging = false;
    touch->isZooming = true;
    EXPECT_EQ(Tap(barrack), "") << "the camera is zooming";
    touch->isZooming = false;
    game.gameState = Varnel::GameState::Win;
    EXPECT_EQ(Tap(barrack), "") << "the level is over";
    game.gameState = Varnel::GameState::Playing;
    EXPECT_EQ(Tap(barrack), GamePlayEvents::BARRACK_SELECTED);
}

TEST_F(AllyBarrackTest, BuildingFromLevelZeroTakesTheBuildTimeThenTrainsTheSquad) {
    AllyBarrack& barrack = MakeBarrack(1, 0);
    EXPECT_EQ(barrack.upgradeCost, 100);
    EXPECT_TRUE(Shown(barrack.m_BuildSlot));

    barrack.StartUpgrade();
    // The level rises in the save and in the barrack at once, while cost and build time stay those
    // of the old index until the step is done. Code that reads level during a step must not take
    // the other values to belong to it.
    EXPECT_EQ(player.listAllyBuilding[0].level, 1) << "saved at the start of the step";
    EXPECT_EQ(barrack.level, 1);
    EXPECT_FLOAT_EQ(barrack.upgradeTime, 2.0f) << "the build time of index 0 until it is done";
    EXPECT_EQ(barrack.upgradeCost, 100);
    EXPECT_TRUE(barrack.m_PsBuilding->IsPlaying());
    EXPECT_FALSE(barrack.m_IsAllowTouch()) << "a barrack under construction cannot be tapped";

    // 1.75 of 2 seconds fill the bar to 0.875; the quarter second after that completes the 2
    // seconds and ends the step.
    Run(barrack, 1.75f);
    EXPECT_TRUE(barrack.isUpgrading);
    EXPECT_FLOAT_EQ(barrack.m_ImgProgressUpgrade->fillAmount, 0.875f);
    Run(barrack, 0.25f);
    EXPECT_FALSE(barrack.isUpgrading);
    EXPECT_EQ(barrack.squadSize, 2);
    EXPECT_FLOAT_EQ(barrack.trainTime, 1.0f);
    EXPECT_EQ(barrack.upgradeCost, 200);
    EXPECT_FLOAT_EQ(barrack.upgradeTime, 4.0f);
    // The bare slot comes first in the list and the stages of the kind follow, so index 1 is the
    // kind's first stage and stays hidden while the last one shows.
    EXPECT_TRUE(Shown(barrack.m_ListStage.back())) << "the kind's last stage object";
    EXPECT_FALSE(Shown(barrack.m_ListStage[1]));
    EXPECT_TRUE(Shown(barrack.m_TrainingProgressObj));
    EXPECT_FALSE(Shown(barrack.m_BuildingObj));

    Run(barrack, 1.0f);
    ASSERT_EQ(recruiter->recruits.size(), 1u);
    const Testing::Recruit& first = *recruiter->recruits[0];
    EXPECT_EQ(first.kind, UnitType::Infantry);
    EXPECT_EQ(first.unitTeam, Varnel::UnitTeam::Ally);
    // The rally index is the soldier's place in the squad, counted from 0, and picks the rally
    // point where it appears.
    EXPECT_EQ(first.rallyIndex, 0);
    EXPECT_EQ(first.laneAttack, 1);
    EXPECT_EQ(first.CurrentWorldPos(), barrack.m_TransRallyPoints[0]->GetTransform().Position());
    Run(barrack, 1.0f);
    ASSERT_EQ(recruiter->recruits.size(), 2u);
    EXPECT_EQ(recruiter->recruits[1]->rallyIndex, 1);
    EXPECT_TRUE(barrack.IsFull());
    EXPECT_FALSE(Shown(barrack.m_TrainingProgressObj));

    Run(barrack, 5.0f);
    EXPECT_EQ(recruiter->recruits.size(), 2u) << "a full squad stops the timer";
    EXPECT_EQ(barrack.m_TimeCounter, 0.0);
}

TEST_F(AllyBarrackTest, AnUpgradeRunsOnTheValuesOfItsStartLevelThenTakesTheNext) {
    AllyBarrack& barrack = MakeBarrack(1, 1);
    Run(barrack, 1.0f);
    ASSERT_EQ(recruiter->recruits.size(), 1u);

    barrack.StartUpgrade();
    EXPECT_EQ(player.listAllyBuilding[0].level, 2);
    EXPECT_FLOAT_EQ(barrack.upgradeTime, 4.0f);
    EXPECT_EQ(barrack.upgradeCost, 200);
    EXPECT_EQ(barrack.squadSize, 2);
    // 3.75 seconds would be enough for the missing soldier at 1 second of training, so the
    // unchanged count shows that training stands still.
    Run(barrack, 3.75f);
    EXPECT_TRUE(barrack.isUpgrading);
    EXPECT_EQ(recruiter->recruits.size(), 1u) << "no training while upgrading";
    Run(barrack, 0.25f);
    EXPECT_FALSE(barrack.isUpgrading);
    EXPECT_EQ(barrack.squadSize, 3);
    EXPECT_FLOAT_EQ(barrack.trainTime, 0.5f);
    EXPECT_EQ(barrack.upgradeCost, 300);
    EXPECT_FLOAT_EQ(barrack.upgradeTime, 6.0f);
    EXPECT_EQ(Squad(barrack).size(), 1u) << "the soldier trained before stays";

    // The squad may now hold 3 and a soldier takes half a second. One is already there, so the
    // next is due after 0.5 seconds and gets place 1.
    Run(barrack, 0.5f);
    ASSERT_EQ(recruiter->recruits.size(), 2u);
    EXPECT_EQ(recruiter->recruits[1]->rallyIndex, 1);
}

// Level 2 is the top of the fixture's table. StartUpgrade is called directly, so the barrack has
// to keep the limit itself, in its own level and in the save.
TEST_F(AllyBarrackTest, AtTheHighestLevelAnUpgradeChangesNothing) {
    AllyBarrack& barrack = MakeBarrack(1, 2);
    ASSERT_TRUE(barrack.IsMaxLevel());
    barrack.StartUpgrade();
    EXPECT_FALSE(barrack.isUpgrading);
    EXPECT_EQ(barrack.level, 2);
    EXPECT_EQ(player.listAllyBuilding[0].level, 2);
}

// With the save list emptied the call ends in a logged message and leaves the level as it was, so
// the barrack cannot run ahead of its save.
TEST_F(AllyBarrackTest, AnUpgradeWithoutItsSaveEntryDoesNotStart) {
    AllyBarrack& barrack = MakeBarrack(1, 0);
    player.listAllyBuilding.clear();
    barrack.StartUpgrade();
    EXPECT_FALSE(barrack.isUpgrading);
    EXPECT_EQ(barrack.level, 0);
    EXPECT_TRUE(log.Contains("no slot 0"));
}

// Marching clears the list and the count together, and the places start over: the next soldier
// stands on place 0 although it is the third in the recruiter's list.
TEST_F(AllyBarrackTest, MarchingSendsTheSquadAndTrainingStartsAgain) {
    AllyBarrack& barrack = MakeBarrack(1, 1);
    FillSquad(barrack);
    ASSERT_EQ(recruiter->recruits.size(), 2u);
    barrack.StartMarching();
    for (const Testing::Recruit* recruit : recruiter->recruits) EXPECT_EQ(recruit->marches, 1);
    EXPECT_EQ(barrack.m_TotalUnit, 0);
    EXPECT_TRUE(barrack.m_ListUnit.empty());
    EXPECT_TRUE(Shown(barrack.m_TrainingProgressObj));
    Run(barrack, 1.0f);
    EXPECT_EQ(recruiter->recruits.size(), 3u);
    EXPECT_EQ(recruiter->recruits[2]->rallyIndex, 0);
}

TEST_F(AllyBarrackTest, AnEmptySlotNeitherTrainsNorMarches) {
    AllyBarrack& barrack = MakeBarrack(1, 0);
    Run(barrack, 10.0f);
    barrack.StartMarching();
    EXPECT_TRUE(recruiter->recruits.empty());
    EXPECT_FALSE(Shown(barrack.m_TrainingProgressObj));
}

// Two Infantry soldiers wait when the kind changes. Each ends with no hit points, the Dead state
// and its own UNIT_DEAD event, so listeners of that event hear of the loss.
TEST_F(AllyBarrackTest, ChangingTheKindKillsTheWaitingSquadAndTrainsTheNewKind) {
    AllyBarrack& barrack = MakeBarrack(1, 1);
    FillSquad(barrack);
    barrack.OnChangeUnitSpawn(UnitType::Archer);
    EXPECT_EQ(player.listAllyBuilding[0].unitType, static_cast<int>(UnitType::Archer));
    for (const Testing::Recruit* recruit : recruiter->recruits) {
        EXPECT_EQ(recruit->hitPoint, 0);
        EXPECT_EQ(recruit->UnitState, UnitState::Dead);
    }
    EXPECT_EQ(recruiter->Count(GamePlayEvents::UNIT_DEAD), 2);
    EXPECT_TRUE(barrack.m_ListUnit.empty());
    EXPECT_EQ(barrack.m_TotalUnit, 0);
    // At level 1 an Archer barrack holds 1 soldier and trains for 3 seconds, against 2 soldiers at
    // 1 second each for Infantry, so both values must be read anew with the kind.
    EXPECT_EQ(barrack.squadSize, 1);
    EXPECT_FLOAT_EQ(barrack.trainTime, 3.0f);
    EXPECT_TRUE(Shown(barrack.m_TrainingProgressObj)) << "training restarts";
    EXPECT_TRUE(Shown(barrack.m_ListStage.back()));
    EXPECT_EQ(barrack.m_ListStage.back()->Name(), "Archer3");
    for (const Engine::GameObject* stage : barrack.listBarrackStages[0]->ListStage) {
        EXPECT_FALSE(Shown(stage)) << stage->Name() << ": the old kind's stages are hidden";
    }

    Run(barrack, 3.0f);
    ASSERT_EQ(recruiter->recruits.size(), 3u);
    EXPECT_EQ(recruiter->recruits[2]->kind, UnitType::Archer);
}

// A pooled object keeps its address from one life to the next, so a pointer kept in the squad can
// come to mean another soldier. The test checks that the barrack tells the lives apart for
// readiness, for killing and for marching.
TEST_F(AllyBarrackTest, ASoldierThatWentBackToItsPoolIsNeitherSentNorKilledInItsNextLife) {
    AllyBarrack& barrack = MakeBarrack(1, 1);
    FillSquad(barrack);
    Testing::Recruit* fallen = recruiter->recruits[0];
    Varnel::TemplateHelper::Destroy(&fallen->GetGameObject());
    Engine::GameObject* again = Varnel::TemplateHelper::Clone(recruiter->soldierTemplate);
    ASSERT_EQ(again, &fallen->GetGameObject()) << "the pool hands the same object out again";
    // The new life gets the state that would hold the lane if it still counted, and values that
    // would change if the barrack killed it or sent it off.
    fallen->UnitState = UnitState::Rally;
    fallen->hitPoint = 100;
    fallen->marches = 0;

    EXPECT_TRUE(barrack.IsAllUnitReady()) << "its next life does not hold the lane";
    EXPECT_EQ(Squad(barrack).size(), 1u);
    // Choosing the same kind again still drops the waiting soldier, so the squad filled next takes
    // indexes 2 and 3 of the recruiter's list.
    barrack.OnChangeUnitSpawn(UnitType::Infantry);
    EXPECT_EQ(fallen->hitPoint, 100) << "not killed with the old squad";

    FillSquad(barrack);
    Testing::Recruit* gone = recruiter->recruits.at(2);
    Varnel::TemplateHelper::Destroy(&gone->GetGameObject());
    ASSERT_EQ(Varnel::TemplateHelper::Clone(recruiter->soldierTemplate), &gone->GetGameObject());
    gone->marches = 0;
    barrack.StartMarching();
    EXPECT_EQ(gone->marches, 0) << "not sent marching with the old squad";
    EXPECT_EQ(recruiter->recruits.at(3)->marches, 1);
}

TEST_F(AllyBarrackTest, AFullSquadIsReadyOnceNoSoldierPresentIsOnTheMove) {
    AllyBarrack& barrack = MakeBarrack(1, 1);
    FillSquad(barrack);
    auto squad = Squad(barrack);
    ASSERT_EQ(squad.size(), 2u);
    struct Case {
        UnitState state;
        // Rally and Scan hold the lane only for a soldier that is present: the last case has Rally
        // on an inactive object and is ready. A Dead soldier that is still active does not hold it
        // either.
        bool isActive;
        bool ready;
    } const cases[] = {
        {UnitState::Wait, true, true},   {UnitState::Rally, true, false},
        {UnitState::Scan, true, false},  {UnitState::Dead, true, true},
        {UnitState::Rally, false, true},
    };
    for (const Case& c : cases) {
        squad[1]->UnitState = c.state;
        squad[1]->GetGameObject().SetActive(c.isActive);
        EXPECT_EQ(barrack.IsAllUnitReady(), c.ready)
            << static_cast<int>(c.state) << " active " << c.isActive;
    }
}

TEST_F(AllyBarrackTest, TheStageObjectFollowsTheLevelWithNewBodyStagesElseTheLast) {
    AllyBarrack& barrack = MakeBarrack(1, 0);
    struct Case {
        bool isNewBodyStages;
        // With four objects the new stages step up at levels 1, 4 and 6: level 3 gives 1, level 4
        // gives 2 and level 6 gives 3. Without them levels 1 and 6 both give index 3, the last.
        int level, stage;
    } const cases[] = {
        {false, 0, 0}, {false, 1, 3}, {false, 6, 3}, {true, 0, 0}, {true, 1, 1},
        {true, 3, 1},  {true, 4, 2},  {true, 5, 2},  {true, 6, 3}, {true, 20, 3},
    };
    for (const Case& c : cases) {
        game.isNewBodyStages = c.isNewBodyStages;
        EXPECT_EQ(barrack.GetStage(c.level, 4), c.stage)
            << "new " << c.isNewBodyStages << " level " << c.level;
    }
    game.isNewBodyStages = true;
    // Level 6 would ask for stage 3, but with two objects the highest index is 1, so the result is
    // cut to the list's end.
    EXPECT_EQ(barrack.GetStage(6, 2), 1) << "a kind with fewer stages shows its largest";
}

TEST_F(AllyBarrackTest, TheRallyGroupStandsByTheBalanceVersion) {
    struct Case {
        int balanceVersion;
        glm::vec3 first, second;
    } const cases[] = {
        {7, {0.0f, 0.1f, 11.25f}, {1.0f, 0.1f, 11.25f}},
        {6, {0.0f, 0.1f, 11.0f}, {0.0f, 0.1f, 11.0f}},
        {1, {0.0f, 0.1f, 11.0f}, {0.0f, 0.1f, 11.0f}},
    };
    for (const Case& c : cases) {
        // Set before the slots are made, since the rally group gets its place while a barrack is
        // set up.
        game.balanceVersion = c.balanceVersion;
        const AllyBarrack& first = MakeBarrack(1, 0);
        const AllyBarrack& second = MakeBarrack(1, 0);
        EXPECT_EQ(first.m_TransRallyGroup->GetTransform().LocalPosition(), c.first)
            << c.balanceVersion;
        // MakeBarrack gives each slot its index as the x offset.
        const float x = static_cast<float>(second.buildingIndex);
        // Version 7 keeps the offset from the slot index, so slot 1 expects x 1 and z 11.25. The
        // older versions here set x to 0 and z to 11 whatever the index.
        const glm::vec3 want = c.balanceVersion == 7 ? glm::vec3(x, 0.1f, 11.25f) : c.second;
        EXPECT_EQ(second.m_TransRallyGroup->GetTransform().LocalPosition(), want)
            << c.balanceVersion;
    }
}

TEST_F(AllyBarrackTest, TheSignIsMirroredUnlessTheYawIs315) {
    // The yaw is compared with a small margin: 315.005 still counts as 315, 314.9 does not. A yaw
    // of -45 is the same direction and gives the same sign.
    const std::pair<float, float> cases[] = {{315.0f, 1.0f},  {-45.0f, 1.0f}, {315.005f, 1.0f},
                                             {314.9f, -1.0f}, {0.0f, -1.0f},  {135.0f, -1.0f}};
    for (const auto& [yaw, scaleX] : cases) {
        const AllyBarrack& barrack = MakeBarrack(1, 1, UnitType::Infantry, yaw);
        EXPECT_FLOAT_EQ(barrack.m_ObjectType->GetTransform().LocalScale().x, scaleX) << yaw;
    }
}

// For yaw 90 both w and y are about 0.71, and in the negated quaternion both are about -0.71, so y
// alone would look like a turn to the left. Bringing w to zero or above first makes the sign of y
// tell the side.
TEST_F(AllyBarrackTest, TheSideOfBarsAndZoomPointComesFromTheRotationWithWAtLeastZero) {
    const glm::quat right = Engine::QuaternionFromEuler({0.0f, 90.0f, 0.0f});
    const glm::quat left = Engine::QuaternionFromEuler({0.0f, -90.0f, 0.0f});
    EXPECT_FALSE(Varnel::IsLeftRotation(right));
    EXPECT_FALSE(Varnel::IsLeftRotation(-right)) << "-q is the same rotation";
    EXPECT_TRUE(Varnel::IsLeftRotation(left));
    EXPECT_TRUE(Varnel::IsLeftRotation(-left));

    for (const float yaw : {90.0f, -90.0f}) {
        const AllyBarrack& barrack = MakeBarrack(1, 0, UnitType::Infantry, yaw);
        const bool isLeft = yaw < 0.0f;
        const Engine::Transform& at = barrack.Transform();
        // The bars stand 5 to the barrack's own right or left and 5 up in world space. The turn
        // brings rounding with it, so the position is compared within a margin.
        const glm::vec3 bars =
            at.Position() + at.Right() * (isLeft ? -5.0f : 5.0f) + glm::vec3(0.0f, 5.0f, 0.0f);
        const glm::vec3 placed = barrack.m_TransProgress->GetTransform().Position();
        EXPECT_NEAR(placed.x, bars.x, 1e-4f) << yaw;
        EXPECT_NEAR(placed.y, bars.y, 1e-4f) << yaw;
        EXPECT_NEAR(placed.z, bars.z, 1e-4f) << yaw;
        EXPECT_EQ(barrack.m_ZoomPoint->GetTransform().LocalPosition(),
                  isLeft ? glm::vec3(10.0f, 0.0f, 2.0f) : glm::vec3(-10.0f, 0.0f, -2.0f))
            << yaw;
    }
}

TEST_F(AllyBarrackTest, EveryLevelStartGivesTheSlotItsDefaultKindBack) {
    AllyBarrack& barrack = MakeBarrack(1, 1, UnitType::Archer);
    EXPECT_EQ(barrack.UnitTypeSpawn, UnitType::Archer);
    // OnInit runs here on a barrack that already has a kind and a squad size. A squad size of 0
    // trains nobody, so no soldier can appear between this reset and the load.
    barrack.OnInit();
    EXPECT_EQ(barrack.UnitTypeSpawn, UnitType::Infantry);
    EXPECT_EQ(barrack.squadSize, 0) << "reset until the saved data is loaded";
    EXPECT_TRUE(barrack.m_ListUnit.empty());
}

// The two gaps are logged apart and neither ends the run: the barrack goes on with a stage list
// that holds one object and with an empty squad.
TEST_F(AllyBarrackTest, AKindWithoutStagesOrTableIsLoggedAndShowsOnlyTheSlot) {
    AllyBarrack& barrack = MakeBarrack(1, 1, UnitType::Cannon);
    EXPECT_TRUE(log.Contains("no stage set for Cannon"));
    EXPECT_TRUE(log.Contains("no BarrackConfig for Cannon"));
    EXPECT_EQ(barrack.m_ListStage.size(), 1u);
    Run(barrack, 5.0f);
    EXPECT_TRUE(recruiter->recruits.empty()) << "a squad of 0 trains nobody";
}

}  // namespace
