#pragma once
// Stand-in for the popup that presents newly unlocked unit kinds, until the interface code
// replaces it: showing it is all it does.

#include "ui/base_ui.h"

namespace Varnel {

class PopupUnlockUnit : public BaseUI {};

}  // namespace Varnel
