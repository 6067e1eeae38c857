/*
 * Offers gold for a watched ad and pays it by raising an event. Setup fixes the amount,
 * HandleWatchVideo starts the ad, and its callback reaches AddGold directly or through the coin
 * effect; declining only closes and reports.
 */
#include "ui/popup_free_gold_ads.h"

#include <string>

#include "battle/watch_ads_events.h"
#include "core/analytics_outbox.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/game_events.h"
#include "core/pool.h"
#include "core/string_helper.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "data/tracking_events.h"
#include "engine/ui/label.h"
#include "ui/reward_ads.h"
#include "ui/reward_gold.h"
#include "ui/ui_group.h"

namespace Varnel {

void PopupFreeGoldAds::SetEventUI() {
    BasePopupUI::SetEventUI();
    SetEvent(m_BtnWatchVideo, [this] { HandleWatchVideo(); });
    SetEvent(m_BtnDecline, [this] { Decline(); });
}

void PopupFreeGoldAds::Setup(int gold) {
    // The clamped amount is kept, so the label, the coin effect and the payment all use the same
    // number.
    m_GoldReward = RewardGold::Clamp(gold);
    if (m_TxtGold) m_TxtGold->text = StringHelper::GetNumber(m_GoldReward);
}

void PopupFreeGoldAds::HandleWatchVideo() {
    Hide(true);
    ShowRewardAds(*this, ADS_POSITION::POPUP_FREE_GOLD_ADS, [this] {
        if (Game()->isHaveGoldRewardEffect) {
            // The sum is only the total handed to the effect: 1000 gold and a reward of 200 give
            // 1200. The payment itself waits for the effect's callback.
            Pool::Get<UIGroup>()->SpawnCoinEffect(m_GoldReward,
                                                  RewardGold::Sum(PlayerData()->gold, m_GoldReward),
                                                  [this] { AddGold(); });
        } else {
            AddGold();
        }
        // Reported once the payment or the coin effect has been started, without waiting for the
        // coins.
        Pool::Get<AnalyticsOutbox>()->Push(TrackingEvent::RewardWatchTreasury{});
    });
}

void PopupFreeGoldAds::AddGold() {
    Raise(GameEvents::AddGold{m_GoldReward, std::string(GOLD_SOURCE)}, this);
}

void PopupFreeGoldAds::Decline() {
    Hide(true);
    Pool::Get<AnalyticsOutbox>()->Push(TrackingEvent::ClickDeclineTreasury{});
}

}  // namespace Varnel
