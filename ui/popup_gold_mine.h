#pragma once
// The gold mine building's popup (gold mine version 2): only the idle-gold upgrade.

#include "ui/idle_gold_popup_ui.h"

namespace Varnel {

class PopupGoldMine : public IdleGoldPopupUI {
public:
    void Show() override;  // on, then the idle panel

protected:
    std::string_view GainColorTag() const override { return "<color=#2AAF0B>"; }
    std::string_view PricePrefix() const override { return "<sprite=\"gold\" index=0>"; }
};

}  // namespace Varnel
