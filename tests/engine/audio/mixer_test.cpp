/*
 * Checks how the mixer limits, counts, scales and sums its voices and its loop. Voices start with
 * Play and move on only as Mix fills a buffer, so the tests steer time through buffer lengths. A
 * volume change is spread over the next buffer, which is why levels are read at its end or in the
 * buffer after it.
 */
#include "engine/audio/mixer.h"
#include "tests/engine/audio/sample_peak.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr Engine::SoundId kClick = 1;
constexpr size_t kClipLength = 100;

// A flat clip has the same level at each sample, so the expected sums do not depend on the
// position.
Engine::Synth::Samples Constant(size_t length, float value) {
    return Engine::Synth::Samples(length, value);
}

using Testing::Peak;

// Provides one sound of 100 samples at 0.2 with at most two voices at once. The volume has to be
// raised first, since a new mixer is silent and starts nothing.
class MixerTest : public ::testing::Test {
protected:
    MixerTest() {
        mixer.Add(kClick, Constant(kClipLength, 0.2f), 2, 1.0f);
        mixer.SetMasterVolume(1.0f);
    }
    void MixSamples(size_t count) {
        std::vector<float> out(count);
        mixer.Mix(out);
    }
    Engine::Mixer mixer;
};

TEST_F(MixerTest, RefusesVoicesBeyondTheLimitUntilOneEnds) {
    EXPECT_TRUE(mixer.Play(kClick));
    // Half a clip apart, the two voices end at different times: after the next 50 samples the
    // first is over and the second has 50 left.
    MixSamples(kClipLength / 2);
    EXPECT_TRUE(mixer.Play(kClick));
    EXPECT_FALSE(mixer.Play(kClick));
    Engine::SoundCounters counted = mixer.Counters(kClick);
    EXPECT_EQ(counted.started, 2u);
    EXPECT_EQ(counted.refusedByLimit, 1u);
    EXPECT_EQ(counted.playing, 2);

    MixSamples(kClipLength / 2);  // the first voice is done
    EXPECT_EQ(mixer.Counters(kClick).playing, 1);
    EXPECT_TRUE(mixer.Play(kClick));
    MixSamples(kClipLength);
    // Counters returns a snapshot, so it is fetched again after mixing.
    counted = mixer.Counters(kClick);
    EXPECT_EQ(counted.playing, 0);
    EXPECT_EQ(counted.started, 3u);
    EXPECT_EQ(counted.mostPlaying, 2);
}

TEST_F(MixerTest, StartsNothingWithoutVolumeOrForAnUnknownSound) {
    mixer.SetMasterVolume(0.0f);
    EXPECT_FALSE(mixer.Play(kClick));
    const Engine::SoundCounters counted = mixer.Counters(kClick);
    EXPECT_EQ(counted.started, 0u);
    // A start refused for lack of volume is not booked against the voice limit.
    EXPECT_EQ(counted.refusedByLimit, 0u);
    mixer.SetMasterVolume(1.0f);
    EXPECT_FALSE(mixer.Play(99));
    EXPECT_EQ(mixer.Counters(99).started, 0u);
}

TEST_F(MixerTest, MixesVoicesWithHeadroomAtTheMasterVolume) {
    mixer.Play(kClick);
    mixer.Play(kClick);
    std::vector<float> out(kClipLength);
    mixer.Mix(out);
    EXPECT_NEAR(out.back(), 0.2f, 1e-5f) << "two voices of 0.2 at half gain";
    mixer.SetMasterVolume(0.5f);
    mixer.Play(kClick);
    mixer.Mix(out);  // the volume steps down over this buffer
    // Each buffer is as long as the clip and uses up its voice, so a new one is started. One voice
    // now gives 0.2 * 0.5 gain * 0.5 volume = 0.05.
    mixer.Play(kClick);
    mixer.Mix(out);
    EXPECT_NEAR(out.front(), 0.05f, 1e-5f);
    EXPECT_NEAR(out.back(), 0.05f, 1e-5f);
}

TEST(SoftLimit, PassesQuietSamplesAndNeverPassesFullScale) {
    EXPECT_FLOAT_EQ(Engine::Mixer::SoftLimit(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Engine::Mixer::SoftLimit(-0.5f), -0.5f);
    float previous = 0.5f;
    for (const float loud : {0.6f, 1.0f, 2.0f, 8.0f, 100.0f}) {
        const float limited = Engine::Mixer::SoftLimit(loud);
        // Equality is allowed because very loud input may round to the same float near 1.
        EXPECT_GE(limited, previous) << loud;
        EXPECT_LE(limited, 1.0f) << loud;
        EXPECT_FLOAT_EQ(Engine::Mixer::SoftLimit(-loud), -limited);
        previous = limited;
    }
    EXPECT_GT(Engine::Mixer::SoftLimit(0.6f), 0.59f) << "just past the knee it barely bends";
    EXPECT_GT(Engine::Mixer::SoftLimit(1.0f), 0.85f);
    EXPECT_LT(Engine::Mixer::SoftLimit(1.0f), 1.0f);
}

TEST(Mixer, ACrowdOfLoudVoicesStaysWithinFullScale) {
    Engine::Mixer mixer;
    mixer.SetMasterVolume(1.0f);
    // 160 voices of 1.0 add up to 80 even at half gain, far past full scale.
    for (Engine::SoundId id = 0; id < 20; ++id) {
        mixer.Add(id, Constant(64, 1.0f), 8, 1.0f);
        for (int voice = 0; voice < 8; ++voice) mixer.Play(id);
    }
    std::vector<float> out(64);
    mixer.Mix(out);
    EXPECT_LE(Peak(out), 1.0f);
    EXPECT_GT(Peak(out), 0.9f);
}

TEST(Mixer, PlaysItsLoopRoundOnlyWhileTheVolumeIsUp) {
    Engine::Mixer mixer;
    mixer.SetLoop({0.2f, 0.4f, 0.6f}, 1.0f);
    std::vector<float> out(4);
    // The silent buffer does not move the loop. Only the four fade-in samples do, and 4 steps
    // round 3 samples end at index 1, the 0.4 expected next.
    mixer.Mix(out);
    EXPECT_EQ(Peak(out), 0.0f);
    mixer.SetMasterVolume(1.0f);
    mixer.Mix(out);  // fading in
    mixer.Mix(out);
    EXPECT_NEAR(out[0], 0.2f, 1e-5f);  // on from where the fade-in left it: 0.4 at half gain
    EXPECT_NEAR(out[1], 0.3f, 1e-5f);
    EXPECT_NEAR(out[2], 0.1f, 1e-5f);
    EXPECT_NEAR(out[3], 0.2f, 1e-5f);
}

}  // namespace
