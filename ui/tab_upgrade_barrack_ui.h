#pragma once
// The barrack upgrade tab of the barrack popup: the next level's squad size (or a power-up),
// its time and price, and the buttons that ask for it, paid by gold or by a rewarded ad. At
// the highest level only the largest squad and the maximum label remain.

#include <functional>

#include "core/game_types.h"
#include "engine/ui/ui_fwd.h"
#include "ui/base_tab.h"

namespace Varnel {

class AllyBarrack;
struct BarrackConfig;

class TabUpgradeBarrackUI : public BaseTab {
public:
    Engine::Label* m_TxtUpgradeTime = nullptr;
    Engine::Label* m_TxtCapacity = nullptr;
    Engine::Label* m_TxtUpgradeCost = nullptr;
    Engine::Button* m_BtnUpgradeByGold = nullptr;
    Engine::Button* m_BtnUpgradeByAds = nullptr;
    Engine::GameObject* m_DisableUpgradeObj = nullptr;  // the greyed-out look
    Engine::GameObject* m_LabelMaximumObj = nullptr;
    Engine::GameObject* m_PowerUpIconObj = nullptr;
    Engine::GameObject* m_UpgradeIconObj = nullptr;
    Engine::GameObject* m_GroupBtnUpgradeObj = nullptr;  // both upgrade buttons
    Engine::Image* m_ImgGroupUnit = nullptr;
    AllyBarrack* m_BarrackSelected = nullptr;
    const BarrackConfig* m_Config = nullptr;
    bool m_IsCanUpgrade = false;
    bool m_IsMaxlevel = false;
    bool m_IsPowerUp = false;
    UnitType m_UnitType = UnitType::None;
    std::function<void()> m_Callback;  // the popup closes after an upgrade request

    // SetEventUI, then the callback and the selected barrack, its table and kind.
    void OnInit(const std::function<void()>& callback) override;
    void SetEventUI() override;        // the gold and the ad upgrade
    void HandleUpdateGold() override;  // CheckCanUpgrade
    // Capacity or power-up, time, price, picture, which parts show; then CheckCanUpgrade.
    void HandleUpdateInfo() override;
    // Enough gold and not upgrading; the ad button stands in for the gold one when gold is
    // short and isUpgradeBarrackByAds is on.
    void CheckCanUpgrade();

private:
    void UpgradeByGold();  // "GamePlay.UPGRADE_BARRACK" p0 true, when it can
    void UpgradeByAds();   // a rewarded ad; rewarded: "GamePlay.UPGRADE_BARRACK" p0 false
    void OnRewarded();
};

}  // namespace Varnel
