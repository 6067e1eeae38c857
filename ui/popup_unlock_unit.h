#pragma once
// Stand-in for the popup that presents newly unlocked unit kinds, until its own screen replaces
// it: showing it is all it does.

#include "ui/stand_in_popup.h"

namespace Varnel {

class PopupUnlockUnit : public StandInPopup {};

}  // namespace Varnel
