/*
 * Separates a close by code, which just switches the popup off, from a close by the player, which
 * may also bring an interstitial or a camera zoom-out. With an interstitial the zoom-out waits in
 * the callback handed to the ad service; otherwise it runs directly. Both player paths then switch
 * the popup off and raise the delayed hide event.
 */
#include "ui/base_popup_ui.h"

#include <string>

#include "base/game_touch.h"
#include "battle/game_play_group.h"
#include "core/analytics_outbox.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "data/game.h"
#include "data/tracking_events.h"
#include "engine/game_object.h"
#include "services/controller/services_controller.h"

namespace Varnel {

void BasePopupUI::Show() {
    SetActive(true);
    if (IsActive()) HandleUpdateInfo();
}

void BasePopupUI::SetEventUI() {
    SetEvent(m_BtnClose, [this] { Hide(true); });
}

bool BasePopupUI::IsOfferInter() const {
    // m_IsAllowShowInter is enough alone; m_IsShowInterAfterClosed also needs the game-wide
    // switch.
    return m_IsAllowShowInter || (Game()->isInterClosePopup && m_IsShowInterAfterClosed);
}

void BasePopupUI::ZoomOut() const {
    if (Varnel::GameTouch* touch = GameTouch()) touch->CameraZoomOut(0.0f, {});
}

void BasePopupUI::Hide(bool isClick) {
    if (!isClick) {
        SetActive(false);
        return;
    }
    if (IsOfferInter()) {
        // The ad may close after this popup's scene is gone: the callback holds copies only.
        auto onClose = [isZoomOut = m_IsZoomOut, name = GetGameObject().Name()] {
            // Game objects are looked up again when the ad closes, since the ones present at the
            // tap may be gone.
            if (isZoomOut) {
                GamePlayGroup* gamePlay = Pool::Get<GamePlayGroup>();
                if (gamePlay && gamePlay->gameTouch) gamePlay->gameTouch->CameraZoomOut(0.0f, {});
            }
            TrackingEvent::ShowAdsFull event;
            event.position_name = name;
            Pool::Get<AnalyticsOutbox>()->Push(event);
        };
        if (ServicesController* services = Services()) {
            services->ShowFullAdsWithTime(Game()->timeDelayFullAds, onClose, {});
        } else {
            // Without the service nothing would call back, so the zoom-out and the tracking event
            // happen now.
            onClose();
        }
    } else if (m_IsZoomOut) {
        ZoomOut();
    }
    SetActive(false);
    EventController::RaiseEventDelay(HIDE_POPUP_DELAY, EventList::GamePlay::UI_HIDE_POPUP);
}

}  // namespace Varnel
