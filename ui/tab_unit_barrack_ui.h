#pragma once
// The unit tab of the barrack popup: the statistics of the kind the selected barrack trains,
// upgrading that kind (one level, or with the x10 mode as many as the gold buys, ten at most),
// and the way to the unit choice.

#include "core/game_types.h"
#include "data/player_entries.h"
#include "engine/ui/ui_fwd.h"
#include "ui/base_tab.h"
#include "ui/unit_upgrade_costs.h"

namespace Varnel {

struct UnitConfig;

class TabUnitBarrackUI : public BaseTab {
public:
    Engine::Button* m_BtnUpgradeUnit = nullptr;
    Engine::Button* m_BtnChangeUnit = nullptr;
    Engine::Button* m_BtnX10 = nullptr;
    Engine::Label* m_TxtUnitName = nullptr;
    Engine::Label* m_TxtUnitNameOnCard = nullptr;
    Engine::Label* m_TxtUnitLv = nullptr;
    Engine::Label* m_TxtUnitLv2 = nullptr;
    Engine::Label* m_TxtUnitHP = nullptr;
    Engine::Label* m_TxtUnitDamage = nullptr;
    Engine::Label* m_TxtUnitNumb = nullptr;
    Engine::Label* m_TxtUnitSpeed = nullptr;
    Engine::Label* m_TxtCost = nullptr;
    Engine::Label* m_TxtUpgrade = nullptr;
    Engine::Image* m_ImgUnit = nullptr;
    Engine::GameObject* m_NotEnoughObj = nullptr;
    Engine::GameObject* m_CostObj = nullptr;
    Engine::GameObject* m_MaxObj = nullptr;  // never shown: a kind has no highest level
    Engine::GameObject* m_X10UpgradeObj = nullptr;
    Engine::GameObject* m_CbkX10Obj = nullptr;  // the x10 switch's tick
    Engine::RectTransform* m_GroupButton = nullptr;
    UnitType m_UnitType = UnitType::None;
    const UnitConfig* m_UnitConfig = nullptr;
    UnitData m_UnitData;  // the saved entry as the tab was opened
    bool m_IsCanUpgradeMin = false;
    bool m_IsMaxLevel = false;
    int m_Level = 0;
    int m_UpgradeCost = 0;
    UpgradeCostTable UpgradeCosts{};
    int TotalLevelUpgrade = 1;
    int TotalCostUpgradeLevels = 0;

    // SetEventUI, then the selected barrack's kind, its saved entry, configuration and name.
    void OnInit(const std::function<void()>& callback) override;
    void SetEventUI() override;        // change kind, upgrade, the x10 switch
    void Show() override;              // on; the x10 switch as isHaveButtonX10 says; StatusX10
    void StatusX10();                  // the tick, then CheckCanUpgrade
    void HandleUpdateGold() override;  // CheckCanUpgrade
    // Level, hit points, damage, speed, squad, picture and the price; then CheckCanUpgrade.
    void HandleUpdateInfo() override;
    // The gold-short marker, "Upgrade" or "Upgrade x N" and the price of one tap.
    void CheckCanUpgrade();
    void SetUpgradeCosts(int level);
    UnitUpgradeOrder GetTotalLevelsCanUpgrade(int currentGold, int level) const;

private:
    // "GamePlay.UNIT_UPGRADE" when the gold is there, and the UpgradeUnitInBarrack event.
    void UpgradeUnit();
};

}  // namespace Varnel
