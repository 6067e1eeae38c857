/*
 * Switches between the unit and upgrade tabs and passes gold and information refreshes on to both.
 * Opening initialises the tabs with a callback, then selects the remembered one, which also
 * refreshes the information. A tab that runs the callback closes the whole popup.
 */
#include "ui/popup_barrack_upgrade.h"

#include "core/event_controller.h"
#include "core/event_list.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "ui/tab_unit_barrack_ui.h"
#include "ui/tab_upgrade_barrack_ui.h"
#include "ui/widget_helpers.h"

namespace Varnel {

void PopupBarrackUpgrade::SetEventUI() {
    BasePopupUI::SetEventUI();
    SetEvent(m_BtnInfo,
             [] { EventController::RaiseEvent(EventList::GamePlay::POPUP_INFO_BARRACK); });
    SetEvent(m_BtnTabUnit, [this] { OnSelectTab(BarrackTabSelect::Unit); });
    SetEvent(m_BtnTabUpgrade, [this] { OnSelectTab(BarrackTabSelect::Upgrade); });
}

void PopupBarrackUpgrade::Show() {
    BasePopupUI::Show();
    for (BaseTab* tab : m_ListTab) {
        if (tab) tab->OnInit([this] { UpgradeCallback(); });
    }
    // UpgradeCallback leaves this true, so without the reset a later plain close would still allow
    // the ad.
    m_IsAllowShowInter = false;
    OnSelectTab(m_TabSelected);
}

void PopupBarrackUpgrade::OnSelectTab(BarrackTabSelect tab) {
    m_TabSelected = tab;
    const bool isUnit = tab == BarrackTabSelect::Unit;
    if (m_TabUnit && isUnit) m_TabUnit->Show();
    if (m_TabUnit && !isUnit) m_TabUnit->Hide();
    if (m_TabUpgrade && isUnit) m_TabUpgrade->Hide();
    if (m_TabUpgrade && !isUnit) m_TabUpgrade->Show();
    SetShown(m_TabUnitSelectObj, isUnit);
    SetShown(m_LabelUpgrade, isUnit);
    // The chosen tab's button is hidden: with the unit tab on, only the upgrade button is left to
    // press.
    SetShown(m_BtnTabUpgrade, isUnit);
    SetShown(m_TabUpgradeSelectObj, !isUnit);
    SetShown(m_LabelUnit, !isUnit);
    SetShown(m_BtnTabUnit, !isUnit);
    UpdateInfo();
}

void PopupBarrackUpgrade::UpgradeCallback() {
    // Set before Hide, so that the permission is already in place when the popup closes.
    m_IsAllowShowInter = true;
    Hide(true);
}

void PopupBarrackUpgrade::HandleUpdateGold() {
    for (BaseTab* tab : m_ListTab) {
        if (tab) tab->UpdateGold();
    }
}

void PopupBarrackUpgrade::HandleUpdateInfo() {
    for (BaseTab* tab : m_ListTab) {
        if (tab) tab->UpdateInfo();
    }
}

}  // namespace Varnel
