#pragma once
// Free gold for a rewarded ad, from the HUD's button: the popup closes as the ad starts; the gold
// comes only when the ad was watched to its end.

#include <string_view>

#include "engine/ui/ui_fwd.h"
#include "ui/base_popup_ui.h"

namespace Varnel {

class PopupFreeGoldAds : public BasePopupUI {
public:
    static constexpr std::string_view GOLD_SOURCE = "FreeGoldAds";

    Engine::Button* m_BtnWatchVideo = nullptr;
    Engine::Button* m_BtnDecline = nullptr;
    Engine::Label* m_TxtGold = nullptr;
    int m_GoldReward = 0;

    void SetEventUI() override;  // the close button; watch, decline
    void Setup(int gold);        // the offer
    // Closes, then the rewarded ad; watched, the gold (through the HUD's coins when the game has
    // the coin effect) and "watch_ads_treasure".
    void HandleWatchVideo();
    void AddGold();  // "GamePlay.ADD_GOLD" with "FreeGoldAds"
    void Decline();  // closes; "decline_treasure"
};

}  // namespace Varnel
