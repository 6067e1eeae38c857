#pragma once
// A page inside a popup: switched on and off by its popup, refreshed only while shown.

#include <functional>

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"
#include "ui/i_base_ui.h"

namespace Varnel {

class BaseTab : public GameBehaviour, public IBaseUI, public virtual IEventBehaviour {
public:
    void UpdateGold() override;  // HandleUpdateGold, only while active
    void UpdateInfo() override;  // HandleUpdateInfo, only while active
    bool IsActive() override;    // the object's own active flag
    // SetEventUI; the callback is the popup's, which no tab needs yet.
    virtual void OnInit(const std::function<void()>& callback);
    virtual void SetEventUI() {}
    virtual void Show();  // on
    virtual void Hide();  // off
    virtual void HandleUpdateGold() {}
    virtual void HandleUpdateInfo() {}

    void SetActive(bool isActive);  // switches the object only when its state differs

protected:
    BaseTab() = default;
    BaseTab(const BaseTab&) = default;
};

}  // namespace Varnel
