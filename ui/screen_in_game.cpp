/*
 * Keeps the HUD in step with the save record, the game record's switches and the idle income.
 * Buttons mostly raise events and leave opening a popup to the listeners, while the Update and
 * Handle methods redraw single widgets when called. The progress-reward icon and the claim coins
 * are flown from here too; their end is reported through callbacks, and m_isShowingEffect keeps
 * the icon to one flight at a time.
 */
#include "ui/screen_in_game.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "base/idle_group.h"
#include "config/game_config.h"
#include "core/analytics_outbox.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/game_extension.h"
#include "core/pool.h"
#include "core/saturating_add.h"
#include "core/string_helper.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "data/tracking_events.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "ui/canvas_position.h"
#include "ui/effect_coin_claim.h"
#include "ui/time_span_text.h"
#include "ui/widget_helpers.h"

namespace Varnel {

namespace {

using Events = EventList::GamePlay;

// The handler keeps only a view of the event name, so the name must outlive the button; the
// EventList constants passed here do.
void Raiser(Engine::Button* button, std::string_view gameEvent) {
    GameBehaviour::SetEvent(button, [gameEvent] { EventController::RaiseEvent(gameEvent); });
}

void ShowTime(Engine::Label* label, int time) {
    if (label) WriteTimeSpan(label->text, time);
}

}  // namespace

void ScreenInGame::SetEventUI() {
    Raiser(m_BtnGoldInfo, Events::POPUP_INFO_GOLD);
    SetEvent(m_BtnGoldInfo2, {});
    Raiser(m_BtnFreeGold, Events::POPUP_FREE_GOLD_ADS);
    SetEvent(m_BtnProgressReward, [this] { ClickBtnGiftBox(); });
    Raiser(m_BtnSetting, Events::POPUP_SETTING);
    Raiser(m_BtnBoosterGoldIdle, Events::POPUP_BOOSTER_GOLD_IDLE);
    Raiser(m_BtnBoosterUnitLevel, Events::POPUP_BOOSTER_UNIT_LEVEL);
}

// The popup opens only while a reward waits, but the click is tracked either way.
void ScreenInGame::ClickBtnGiftBox() {
    if (PlayerData()->progressRewardWaitForClaim) {
        EventController::RaiseEvent(Events::POPUP_PROGRESS_REWARD);
    }
    Pool::Get<AnalyticsOutbox>()->Push(TrackingEvent::ClickBtnGiftBox{});
}

void ScreenInGame::Show() {
    BaseScreenUI::Show();
    const Varnel::Game& game = *Game();
    SetShown(m_BtnGoldInfo, false);
    SetShown(m_BtnSetting, game.isHaveSetting);
    SetShown(m_BtnProgressReward, game.isHaveProgressReward);
    SetShown(m_BtnBoosterUnitLevel, game.isBoosterUnitLevel);
    // Also decides the gold booster's offer button, which is why that button has no line of its
    // own above.
    SetActiveBoosterGold(false);
    SetShown(m_BoosterUnitLevelTimeObj, false);
    UpdateProgressRewardValue();
    SetText(levelLabel, "Level " + StringHelper::GetNumber(PlayerData()->level));
}

void ScreenInGame::HandleUpdateGold() {
    if (!m_TxtGoldMainScreen) return;
    // GetNumber's text, written in place: its cache would keep a new entry for every amount the
    // idle ticks pay, an allocation a second.
    char text[16];
    // format_to_n writes no terminator, so end.out marks where the text stops. The largest gold,
    // 2147483647, takes 10 of the 16 characters.
    const auto end = fmt::format_to_n(text, sizeof text, "{}", PlayerData()->gold);
    m_TxtGoldMainScreen->text.assign(text, end.out);
}

void ScreenInGame::HandleUpdateGoldIdle() {
    const IdleGroup* idle = Idle();
    // An unchanged rate returns before any string is built, so frequent calls cost only a
    // comparison.
    if (!idle || idle->goldPerMin == m_GoldPermin) return;
    m_GoldPermin = idle->goldPerMin;
    m_StrGoldPerMin = "+" + StringHelper::GetNumber(m_GoldPermin) + "/min";
    if (m_TxtGoldPerMin) m_TxtGoldPerMin->text = m_StrGoldPerMin;
}

// The countdown and the offer button exclude each other: while the booster runs it cannot be asked
// for again from here.
void ScreenInGame::SetActiveBoosterGold(bool isActive) {
    SetShown(m_BoosterGoldTimeObj, isActive);
    SetShown(m_BtnBoosterGoldIdle, !isActive && Game()->isBoosterIdleGold);
}

void ScreenInGame::SetActiveBoosterUnitLevel(bool isActive) {
    SetShown(m_BoosterUnitLevelTimeObj, isActive);
}

void ScreenInGame::UpdateTimeBoosterGold(int time) {
    ShowTime(m_TxtTimeBoosterGold, time);
}

void ScreenInGame::UpdateTimeBoosterUnitLevel(int time) {
    ShowTime(m_TxtBoosterUnitLevel, time);
}

void ScreenInGame::UpdateProgressRewardValue() {
    const Varnel::Game& game = *Game();
    if (!game.isHaveProgressReward) return;
    const PlayerSecret& player = *PlayerData();
    // A waiting reward takes precedence over the counts: the gauge is full whatever
    // progressRewardValue holds, until the claim clears the flag and calls this again.
    if (player.progressRewardWaitForClaim) {
        if (m_imgPR) m_imgPR->fillAmount = 1.0f;
        if (m_TxtProPRnumber) m_TxtProPRnumber->text = "Claim";
        SetShown(m_ObjectPRNotif, true);
        return;
    }
    SetShown(m_ObjectPRNotif, false);
    const int needed = Config()
                           ->progressRewardConfig(game.progressRewardVer)
                           .AlliesKilledByLevel(player.progressRewardLevel);
    if (m_imgPR) {
        // The casts keep the fraction: 30 fallen of 40 needed fills 0.75. A requirement of 0 or
        // less counts as full and avoids dividing by zero.
        m_imgPR->fillAmount =
            needed > 0 ? static_cast<float>(player.progressRewardValue) / static_cast<float>(needed)
                       : 1.0f;
    }
    if (m_TxtProPRnumber) {
        // Levels count from 0 in the record and from 1 on screen, so level 0 shows "1"; the
        // saturating add keeps the top value from overflowing.
        m_TxtProPRnumber->text =
            StringHelper::GetNumber(SaturatingAdd(player.progressRewardLevel, 1));
    }
}

void ScreenInGame::ShowEffectProgressReward(glm::vec3 worldPosition) {
    ShowProgressAddEffect(worldPosition, true);
}

// The icon grows from nothing to twice its size in 0.3 seconds while it is already on its
// one-second flight. The start position is set before the flight tween is created, since the tween
// is to leave from there.
void ScreenInGame::ShowProgressAddEffect(glm::vec3 positionFrom, bool isWorldPosition) {
    if (m_isShowingEffect || !m_EffectPR) return;
    m_isShowingEffect = true;
    Engine::GameObject& icon = m_EffectPR->GetGameObject();
    icon.SetActive(true);
    icon.GetTransform().SetLocalScale(glm::vec3(0.0f));
    Engine::TweenSystem& tweens = GetScene().Tweens();
    tweens.Scale(icon, glm::vec3(EFFECT_SCALE), EFFECT_GROW_SECONDS);
    if (isWorldPosition) {
        WorldToCanvasPosition(*m_EffectPR, positionFrom);
    } else {
        SetRootPosition(*m_EffectPR, glm::vec2(positionFrom));
    }
    // The gift box may sit under another parent, so its position goes through the root's space
    // into the icon's anchored space. With no target the icon stays where it starts until it is
    // hidden.
    const glm::vec2 target =
        m_EffectPRTarget ? AnchoredForRootPosition(*m_EffectPR, RootPosition(*m_EffectPRTarget))
                         : m_EffectPR->AnchoredPosition();
    // Only the end of the flight clears the flag and lets the next request through.
    tweens.AnchorPos(*m_EffectPR, target, EFFECT_FLY_SECONDS).OnComplete([this, &icon] {
        icon.SetActive(false);
        m_isShowingEffect = false;
    });
}

void ScreenInGame::SpawnEffect(int addMoney, int endMoney, std::function<void()> callback) {
    SpawnEffect(m_EffectCoinClaim, addMoney, endMoney, std::move(callback));
}

void ScreenInGame::SpawnEffect(EffectCoinClaim* effectClaim, int addMoney, int endMoney,
                               std::function<void()> callback) {
    // With no effect to play the callback still runs, at once, because callers may credit gold in
    // it.
    if (!effectClaim) {
        if (callback) callback();
        return;
    }
    effectClaim->SpawnEffect(m_TxtGoldMainScreen, glm::vec2(0.0f), addMoney, endMoney,
                             std::move(callback));
}

void ScreenInGame::WorldToCanvasPosition(Engine::RectTransform& target, glm::vec3 worldPosition) {
    const Engine::Camera* camera = Engine::FindMainCamera(GetScene());
    // Without a main camera the target keeps its earlier position.
    if (!camera) return;
    const Engine::RectTransform& root = Engine::RootRect(target);
    SetRootPosition(target, GameExtension::WorldToCanvasPosition(root, *camera, worldPosition));
}

}  // namespace Varnel
