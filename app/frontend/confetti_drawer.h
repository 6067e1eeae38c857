#pragma once
// Confetti over the interface: paper strips (flake particles) drawn in screen pixels after the
// overlay, so the win screen's backdrop neither hides nor dims them, with smooth edges at every
// window size. Every other particle stays in the world.

#include <vector>

#include <imgui.h>

#include "engine/display/particle_effect.h"
#include "engine/fwd.h"

namespace Frontend {

class ConfettiDrawer {
public:
    void Draw(ImDrawList& list, const Engine::Scene& scene, const Engine::Camera& camera,
              ImVec2 displaySize);

private:
    std::vector<Engine::Particle> particles_;  // reused every frame
};

}  // namespace Frontend
