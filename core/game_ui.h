#pragma once
// What the game (battle and base) asks of the interface. The game sits below the interface, so
// it reaches the screens and popups only through this; UIGroup implements it, and the UI()
// accessor returns it.

#include <glm/vec3.hpp>

namespace Varnel {

class IGameUI {
public:
    virtual bool IsShowPopup() const = 0;  // a popup is open: battlefield taps are ignored
    virtual void HideAllPopup() = 0;
    // The whole interface shown and taking the pointer, or neither (camera flights, set-up).
    virtual void SetActiveUI(bool isActive) = 0;

    virtual void ShowPopupUnlockUnit() = 0;
    virtual void ShowPopupRating() = 0;
    virtual void ShowPopupBoosterGoldIdle() = 0;
    // The countdown popup while the booster runs, else the offer.
    virtual void ShowPopupBoosterUnitLevel(bool isBoosterRunning) = 0;
    // The offline-gold popup, filled after its own refresh.
    virtual void ShowPopupOfflineIdle(int gold, int elapsedSeconds, float timeRatio) = 0;

    // The HUD; each does nothing while there is no HUD.
    virtual void ShowEffectProgressReward(glm::vec3 worldPosition) = 0;
    virtual void UpdateProgressRewardValue() = 0;
    virtual void SetActiveBoosterGold(bool isActive) = 0;
    virtual void SetActiveBoosterUnitLevel(bool isActive) = 0;
    virtual void UpdateTimeBoosterGold(int seconds) = 0;
    // The HUD's countdown, then the countdown popup's.
    virtual void UpdateTimeBoosterUnitLevel(int seconds) = 0;

protected:
    IGameUI() = default;
    IGameUI(const IGameUI&) = default;
    IGameUI& operator=(const IGameUI&) = default;
    ~IGameUI() = default;
};

}  // namespace Varnel
