#include "ui/ui_controller.h"

#include "base/ally_barrack.h"
#include "battle/game_play_group.h"
#include "config/game_config.h"
#include "core/analytics_outbox.h"
#include "core/controllers.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "data/player_secret.h"
#include "engine/game_object.h"
#include "ui/info_popups.h"
#include "ui/popup_free_gold_ads.h"
#include "ui/popup_gold_mine.h"
#include "ui/popup_main_building.h"
#include "ui/popup_progress_reward.h"
#include "ui/popup_setting.h"
#include "ui/reward_gold.h"
#include "ui/reward_tracking_events.h"
#include "ui/ui_group.h"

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

void UIController::OnInit() {
    if (UIGroup* ui = UI()) ui->OnInit();
}

void UIController::OnEventRaise(std::string_view gameEvent, const EventParam& param) {
    using Events = EventList::GamePlay;
    UIGroup* ui = UI();
    GamePlayGroup* gamePlay = GamePlay();
    if (gameEvent == Events::NEW_GAME || gameEvent == Events::LEVEL_WIN_UI) {
        if (ui) ui->ShowScreen();
    } else if (gameEvent == Events::UI_HIDE_POPUP) {
        if (ui) ui->CheckHideAllPopup();
    } else if (gameEvent == Events::UI_UPDATE_INFO) {
        if (ui) ui->UpdateInfo();
    } else if (gameEvent == Events::UPDATE_GOLD) {
        if (ui) ui->UpdateGold();
        if (gamePlay) gamePlay->isUpgrading = false;
    } else if (gameEvent == Events::UPDATE_GOLD_ONLINE_IDLE) {
        if (ui) ui->UpdateGoldIdle();
    } else if (gameEvent == Events::BUILD_SLOT_SELECTED || gameEvent == Events::BARRACK_SELECTED) {
        if (gamePlay) gamePlay->allyBarrackSelected = param.SenderAs<AllyBarrack>();
    } else if (ui) {
        OpenPopup(gameEvent);
    }
}

void UIController::OpenPopup(std::string_view gameEvent) {
    using Events = EventList::GamePlay;
    UIGroup& ui = *UI();
    AnalyticsOutbox& outbox = *Pool::Get<AnalyticsOutbox>();
    if (gameEvent == Events::MAIN_BUILDING_SELECTED) {
        ui.ShowPopup(ui.popupSoldierMainBuilding);
        outbox.Push(TrackingEvent::OpenHeadquater{});
    } else if (gameEvent == Events::POPUP_FREE_GOLD_ADS) {
        PopupFreeGoldAds* popup = ui.popupFreeGold;
        const int gold = FreeGold();
        ui.ShowPopup(popup, [popup, gold] { popup->Setup(gold); });
        outbox.Push(TrackingEvent::OpenTreasury{});
    } else if (gameEvent == Events::POPUP_PROGRESS_REWARD) {
        PopupProgressReward* popup = ui.popupProgressReward;
        const int gold = FreeGold();
        ui.ShowPopup(popup, [popup, gold] { popup->Setup(gold); });
        outbox.Push(TrackingEvent::OpenTreasury{});
    } else if (gameEvent == Events::POPUP_GOLD_MINE) {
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
    return RewardGold::FreeGold(Config()->goldOnlineConfig, PlayerData()->goldIdleOnline);
}

void UIController::BehaviourPauseApp(bool isPause) {
    if (isPause) LandCoinEffects();
}

void UIController::BehaviourQuitApp() {
    LandCoinEffects();
}

void UIController::LandCoinEffects() {
    UIGroup* ui = UI();
    if (ui && ui->CompleteCoinEffects()) EventController::RaiseEvent(EventList::SAVE_DATA);
}

}  // namespace Varnel
