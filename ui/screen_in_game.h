#pragma once
// Stand-in for the in-game HUD, until the interface code replaces it: it keeps what the idle
// group last asked of its two booster countdowns, and how often, and the progress-reward calls.

#include <vector>

#include <glm/vec3.hpp>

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
    std::vector<glm::vec3> progressEffectPositions;  // each ShowEffectProgressReward, in order
    int progressValueUpdates = 0;                    // UpdateProgressRewardValue calls

    void SetActiveBoosterGold(bool isActive);
    void SetActiveBoosterUnitLevel(bool isActive);
    void UpdateTimeBoosterGold(int time);               // remaining seconds
    void UpdateTimeBoosterUnitLevel(int time);          // remaining seconds
    void ShowEffectProgressReward(glm::vec3 worldPos);  // the effect flies from a fallen ally
    void UpdateProgressRewardValue();                   // the progress bar reads the record
};

}  // namespace Varnel
