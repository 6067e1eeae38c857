/*
 * Lays out the headquarters popup and keeps its unit cards, locked section and idle-gold panel
 * current. Show applies the game's options and reopens the kept tab, while the information refresh
 * sizes the card area from what is unlocked and shown. The tab buttons and the x10 switch use the
 * same setters as Show, so a click and an opening lead to the same display.
 */
#include "ui/popup_main_building.h"

#include <algorithm>

#include <glm/vec2.hpp>

#include "core/event_controller.h"
#include "core/event_list.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "ui/unit_unavailable.h"
#include "ui/unit_upgrade_ui.h"
#include "ui/widget_helpers.h"

namespace Varnel {

namespace {

void SetSize(Engine::RectTransform* rect, glm::vec2 size) {
    if (rect) rect->SetRectSize(size);
}

}  // namespace

void PopupMainBuilding::SetEventUI() {
    // Calls the idle panel's version and not BasePopupUI's directly, so the idle upgrade button is
    // connected too.
    IdleGoldPopupUI::SetEventUI();
    SetEvent(m_BtnInfo,
             [] { EventController::RaiseEvent(EventList::GamePlay::POPUP_INFO_MAIN_BUILDING); });
    SetEvent(m_BtnX10Upgrade, [this] {
        // The save record changes first, because the tick is then read back from it.
        PlayerData()->UpgradeX10ChangeStatus();
        SetStatusX10Upgrade();
    });
    SetEvent(m_BtnTabUnit, [this] { SetActiveTab(TabInHeadQuater::Unit); });
    SetEvent(m_BtnTabIdleGold, [this] { SetActiveTab(TabInHeadQuater::IdleGold); });
}

void PopupMainBuilding::Show() {
    BasePopupUI::Show();
    const Varnel::Game& game = *Game();
    for (Engine::GameObject* fake : m_ListFakeUnits) SetObjectActive(fake, game.isFakeUnitCard);
    SetObjectActive(m_GroupX10UpgradeObj, game.isHaveButtonX10);
    SetStatusX10Upgrade();
    // Any other gold mine version, or no mine, gives the unit list the full 1560 height without
    // tab buttons.
    const bool isTabbed = game.isHaveGoldMine && game.goldMineVersion == 1;
    SetSize(m_RectTabUnit, {TAB_UNIT_WIDTH, isTabbed ? TAB_UNIT_HEIGHT_TABBED : TAB_UNIT_HEIGHT});
    SetObjectActive(m_GroupTabObj, isTabbed);
    SetActiveTab(m_TabContent);
    HandleUpdateGoldIdle();
    if (m_ScrollRect2) m_ScrollRect2->SetVerticalNormalizedPosition(1.0f);
}

void PopupMainBuilding::HandleUpdateInfo() {
    // Cards are refreshed before the height is worked out, since CardRowsHeight counts those that
    // are active.
    for (UnitUpgradeUI* card : listItemAvailable) card->UpdateInfo();
    PlayerSecret& player = *PlayerData();
    for (UnitUnavailable* locked : m_ListUnitUnavailable)
        locked->SetAtive(locked->IsLocked(player));
    // An unlocked Hammer counts as having every kind, but placeholder cards still keep the locked
    // section and its line on.
    const bool isAll = player.IsUnitUnlocked(UnitType::Hammer) && !Game()->isFakeUnitCard;
    SetObjectActive(m_Line2Obj, !isAll);
    SetObjectActive(m_UnAvailableObj, !isAll);
    // Four or five kinds with Hammer still locked need a second row, which 500 would cut.
    const float height = std::max(isAll ? CONTENT_HEIGHT_ALL : CONTENT_HEIGHT, CardRowsHeight());
    SetSize(m_RectContent, {CONTENT_WIDTH, height});
}

float PopupMainBuilding::CardRowsHeight() const {
    const auto* grid = m_RectContent
                           ? m_RectContent->GetGameObject().GetComponent<Engine::LayoutGroup>()
                           : nullptr;
    // A result of 0 lets the fixed height win in HandleUpdateInfo. The column test also prevents a
    // division by zero below.
    if (!grid || grid->axis != Engine::LayoutAxis::Grid || grid->columns <= 0) return 0.0f;
    const auto shown = std::ranges::count_if(listItemAvailable, [](const UnitUpgradeUI* card) {
        // Asks for the card's own switch, so cards still count while a parent such as the unit tab
        // is off.
        return card->GetGameObject().ActiveSelf();
    });
    // Zero rows would otherwise subtract one spacing from the padding.
    if (shown == 0) return 0.0f;
    // Rounds up in whole numbers before the cast: five cards in three columns give (5 + 3 - 1) / 3
    // = 2 rows.
    const auto rows = static_cast<float>((shown + grid->columns - 1) / grid->columns);
    // Spacing lies only between rows: two rows of 300 with spacing 20 and padding 10 at each end
    // take 20 + 600 + 20 = 640.
    return grid->padding.top + grid->padding.bottom + rows * grid->cellSize.y +
           (rows - 1.0f) * grid->spacing;
}

void PopupMainBuilding::HandleUpdateGold() {
    for (UnitUpgradeUI* card : listItemAvailable) card->UpdateGold();
    UpdateIdleGoldStatus();
}

void PopupMainBuilding::AddAvailableItem(UnitUpgradeUI* unit) {
    // Null cards are dropped here because the refresh loops do not test for them.
    if (unit) listItemAvailable.push_back(unit);
}

void PopupMainBuilding::SetActiveTab(TabInHeadQuater tab) {
    m_TabContent = tab;
    const bool isUnit = tab == TabInHeadQuater::Unit;
    SetObjectActive(m_TabUnitObj, isUnit);
    SetObjectActive(m_LabeSelectlUnitObj, isUnit);
    SetObjectActive(m_TabIdleGoldObj, !isUnit);
    SetObjectActive(m_LabelSelectIdleGoldObj, !isUnit);
    SetShown(m_BtnTabUnit, !isUnit);
    SetShown(m_BtnTabIdleGold, isUnit);
}

void PopupMainBuilding::SetStatusX10Upgrade() {
    SetObjectActive(m_CbkX10UpgradeOn, PlayerData()->isUpgradeX10On);
}

}  // namespace Varnel
