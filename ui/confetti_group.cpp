/*
 * Plays the child particle effects one after another from a routine, drawing a random spot for
 * each. ShowConfetti stops a running routine before starting anew, so two never place the same
 * children at once.
 */
#include "ui/confetti_group.h"

#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "core/pool.h"
#include "engine/display/particle_effect.h"
#include "engine/game_object.h"
#include "engine/random.h"

namespace Varnel {

void ConfettiGroup::LocateGroup() {
    Pool::Set(this);
}

void ConfettiGroup::ShowConfetti() {
    StopRoutine(routine_);
    routine_ = StartRoutine(IEShowConfetti());
}

void ConfettiGroup::StopConfetti() {
    StopRoutine(routine_);
    routine_ = {};
    for (Engine::GameObject* child : GetGameObject().Children()) {
        if (auto* effect = child->GetComponent<Engine::ParticleEffect>()) effect->Stop();
    }
}

Engine::Routine ConfettiGroup::IEShowConfetti() {
    Engine::Random& random = Engine::Random::Shared();
    // Lives as long as one run, so a restart ignores where earlier bursts were.
    std::vector<glm::vec3> placed;
    for (Engine::GameObject* child : GetGameObject().Children()) {
        auto* effect = child->GetComponent<Engine::ParticleEffect>();
        if (!effect) continue;
        glm::vec3 at{0.0f};
        // Draws until a spot is clear of all earlier ones. If all ten tries fail, the last is
        // used, so a crowded area may still overlap but the loop always ends.
        for (int i = 0; i < MAX_CANDIDATES; ++i) {
            at = {random.Range(areaX.x, areaX.y), random.Range(areaY.x, areaY.y), BURST_Z};
            bool isClear = true;
            for (const glm::vec3& other : placed) {
                // A distance of exactly radiusNoOverlap counts as clear.
                if (glm::distance(at, other) < radiusNoOverlap) isClear = false;
            }
            if (isClear) break;
        }
        child->GetTransform().SetLocalPosition(at);
        effect->Play();
        placed.push_back(at);
        co_await Engine::WaitForSeconds{BURST_INTERVAL};
    }
}

}  // namespace Varnel
