/*
 * Binds the booster popups' buttons and turns a watched ad into a booster event. The shared offer
 * class runs the flow, while its subclasses supply the ad position and event name.
 */
#include "ui/booster_popups.h"

#include "core/event_controller.h"
#include "core/event_list.h"
#include "engine/ui/label.h"
#include "ui/reward_ads.h"
#include "ui/time_span_text.h"

namespace Varnel {

void BoosterOfferPopup::SetEventUI() {
    // The base binding must stay, or m_BtnClose would do nothing.
    BasePopupUI::SetEventUI();
    SetEvent(m_BtnWatchAds, [this] { WatchAds(); });
    SetEvent(m_BtnNoThanks, [this] { Hide(true); });
}

void BoosterOfferPopup::WatchAds() {
    ShowRewardAds(*this, AdsPosition(), [this] {
        // This counts as a close by the player, so the popup's own interstitial or zoom-out
        // settings apply here too.
        Hide(true);
        EventController::RaiseEvent(BoosterEvent());
    });
}

std::string_view PopupBoosterGoldIdle::BoosterEvent() const {
    return EventList::GamePlay::BOOSTER_IDLE_GOLD;
}

std::string_view PopupBoosterLevelUnit::BoosterEvent() const {
    return EventList::GamePlay::BOOSTER_UNIT_LEVEL;
}

void PopupTimeBoosterUnitLevel::SetEventUI() {
    BasePopupUI::SetEventUI();
    SetEvent(m_BtnOK, [this] { Hide(true); });
}

void PopupTimeBoosterUnitLevel::UpdateTimeBoosterUnitLevel(int time) {
    if (m_TxtTime) WriteTimeSpan(m_TxtTime->text, time);
}

}  // namespace Varnel
