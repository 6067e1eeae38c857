#pragma once
// Stand-ins for the two booster offers and the unit-level booster's remaining-time popup, until
// the interface code replaces them: the last one keeps the time it was last given.

#include "ui/base_ui.h"

namespace Varnel {

class PopupBoosterGoldIdle : public BaseUI {};

class PopupBoosterLevelUnit : public BaseUI {};

class PopupTimeBoosterUnitLevel : public BaseUI {
public:
    int time = 0;  // seconds, as last given
    int timeCalls = 0;

    void UpdateTimeBoosterUnitLevel(int remaining) {
        time = remaining;
        ++timeCalls;
    }
};

}  // namespace Varnel
