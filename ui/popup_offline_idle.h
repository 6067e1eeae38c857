#pragma once
// The gold earned while the player was away, offered on return: continue or collect it as it is,
// or watch a rewarded ad to double it and then collect.

#include <string_view>

#include "core/game_types.h"
#include "engine/ui/ui_fwd.h"
#include "ui/base_popup_ui.h"

namespace Varnel {

class PopupOfflineIdle : public BasePopupUI {
public:
    static constexpr std::string_view GOLD_SOURCE = "OfflineGold";

    Engine::Label* m_TxtGold = nullptr;
    Engine::Label* m_TxtTime = nullptr;
    Engine::Button* m_BtnContinue = nullptr;
    Engine::Button* m_BtnGetx2 = nullptr;
    Engine::Button* m_BtnCollect = nullptr;
    Engine::GameObject* m_ProgressObj = nullptr;  // the offer
    Engine::GameObject* m_CollectObj = nullptr;   // collecting after the ad
    int m_OfflineGold = 0;
    int m_OfflineTime = 0;  // seconds away

    void SetEventUI() override;  // the close button; continue, x2, collect
    // The offer of gold for time seconds away, shown as hh:mm:ss; timeRatio is not shown.
    void Setup(int gold, int time, float timeRatio);
    void Continue();       // Collect, then "collect_welcome_back"
    void ButtonX2();       // rewarded ad: the gold doubled, the collect state
    void ButtonCollect();  // Collect
    // Closes; the gold flies into the HUD's counter first when the game has the coin effect.
    void Collect();
    void AddGold();  // "GamePlay.ADD_GOLD" with "OfflineGold", then "GamePlay.CHECK_RATING"
};

}  // namespace Varnel
