/*
 * Fills the unit tab from the selected barrack's unit kind and turns a tap into an upgrade order.
 * OnInit picks the kind and its configuration, HandleUpdateInfo derives the statistics and the
 * price table from them, and CheckCanUpgrade weighs the player's gold against that price. Gold
 * updates and the x10 switch run only CheckCanUpgrade, so they work with the price left by the
 * last HandleUpdateInfo.
 */
#include "ui/tab_unit_barrack_ui.h"

#include <cmath>
#include <string>

#include "base/ally_barrack.h"
#include "base/unit_upgrade_price.h"
#include "battle/game_play_group.h"
#include "config/game_config.h"
#include "config/unit_config.h"
#include "config/unit_image_config.h"
#include "core/analytics_outbox.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "core/string_helper.h"
#include "data/game.h"
#include "data/player_secret.h"
#include "data/tracking_events.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui/widget_helpers.h"

namespace Varnel {

void TabUnitBarrackUI::OnInit(const std::function<void()>& callback) {
    BaseTab::OnInit(callback);
    const AllyBarrack* barrack = GamePlay() ? GamePlay()->allyBarrackSelected : nullptr;
    // Cleared before the early return, so that a tab opened without a selected barrack does not
    // keep the previous kind's configuration; HandleUpdateInfo does nothing while this is null.
    m_UnitConfig = nullptr;
    if (!barrack) return;  // a None kind must not reach the save record
    m_UnitType = barrack->UnitTypeSpawn;
    PlayerSecret& player = *PlayerData();
    m_UnitData = player.GetUnit(m_UnitType, true);
    const GameConfig* config = Config();
    m_UnitConfig = config ? config->GetUnitConfig(m_UnitType, true, true, player.level) : nullptr;
    if (const UnitImageConfig* image = UnitImage(*this, m_UnitType)) {
        SetText(m_TxtUnitName, image->unitName);
        SetText(m_TxtUnitNameOnCard, image->unitName);
    }
    SetShown(m_BtnUpgradeUnit, Game()->isButtonUpgradeUnitInBarrack);
}

void TabUnitBarrackUI::SetEventUI() {
    SetEvent(m_BtnChangeUnit,
             [] { EventController::RaiseEvent(EventList::GamePlay::POPUP_CHOOSE_SPAWN_UNIT); });
    SetEvent(m_BtnUpgradeUnit, [this] { UpgradeUnit(); });
    SetEvent(m_BtnX10, [this] {
        PlayerData()->UpgradeX10ChangeStatus();
        StatusX10();
    });
}

void TabUnitBarrackUI::Show() {
    BaseTab::Show();
    SetShown(m_X10UpgradeObj, Game()->isHaveButtonX10);
    StatusX10();
}

void TabUnitBarrackUI::StatusX10() {
    SetShown(m_CbkX10Obj, PlayerData()->isUpgradeX10On);
    CheckCanUpgrade();
}

void TabUnitBarrackUI::HandleUpdateGold() {
    CheckCanUpgrade();
}

void TabUnitBarrackUI::HandleUpdateInfo() {
    if (!m_UnitConfig) return;
    PlayerSecret& player = *PlayerData();
    const Varnel::Game& game = *Game();
    m_Level = player.GetLevelUnit(m_UnitType, true);
    SetText(m_TxtUnitHP,
            StringHelper::GetNumber(m_UnitConfig->Hitpoint(m_Level, game.isDataUpgradeAllyV2)));
    SetText(m_TxtUnitDamage,
            StringHelper::GetNumber(m_UnitConfig->Attack(m_Level, game.isDataUpgradeAllyV2)));
    // Hundredths rounded up to a whole number: a moveSpeed of 250 gives 2.5 and shows as 3. The
    // float divisor keeps the fraction for ceil to round.
    SetText(m_TxtUnitSpeed,
            StringHelper::GetNumber(static_cast<int>(std::ceil(m_UnitConfig->moveSpeed / 100.0f))));
    // The price has its own level, asked for apart from m_Level, which the statistics use. Both
    // the single price and the cost table are set from it, and both must be in place before
    // CheckCanUpgrade runs below.
    const int priceLevel = UnitUpgradePriceLevel(game, player, m_UnitType);
    m_UpgradeCost = UnitConfig::UpgradeCost(priceLevel);
    SetUpgradeCosts(priceLevel);
    if (const GamePlayGroup* gamePlay = GamePlay()) {
        SetText(m_TxtUnitLv2, gamePlay->GetStrLevel(m_Level, false));
        SetText(m_TxtUnitLv, gamePlay->GetStrLevel(m_Level, true));
        if (const AllyBarrack* barrack = gamePlay->allyBarrackSelected) {
            SetText(m_TxtUnitNumb, StringHelper::GetNumber(barrack->squadSize));
        }
    }
    if (const UnitImageConfig* image = UnitImage(*this, m_UnitType)) {
        SetSprite(m_ImgUnit, image->GetFrameImage(0));
    }
    CheckCanUpgrade();
}

void TabUnitBarrackUI::CheckCanUpgrade() {
    const PlayerSecret& player = *PlayerData();
    m_IsMaxLevel = false;
    const bool isEnough = player.gold >= m_UpgradeCost;
    m_IsCanUpgradeMin = isEnough && !m_IsMaxLevel;
    SetShown(m_NotEnoughObj, !isEnough || m_IsMaxLevel);
    SetShown(m_CostObj, !m_IsMaxLevel);
    SetShown(m_MaxObj, m_IsMaxLevel);
    // More than one level is ordered only with x10 on and gold for at least one. Otherwise the
    // order is one level at m_UpgradeCost, even when gold is short, so the label still shows the
    // price to reach: with 40 gold and a cost of 100, it shows "Upgrade" and 100 beside the
    // gold-short marker.
    const UnitUpgradeOrder order = player.isUpgradeX10On && m_IsCanUpgradeMin
                                       ? GetTotalLevelsCanUpgrade(player.gold, m_Level)
                                       : UnitUpgradeOrder{1, m_UpgradeCost};
    TotalLevelUpgrade = order.levels;
    TotalCostUpgradeLevels = order.cost;
    SetText(m_TxtUpgrade,
            order.levels > 1 ? "Upgrade x " + std::to_string(order.levels) : "Upgrade");
    SetText(m_TxtCost, StringHelper::GetNumber(order.cost));
}

void TabUnitBarrackUI::SetUpgradeCosts(int level) {
    FillUpgradeCosts(UpgradeCosts, level);
}

UnitUpgradeOrder TabUnitBarrackUI::GetTotalLevelsCanUpgrade(int currentGold, int /*level*/) const {
    // The level is not needed, as SetUpgradeCosts has already built the table for the price level.
    return TotalLevelsCanUpgrade(UpgradeCosts, currentGold);
}

void TabUnitBarrackUI::UpgradeUnit() {
    // Checked again at the tap, which also renews the level count and total cost sent with the
    // order below.
    CheckCanUpgrade();
    if (!m_IsCanUpgradeMin) return;
    RaiseUnitUpgrade(this, m_UnitType, {TotalLevelUpgrade, TotalCostUpgradeLevels});
    Pool::Get<AnalyticsOutbox>()->Push(TrackingEvent::UpgradeUnitInBarrack());
}

}  // namespace Varnel
