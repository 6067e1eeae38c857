#pragma once
// The base of every screen and popup: switched on and off as a whole, refreshed by the interface
// group only while it is shown. Screens fill the display; everything else is drawn over them.

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"
#include "ui/i_base_ui.h"

namespace Varnel {

class BaseUI : public GameBehaviour, public IBaseUI, public virtual IEventBehaviour {
public:
    void UpdateGold() override;     // HandleUpdateGold, only while active
    void UpdateInfo() override;     // HandleUpdateInfo, only while active
    bool IsActive() override;       // the object's own active flag
    virtual bool IsScreen() const;  // false: a popup
    virtual void SetEventUI() {}    // binds the buttons
    virtual void Show();            // switches the object on
    virtual void HandleUpdateGold() {}
    virtual void HandleUpdateGoldIdle() {}
    virtual void HandleUpdateInfo() {}
    virtual void Hide(bool isClick);  // switches the object off; isClick: by the player

    void OnInit();                  // SetEventUI
    void UpdateGoldIdle();          // HandleUpdateGoldIdle, only while active
    void SetActive(bool isActive);  // switches the object only when its state differs

protected:
    BaseUI() = default;
    BaseUI(const BaseUI&) = default;
};

class BaseScreenUI : public BaseUI {
public:
    bool IsScreen() const override { return true; }

protected:
    BaseScreenUI() = default;
    BaseScreenUI(const BaseScreenUI&) = default;
};

}  // namespace Varnel
