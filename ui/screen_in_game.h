#pragma once
// Stand-in for the in-game HUD, until the interface code replaces it: it keeps what the idle
// group last asked of its two booster countdowns, and how often.

#include "ui/base_ui.h"

namespace Varnel {

struct BoosterCountdownRecord {
    bool isShown = false;  // as the last SetActive call left it
    int showCalls = 0;
    int time = 0;  // seconds, as last shown
    int timeCalls = 0;
};

class ScreenInGame : public BaseUI {
public:
    BoosterCountdownRecord boosterGold;
    BoosterCountdownRecord boosterUnitLevel;

    void SetActiveBoosterGold(bool isActive);
    void SetActiveBoosterUnitLevel(bool isActive);
    void UpdateTimeBoosterGold(int time);       // remaining seconds
    void UpdateTimeBoosterUnitLevel(int time);  // remaining seconds
};

}  // namespace Varnel
