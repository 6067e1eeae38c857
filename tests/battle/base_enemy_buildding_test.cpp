/*
 * Follows enemy structures from damage to destruction, through the camera, the tap, the ad and the
 * reward. A structure with a last hit stops at 0 hit points and waits: its position joins the zoom
 * queue and a tap finishes it. The tap destroys it at once, while the destroy event carrying the
 * reward follows 0.1 s later. Structures without a last hit skip the wait. Other cases cover saved
 * states, the hit point display, offline damage and what becomes of the soldiers.
 */
#include "battle/base_enemy_buildding.h"

#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/game_touch.h"
#include "battle/enemy_barrack.h"
#include "battle/enemy_castle.h"
#include "battle/enemy_tower.h"
#include "config/game_config.h"
#include "core/analytics_outbox.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "engine/box_collider.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "services/controller/services_controller.h"
#include "tests/battle/structure_fixture.h"
#include "tests/support/battle_events.h"
#include "tests/support/read_only_edit.h"
#include "tests/support/vector_expect.h"
#include "ui/popup_barrack_build.h"

namespace {

using Varnel::BaseEnemyBuildding;
using Varnel::EnemyBuildingType;
using Varnel::UnitTeam;
using DestroyEvent = Varnel::EventList::GamePlay;

// Adds rewards, a visible hit point display and readers for raised events to the structure
// fixture.
class EnemyStructureTest : public Testing::StructureTest {
protected:
    EnemyStructureTest() {
        game = group->Game();
        game->isDisplayHP = true;
        Varnel::OnlineGoldConfig& gold = group->Config()->goldOnlineConfig;
        // The three rewards differ so that a reward taken from the wrong kind shows up.
        gold.goldDestroyEnemyGate = 120;
        gold.goldDestroyEnemyTower = 35;
        gold.goldDestroyEnemyBarrack = 60;
    }
    std::vector<Varnel::EventParam> Destroyed() const {
        return Raised(DestroyEvent::DESTROY_STRUCTURE);
    }
    // The interstitial events the structures pushed, with their position names.
    std::vector<std::string> AdPositions() const {
        std::vector<std::string> positions;
        for (const auto& event : Varnel::Pool::Get<Varnel::AnalyticsOutbox>()->Pending()) {
            if (event.name != "show_full_ad") continue;
            // A full-ad event without a position name, or with one that isn't a string, throws
            // here and fails the test.
            positions.push_back(std::get<std::string>(event.params.at("position_name")));
        }
        return positions;
    }
    static const std::string& HpText(const BaseEnemyBuildding& structure) {
        return structure.m_HitPoitUI->m_TxtHP->text;
    }

    Varnel::Game* game = nullptr;
};

// Follows one tower through its whole end: hits down to 0, the wait, the tap, the delayed reward
// event and the camera's return. The order of the steps carries the timing, since each frame run
// here also moves the event delay and the zoom-out on.
TEST_F(EnemyStructureTest, ALastHitTowerWaitsAtZeroAndATapDestroysItWithItsSoldiers) {
    game->balanceVersion = 3;  // one soldier on each rally point
    auto& tower = Build<Varnel::EnemyTower>(
        {.isHaveLastHit = true, .rallyPoints = 8, .spawnType = Varnel::EnemySpawnType::One});
    tower.CheckSpawnUnit();
    ASSERT_EQ(tower.listUnit.size(), 8u);
    std::vector<Varnel::BaseUnit*> soldiers;
    // Kept apart from the tower's own list, so the soldiers can be checked after its end whatever
    // happens to that list.
    for (const auto& soldier : tower.listUnit) soldiers.push_back(soldier.Get());
    Services();
    auto& openPopup =
        MakeInactive("OpenPopup", &ui->GetGameObject()).AddComponent<Varnel::PopupBarrackBuild>();
    ui->OnInit();
    // An open popup would block the tap, so the last hit has to close it first.
    ui->ShowPopup(&openPopup);
    ASSERT_TRUE(ui->isShowPopup);

    tower.TakeDamage(1000);
    EXPECT_EQ(tower.hitPoint, 0);
    EXPECT_FALSE(tower.isDestroyed);
    ASSERT_EQ(listener->deaths.size(), 1u);
    EXPECT_EQ(listener->deaths[0].sender, &tower);
    EXPECT_FALSE(listener->deaths[0].isLoadData);
    EXPECT_FALSE(openPopup.IsActive()) << "every popup closes for the last hit";
    EXPECT_FALSE(ui->isShowPopup);
    EXPECT_EQ(group->queueZoomPos, std::deque<glm::vec3>{tower.CurrentWorldPos()});
    EXPECT_TRUE(touch->isEnemyZoom);
    EXPECT_TRUE(touch->isZooming);
    Testing::ExpectNear(Testing::ZoomTarget(*touch), tower.CurrentWorldPos(), 1e-4f);
    // The looks are numbered 0 for whole, 1 for damaged, 2 for waiting and 3 for destroyed.
    EXPECT_EQ(LookShown(tower), 2);
    EXPECT_TRUE(IsOn(tower.lastHitPrompt));
    EXPECT_TRUE(tower.m_ClickCollider->enabled);
    EXPECT_TRUE(IsDisplayShown(tower));
    // The label shows 1 although the hit points are 0, while the bar is empty. The player sees
    // that one hit is still owed.
    EXPECT_EQ(HpText(tower), "1");
    EXPECT_EQ(tower.m_HitPoitUI->m_ImgFillHp->fillAmount, 0.0f);
    EXPECT_TRUE(tower.m_IsAllowTouch());
    // Allies no longer find the tower as a target, even at its own position, so only the tap can
    // end it.
    EXPECT_EQ(group->SeekTargetAttack(UnitTeam::Ally, 100.0f, tower.CurrentWorldPos(), 0), nullptr);
    // Waiting has no time limit of its own: 30 frames change nothing and the soldiers live on.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(Destroyed().empty());
    for (const Varnel::BaseUnit* soldier : soldiers) EXPECT_TRUE(soldier->IsALive());

    tower.OnPointerDown();
    EXPECT_TRUE(tower.isDestroyed);
    EXPECT_EQ(LookShown(tower), 3);
    EXPECT_FALSE(IsOn(tower.lastHitPrompt));
    EXPECT_FALSE(tower.m_ClickCollider->enabled);
    EXPECT_FALSE(IsDisplayShown(tower));
    EXPECT_TRUE(IsOn(tower.m_PsDestroy));
    EXPECT_TRUE(group->queueZoomPos.empty());
    // The destruction is saved at the tap, before the reward event has been raised.
    EXPECT_TRUE(group->PlayerData()->listEnemyBuilding[0].isDestroyed);
    for (const Varnel::BaseUnit* soldier : soldiers) EXPECT_FALSE(soldier->IsALive());
    EXPECT_EQ(Services().GetEventCount("show_full_ad"), 1);
    EXPECT_FALSE(touch->isEnemyZoom);  // the ad closed: the camera flies back
    EXPECT_TRUE(touch->isZooming);     // the zoom-out waits out its 2.5 s
    EXPECT_EQ(AdPositions(), std::vector<std::string>{"DESTROY_ENEMY_BUILDING"});
    EXPECT_FALSE(tower.m_IsAllowTouch());

    Frame(0.05f);
    EXPECT_TRUE(Destroyed().empty());  // 0.1 s after the tap
    // 0.11 s since the tap, just past the 0.1 s delay of the event.
    Frame(0.06f);
    const std::vector<Varnel::EventParam> destroyed = Destroyed();
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0].sender, &tower);
    EXPECT_EQ(destroyed[0].p0.As<int>(), tower.ID());
    EXPECT_EQ(destroyed[0].p1.As<int>(), 35);
    // These frames show that the event comes only once. They also count towards the camera's
    // return: 0.11 + 0.5 + 1.8 = 2.41 s at the first check below, and 2.51 s at the second.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(Destroyed().size(), 1u);
    for (int i = 0; i < 18; ++i) Frame(0.1f);
    EXPECT_TRUE(touch->isZooming) << "2.41 s after the ad closed";
    Frame(0.1f);
    EXPECT_FALSE(touch->isZooming) << "back 2.5 s after the ad closed";
}

// At 0 hit points the label shows the smallest mark of the chosen mode instead of a zero. Turning
// the display off hides it even for a waiting structure.
TEST_F(EnemyStructureTest, AWaitingStructureShowsOnePercentMarkInPercentMode) {
    const std::pair<bool, std::string> cases[] = {{false, "1"}, {true, "0.01%"}};
    for (const auto& [isPercent, want] : cases) {
        game->isDisplayHPPercent = isPercent;
        auto& tower = Build<Varnel::EnemyTower>({.isHaveLastHit = true});
        tower.TakeDamage(5000);
        EXPECT_EQ(HpText(tower), want);
        EXPECT_TRUE(IsDisplayShown(tower));
    }
    game->isDisplayHP = false;
    auto& hidden = Build<Varnel::EnemyTower>({.isHaveLastHit = true});
    hidden.TakeDamage(5000);
    EXPECT_FALSE(IsDisplayShown(hidden));
}

// One row per kind, each hit down to 0 and tapped. The castle pays the gate's reward, but shows no
// ad and keeps the camera held.
TEST_F(EnemyStructureTest, EachKindPaysItsRewardVibratesAndOnlyTheCastleSkipsTheAd) {
    struct Case {
        EnemyBuildingType type;
        int reward;
        bool isAd;
        const char* haptic;
    };
    const Case cases[] = {
        {EnemyBuildingType::Gate, 120, true, "Haptic: MediumImpact"},
        {EnemyBuildingType::Castle, 120, false, "Haptic: HeavyImpact"},
        {EnemyBuildingType::Tower, 35, true, "Haptic: Warning"},
        {EnemyBuildingType::Barrack, 60, true, "Haptic: Warning"},
    };
    group->PlayerData()->isVibrateOn = true;
    for (const Case& c : cases) {
        const char* name = Varnel::EnumName(c.type).data();
        const Testing::StructureDef def{.type = c.type, .isHaveLastHit = true};
        BaseEnemyBuildding* structure = nullptr;
        switch (c.type) {
            case EnemyBuildingType::Gate:
                structure = &Build<Varnel::EnemyGate>(def);
                break;
            case EnemyBuildingType::Castle:
                structure = &Build<Varnel::EnemyCastle>(def);
                break;
            case EnemyBuildingType::Barrack:
                structure = &Build<Varnel::EnemyBarrack>(def);
                break;
            default:
                structure = &Build<Varnel::EnemyTower>(def);
        }
        // Ads are spaced in time. A negative time lifts that limit, so each row may show its own,
        // and a value of 0 or more afterwards proves that one was shown.
        Services().lastFullAdsTime = -1.0f;
        // Events left by the previous row would be counted as this row's ads.
        Varnel::Pool::Get<Varnel::AnalyticsOutbox>()->TakeAll();
        const size_t destroyedBefore = Destroyed().size();
        ASSERT_FALSE(touch->isZooming) << name;
        log.Clear();

        // Hitting for the full maximum brings any kind exactly to 0, whatever its size.
        structure->TakeDamage(structure->maxHitPoint);
        ASSERT_TRUE(touch->isZooming) << name;
        const bool isGate =
            c.type == EnemyBuildingType::Gate || c.type == EnemyBuildingType::Castle;
        // Gates and castles are viewed from an offset, the other kinds from their own position.
        const glm::vec3 zoomTo =
            structure->CurrentWorldPos() + (isGate ? kZoomOffset : glm::vec3(0.0f));
        Testing::ExpectNear(Testing::ZoomTarget(*touch), zoomTo, 1e-4f);
        structure->OnPointerDown();
        EXPECT_EQ(log.Count(c.haptic), 1u) << name;
        EXPECT_EQ(Services().lastFullAdsTime >= 0.0f, c.isAd) << name;  // shown just now
        EXPECT_EQ(AdPositions().size(), c.isAd ? 1u : 0u) << name;
        EXPECT_EQ(touch->isEnemyZoom, !c.isAd) << name;  // held on the castle: the level ends
        // The camera is released by hand: the castle still holds it and the others are still
        // flying back, and the next row requires it to be at rest.
        touch->isEnemyZoom = false;
        touch->isZooming = false;
        Frame(0.11f);
        const std::vector<Varnel::EventParam> destroyed = Destroyed();
        ASSERT_EQ(destroyed.size(), destroyedBefore + 1) << name;
        EXPECT_EQ(destroyed.back().p0.As<int>(), structure->ID()) << name;
        EXPECT_EQ(destroyed.back().p1.As<int>(), c.reward) << name;
    }

    group->PlayerData()->isVibrateOn = false;
    log.Clear();
    // No last hit here, so the death alone destroys the tower and would vibrate if the setting
    // were on.
    Build<Varnel::EnemyTower>({}).SetDead();
    EXPECT_FALSE(log.Contains("Haptic:"));
}

// Loading 0 hit points has three outcomes. With a last hit and no destroyed flag the structure
// waits again; with the flag it is simply gone and pays nothing more; without a last hit it is
// destroyed now and raises its event.
TEST_F(EnemyStructureTest, AReloadKeepsAWaitingStructureWaitingWithoutMovingTheCamera) {
    struct Case {
        const char* name;
        bool isHaveLastHit;
        bool isDestroyedSaved;
        bool wantsWaiting;
        bool wantsDestroyEvent;
    };
    const Case cases[] = {
        {"waiting for its last hit", true, false, true, false},
        {"destroyed before", true, true, false, false},
        {"at 0 without a last hit", false, false, false, true},
    };
    for (const Case& c : cases) {
        // The queue keeps the position of the structure that waited in the previous row.
        Testing::Edit(group->queueZoomPos).clear();
        const size_t destroyedBefore = Destroyed().size();
        auto& tower = Build<Varnel::EnemyTower>({.isHaveLastHit = c.isHaveLastHit});
        tower.BuildingLoadData(0, 4, 0, 1000, c.isDestroyedSaved);
        // The line below reads the last death, which needs at least one.
        ASSERT_FALSE(listener->deaths.empty());
        EXPECT_TRUE(listener->deaths.back().isLoadData) << c.name;
        EXPECT_EQ(tower.isDestroyed, !c.wantsWaiting) << c.name;
        EXPECT_EQ(tower.m_IsAllowTouch(), c.wantsWaiting) << c.name;
        EXPECT_EQ(IsOn(tower.lastHitPrompt), c.wantsWaiting) << c.name;
        EXPECT_EQ(LookShown(tower), c.wantsWaiting ? 2 : 3) << c.name;
        // The position is queued although the camera stays still, so the structure can still get
        // its turn.
        EXPECT_EQ(group->queueZoomPos.size(), c.wantsWaiting ? 1u : 0u) << c.name;
        EXPECT_FALSE(touch->isZooming) << c.name;
        Frame(0.2f);
        EXPECT_EQ(Destroyed().size() - destroyedBefore, c.wantsDestroyEvent ? 1u : 0u) << c.name;
        if (!c.wantsWaiting) continue;
        // The reloaded structure has to accept its tap as before and raise exactly one event.
        tower.OnPointerDown();
        EXPECT_TRUE(tower.isDestroyed) << c.name;
        Frame(0.2f);
        EXPECT_EQ(Destroyed().size() - destroyedBefore, 1u) << c.name;
    }
}

// Goes through the conditions for a tap one at a time on the same tower: hit points at 0, no popup
// open, and the level being played. Each is restored before the next, so a refused tap has a
// single cause. 999 of 1000 damage is still too early.
TEST_F(EnemyStructureTest, TapsCountOnlyWhileItWaitsDuringPlayWithoutPopup) {
    auto& tower = Build<Varnel::EnemyTower>({.isHaveLastHit = true});
    EXPECT_FALSE(tower.m_IsAllowTouch());  // intact
    tower.OnPointerDown();
    EXPECT_FALSE(tower.isDestroyed);
    tower.TakeDamage(999);
    EXPECT_FALSE(tower.m_IsAllowTouch());  // damaged
    tower.TakeDamage(1);
    ASSERT_TRUE(tower.m_IsAllowTouch());
    ui->isShowPopup = true;
    tower.OnPointerDown();
    EXPECT_FALSE(tower.isDestroyed);
    ui->isShowPopup = false;
    game->gameState = Varnel::GameState::Win;
    EXPECT_FALSE(tower.m_IsAllowTouch());
    game->gameState = Varnel::GameState::Playing;
    tower.OnPointerDown();
    EXPECT_TRUE(tower.isDestroyed);
    EXPECT_FALSE(tower.m_IsAllowTouch());
}

// Two towers wait at once, and the queue keeps them in the order they fell. The second must not
// take the camera from the first; it gets its turn when the ad after the first tap closes.
TEST_F(EnemyStructureTest, TheNextWaitingStructureGetsTheCameraWhenTheAdCloses) {
    auto& first = Build<Varnel::EnemyTower>({.isHaveLastHit = true, .pos = {0, 0, 10}});
    auto& second = Build<Varnel::EnemyTower>({.isHaveLastHit = true, .pos = {6, 0, 10}});
    first.TakeDamage(1000);
    second.TakeDamage(1000);
    EXPECT_TRUE(touch->isEnemyZoom);  // held on the first
    Testing::ExpectNear(Testing::ZoomTarget(*touch), first.CurrentWorldPos(), 1e-4f);
    ASSERT_EQ(group->queueZoomPos.size(), 2u);
    Services();
    first.OnPointerDown();
    EXPECT_EQ(group->queueZoomPos, std::deque<glm::vec3>{second.CurrentWorldPos()});
    Testing::ExpectNear(Testing::ZoomTarget(*touch), second.CurrentWorldPos(), 1e-4f);
    EXPECT_TRUE(touch->isEnemyZoom);  // held on the second: no zoom-out
    // 3 s is longer than the 2.5 s zoom-out, so a return started by the first tap would have ended
    // by now.
    for (int i = 0; i < 30; ++i) Frame(0.1f);
    EXPECT_TRUE(touch->isZooming);
    second.OnPointerDown();
    EXPECT_TRUE(group->queueZoomPos.empty());
    EXPECT_FALSE(touch->isEnemyZoom);
    // 2.6 s, just past the zoom-out. The camera has to be released even when no ad is shown, or it
    // would stay held.
    for (int i = 0; i < 26; ++i) Frame(0.1f);  // the second ad is paced out, its close still runs
    EXPECT_FALSE(touch->isZooming);
}

// Hits are added up over a window of 1.25 s and shown as one number: 30 + 20 + 50 gives -100 when
// 0.5 + 0.5 + 0.25 s have passed. The sum then starts again from 0.
TEST_F(EnemyStructureTest, DamageOfOneWindowShowsAsOneFloatingNumber) {
    auto& tower = Build<Varnel::EnemyTower>({});
    const Engine::Label* effect = tower.m_HitPoitUI->m_TxtEffect;
    const auto* rect = effect->GetGameObject().GetComponent<Engine::RectTransform>();
    tower.TakeDamage(30);
    tower.OnUpdate(0.5f);
    tower.TakeDamage(20);
    tower.OnUpdate(0.5f);
    tower.TakeDamage(50);
    EXPECT_FALSE(IsOn(&effect->GetGameObject()));
    tower.OnUpdate(0.25f);
    ASSERT_TRUE(IsOn(&effect->GetGameObject()));
    EXPECT_EQ(effect->text, "-100");
    EXPECT_EQ(effect->color.w, 1.0f);
    EXPECT_EQ(tower.totalDamage, 0);
    // After a second the number has risen by 50 and faded out completely, so a new one can be told
    // from the old.
    RunFrames(60);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 50.0f);
    EXPECT_EQ(effect->color.w, 0.0f);

    tower.OnUpdate(1.25f);  // a window without damage shows nothing
    EXPECT_EQ(effect->color.w, 0.0f);
    tower.TakeDamage(7);
    tower.OnUpdate(1.25f);
    EXPECT_EQ(effect->text, "-7");

    // With the display off the label keeps its old text and the sum isn't cleared.
    game->isDisplayHP = false;
    tower.TakeDamage(9);
    tower.OnUpdate(1.25f);
    EXPECT_EQ(effect->text, "-7");
    EXPECT_EQ(tower.totalDamage, 9);  // counted, not shown
}

// Adding a sixtieth of a second 75 times in floating point need not give exactly 1.25, so the test
// fixes the frame: nothing after 74, the number after 75.
TEST_F(EnemyStructureTest, TheDamageWindowIs75FramesOfASixtiethOfASecond) {
    auto& tower = Build<Varnel::EnemyTower>({});
    const Engine::Label* effect = tower.m_HitPoitUI->m_TxtEffect;
    tower.TakeDamage(4);
    for (int frame = 1; frame < 75; ++frame) tower.OnUpdate(1.0f / 60.0f);
    EXPECT_FALSE(IsOn(&effect->GetGameObject()));
    tower.OnUpdate(1.0f / 60.0f);
    EXPECT_TRUE(IsOn(&effect->GetGameObject()));
    EXPECT_EQ(effect->text, "-4");
}

// Percentages have at most two decimals, without trailing zeros. An exact half goes to the even
// digit: 3.125 becomes 3.12 and 9.375 becomes 9.38. The damaged look begins below 60 percent, so
// 59.9 has it and 60 does not. The look follows the share in number mode too: 1234 of 5000 is
// damaged.
TEST_F(EnemyStructureTest, TheDisplayShowsWhileDamagedWithPercentOrNumberAndTheDamagedLook) {
    struct Case {
        int hitPoint;
        int maxHitPoint;
        bool isPercent;
        const char* text;
        int look;
    };
    const Case cases[] = {
        {1, 3, true, "33.33%", 1},      {2, 3, true, "66.67%", 0},     {1, 2, true, "50%", 1},
        {1, 8, true, "12.5%", 1},       {1, 32, true, "3.12%", 1},     {3, 32, true, "9.38%", 1},
        {1, 1600, true, "0.06%", 1},    {599, 1000, true, "59.9%", 1}, {6, 10, true, "60%", 0},
        {1234, 5000, false, "1234", 1},
    };
    for (const Case& c : cases) {
        game->isDisplayHPPercent = c.isPercent;
        auto& tower = Build<Varnel::EnemyTower>({.hitPoint = c.maxHitPoint});
        // At full hit points the display stays hidden; the first damage brings it up.
        EXPECT_FALSE(IsDisplayShown(tower));
        tower.TakeDamage(c.maxHitPoint - c.hitPoint);
        EXPECT_TRUE(IsDisplayShown(tower)) << c.text;
        EXPECT_EQ(HpText(tower), c.text);
        EXPECT_FLOAT_EQ(tower.m_HitPoitUI->m_ImgFillHp->fillAmount,
                        static_cast<float>(c.hitPoint) / static_cast<float>(c.maxHitPoint));
        EXPECT_EQ(tower.m_HitPoitUI->m_ImgFillHp->color, glm::vec4(1.0f)) << c.text;
        EXPECT_EQ(LookShown(tower), c.look) << c.text;
        EXPECT_EQ(group->PlayerData()->listEnemyBuilding[0].curHP, c.hitPoint) << c.text;
    }
}

// The levels that count are the unit level minus the structure's level minus 5; each takes 4
// percent of the maximum per hour. Level 21 against 1 leaves 15, so one hour takes 60 percent, or
// 600 of 1000. One second at a single level comes to far less than a point and is raised to 1. Ten
// hours at 100 levels would take 4000 percent and stops at 0.
TEST_F(EnemyStructureTest, OfflineDamageTakesFourPercentAnHourPerLevelBeyondFive) {
    struct Case {
        int level;
        int levelUnit;
        int time;  // seconds
        int want;  // hit points left of 1000
    };
    const Case cases[] = {
        {0, 15, 7200, 200},     // 2 h x 10 levels x 4 % = 80 %
        {0, 5, 7200, 1000},     // not beyond level + 5
        {10, 15, 90000, 1000},  //
        {3, 9, 1, 999},         // at least 1
        {3, 9, 0, 1000},        // no time away
        {1, 21, 3600, 400},     // 15 levels for an hour
        {0, 105, 36000, 0},     // everything, and no more
    };
    for (const Case& c : cases) {
        auto& tower = Build<Varnel::EnemyTower>({});
        tower.level = c.level;
        tower.SetOfflineProgress(c.levelUnit, c.time);
        EXPECT_EQ(tower.hitPoint, c.want) << c.level << " " << c.levelUnit << " " << c.time;
    }
}

// Soldiers die with either structure, but the castle's bodies are switched off at once while a
// tower's stay visible. One soldier is killed beforehand, to show that the castle also removes a
// body already on the ground.
TEST_F(EnemyStructureTest, TheCastlesSoldiersLeaveWithItAndATowersLieToSink) {
    game->balanceVersion = 3;
    for (const EnemyBuildingType type : {EnemyBuildingType::Tower, EnemyBuildingType::Castle}) {
        const bool isCastle = type == EnemyBuildingType::Castle;
        SCOPED_TRACE(isCastle ? "castle" : "tower");
        const Testing::StructureDef def{
            .type = type, .rallyPoints = 2, .spawnType = Varnel::EnemySpawnType::One};
        // The castle is cast to the base class because the two branches have unrelated types and
        // the conditional needs a common one.
        BaseEnemyBuildding& structure =
            isCastle ? static_cast<BaseEnemyBuildding&>(Build<Varnel::EnemyCastle>(def))
                     : Build<Varnel::EnemyTower>(def);
        structure.CheckSpawnUnit();
        ASSERT_EQ(structure.listUnit.size(), 2u);
        std::vector<Varnel::BaseUnit*> soldiers;
        for (const auto& soldier : structure.listUnit) soldiers.push_back(soldier.Get());
        soldiers[0]->SetDead();  // fell before its structure: a body still sinking
        structure.SetDead();
        ASSERT_TRUE(structure.isDestroyed);
        for (const Varnel::BaseUnit* soldier : soldiers) {
            EXPECT_FALSE(soldier->IsALive());
            EXPECT_EQ(IsOn(&soldier->GetGameObject()), !isCastle);
        }
    }
}

// Soldiers are pooled, so one object can serve several lives. The tower's list still has an entry
// for the first life, and that entry must not reach the soldier in its second.
TEST_F(EnemyStructureTest, ASoldierThatDiedAndCameBackIsNotKilledWithItsOldTower) {
    game->balanceVersion = 3;
    auto& tower =
        Build<Varnel::EnemyTower>({.rallyPoints = 2, .spawnType = Varnel::EnemySpawnType::One});
    tower.CheckSpawnUnit();
    ASSERT_EQ(tower.listUnit.size(), 2u);
    Varnel::BaseUnit* fallen = tower.listUnit[0].Get();
    fallen->SetDead();
    fallen->SetDestroy();  // its body leaves: back to the pool
    Varnel::BaseUnit* again = spawn->SpawnUnit(UnitTeam::Enemy, Varnel::UnitType::Archer, 1, 0,
                                               {0, 0, 0}, {0, 0, 0}, 0, {}, false, 0);
    // The test means something only if the pool hands back the same object, so a different one
    // stops it here.
    ASSERT_EQ(again, fallen);  // the same pooled instance in its next life
    ASSERT_TRUE(again->IsALive());

    tower.SetDead();
    EXPECT_TRUE(again->IsALive());
    // The soldier that stayed in its first life still dies with the tower.
    EXPECT_FALSE(tower.listUnit[1]->IsALive());
}

}  // namespace
