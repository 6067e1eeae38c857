/*
 * Shows what a barrack costs to build and raises the build event when the player can pay. Setup
 * stores the price before the gold refresh, because CheckCanUpgrade compares gold with the stored
 * value.
 */
#include "ui/popup_barrack_build.h"

#include <fmt/format.h>

#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/string_helper.h"
#include "data/player_secret.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/widget_helpers.h"

namespace Varnel {

void PopupBarrackBuild::SetEventUI() {
    BasePopupUI::SetEventUI();
    SetEvent(m_BtnBuild, [this] { CheckBuild(); });
}

void PopupBarrackBuild::Setup(int time, int cost, std::string_view sprite) {
    m_Cost = cost;
    SetText(m_TxtBuildTime, fmt::format("Build Time <color=#33ff03>{}</color>s", time));
    SetSprite(m_ImgType, sprite);
    SetText(m_TxtCost, StringHelper::GetNumber(cost));
    UpdateGold();
}

void PopupBarrackBuild::HandleUpdateGold() {
    CheckCanUpgrade();
}

void PopupBarrackBuild::CheckCanUpgrade() {
    m_IsGoldEnough = PlayerData()->gold >= m_Cost;
    SetShown(m_NotEnoughObj, !m_IsGoldEnough);
}

void PopupBarrackBuild::CheckBuild() {
    // Reads the result of the last CheckCanUpgrade; it starts false, so a click before the first
    // check does nothing.
    if (!m_IsGoldEnough) return;
    // The event carries neither price nor kind.
    EventController::RaiseEvent(EventList::GamePlay::BUILD_BARRACK, EventParam());
    Hide(true);
}

}  // namespace Varnel
