/*
 * Tests the battlefield group inside a small battle scene: what outside code may change in it, how
 * level texts and boosted levels come out, when a tap reaches a soldier, and how the zoom queue
 * and update list lose entries. Access rules are settled at compile time by concepts and static
 * asserts, the rest by tests. These work on the group, ui, idle and touch objects of the fixture,
 * setting flags on them and then asking the group again.
 */
#include "battle/game_play_group.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/group_effect_sprite.h"
#include "config/unit_config.h"
#include "core/pool.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "tests/battle/battle_fixture.h"
#include "tests/support/read_only_edit.h"

namespace {

using Varnel::GameState;
using Varnel::UnitType;

class GamePlayGroupTest : public Testing::BattleTest {};

// Outside the group its lists only read, and outside the ally controller the purchase lock.
template <class Group>
concept CanAppendSoldier = requires(Group& group, Varnel::BaseUnit* unit) {
    // The expression is checked for validity and never run. If the list is exposed read-only,
    // push_back does not compile, which turns the concept false instead of stopping the build.
    group.listAllyUnit.push_back(unit);
};
template <class Group>
concept CanEraseSpawned = requires(Group& group) {
    group.listSpawn.erase(group.listSpawn.begin());
};
template <class Group>
concept CanReplaceLanes = requires(Group& group) {
    // Self-assignment asks whether the list can be assigned at all, without naming its element
    // type.
    group.listLane = group.listLane;
};
template <class Group>
concept CanSetPurchaseLock = requires(Group& group) {
    group.isUpgrading = true;
};
// An unknown member name also makes a concept false, so renaming one of these members means
// renaming it in the concepts above too, or the asserts hold without testing it.
static_assert(!CanAppendSoldier<Varnel::GamePlayGroup>);
static_assert(!CanEraseSpawned<Varnel::GamePlayGroup>);
static_assert(!CanReplaceLanes<Varnel::GamePlayGroup>);
static_assert(!CanSetPurchaseLock<Varnel::GamePlayGroup>);

TEST_F(GamePlayGroupTest, TheGroupsAreFoundThroughTheAccessors) {
    EXPECT_EQ(group->GamePlay(), group);
    EXPECT_EQ(group->UI(), ui);
    EXPECT_EQ(group->Idle(), idle);
    EXPECT_EQ(group->GameTouch(), touch);
}

TEST_F(GamePlayGroupTest, LevelTextsFollowTheFormatAndTheBooster) {
    struct Case {
        int level;
        bool isNewFormat;
        bool booster;
        std::string want;
    };
    // The bonus is appended as coloured text and not added to the number: level 12 with the
    // booster reads 12 and then +30, not 42.
    const Case cases[] = {
        {7, false, false, "Lv 7"},
        {7, true, false, "Lv: 7"},
        {12, false, true, "Lv 12<color=#2AAF0B> +30"},
        {0, true, true, "Lv: 0<color=#2AAF0B> +30"},
    };
    for (const Case& c : cases) {
        idle->isBoosterLevelUnit = c.booster;
        EXPECT_EQ(group->GetStrLevel(c.level, c.isNewFormat), c.want);
    }
}

TEST_F(GamePlayGroupTest, TheBoosterRaisesNewAndPresentAlliesByThirty) {
    // The two calls fill separate records of the same kind. The 9 stored under false must not show
    // up in the ally level, which stays 4.
    group->PlayerData()->SetLevelUnit(UnitType::Archer, true, 4);
    group->PlayerData()->SetLevelUnit(UnitType::Archer, false, 9);
    auto& archer = Place<Testing::Soldier>({.team = Varnel::UnitTeam::Ally});
    archer.kind = UnitType::Archer;
    // The archer keeps the address of this local, so it has to outlive both CheckBoosterUnitLevel
    // calls.
    Varnel::UnitConfig config;
    config.hitPoint = 100;
    archer.m_Config = &config;
    Testing::Edit(group->listAllyUnit) = {&archer};

    EXPECT_EQ(group->GetUnitLevel(UnitType::Archer), 4);
    idle->isBoosterLevelUnit = true;
    EXPECT_EQ(group->GetUnitLevel(UnitType::Archer), 34);
    // GetUnitLevel follows the flag by itself (4 + 30 = 34). An archer already on the field is
    // brought in line by this call, so it is made after each switch of the flag.
    group->CheckBoosterUnitLevel();
    EXPECT_EQ(archer.level, 34);
    idle->isBoosterLevelUnit = false;
    group->CheckBoosterUnitLevel();
    EXPECT_EQ(archer.level, 4);
}

struct TouchCase {
    const char* name;
    GameState state;
    bool isShowPopup;
    bool isDragging;
    bool isMultiZoom;
    int wantDowns;
    int wantUps;
};

TEST_F(GamePlayGroupTest, TapsCountWhilePlayedWithoutPopupDragOrTwoFingerZoom) {
    const TouchCase cases[] = {
        {"free", GameState::Playing, false, false, false, 1, 1},
        {"two-finger zoom keeps the press only", GameState::Playing, false, false, true, 1, 0},
        {"popup", GameState::Playing, true, false, false, 0, 0},
        {"dragging", GameState::Playing, false, true, false, 0, 0},
        {"won", GameState::Win, false, false, false, 0, 0},
        {"starting", GameState::Init, false, false, false, 0, 0},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        group->Game()->gameState = c.state;
        ui->isShowPopup = c.isShowPopup;
        group->isDragging = c.isDragging;
        touch->isMultiZoom = c.isMultiZoom;
        // A new soldier for each case starts its counters at zero.
        auto& soldier = Place<Testing::Soldier>({});
        // IsAllowClick answers for the press alone. In the two-finger case it is still true, yet
        // the release is dropped: one down, no up.
        EXPECT_EQ(group->IsAllowClick(), c.wantDowns == 1);
        soldier.OnPointerDown();
        soldier.OnPointerUp();
        EXPECT_EQ(soldier.downs, c.wantDowns);
        EXPECT_EQ(soldier.ups, c.wantUps);
    }
}

TEST_F(GamePlayGroupTest, TheZoomQueueDropsItsOldestFirst) {
    EXPECT_FALSE(group->isWaitZoom());
    // Removing from an empty queue has to be harmless and leave it usable for the additions below.
    group->RemoveZoomPos();
    group->AddZoomPos({1, 0, 0});
    group->AddZoomPos({2, 0, 0});
    EXPECT_TRUE(group->isWaitZoom());
    group->RemoveZoomPos();
    EXPECT_EQ(group->queueZoomPos.front(), glm::vec3(2, 0, 0));
}

TEST_F(GamePlayGroupTest, DestroyingAnObjectTakesItOutOfTheUpdateList) {
    auto& soldier = Place<Testing::Soldier>({});
    auto& other = Place<Testing::Soldier>({});
    group->AddToUpdate(&soldier);
    group->AddToUpdate(&other);
    // The update list loses its entry at once, while the object itself is queued for destruction,
    // so the soldier can still be read afterwards.
    soldier.OnDestroyMe();
    EXPECT_EQ(group->listBaseControl, (std::vector<Varnel::BaseComponent*>{&other}));
    EXPECT_TRUE(soldier.GetGameObject().IsDestroyQueued());
}

TEST_F(GamePlayGroupTest, TheCoinsGroupIsFoundAmongTheChildrenEvenSwitchedOff) {
    // The parent object is inactive, so a search that skipped inactive children would find nothing
    // here.
    Engine::GameObject& effects = MakeInactive("Effects", &group->GetGameObject());
    auto& sprite = effects.AddComponent<Varnel::GroupEffectSprite>();
    EXPECT_EQ(group->GroupEffectSprite(), &sprite);
    effects.SetActive(true);
    EXPECT_EQ(group->GroupEffectSprite(), &sprite);
}

}  // namespace
