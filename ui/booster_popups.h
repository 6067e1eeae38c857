#pragma once
// Stand-ins for the two booster offers and the unit-level booster's remaining-time popup, until
// their own screens replace them: the last one keeps the time it was last given.

#include "ui/stand_in_popup.h"

namespace Varnel {

class PopupBoosterGoldIdle : public StandInPopup {};

class PopupBoosterLevelUnit : public StandInPopup {};

class PopupTimeBoosterUnitLevel : public StandInPopup {
public:
    int time = 0;  // seconds, as last given
    int timeCalls = 0;

    void UpdateTimeBoosterUnitLevel(int remaining) {
        time = remaining;
        ++timeCalls;
    }
};

}  // namespace Varnel
