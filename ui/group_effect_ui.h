#pragma once
// Floating gold amounts over the interface, each rising and fading where a world point shows.

#include <glm/vec3.hpp>

#include "core/game_behaviour.h"

namespace Varnel {

class GroupEffectUI : public GameBehaviour {
public:
    static constexpr float RISE = 100.0f;  // canvas units
    static constexpr float RISE_SECONDS = 1.0f;
    static constexpr float FADE_AFTER = 0.5f;  // seconds after the delay
    static constexpr float FADE_SECONDS = 1.0f;

    // "+amount" and the coin sprite over the world point, hidden for delayTime, then rising and
    // fading; the text goes back to its pool at the end.
    void StartGoldEffect(int amount, glm::vec3 position, float delayTime, float fontSize);
};

}  // namespace Varnel
