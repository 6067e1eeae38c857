#pragma once
// Opens on an empty build slot: the kind it will train, the build's time and price, and the
// button that asks the ally controller to build the selected barrack.

#include <string_view>

#include "engine/ui/ui_fwd.h"
#include "ui/base_popup_ui.h"

namespace Varnel {

class PopupBarrackBuild : public BasePopupUI {
public:
    Engine::Label* m_TxtBuildTime = nullptr;
    Engine::Label* m_TxtCost = nullptr;
    Engine::Button* m_BtnBuild = nullptr;
    Engine::GameObject* m_NotEnoughObj = nullptr;  // shown while gold is short
    Engine::Image* m_ImgType = nullptr;            // the barrack kind; keeps its template size
    Engine::Label* kindLabel = nullptr;            // "Trains " and the kind the slot will train
    int m_Cost = 0;
    bool m_IsGoldEnough = false;

    void SetEventUI() override;  // the close button; m_BtnBuild: CheckBuild
    // Called right after the popup is shown: time in whole seconds, gold, the barrack picture.
    void Setup(int time, int cost, std::string_view sprite);
    void HandleUpdateGold() override;  // CheckCanUpgrade
    void HandleUpdateInfo() override;  // the selected slot's kind
    void CheckCanUpgrade();            // whether the save record's gold pays the build
    // With the gold there: "GamePlay.BUILD_BARRACK", then closed as by the player.
    void CheckBuild();
};

}  // namespace Varnel
