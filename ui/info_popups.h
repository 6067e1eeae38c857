#pragma once
// The three information popups: fixed texts on gold, the headquarters and the barracks; only the
// close button does anything.

#include "ui/base_popup_ui.h"

namespace Varnel {

class PopupInfoGold : public BasePopupUI {};

class PopupInfoMainCamp : public BasePopupUI {};

class PopupInfoSoldiersCamp : public BasePopupUI {};

}  // namespace Varnel
