#pragma once
// The two booster offers, each bought by a rewarded ad (double idle gold for 15 minutes, +30
// unit levels for 5 minutes), and the unit-level booster's remaining time while it runs.

#include <string_view>

#include "core/game_types.h"
#include "engine/ui/ui_fwd.h"
#include "ui/base_popup_ui.h"

namespace Varnel {

// An offer: the popup stays open while the ad plays and when it is skipped; watched, it closes
// and raises its booster event.
class BoosterOfferPopup : public BasePopupUI {
public:
    Engine::Button* m_BtnWatchAds = nullptr;
    Engine::Button* m_BtnNoThanks = nullptr;  // closes

    void SetEventUI() override;  // the close button; watch, no thanks
    void WatchAds();

protected:
    BoosterOfferPopup() = default;
    BoosterOfferPopup(const BoosterOfferPopup&) = default;

    virtual ADS_POSITION AdsPosition() const = 0;
    virtual std::string_view BoosterEvent() const = 0;
};

class PopupBoosterGoldIdle : public BoosterOfferPopup {
public:
protected:
    ADS_POSITION AdsPosition() const override { return ADS_POSITION::POPUP_BOOSTER_GOLD_IDLE; }
    std::string_view BoosterEvent() const override;  // "GamePlay.BOOSTER_IDLE_GOLD"
};

class PopupBoosterLevelUnit : public BoosterOfferPopup {
public:
protected:
    ADS_POSITION AdsPosition() const override { return ADS_POSITION::POPUP_BOOSTER_LEVEL_UNIT; }
    std::string_view BoosterEvent() const override;  // "GamePlay.BOOSTER_UNIT_LEVEL"
};

class PopupTimeBoosterUnitLevel : public BasePopupUI {
public:
    Engine::Label* m_TxtTime = nullptr;
    Engine::Button* m_BtnOK = nullptr;  // closes

    void SetEventUI() override;  // the close button; OK
    // The seconds left as hh:mm:ss; told at every idle tick, whether the popup shows or not.
    void UpdateTimeBoosterUnitLevel(int time);
};

}  // namespace Varnel
