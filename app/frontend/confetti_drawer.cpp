/*
 * Samples each particle effect in the scene and paints its flakes as flat quads that face the
 * camera. The strips are built in world space along the camera's right and up axes, then each
 * corner is projected, so distance and perspective still set their size on screen.
 */
#include "app/frontend/confetti_drawer.h"

#include <cmath>

#include <glm/vec3.hpp>

#include "app/frontend/sprite_art.h"
#include "engine/camera.h"
#include "engine/scene.h"

namespace Frontend {

void ConfettiDrawer::Draw(ImDrawList& list, const Engine::Scene& scene,
                          const Engine::Camera& camera, ImVec2 displaySize) {
    const glm::vec3 right = camera.GetTransform().Right();
    const glm::vec3 up = camera.GetTransform().Up();
    auto toScreen = [&](glm::vec3 world) {
        const glm::vec3 s = camera.WorldToScreenPoint(world);
        // The camera counts y from the bottom, ImGui from the top.
        return ImVec2{s.x, displaySize.y - s.y};
    };
    for (const Engine::ParticleEffect* effect : scene.FindObjectsOfType<Engine::ParticleEffect>()) {
        particles_.clear();
        effect->Sample(particles_);
        for (const Engine::Particle& p : particles_) {
            if (p.shape != Engine::ParticleShape::Flake) continue;
            // a strip half as high as wide, turned in the view's plane and narrowed as it tumbles
            const glm::vec3 along = right * std::cos(p.angle) + up * std::sin(p.angle);
            const glm::vec3 across = up * std::cos(p.angle) - right * std::sin(p.angle);
            // Half extents: with size 0.4 and turn 0.5 both are 0.1, a square; at turn 0 the strip
            // has no width.
            const glm::vec3 r = along * p.size * 0.5f * p.turn;
            const glm::vec3 u = across * p.size * 0.25f;
            // the face turned away from the light is a little darker
            const float shade = 0.72f + 0.28f * p.turn;
            // Only the colour is darkened; alpha is kept.
            const glm::vec4 color{glm::vec3(p.color) * shade, p.color.w};
            list.AddQuadFilled(toScreen(p.position - r - u), toScreen(p.position + r - u),
                               toScreen(p.position + r + u), toScreen(p.position - r + u),
                               ToImColor(color));
        }
    }
}

}  // namespace Frontend
