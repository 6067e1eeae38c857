#pragma once
// The holder of every screen and popup, on the root of the overlay canvas. There is no stack:
// any number of popups may be open at once; isShowPopup tells the battlefield that one is, so
// its taps and camera drags are ignored. In Pool as UI.

#include <functional>
#include <vector>

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"
#include "core/game_ui.h"
#include "engine/ui/ui_fwd.h"

namespace Varnel {

class BaseUI;
class EffectCoinClaim;
class GroupEffectUI;
class PopupBarrackBuild;
class PopupBarrackUpgrade;
class PopupBoosterGoldIdle;
class PopupBoosterLevelUnit;
class PopupFreeGoldAds;
class PopupGoldMine;
class PopupInfoGold;
class PopupInfoMainCamp;
class PopupInfoSoldiersCamp;
class PopupMainBuilding;
class PopupOfflineIdle;
class PopupProgressReward;
class PopupRating;
class PopupSetting;
class PopupChooseUnitSpawn;
class PopupTimeBoosterUnitLevel;
class PopupUnlockUnit;
class ScreenInGame;
class ScreenLevelLose;
class ScreenLevelWin;

class UIGroup : public GameBehaviour, public IGroup, public IGameUI {
public:
    Engine::CanvasScaler* canvasScaler = nullptr;
    Engine::CanvasGroup* CanvasGroup = nullptr;
    ScreenInGame* screenInGame = nullptr;
    ScreenLevelWin* screenLevelWin = nullptr;
    ScreenLevelLose* screenLevelLose = nullptr;
    PopupMainBuilding* popupSoldierMainBuilding = nullptr;
    PopupOfflineIdle* popupOfflineIdle = nullptr;
    PopupRating* popupRating = nullptr;
    PopupFreeGoldAds* popupFreeGold = nullptr;
    PopupProgressReward* popupProgressReward = nullptr;
    PopupSetting* popupSetting = nullptr;
    PopupBarrackBuild* popupSoldierBuild = nullptr;
    PopupBarrackUpgrade* popupSoldierUpgrade = nullptr;
    PopupChooseUnitSpawn* popupChooseUnitSpawn = nullptr;
    PopupBoosterGoldIdle* popupBoosterGoldIdle = nullptr;
    PopupBoosterLevelUnit* popupBoosterLevelUnit = nullptr;
    PopupTimeBoosterUnitLevel* popupTimeBoosterLevelUnit = nullptr;
    PopupUnlockUnit* popupUnlockUnit = nullptr;
    PopupGoldMine* popupGoldMine = nullptr;
    PopupInfoGold* popupInfoGold = nullptr;
    PopupInfoSoldiersCamp* popupInfoSoldier = nullptr;
    PopupInfoMainCamp* popupInfoMainBuilding = nullptr;
    // Holder of the unit upgrade cards until the headquarters popup lists them; kept hidden.
    Engine::GameObject* transUnitUpgradeCards = nullptr;
    bool isShowPopup = false;         // a popup is open: battlefield taps are ignored
    std::vector<BaseUI*> listBaseUI;  // every screen and popup below the group, hierarchy order

    void LocateGroup() override;  // into Pool

    Engine::Canvas* Canvas();                // on the group's object, cached
    Varnel::GroupEffectUI* GroupEffectUI();  // among the children, inactive ones too; cached

    // listBaseUI from the hierarchy, OnInit on each, then everything hidden.
    void OnInit();
    void HideAll();  // Hide(false) on every entry, screens included
    // Everything hidden, then the win screen in the Win state or else the HUD; the recount.
    void ShowScreen();
    // Shows the popup, then runs callBack (it fills the popup after its own refresh), then the
    // recount; other open popups stay open. A missing popup is logged and shows nothing.
    void ShowPopup(BaseUI* popup, const std::function<void()>& callBack = {});
    void HideAllPopup() override;  // Hide(false) on every popup, then the recount
    void CheckHideAllPopup();      // isShowPopup = some popup is active
    bool IsAnyPopupActive() const;
    void UpdateGold();  // on every entry, in list order
    void UpdateGoldIdle();
    void UpdateInfo();
    // The whole interface shown and taking the pointer, or neither (camera flights, set-up).
    void SetActiveUI(bool isActive) override;
    // Coins fly into the HUD's gold counter (its own claim effect, or the given one).
    void SpawnCoinEffect(int addGold, int endGold, std::function<void()> callback);
    void SpawnCoinEffect(EffectCoinClaim* effect, int addGold, int endGold,
                         std::function<void()> callback);
    // Lands every coin still flying below the group, the hidden popups' too, so their gold is
    // paid now; true when one was flying.
    bool CompleteCoinEffects();

    // The game's requests, on the popups and the HUD above.
    bool IsShowPopup() const override { return isShowPopup; }
    void ShowPopupUnlockUnit() override;
    void ShowPopupRating() override;
    void ShowPopupBoosterGoldIdle() override;
    void ShowPopupBoosterUnitLevel(bool isBoosterRunning) override;
    void ShowPopupOfflineIdle(int gold, int elapsedSeconds, float timeRatio) override;
    void ShowEffectProgressReward(glm::vec3 worldPosition) override;
    void UpdateProgressRewardValue() override;
    void SetActiveBoosterGold(bool isActive) override;
    void SetActiveBoosterUnitLevel(bool isActive) override;
    void UpdateTimeBoosterGold(int seconds) override;
    void UpdateTimeBoosterUnitLevel(int seconds) override;
};

}  // namespace Varnel
