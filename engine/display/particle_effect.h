#pragma once
// A particle effect: bursts of particles thrown from its object, one burst at each start of a
// cycle while it emits. It keeps only its settings and when it was played and stopped; the
// particles are a pure function of that and the game time, so the headless runner and the
// window agree on IsPlaying() and nothing needs updating each frame.

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include <glm/vec4.hpp>

#include "engine/component.h"

namespace Engine {

enum class ParticleShape {
    Soft,   // a round dot fading at its rim (sparks, dust)
    Flake,  // a crisp paper strip turning as it falls (confetti)
};

struct ParticleSettings {
    float duration = 1.0f;  // seconds of one cycle
    bool looping = false;
    int burstCount = 12;    // particles at the start of each cycle
    float lifetime = 0.8f;  // seconds
    float minSpeed = 1.0f;  // world units per second
    float maxSpeed = 3.0f;
    float spread = 1.0f;      // 0: straight along the object's up, 1: every direction
    float gravity = 4.0f;     // world units per second squared, downwards
    float startSize = 0.25f;  // world units
    float endSize = 0.05f;
    glm::vec4 startColor{1.0f, 0.8f, 0.3f, 1.0f};
    glm::vec4 endColor{1.0f, 0.3f, 0.1f, 0.0f};
    ParticleShape shape = ParticleShape::Soft;
    float spin = 6.0f;  // Flake: radians per second at most, either way
};

struct Particle {
    glm::vec3 position{0.0f};  // world
    float size = 0.0f;
    glm::vec4 color{1.0f};
    ParticleShape shape = ParticleShape::Soft;
    float angle = 0.0f;  // Flake: radians in the view's plane
    float turn = 1.0f;   // Flake: how much of its width faces the view, 0..1, as it tumbles
};

class ParticleEffect : public Component {
public:
    ParticleSettings settings;

    void Play();  // restarts the cycles from now; particles of an earlier play vanish
    void Stop();  // no further bursts; particles in flight live out their lifetime
    bool IsEmitting() const;
    bool IsPlaying() const;  // emitting or particles still alive
    // Game seconds since the last Play, also after a Stop; 0 when never played.
    float TimeSincePlay() const;

    // The live particles at the object's current placement, appended to out.
    void Sample(std::vector<Particle>& out) const;
    void SampleAt(double now, std::vector<Particle>& out) const;

private:
    double Now() const;

    bool played_ = false;
    double playTime_ = 0.0;
    double stopTime_ = std::numeric_limits<double>::infinity();
    uint32_t playCount_ = 0;  // varies the pattern from one play to the next
};

}  // namespace Engine
