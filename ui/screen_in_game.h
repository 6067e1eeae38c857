#pragma once
// The HUD while a level is played: gold and idle gold per minute, the buttons that open the
// free-gold, settings, booster and progress-reward popups, the booster countdowns, and the
// progress-reward gift box with its gauge. Every editor reference may be missing: what it
// would show is skipped.

#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/ui_fwd.h"
#include "ui/base_ui.h"

namespace Varnel {

class EffectCoinClaim;

class ScreenInGame : public BaseScreenUI {
public:
    static constexpr float EFFECT_GROW_SECONDS = 0.3f;
    static constexpr float EFFECT_FLY_SECONDS = 1.0f;
    static constexpr float EFFECT_SCALE = 2.0f;

    Engine::Label* m_TxtGoldMainScreen = nullptr;
    Engine::Label* m_TxtGoldPerMin = nullptr;
    Engine::Label* m_TxtTimeBoosterGold = nullptr;
    Engine::Label* m_TxtBoosterUnitLevel = nullptr;
    Engine::Button* m_BtnGoldInfo = nullptr;  // hidden whenever the screen is shown
    Engine::Button* m_BtnGoldInfo2 = nullptr;
    Engine::Button* m_BtnFreeGold = nullptr;
    Engine::Button* m_BtnSetting = nullptr;
    Engine::Button* m_BtnBoosterGoldIdle = nullptr;
    Engine::Button* m_BtnBoosterUnitLevel = nullptr;
    Engine::Button* m_BtnProgressReward = nullptr;
    Engine::GameObject* m_BoosterGoldTimeObj = nullptr;
    Engine::GameObject* m_BoosterUnitLevelTimeObj = nullptr;
    EffectCoinClaim* m_EffectCoinClaim = nullptr;
    Engine::GameObject* m_ObjectPRNotif = nullptr;  // a reward waits to be claimed
    Engine::Label* m_TxtProPRnumber = nullptr;
    Engine::Image* m_imgPR = nullptr;             // gauge, fill 0..1
    Engine::RectTransform* m_EffectPR = nullptr;  // flies to the gift box
    Engine::RectTransform* m_EffectPRTarget = nullptr;
    Engine::Label* levelLabel = nullptr;  // "Level N": the level being played
    int m_GoldPermin = 0;                 // last shown idle gold per minute
    std::string m_StrGoldPerMin;
    bool m_isShowingEffect = false;  // the flying icon is under way

    void SetEventUI() override;
    // On, then the buttons the game record's switches allow, both countdowns hidden, the gauge
    // and the level's number.
    void Show() override;
    void HandleUpdateGold() override;      // the save record's gold
    void HandleUpdateGoldIdle() override;  // "+N/min", only when the rate changed

    void SetActiveBoosterGold(bool isActive);       // the countdown, the offer button otherwise
    void SetActiveBoosterUnitLevel(bool isActive);  // the countdown; the button stays
    void UpdateTimeBoosterGold(int time);           // remaining seconds, as hh:mm:ss
    void UpdateTimeBoosterUnitLevel(int time);
    // The gift box: "Claim" while a reward waits, else the next reward's number and the fill.
    void UpdateProgressRewardValue();
    void ShowEffectProgressReward(glm::vec3 worldPosition);  // the icon flies from there
    // One icon at a time: requests during its flight are dropped. A position is in the canvas
    // root's space unless isWorldPosition.
    void ShowProgressAddEffect(glm::vec3 positionFrom, bool isWorldPosition);
    // Coins fly into the gold counter, (0, 0) of the claim effect's space.
    void SpawnEffect(int addMoney, int endMoney, std::function<void()> callback);
    void SpawnEffect(EffectCoinClaim* effectClaim, int addMoney, int endMoney,
                     std::function<void()> callback);
    // Puts target over the world point as the main camera sees it.
    void WorldToCanvasPosition(Engine::RectTransform& target, glm::vec3 worldPosition);

private:
    void ClickBtnGiftBox();
};

}  // namespace Varnel
