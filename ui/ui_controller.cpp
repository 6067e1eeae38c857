/*
 * Turns game events into interface calls: the event name is matched through a chain of
 * comparisons, and the UIGroup fetched from Pool does the showing, hiding and refreshing. The
 * first wake-up builds the unit cards and lists them in their popups before the group initialises
 * those popups. The two slot events also record the sending barrack in the GamePlayGroup, which
 * makes it the shared selection. The group must be in Pool before the wake-up, since the init flag
 * is set before the group is looked up.
 */
#include "ui/ui_controller.h"

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include "base/ally_barrack.h"
#include "battle/game_play_group.h"
#include "battle/watch_ads_events.h"
#include "config/barrack_config.h"
#include "config/game_config.h"
#include "config/template_config.h"
#include "core/analytics_outbox.h"
#include "core/controllers.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/game_events.h"
#include "core/pool.h"
#include "core/template_helper.h"
#include "data/player_secret.h"
#include "data/tracking_events.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "ui/info_popups.h"
#include "ui/popup_barrack_build.h"
#include "ui/popup_barrack_upgrade.h"
#include "ui/popup_choose_unit_spawn.h"
#include "ui/popup_free_gold_ads.h"
#include "ui/popup_gold_mine.h"
#include "ui/popup_main_building.h"
#include "ui/popup_progress_reward.h"
#include "ui/popup_setting.h"
#include "ui/reward_gold.h"
#include "ui/ui_group.h"
#include "ui/unit_choose_spawn.h"
#include "ui/unit_upgrade_ui.h"

namespace Varnel {

bool UIController::IsActive() {
    return GetGameObject().ActiveSelf();
}

void UIController::LocateController() {
    Controllers::Add(this);
}

void UIController::BehaviourAwake() {
    if (isInit_) return;
    isInit_ = true;
    OnInit();
}

namespace {

// A card of the template under parent at scale 1, with its behaviour; null (logged) without
// either. It is named after its kind, so that scripts and logs can tell the cards apart.
template <class T>
T* CloneCard(Engine::GameObject* templateObject, Engine::GameObject* parent, UnitType kind,
             const char* what) {
    // A failed clone and a clone without a T end in the same log line and null, so the caller has
    // one pointer to test.
    Engine::GameObject* card = TemplateHelper::Clone(templateObject, parent);
    T* behaviour = card ? card->GetComponent<T>() : nullptr;
    if (!behaviour) {
        Engine::Debug::LogError(fmt::format("UIController: no {} card to build", what));
        return nullptr;
    }
    card->GetTransform().SetLocalScale(glm::vec3(1.0f));
    card->SetName(fmt::format("{}{}", templateObject->Name(), EnumName(kind)));
    return behaviour;
}

}  // namespace

void UIController::OnInit() {
    UIGroup* ui = Pool::Get<UIGroup>();
    if (!ui) return;
    // The cards join the popups' lists first, so that they are there when UIGroup::OnInit
    // initialises and hides the popups.
    BuildUnitCards(*ui);
    ui->OnInit();
}

void UIController::BuildUnitCards(UIGroup& ui) {
    const GameConfig* config = Config();
    const TemplateConfig* templates = Template();
    PopupChooseUnitSpawn* choice = ui.popupChooseUnitSpawn;
    // Either list being filled counts as built, so a second OnInit adds no duplicate cards,
    // although UIGroup::OnInit still runs again.
    const bool isBuilt =
        !unitUpgradeCards_.empty() || (choice && !choice->listItemAvailable.empty());
    PopupMainBuilding* headquarters = ui.popupSoldierMainBuilding;
    // Without a list holder in the headquarters popup the upgrade cards go under the group's own
    // holder; with neither, only choice cards can be built.
    Engine::GameObject* upgradeParent = headquarters && headquarters->TransAvailableUnit
                                            ? headquarters->TransAvailableUnit
                                            : ui.transUnitUpgradeCards;
    if (!config || !templates || isBuilt || (!choice && !upgradeParent)) return;
    for (const UnitType kind : kUnitUnlockOrder) {
        const UnitConfig* unit = config->GetUnitConfig(kind, true, false, PlayerData()->level);
        if (!unit) continue;
        auto* upgrade = upgradeParent
                            ? CloneCard<UnitUpgradeUI>(templates->UnitUpgradeUIObj, upgradeParent,
                                                       kind, "unit upgrade")
                            : nullptr;
        auto* choose =
            choice ? CloneCard<UnitChooseSpawn>(templates->unitChooseSpawnObj,
                                                choice->transUnitAvailable, kind, "unit choice")
                   : nullptr;
        // A card is set up before it is listed, so the popup does not receive one that OnInit has
        // not run on. A failed clone is null here and costs only itself, not the other card of
        // that kind.
        if (choose) {
            choose->OnInit(*unit);
            choice->AddAvailableItem(choose);
        }
        if (upgrade) {
            upgrade->OnInit(*unit);
            unitUpgradeCards_.push_back(upgrade);
            if (headquarters) headquarters->AddAvailableItem(upgrade);
        }
    }
}

AllyBarrack* UIController::SelectBarrack(const EventParam& param) {
    // Both selection events are sent by the slot.
    auto* barrack = SenderOf<GameEvents::BuildSlotSelected>(param);
    // A null sender is stored too, so it clears the earlier selection instead of leaving the
    // previous barrack selected.
    if (GamePlayGroup* gamePlay = GamePlay()) gamePlay->allyBarrackSelected = barrack;
    return barrack;
}

void UIController::OnEventRaise(std::string_view gameEvent, const EventParam& param) {
    using Events = EventList::GamePlay;
    UIGroup* ui = Pool::Get<UIGroup>();
    // One branch serves both events because ShowScreen chooses by gameState; the state must
    // already be Win when LEVEL_WIN_UI is raised for the win screen to appear.
    if (gameEvent == Events::NEW_GAME || gameEvent == Events::LEVEL_WIN_UI) {
        if (ui) ui->ShowScreen();
    } else if (gameEvent == Events::UI_HIDE_POPUP) {
        if (ui) ui->CheckHideAllPopup();
    } else if (gameEvent == Events::UI_UPDATE_INFO) {
        if (ui) ui->UpdateInfo();
    } else if (gameEvent == Events::UPDATE_GOLD) {
        if (ui) ui->UpdateGold();
    } else if (gameEvent == Events::UPDATE_GOLD_ONLINE_IDLE) {
        if (ui) ui->UpdateGoldIdle();
    } else if (gameEvent == Events::BUILD_SLOT_SELECTED) {
        // The selection is stored before the popup is checked, so it changes even when there is no
        // build popup to open.
        AllyBarrack* barrack = SelectBarrack(param);
        PopupBarrackBuild* build = ui ? ui->popupSoldierBuild : nullptr;
        if (!barrack || !build) return;
        // ShowPopup runs the lambda before it returns, so the captured raw pointers need only stay
        // valid for this call. The cast drops any fraction of the time: 2.9 goes in as 2.
        ui->ShowPopup(build, [build, barrack] {
            const BarrackConfig* table = barrack->barrackConfig;
            build->Setup(static_cast<int>(barrack->upgradeTime), barrack->upgradeCost,
                         table ? table->spriteBarrack : std::string());
        });
    } else if (gameEvent == Events::BARRACK_SELECTED) {
        AllyBarrack* barrack = SelectBarrack(param);
        PopupBarrackUpgrade* upgrade = ui ? ui->popupSoldierUpgrade : nullptr;
        if (!barrack || !upgrade) return;
        ui->ShowPopup(upgrade, [upgrade] { upgrade->Show(); });
    } else if (gameEvent == Events::POPUP_CHOOSE_SPAWN_UNIT) {
        if (ui) ui->ShowPopup(ui->popupChooseUnitSpawn);
    } else if (ui) {
        // OpenPopup dereferences the group without a test of its own; this condition is what
        // allows it.
        OpenPopup(gameEvent);
    }
}

void UIController::OpenPopup(std::string_view gameEvent) {
    using Events = EventList::GamePlay;
    UIGroup& ui = *Pool::Get<UIGroup>();
    // Bound before any event is compared, so the outbox must be in Pool for every event that gets
    // here, even one that opens nothing.
    AnalyticsOutbox& outbox = *Pool::Get<AnalyticsOutbox>();
    if (gameEvent == Events::MAIN_BUILDING_SELECTED) {
        ui.ShowPopup(ui.popupSoldierMainBuilding);
        outbox.Push(TrackingEvent::OpenHeadquater{});
    } else if (gameEvent == Events::POPUP_FREE_GOLD_ADS) {
        PopupFreeGoldAds* popup = ui.popupFreeGold;
        // The amount is worked out before the popup opens and copied into the lambda. A null popup
        // is not dereferenced, because ShowPopup returns before it runs the callback.
        const int gold = FreeGold();
        ui.ShowPopup(popup, [popup, gold] { popup->Setup(gold); });
        outbox.Push(TrackingEvent::OpenTreasury{});
    } else if (gameEvent == Events::POPUP_PROGRESS_REWARD) {
        PopupProgressReward* popup = ui.popupProgressReward;
        const int gold = FreeGold();
        ui.ShowPopup(popup, [popup, gold] { popup->Setup(gold); });
        // The same tracking event as for the free-gold popup, so the outbox entries do not tell
        // the two apart.
        outbox.Push(TrackingEvent::OpenTreasury{});
    } else if (gameEvent == Events::POPUP_GOLD_MINE) {
        // From here on the popups take no set-up values and push no tracking event.
        ui.ShowPopup(ui.popupGoldMine);
    } else if (gameEvent == Events::POPUP_SETTING) {
        ui.ShowPopup(ui.popupSetting);
    } else if (gameEvent == Events::POPUP_INFO_GOLD) {
        ui.ShowPopup(ui.popupInfoGold);
    } else if (gameEvent == Events::POPUP_INFO_BARRACK) {
        ui.ShowPopup(ui.popupInfoSoldier);
    } else if (gameEvent == Events::POPUP_INFO_MAIN_BUILDING) {
        ui.ShowPopup(ui.popupInfoMainBuilding);
    }
}

int UIController::FreeGold() const {
    // Reads the configuration and the player record without a test, so both must be present before
    // either gold popup is asked for.
    return RewardGold::FreeGold(Config()->goldOnlineConfig, PlayerData()->goldIdleOnline);
}

void UIController::BehaviourPauseApp(bool isPause) {
    // Coming back from a pause does nothing; only entering it lands the coins, as a paused app may
    // be ended without another call.
    if (isPause) LandCoinEffects();
}

void UIController::BehaviourQuitApp() {
    LandCoinEffects();
}

void UIController::LandCoinEffects() {
    UIGroup* ui = Pool::Get<UIGroup>();
    // The coins land first, so that the save raised afterwards comes after their gold is paid.
    // With none flying no save is raised, so a quit that follows a pause raises another only if
    // new coins took off in between.
    if (ui && ui->CompleteCoinEffects()) EventController::RaiseEvent(EventList::SAVE_DATA);
}

}  // namespace Varnel
