#pragma once
// The flash where a cannon ball lands: it plays its particle effect and goes back to its pool
// two seconds later.

#include "core/game_behaviour.h"
#include "engine/tween/tween.h"

namespace Engine {
class ParticleEffect;
}

namespace Varnel {

class ImpactEffect : public GameBehaviour {
public:
    static constexpr float LIFE_SECONDS = 2.0f;

    Engine::ParticleEffect* m_PsEffect = nullptr;

    void SetDestroy();   // plays the effect and removes its object LIFE_SECONDS later
    void OnDestroyMe();  // back to its template's pool

private:
    Engine::Tween removal_;
};

}  // namespace Varnel
