#pragma once
// The card that upgrades one unit kind, one per kind built at start-up for the headquarters
// popup, which drives it with UpdateInfo and UpdateGold. A locked kind has no card: its object
// is switched off. The card only asks: the ally controller checks the gold and levels up.

#include "core/game_behaviour.h"
#include "core/game_types.h"
#include "engine/ui/ui_fwd.h"
#include "ui/unit_upgrade_costs.h"

namespace Varnel {

struct UnitConfig;

class UnitUpgradeUI : public GameBehaviour {
public:
    Engine::Image* m_ImgUnitType = nullptr;
    Engine::Label* m_TxtName = nullptr;
    Engine::Label* m_TxtLevel = nullptr;
    Engine::Label* m_TxtCost = nullptr;
    Engine::Label* m_TxtLevelsAdd = nullptr;  // "+" and the levels one tap buys
    Engine::Button* m_BtnUpgrade = nullptr;
    Engine::GameObject* m_NotEnoughObj = nullptr;
    Engine::GameObject* m_LabelMaxObj = nullptr;  // never shown: a kind has no highest level
    Engine::GameObject* m_GroupX10Obj = nullptr;
    UnitType m_UnitType = UnitType::None;
    const UnitConfig* m_UnitConfig = nullptr;
    int m_Level = 0;
    int m_UpgradeCost = 0;
    bool m_IsCanUpgradeMin = false;
    bool m_IsUnlocked = false;
    bool m_IsMaxLevel = false;
    UpgradeCostTable UpgradeCosts{};
    int TotalLevelUpgrade = 1;
    int TotalCostUpgradeLevels = 0;

    // Binds the upgrade button, takes the kind's name and picture, then UpdateInfo.
    void OnInit(const UnitConfig& config);
    // Shown exactly while the kind is unlocked; its level, price and the x10 table.
    void UpdateInfo();
    void UpdateGold();  // CheckCanUpgrade, while unlocked
    // The gold-short marker, "+" and the levels, and the price of one tap (x10 mode included).
    void CheckCanUpgrade();
    void SetUpgradeCosts(int level);
    UnitUpgradeOrder GetTotalLevelsCanUpgrade(int currentGold, int level) const;

private:
    void UpgradeUnit();  // "GamePlay.UNIT_UPGRADE" when the gold is there
};

}  // namespace Varnel
