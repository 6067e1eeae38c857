/*
 * Pays out the gold earned while away, optionally doubled by a rewarded ad. Setup stores amount
 * and time; Continue and ButtonCollect both end in Collect, which closes the popup and pays
 * through AddGold, with or without the coin effect.
 */
#include "ui/popup_offline_idle.h"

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
#include "ui/time_span_text.h"
#include "ui/ui_group.h"

namespace Varnel {

void PopupOfflineIdle::SetEventUI() {
    BasePopupUI::SetEventUI();
    SetEvent(m_BtnContinue, [this] { Continue(); });
    SetEvent(m_BtnGetx2, [this] { ButtonX2(); });
    SetEvent(m_BtnCollect, [this] { ButtonCollect(); });
}

// Resets both groups first, because a doubled offer leaves them swapped for the next opening.
void PopupOfflineIdle::Setup(int gold, int time, float /*timeRatio*/) {
    SetObjectActive(m_ProgressObj, true);
    SetObjectActive(m_CollectObj, false);
    m_OfflineGold = RewardGold::Clamp(gold);
    if (m_TxtGold) m_TxtGold->text = StringHelper::GetNumber(m_OfflineGold);
    m_OfflineTime = time;
    if (m_TxtTime) WriteTimeSpan(m_TxtTime->text, m_OfflineTime);
}

// Unlike ButtonCollect, this also reports the collection with the offline time.
void PopupOfflineIdle::Continue() {
    Collect();
    TrackingEvent::CollectWellcomeBack event;
    event.time = m_OfflineTime;
    Pool::Get<AnalyticsOutbox>()->Push(event);
}

void PopupOfflineIdle::ButtonX2() {
    // The popup is not closed here; a watched ad changes the offer in place and the gold still has
    // to be collected.
    ShowRewardAds(*this, ADS_POSITION::POPUP_OFFLINE_IDLE, [this] {
        SetObjectActive(m_ProgressObj, false);
        SetObjectActive(m_CollectObj, true);
        // Overwrites the stored amount, so Collect pays the doubled one: 300 becomes 600.
        m_OfflineGold = RewardGold::Times(m_OfflineGold, 2);
        if (m_TxtGold) m_TxtGold->text = StringHelper::GetNumber(m_OfflineGold);
        TrackingEvent::WatchAdsWellcomeBack event;
        event.time = m_OfflineTime;
        Pool::Get<AnalyticsOutbox>()->Push(event);
    });
}

void PopupOfflineIdle::ButtonCollect() {
    Collect();
}

void PopupOfflineIdle::Collect() {
    Hide(true);
    if (!Game()->isHaveGoldRewardEffect) {
        AddGold();
        return;
    }
    Pool::Get<UIGroup>()->SpawnCoinEffect(
        m_OfflineGold, RewardGold::Sum(PlayerData()->gold, m_OfflineGold), [this] { AddGold(); });
}

// Both paths of Collect end here, so the rating check is raised after the gold event, and with
// coins only from their callback.
void PopupOfflineIdle::AddGold() {
    using Events = EventList::GamePlay;
    Raise(GameEvents::AddGold{m_OfflineGold, std::string(GOLD_SOURCE)}, this);
    EventController::RaiseEvent(Events::CHECK_RATING);
}

}  // namespace Varnel
