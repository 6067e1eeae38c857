#pragma once
// Opens on a built barrack: the upgrade tab (the barrack's level) and the unit tab (its kind).
// The tab last chosen is chosen again at the next opening; everything else is read anew from
// the selected barrack each time it is shown.

#include <vector>

#include "engine/ui/ui_fwd.h"
#include "ui/base_popup_ui.h"

namespace Varnel {

class BaseTab;
class TabUnitBarrackUI;
class TabUpgradeBarrackUI;

enum class BarrackTabSelect { Upgrade = 0, Unit = 1 };

class PopupBarrackUpgrade : public BasePopupUI {
public:
    Engine::Button* m_BtnInfo = nullptr;
    Engine::Button* m_BtnTabUnit = nullptr;
    Engine::Button* m_BtnTabUpgrade = nullptr;
    Engine::GameObject* m_TabUpgradeSelectObj = nullptr;
    Engine::GameObject* m_TabUnitSelectObj = nullptr;
    Engine::Label* m_LabelUpgrade = nullptr;
    Engine::Label* m_LabelUnit = nullptr;
    Engine::Image* m_ImgGroupUnit = nullptr;
    TabUpgradeBarrackUI* m_TabUpgrade = nullptr;
    TabUnitBarrackUI* m_TabUnit = nullptr;
    std::vector<BaseTab*> m_ListTab;  // both tabs
    BarrackTabSelect m_TabSelected = BarrackTabSelect::Upgrade;

    // The close button; info raises "GamePlay.POPUP_INFO_BARRACK"; the two tab buttons.
    void SetEventUI() override;
    // The base show, each tab initialised for the selected barrack, no interstitial on close,
    // then the remembered tab. Showing it twice in a row gives the same result.
    void Show() override;
    // That tab on and the other off, the markers of the choice, then UpdateInfo.
    void OnSelectTab(BarrackTabSelect tab);
    void UpgradeCallback();  // after an upgrade request: closed as by the player, with an ad
    void HandleUpdateGold() override;  // each tab's, while it is shown
    void HandleUpdateInfo() override;
};

}  // namespace Varnel
