#pragma once
// Stand-in base of the popups whose own screens are still to come (the boosters): a
// real popup of the interface group that also counts how often it was shown.

#include "ui/base_popup_ui.h"

namespace Varnel {

class StandInPopup : public BasePopupUI {
public:
    int showCalls = 0;

    void Show() override {
        ++showCalls;
        BasePopupUI::Show();
    }

protected:
    StandInPopup() = default;
    StandInPopup(const StandInPopup&) = default;
};

}  // namespace Varnel
