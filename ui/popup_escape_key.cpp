/*
 * Turns the Escape key into a click on the front popup's close button, or into a request for the
 * settings when no popup is active.
 */
#include "ui/popup_escape_key.h"

#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "ui/base_popup_ui.h"
#include "ui/ui_group.h"

namespace Varnel {

BasePopupUI* PopupEscapeKey::TopClosablePopup(const UIGroup& ui) {
    // Walks backwards so that the last listed popup wins; entries that are not popups fail the
    // cast and are passed over.
    for (auto it = ui.listBaseUI.rbegin(); it != ui.listBaseUI.rend(); ++it) {
        auto* popup = dynamic_cast<BasePopupUI*>(*it);
        if (!popup || !popup->GetGameObject().ActiveInHierarchy()) continue;
        const Engine::Button* close = popup->m_BtnClose;
        if (close && close->GetGameObject().ActiveInHierarchy() && close->interactable) {
            return popup;
        }
    }
    return nullptr;
}

void PopupEscapeKey::Update() {
    if (!GetScene().GetInput().GetKeyDown(Engine::KeyCode::Escape)) return;
    const UIGroup* ui = GetGameObject().GetComponent<UIGroup>();
    if (!ui) ui = Pool::Get<UIGroup>();
    if (!ui) return;
    if (BasePopupUI* popup = TopClosablePopup(*ui)) {
        // Clicking the button, rather than hiding the popup, runs whatever listeners that button
        // has.
        popup->m_BtnClose->Click();
    } else if (!ui->IsAnyPopupActive()) {
        // An active popup without a usable close button blocks this branch, so Escape then does
        // nothing.
        EventController::RaiseEvent(EventList::GamePlay::POPUP_SETTING);
    }
}

}  // namespace Varnel
