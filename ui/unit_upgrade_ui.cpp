/*
 * Keeps one unit upgrade card in step with the save record and turns a tap into an upgrade order.
 * UpdateInfo reads the level and rebuilds the prices, then CheckCanUpgrade compares them with the
 * gold and fills the order fields. UpdateGold repeats only that comparison, and UpgradeUnit
 * repeats it before sending the order.
 */
#include "ui/unit_upgrade_ui.h"

#include "base/unit_upgrade_price.h"
#include "battle/game_play_group.h"
#include "config/unit_config.h"
#include "config/unit_image_config.h"
#include "core/string_helper.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/widget_helpers.h"

namespace Varnel {

void UnitUpgradeUI::OnInit(const UnitConfig& config) {
    SetEvent(m_BtnUpgrade, [this] { UpgradeUnit(); });
    // Only the address is kept, so the row must outlive the card.
    m_UnitConfig = &config;
    m_UnitType = config.unitType;
    if (const UnitImageConfig* image = UnitImage(*this, m_UnitType)) {
        SetText(m_TxtName, image->unitName);
        SetSprite(m_ImgUnitType, image->GetFrameImage(0));
    }
    UpdateInfo();
}

void UnitUpgradeUI::UpdateInfo() {
    PlayerSecret& player = *PlayerData();
    m_IsUnlocked = player.IsUnitUnlocked(m_UnitType);
    SetShown(&GetGameObject(), m_IsUnlocked);
    // A locked card stops here and keeps its old level and prices, which are not shown.
    if (!m_IsUnlocked) return;
    m_Level = player.GetLevelUnit(m_UnitType, true);
    // The price level is worked out separately from the level on the label, so the two may differ.
    const int priceLevel = UnitUpgradePriceLevel(*Game(), player, m_UnitType);
    m_UpgradeCost = UnitConfig::UpgradeCost(priceLevel);
    SetUpgradeCosts(priceLevel);
    if (const GamePlayGroup* gamePlay = GamePlay()) {
        SetText(m_TxtLevel, gamePlay->GetStrLevel(m_Level, false));
    }
    CheckCanUpgrade();
    SetShown(m_TxtCost, true);
    SetShown(m_LabelMaxObj, false);
}

void UnitUpgradeUI::UpdateGold() {
    if (m_IsUnlocked && !m_IsMaxLevel) CheckCanUpgrade();
}

void UnitUpgradeUI::CheckCanUpgrade() {
    const PlayerSecret& player = *PlayerData();
    const bool isX10 = player.isUpgradeX10On;
    SetShown(m_GroupX10Obj, isX10);
    m_IsMaxLevel = false;
    m_IsCanUpgradeMin = m_IsUnlocked && player.gold >= m_UpgradeCost;
    SetShown(m_NotEnoughObj, !m_IsCanUpgradeMin);
    // m_UpgradeCost equals the table's first entry, so gold that passes the check above buys at
    // least one level, as the table look-up requires. Otherwise the label shows the price of a
    // single level, even when it cannot be paid.
    const UnitUpgradeOrder order = isX10 && m_IsCanUpgradeMin
                                       ? GetTotalLevelsCanUpgrade(player.gold, m_Level)
                                       : UnitUpgradeOrder{1, m_UpgradeCost};
    TotalLevelUpgrade = order.levels;
    TotalCostUpgradeLevels = order.cost;
    SetText(m_TxtLevelsAdd, "+" + StringHelper::GetNumber(order.levels));
    SetText(m_TxtCost, StringHelper::GetNumber(order.cost));
}

void UnitUpgradeUI::SetUpgradeCosts(int level) {
    FillUpgradeCosts(UpgradeCosts, level);
}

// The level is not needed, because the table already starts at the price level.
UnitUpgradeOrder UnitUpgradeUI::GetTotalLevelsCanUpgrade(int currentGold, int /*level*/) const {
    return TotalLevelsCanUpgrade(UpgradeCosts, currentGold);
}

void UnitUpgradeUI::UpgradeUnit() {
    // Worked out again at the tap, so the order matches the gold and the x10 switch of this
    // moment. The gold itself is not taken here.
    CheckCanUpgrade();
    if (!m_IsCanUpgradeMin) return;
    RaiseUnitUpgrade(this, m_UnitType, {TotalLevelUpgrade, TotalCostUpgradeLevels});
}

}  // namespace Varnel
