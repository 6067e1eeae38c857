#pragma once
// Stand-in for the interface's holder of screens and popups, until the interface code replaces
// it: the flag the battle reads, the HUD and the booster popups, and a record of every popup it
// was asked to show. Registered in Pool like the real group.

#include <functional>
#include <vector>

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"

namespace Varnel {

class BaseUI;
class PopupBoosterGoldIdle;
class PopupBoosterLevelUnit;
class PopupTimeBoosterUnitLevel;
class PopupUnlockUnit;
class ScreenInGame;

class UIGroup : public GameBehaviour, public IGroup {
public:
    ScreenInGame* screenInGame = nullptr;
    PopupBoosterGoldIdle* popupBoosterGoldIdle = nullptr;
    PopupBoosterLevelUnit* popupBoosterLevelUnit = nullptr;
    PopupTimeBoosterUnitLevel* popupTimeBoosterLevelUnit = nullptr;
    PopupUnlockUnit* popupUnlockUnit = nullptr;
    bool isShowPopup = false;  // a popup is open: battlefield taps are ignored

    std::vector<BaseUI*> shownPopups;    // each ShowPopup, in order
    int hideAllPopupCount = 0;           // HideAllPopup calls
    bool isUIActive = true;              // as the last SetActiveUI left it
    std::vector<bool> setActiveUICalls;  // each SetActiveUI, in order

    void LocateGroup() override;
    // Shows the popup, then runs callBack (if any); a popup stays open until closed. A missing
    // popup is logged and shows nothing.
    void ShowPopup(BaseUI* popup, const std::function<void()>& callBack = {});
    // Closes every popup shown, by code: no popup is open afterwards.
    void HideAllPopup();
    // Shows or hides the whole interface (and its pointer input) while the camera flies.
    void SetActiveUI(bool isActive);
};

}  // namespace Varnel
