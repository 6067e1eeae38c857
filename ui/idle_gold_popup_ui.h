#pragma once
// The idle-gold upgrade panel that the headquarters and the gold-mine popups share: the idle
// level, the per-minute rate with the next level's gain, the price, and the button that asks the
// game controller to buy it. Nothing is filled while the game has no gold mine.

#include <string_view>

#include "engine/ui/ui_fwd.h"
#include "ui/base_popup_ui.h"

namespace Varnel {

class IdleGoldPopupUI : public BasePopupUI {
public:
    Engine::Label* m_TxtIdleGoldLv = nullptr;
    Engine::Label* m_TxtIdleGoldValue = nullptr;
    Engine::Label* m_TxtIdleGoldUpgradeCost = nullptr;
    Engine::Button* m_BtnIdleGoldUpgrade = nullptr;
    Engine::GameObject* m_IdleGoldNotEnoughObj = nullptr;  // shown while gold is short
    bool m_IsIdleGoldCanUpgrade = false;
    int m_UpgradeIldeLvCost = 0;  // price of the next idle level
    int m_IdleGoldAddValue = 0;   // per-minute gold it adds

    void SetEventUI() override;            // the close button; the upgrade button
    void HandleUpdateGold() override;      // UpdateIdleGoldStatus
    void HandleUpdateGoldIdle() override;  // price, gain and the three labels from levelIdleGold
    void UpdateIdleGoldStatus();           // can the player pay; the marker
    // The upgrade button: price and gain again from the current idle level, then, when the
    // player can pay, "GamePlay.UPGRADE_IDLE_GOLD" (p0 the price, p1 the gain) and the panel
    // refreshed at once, so a second click pays the next level's price.
    void UpgradeIdleGold();

protected:
    IdleGoldPopupUI() = default;
    IdleGoldPopupUI(const IdleGoldPopupUI&) = default;

    virtual std::string_view GainColorTag() const = 0;  // "<color=#rrggbb>" of the gains
    virtual std::string_view PricePrefix() const = 0;   // before the price

private:
    void ComputeNextLevel();
};

}  // namespace Varnel
