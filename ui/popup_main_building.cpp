#include "ui/popup_main_building.h"

#include <glm/vec2.hpp>

#include "core/event_controller.h"
#include "core/event_list.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace Varnel {

namespace {

void SetShown(Engine::Button* button, bool isShown) {
    if (button) GameBehaviour::SetObjectActive(&button->GetGameObject(), isShown);
}

void SetSize(Engine::RectTransform* rect, glm::vec2 size) {
    if (rect) rect->SetRectSize(size);
}

}  // namespace

void PopupMainBuilding::SetEventUI() {
    IdleGoldPopupUI::SetEventUI();
    SetEvent(m_BtnInfo,
             [] { EventController::RaiseEvent(EventList::GamePlay::POPUP_INFO_MAIN_BUILDING); });
    SetEvent(m_BtnX10Upgrade, [this] {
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
    const bool isTabbed = game.isHaveGoldMine && game.goldMineVersion == 1;
    SetSize(m_RectTabUnit, {TAB_UNIT_WIDTH, isTabbed ? TAB_UNIT_HEIGHT_TABBED : TAB_UNIT_HEIGHT});
    SetObjectActive(m_GroupTabObj, isTabbed);
    SetActiveTab(m_TabContent);
    HandleUpdateGoldIdle();
    if (m_ScrollRect2) m_ScrollRect2->SetVerticalNormalizedPosition(1.0f);
}

void PopupMainBuilding::HandleUpdateInfo() {
    const bool isAll = PlayerData()->IsUnitUnlocked(UnitType::Hammer) && !Game()->isFakeUnitCard;
    SetObjectActive(m_Line2Obj, !isAll);
    SetObjectActive(m_UnAvailableObj, !isAll);
    SetSize(m_RectContent, {CONTENT_WIDTH, isAll ? CONTENT_HEIGHT_ALL : CONTENT_HEIGHT});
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
