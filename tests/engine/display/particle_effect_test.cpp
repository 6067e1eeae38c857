/*
 * Runs a particle effect in a test scene, stepping frames of known length, and checks when it
 * emits, when it plays and how many particles live. Emission ends with the cycle or a stop, while
 * playing lasts until the particles already in the air have died as well. Particles are read by
 * sampling them into a vector, either now or at a chosen game time.
 */
#include "engine/display/particle_effect.h"

#include <vector>

#include <gtest/gtest.h>

#include "tests/support/scene_fixture.h"

namespace {

class ParticleEffectTest : public Testing::SceneTest {
protected:
    ParticleEffectTest() {
        effect = &Make("fx").AddComponent<Engine::ParticleEffect>();
        // The 1 s cycle outlasts the 0.5 s lifetime, so between 0.5 s and 1 s the effect still
        // emits with no particle alive.
        effect->settings.duration = 1.0f;
        effect->settings.lifetime = 0.5f;
        effect->settings.burstCount = 6;
    }
    size_t LiveParticles() const {
        std::vector<Engine::Particle> particles;
        effect->Sample(particles);
        return particles.size();
    }
    Engine::ParticleEffect* effect = nullptr;
};

TEST_F(ParticleEffectTest, ABurstPlaysForItsCycleAndItsParticlesLifetime) {
    EXPECT_FALSE(effect->IsPlaying());
    RunFrames(1);
    effect->Play();
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(LiveParticles(), 6u);
    RunFrames(30, 0.01f);  // 0.3 s in
    EXPECT_EQ(LiveParticles(), 6u);
    RunFrames(30, 0.01f);  // 0.6 s in: the burst has died, the cycle has not ended
    EXPECT_EQ(LiveParticles(), 0u);
    EXPECT_TRUE(effect->IsEmitting());
    RunFrames(50, 0.01f);  // 1.1 s in
    EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(ParticleEffectTest, LoopingBurstsEveryCycleUntilStoppedThenFades) {
    effect->settings.looping = true;
    RunFrames(1);
    effect->Play();
    // The first burst died at 0.5 s, so the six particles counted here come from the one at 1.0 s.
    RunFrames(110, 0.01f);  // 1.1 s in: the second burst is 0.1 s old
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_EQ(LiveParticles(), 6u);
    effect->Stop();
    EXPECT_FALSE(effect->IsEmitting());
    EXPECT_TRUE(effect->IsPlaying());  // the second burst still flies
    // A third burst at 2.0 s would be 0.1 s old here and still counted, so zero shows that the
    // stop held.
    RunFrames(100, 0.01f);             // 2.1 s in: no third burst after the stop
    EXPECT_EQ(LiveParticles(), 0u);
    EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(ParticleEffectTest, ParticlesFlyFromTheObjectAndRepeatForTheSameTime) {
    effect->settings.gravity = 0.0f;
    // One fixed speed and no gravity put a particle 2 * 0.25 = 0.5 from the object after 0.25 s,
    // whichever way it flies.
    effect->settings.minSpeed = effect->settings.maxSpeed = 2.0f;
    effect->GetTransform().SetPosition({5, 0, 0});
    RunFrames(1);
    effect->Play();
    const double now = scene.GetTime().GameTime();
    std::vector<Engine::Particle> first, again;
    effect->SampleAt(now + 0.25, first);
    effect->SampleAt(now + 0.25, again);
    ASSERT_EQ(first.size(), 6u);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_NEAR(glm::distance(first[i].position, glm::vec3(5, 0, 0)), 0.5f, 1e-4);
        EXPECT_EQ(first[i].position, again[i].position);
        EXPECT_LT(first[i].color.w, effect->settings.startColor.w);  // fading towards the end
    }
}

}  // namespace

namespace {

TEST_F(ParticleEffectTest, TimeSincePlayCountsGameSecondsFromTheLastPlay) {
    EXPECT_EQ(effect->TimeSincePlay(), 0.0f);
    RunFrames(1);
    effect->Play();
    RunFrames(50, 0.01f);
    EXPECT_NEAR(effect->TimeSincePlay(), 0.5f, 1e-4f);
    effect->Stop();
    // At double time scale, ten frames of 0.01 s add 0.2 game seconds: 0.5 + 0.2 = 0.7.
    scene.GetTime().SetTimeScale(2.0f);
    RunFrames(10, 0.01f);  // counts on after a stop, in game seconds
    EXPECT_NEAR(effect->TimeSincePlay(), 0.7f, 1e-4f);
    effect->Play();
    EXPECT_EQ(effect->TimeSincePlay(), 0.0f);
}

}  // namespace
