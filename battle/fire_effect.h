#pragma once
// A torch of the stage: its light and flames, lit at night and put out by day.

#include <vector>

#include "core/game_behaviour.h"

namespace Engine {
class ParticleEffect;
}

namespace Varnel {

class FireEffect : public GameBehaviour {
public:
    std::vector<Engine::ParticleEffect*> m_ListPs;
    Engine::GameObject* m_LightObj = nullptr;  // holds the light

    // The light follows isActive; every flame loops while on and starts when switched on.
    // Switching off lets a running flame burn out on its own.
    void SetActive(bool isActive);
};

}  // namespace Varnel
