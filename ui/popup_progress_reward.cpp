/*
 * Claims the progress reward through either of two buttons. Setup must run first, because it
 * leaves the amount in m_GoldReward for both of them. Collect and ButtonX2 go through their ads
 * and meet in Claim, which starts the coins and the closing timer; AddGold credits the gold when
 * the coin effect calls back.
 */
#include "ui/popup_progress_reward.h"

#include <string>

#include "battle/watch_ads_events.h"
#include "config/game_config.h"
#include "config/progress_reward_config.h"
#include "core/analytics_outbox.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/game_events.h"
#include "core/pool.h"
#include "core/string_helper.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "data/tracking_events.h"
#include "engine/game_object.h"
#include "engine/object_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "services/controller/services_controller.h"
#include "ui/effect_coin_claim.h"
#include "ui/reward_ads.h"
#include "ui/reward_gold.h"
#include "ui/screen_in_game.h"
#include "ui/ui_group.h"
#include "ui/widget_helpers.h"

namespace Varnel {

void PopupProgressReward::SetEventUI() {
    BasePopupUI::SetEventUI();
    SetEvent(m_BtnGetx2, [this] { ButtonX2(); });
    SetEvent(m_BtnCollect, [this] { Collect(); });
}

void PopupProgressReward::Show() {
    BasePopupUI::Show();
    if (m_EffectCoinClaim) m_EffectCoinClaim->SetPosStart(COIN_START);
    // Claim hides both buttons, so a popup that is shown again has to bring them back.
    SetShown(m_BtnGetx2, true);
    SetShown(m_BtnCollect, true);
}

const ProgressRewardConfig& PopupProgressReward::Reward() const {
    return Config()->progressRewardConfig(Game()->progressRewardVer);
}

void PopupProgressReward::Setup(int gold) {
    const ProgressRewardConfig& reward = Reward();
    // The share is truncated to whole gold: a rewardAmount of 50 on a base of 301 gives 150.
    m_GoldReward = RewardGold::Percent(reward.rewardAmount, gold);
    if (m_TxtGold) m_TxtGold->text = StringHelper::GetNumber(m_GoldReward);
    if (m_TxtGoldVideo) {
        m_TxtGoldVideo->text = "Get x" + StringHelper::GetNumber(reward.watchAdsRewardAmount);
    }
}

void PopupProgressReward::Collect() {
    // The ad may end after the popup is gone, so the claim holds a ComponentRef and does nothing
    // once it no longer resolves.
    auto claim = [ref = Engine::ComponentRef<PopupProgressReward>(this)] {
        if (PopupProgressReward* popup = ref.Get()) popup->Claim(false);
    };
    if (ServicesController* services = Services()) {
        services->ShowFullAdsWithTime(Game()->timeDelayFullAds, claim, {});
    } else {
        claim();
    }
    TrackingEvent::ShowAdsFull shown;
    shown.position_name = EnumName(ADS_POSITION::POPUP_PROGRESS_REWARD);
    AnalyticsOutbox& outbox = *Pool::Get<AnalyticsOutbox>();
    outbox.Push(shown);
    outbox.Push(TrackingEvent::ClickBtnCollectProgress{});
}

void PopupProgressReward::ButtonX2() {
    ShowRewardAds(*this, ADS_POSITION::POPUP_PROGRESS_REWARD, [this] {
        // Overwrites the amount, so Claim pays the product: 200 with a multiplier of 3 becomes
        // 600. An unfinished ad leaves it as it was.
        m_GoldReward = RewardGold::Times(m_GoldReward, Reward().watchAdsRewardAmount);
        Claim(true);
        Pool::Get<AnalyticsOutbox>()->Push(TrackingEvent::ClickBtnAdsProgress{});
    });
}

void PopupProgressReward::Claim(bool watchAds) {
    // Cleared before the gauge is refreshed: UpdateProgressRewardValue reads this flag and would
    // otherwise go on showing "Claim".
    PlayerData()->progressRewardWaitForClaim = false;
    UIGroup* ui = Pool::Get<UIGroup>();
    if (ui->screenInGame) ui->screenInGame->UpdateProgressRewardValue();
    ui->SpawnCoinEffect(m_EffectCoinClaim, m_GoldReward,
                        RewardGold::Sum(PlayerData()->gold, m_GoldReward),
                        [this, watchAds] { AddGold(watchAds); });
    // With the buttons gone, no second claim can be started while the popup waits to close.
    SetShown(m_BtnGetx2, false);
    SetShown(m_BtnCollect, false);
    StartRoutine(IECloseLater());
}

Engine::Routine PopupProgressReward::IECloseLater() {
    co_await Engine::WaitForSecondsRealtime(CLOSE_SECONDS);
    Hide(true);
}

void PopupProgressReward::AddGold(bool watchAds) {
    using Events = EventList::GamePlay;
    std::string source(GOLD_SOURCE);
    if (watchAds) source += ADS_SUFFIX;
    Raise(GameEvents::AddGold{m_GoldReward, source}, this);
    EventController::RaiseEvent(Events::CHECK_RATING);
}

}  // namespace Varnel
