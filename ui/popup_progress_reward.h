#pragma once
// The progress reward, earned from the player's fallen soldiers: a share of the free-gold amount,
// collected after an interstitial when one is due, or multiplied by a rewarded ad. Its own coins
// fly into the HUD's counter; the popup closes a second of real time after the claim.

#include <string_view>

#include <glm/vec2.hpp>

#include "engine/routine.h"
#include "engine/ui/ui_fwd.h"
#include "ui/base_popup_ui.h"

namespace Varnel {

class EffectCoinClaim;
class ProgressRewardConfig;

class PopupProgressReward : public BasePopupUI {
public:
    static constexpr std::string_view GOLD_SOURCE = "ProgressReward";
    static constexpr std::string_view ADS_SUFFIX = "_Ads";
    static constexpr glm::vec2 COIN_START{400.0f, -1000.0f};
    static constexpr float CLOSE_SECONDS = 1.0f;  // real time after the claim

    Engine::Label* m_TxtGold = nullptr;
    Engine::Label* m_TxtGoldVideo = nullptr;
    Engine::Button* m_BtnGetx2 = nullptr;
    Engine::Button* m_BtnCollect = nullptr;
    EffectCoinClaim* m_EffectCoinClaim = nullptr;
    int m_GoldReward = 0;

    void SetEventUI() override;  // the close button; x2, collect
    void Show() override;        // on; the coins start at COIN_START; both buttons shown
    // rewardAmount percent of gold, and "Get x" with the ad's multiplier.
    void Setup(int gold);
    // An interstitial when one is due, then the claim; "show_full_ad" and
    // "click_btn_collect_progress".
    void Collect();
    // Rewarded ad: the reward times watchAdsRewardAmount, then the claim; "reward_ad_progress".
    void ButtonX2();
    // "GamePlay.ADD_GOLD" with "ProgressReward" ("_Ads" after an ad), then
    // "GamePlay.CHECK_RATING".
    void AddGold(bool watchAds);

private:
    const ProgressRewardConfig& Reward() const;
    // The reward stops waiting, the gauge shows it, the coins fly, the buttons go, and the popup
    // closes CLOSE_SECONDS of real time later; the gold is added when the coins have landed.
    void Claim(bool watchAds);
    Engine::Routine IECloseLater();
};

}  // namespace Varnel
