#pragma once
// Stand-in for the decoration group (lights of day and night), until the camera code replaces
// it: only the parent of the decorative soldiers. Registered in Pool like the real group.

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"

namespace Varnel {

class DecorateGroup : public GameBehaviour, public IGroup {
public:
    Engine::GameObject* transArmyDecorate = nullptr;  // parent of the decorative soldiers
    int themeChecks = 0;                              // CheckThemeStatus calls so far

    void CheckThemeStatus() { ++themeChecks; }  // the day or night look of a new stage

    void LocateGroup() override;  // registers the group in Pool
};

}  // namespace Varnel
