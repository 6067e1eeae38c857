#pragma once
// Stand-in for the decoration group (lights of day and night), until the camera code replaces
// it: the parent of the decorative soldiers and a record of the calls it
// gets. Registered in Pool like the real group.

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"

namespace Varnel {

class DecorateGroup : public GameBehaviour, public IGroup {
public:
    Engine::GameObject* transArmyDecorate = nullptr;  // parent of the decorative soldiers
    int updateCalls = 0;
    float updatedSeconds = 0.0f;  // the sum of the OnUpdate times
    int defaultThemeCalls = 0;
    int themeChecks = 0;  // CheckThemeStatus calls so far

    void CheckThemeStatus() { ++themeChecks; }  // the day or night look of a new stage

    void LocateGroup() override;     // registers the group in Pool
    void OnUpdate(float deltaTime);  // every frame, in every game state
    void SetDefaultTheme();          // the theme of the A/B variant
};

}  // namespace Varnel
