#pragma once

namespace Varnel {

// What the interface group refreshes on every screen, popup and tab.
class IBaseUI {
public:
    virtual ~IBaseUI() = default;
    virtual void UpdateGold() = 0;  // what depends on the player's gold
    virtual void UpdateInfo() = 0;  // everything else it shows
};

}  // namespace Varnel
