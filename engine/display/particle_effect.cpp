/*
 * Computes bursts of particles from a clock reading instead of simulating them. Play and Stop only
 * record game times and count plays; the const queries and SampleAt derive their answers from
 * those, the settings and the object's transform. SampleAt walks the cycles whose bursts may still
 * be alive and appends one particle for each index, with hashed values in place of random ones.
 */
#include "engine/display/particle_effect.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/game_object.h"
#include "engine/scene.h"

namespace Engine {
namespace {

// A stateless hash, so a particle's path depends only on the effect, the play, the cycle and
// its index, and never touches the game's shared generator.
float Hash01(uint32_t a, uint32_t b, uint32_t c, uint32_t salt) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + salt) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return static_cast<float>(h) / 4294967295.0f;
}

glm::vec3 ThrowDirection(float spread, float u, float v) {
    // Even steps in the cosine spread directions evenly over the cap; spread 0.5 gives cosines
    // from 1 to 0, the upper half sphere.
    const float cosTheta = 1.0f - 2.0f * std::clamp(spread, 0.0f, 1.0f) * u;  // cone about +Y
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = 6.2831853f * v;
    return {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
}

}  // namespace

double ParticleEffect::Now() const {
    return GetGameObject().GetScene().GetTime().GameTime();
}

void ParticleEffect::Play() {
    played_ = true;
    playTime_ = Now();
    // Infinity marks a play without a Stop, so min(now, stopTime_) yields now.
    stopTime_ = std::numeric_limits<double>::infinity();
    ++playCount_;
}

void ParticleEffect::Stop() {
    // Only the first Stop after a Play counts; a later one would move the end forward and add
    // bursts.
    if (played_ && std::isinf(stopTime_)) stopTime_ = Now();
}

bool ParticleEffect::IsEmitting() const {
    if (!played_) return false;
    const double now = Now();
    if (now >= stopTime_) return false;
    return settings.looping || now - playTime_ < settings.duration;
}

bool ParticleEffect::IsPlaying() const {
    if (!played_) return false;
    const double now = Now();
    // Played at 0 with duration 1 and stopped at 2.3, a looping effect burst last at 2; with
    // lifetime 0.8 it plays until 2.8.
    const double lastBurst =
        settings.looping
            ? playTime_ + std::floor((std::min(now, stopTime_) - playTime_) / settings.duration) *
                              settings.duration
            : playTime_;
    return IsEmitting() || now - lastBurst < settings.lifetime;
}

float ParticleEffect::TimeSincePlay() const {
    return played_ ? static_cast<float>(Now() - playTime_) : 0.0f;
}

void ParticleEffect::Sample(std::vector<Particle>& out) const {
    SampleAt(Now(), out);
}

void ParticleEffect::SampleAt(double now, std::vector<Particle>& out) const {
    if (!played_ || settings.duration <= 0.0f || settings.lifetime <= 0.0f) return;
    const Transform& transform = GetGameObject().GetTransform();
    const glm::vec3 origin = transform.Position();
    const glm::quat rotation = transform.Rotation();
    const double emitEnd = std::min(now, stopTime_);
    const double cycles =
        settings.looping ? std::floor((emitEnd - playTime_) / settings.duration) : 0.0;
    // Only cycles whose particles can still be alive.
    const double oldest =
        std::max(0.0, std::floor((now - settings.lifetime - playTime_) / settings.duration));
    // Looping from 0 with duration 1 and lifetime 0.8, now 2.5 gives cycles 1 to 2: cycle 1 is
    // skipped at age 1.5, cycle 2 is sampled at age 0.5, t 0.625.
    for (double cycle = oldest; cycle <= cycles; ++cycle) {
        const double burstTime = playTime_ + cycle * settings.duration;
        if (burstTime > emitEnd) break;
        const float age = static_cast<float>(now - burstTime);
        if (age < 0.0f || age >= settings.lifetime) continue;
        const float t = age / settings.lifetime;
        const auto cycleIndex = static_cast<uint32_t>(cycle);
        for (int i = 0; i < settings.burstCount; ++i) {
            const auto index = static_cast<uint32_t>(i);
            const uint32_t seed = static_cast<uint32_t>(GetInstanceID()) * 131u + playCount_;
            // Each hashed trait has its own salt, 1 to 5, so that speed does not follow direction.
            const glm::vec3 direction =
                rotation * ThrowDirection(settings.spread, Hash01(seed, cycleIndex, index, 1),
                                          Hash01(seed, cycleIndex, index, 2));
            const float speed =
                glm::mix(settings.minSpeed, settings.maxSpeed, Hash01(seed, cycleIndex, index, 3));
            Particle particle;
            // Closed-form flight: origin is the object's current position, so particles in flight
            // move with it; gravity pulls along world Y whatever the rotation.
            particle.position = origin + direction * speed * age +
                                glm::vec3(0.0f, -0.5f * settings.gravity * age * age, 0.0f);
            particle.size = glm::mix(settings.startSize, settings.endSize, t);
            particle.color = glm::mix(settings.startColor, settings.endColor, t);
            particle.shape = settings.shape;
            if (settings.shape == ParticleShape::Flake) {
                const float spin =
                    settings.spin * (2.0f * Hash01(seed, cycleIndex, index, 4) - 1.0f);
                const float phase = 6.2831853f * Hash01(seed, cycleIndex, index, 5);
                particle.angle = phase + spin * age;
                // Stays within 0.25 to 1, so a tumbling flake never vanishes edge-on.
                particle.turn = 0.25f + 0.75f * std::abs(std::cos(phase + 1.7f * spin * age));
            }
            out.push_back(particle);
        }
    }
}

}  // namespace Engine
