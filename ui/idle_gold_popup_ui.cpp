/*
 * Prices the next idle-gold level and keeps the panel's labels and shortage marker in step with
 * the player's record. ComputeNextLevel fills the cost and gain members that the labels, the
 * affordability test and the purchase event all read, so it has to run before them. A gold change
 * repeats only the affordability test against the stored cost.
 */
#include "ui/idle_gold_popup_ui.h"

#include "base/idle_group.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/game_events.h"
#include "core/string_helper.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "engine/ui/label.h"

namespace Varnel {

void IdleGoldPopupUI::SetEventUI() {
    BasePopupUI::SetEventUI();
    SetEvent(m_BtnIdleGoldUpgrade, [this] { UpgradeIdleGold(); });
}

void IdleGoldPopupUI::HandleUpdateGold() {
    UpdateIdleGoldStatus();
}

void IdleGoldPopupUI::ComputeNextLevel() {
    const int level = PlayerData()->levelIdleGold;
    m_UpgradeIldeLvCost = IdleGroup::UpgradeCost(level);
    m_IdleGoldAddValue = IdleGroup::GetIdleGoldValue(level);
}

// Without a gold mine this returns before touching the stored price, the labels or the marker.
void IdleGoldPopupUI::HandleUpdateGoldIdle() {
    if (!Game()->isHaveGoldMine) return;
    ComputeNextLevel();
    const PlayerSecret& player = *PlayerData();
    const std::string_view color = GainColorTag();
    if (m_TxtIdleGoldLv) {
        m_TxtIdleGoldLv->text = "Lv " + StringHelper::GetNumber(player.levelIdleGold);
        m_TxtIdleGoldLv->text.append(color).append(" +1");
    }
    if (m_TxtIdleGoldValue) {
        std::string& text = m_TxtIdleGoldValue->text;
        text = StringHelper::GetNumber(player.goldIdleOnline);
        text.append(color).append(" +");
        text.append(StringHelper::GetNumber(m_IdleGoldAddValue)).append("</color> /min");
    }
    if (m_TxtIdleGoldUpgradeCost) {
        m_TxtIdleGoldUpgradeCost->text = PricePrefix();
        m_TxtIdleGoldUpgradeCost->text.append(StringHelper::GetNumber(m_UpgradeIldeLvCost));
    }
    UpdateIdleGoldStatus();
}

void IdleGoldPopupUI::UpdateIdleGoldStatus() {
    // Exact gold is enough: at a price of 500, 500 gold hides the marker and 499 shows it.
    m_IsIdleGoldCanUpgrade = PlayerData()->gold >= m_UpgradeIldeLvCost;
    SetObjectActive(m_IdleGoldNotEnoughObj, !m_IsIdleGoldCanUpgrade);
}

void IdleGoldPopupUI::UpgradeIdleGold() {
    // The labels follow a purchase 0.1 s late: the price shown may be the last level's.
    ComputeNextLevel();
    // The flag must be renewed after the price, or the check below would judge the old one.
    UpdateIdleGoldStatus();
    if (!m_IsIdleGoldCanUpgrade) return;
    Raise(GameEvents::UpgradeIdleGold{m_UpgradeIldeLvCost, m_IdleGoldAddValue}, this);
    HandleUpdateGoldIdle();
}

}  // namespace Varnel
