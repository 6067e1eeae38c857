/*
 * Checks the sound synthesis: envelopes, layered rendering, pitch, filtering, loops and
 * normalising. Layers are described by plain values and rendered to sample buffers, which the
 * tests measure by length, peak, zero crossings or sample-to-sample steps. Tolerances allow for
 * whole samples and whole crossings.
 */
#include "engine/audio/synth.h"
#include "tests/engine/audio/sample_peak.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::Synth::Envelope;
using Engine::Synth::kSampleRate;
using Engine::Synth::Layer;
using Engine::Synth::Wave;

using Testing::Peak;

// Upward zero crossings per second between two times: the pitch of a plain tone.
float PitchBetween(const Engine::Synth::Samples& samples, float from, float to) {
    const size_t first = static_cast<size_t>(from * kSampleRate);
    const size_t last = static_cast<size_t>(to * kSampleRate);
    int crossings = 0;
    // Starts one after the first sample because each step looks back at its predecessor. Only
    // whole crossings count, so over 0.1 seconds the result moves in steps of 10 Hz.
    for (size_t i = first + 1; i < last; ++i)
        crossings += samples[i - 1] < 0.0f && samples[i] >= 0.0f ? 1 : 0;
    return static_cast<float>(crossings) / (to - from);
}

TEST(SynthEnvelope, RisesDecaysHoldsAndReleases) {
    // Rise 0.1 s, decay 0.2 s, held level 0.5, hold 0.3 s, release 0.4 s. The release thus runs
    // from 0.6 to 1.0, and at 0.8 it is halfway down from 0.5 to 0.25. The length adds the four
    // times but not the level.
    const Envelope envelope{0.1f, 0.2f, 0.5f, 0.3f, 0.4f};
    struct Case {
        float t;
        float level;
    };
    const Case cases[] = {{-0.01f, 0.0f}, {0.0f, 0.0f}, {0.05f, 0.5f}, {0.1f, 1.0f}, {0.2f, 0.75f},
                          {0.3f, 0.5f},   {0.5f, 0.5f}, {0.8f, 0.25f}, {1.0f, 0.0f}, {2.0f, 0.0f}};
    for (const Case& c : cases) EXPECT_NEAR(envelope.At(c.t), c.level, 1e-4f) << "t " << c.t;
    EXPECT_FLOAT_EQ(envelope.Length(), 1.0f);
}

TEST(SynthRender, IsAsLongAsItsLongestLayerAndTheSameEachTime) {
    Layer tone;
    tone.envelope = {0.01f, 0.2f, 0.0f, 0.0f, 0.0f};
    Layer late = tone;
    late.wave = Wave::Noise;
    late.delay = 0.3f;
    const std::vector<Layer> layers = {tone, late};
    const Engine::Synth::Samples first = Engine::Synth::Render(layers);
    // The delayed layer ends last: 0.3 + 0.01 + 0.2 = 0.51 seconds.
    EXPECT_NEAR(static_cast<double>(first.size()), 0.51 * kSampleRate, 2.0);
    EXPECT_EQ(first, Engine::Synth::Render(layers));
    EXPECT_GT(Peak(first), 0.1f);

    Layer reseeded = late;
    reseeded.seed = 2;
    const std::vector<Layer> other = {tone, reseeded};
    EXPECT_NE(first, Engine::Synth::Render(other)) << "the noise follows its seed";
}

TEST(SynthRender, PlaysItsPitchAndGlides) {
    Layer steady;
    steady.startHz = steady.endHz = 440.0f;
    steady.envelope = {0.0f, 0.0f, 1.0f, 1.0f, 0.0f};
    const std::vector<Layer> plain = {steady};
    EXPECT_NEAR(PitchBetween(Engine::Synth::Render(plain), 0.1f, 0.9f), 440.0f, 5.0f);

    Layer glide = steady;
    glide.startHz = 200.0f;
    glide.endHz = 800.0f;
    const std::vector<Layer> glides = {glide};
    const Engine::Synth::Samples samples = Engine::Synth::Render(glides);
    // The glide moves by equal ratios, not equal steps in Hz. The expected pitch is taken at the
    // middle of each window: about 214 Hz at 0.05 s and 746 Hz at 0.95 s.
    EXPECT_NEAR(PitchBetween(samples, 0.0f, 0.1f), 200.0f * std::pow(4.0f, 0.05f), 15.0f);
    EXPECT_NEAR(PitchBetween(samples, 0.9f, 1.0f), 200.0f * std::pow(4.0f, 0.95f), 30.0f);
}

TEST(SynthRender, LowPassTakesTheEdgeOffNoise) {
    Layer noise;
    noise.wave = Wave::Noise;
    noise.envelope = {0.0f, 0.0f, 1.0f, 0.5f, 0.0f};
    // A copy with the same seed, so the filter is the only difference between the two sounds.
    Layer dull = noise;
    dull.lowpassHz = 300.0f;
    // Sample-to-sample steps are large in white noise and small once filtered.
    auto roughness = [](const Engine::Synth::Samples& samples) {
        double sum = 0.0;
        for (size_t i = 1; i < samples.size(); ++i) sum += std::abs(samples[i] - samples[i - 1]);
        return sum / static_cast<double>(samples.size());
    };
    const std::vector<Layer> white = {noise};
    const std::vector<Layer> filtered = {dull};
    EXPECT_GT(roughness(Engine::Synth::Render(white)),
              10.0 * roughness(Engine::Synth::Render(filtered)));
}

TEST(SynthRenderLoop, BringsATailPastTheEndRoundToTheStart) {
    Layer late;
    late.envelope = {0.0f, 0.0f, 1.0f, 0.2f, 0.0f};
    // The layer sounds from 0.9 to 1.1 seconds, so its last 0.1 seconds fall past the end of the
    // one-second loop.
    late.delay = 0.9f;
    const std::vector<Layer> layers = {late};
    const Engine::Synth::Samples loop = Engine::Synth::RenderLoop(layers, 1.0f);
    // The length must hold before the slices below are cut from it.
    ASSERT_EQ(loop.size(), static_cast<size_t>(kSampleRate));
    // The first 0.05 seconds lie within the wrapped tail; the slice at half a second lies before
    // the layer starts and must be exactly silent.
    const Engine::Synth::Samples head(loop.begin(), loop.begin() + kSampleRate / 20);
    const Engine::Synth::Samples middle(loop.begin() + kSampleRate / 2,
                                        loop.begin() + kSampleRate / 2 + kSampleRate / 20);
    EXPECT_GT(Peak(head), 0.5f);
    EXPECT_EQ(Peak(middle), 0.0f);
}

TEST(SynthNormalise, ScalesToThePeakAndLeavesSilenceAlone) {
    Engine::Synth::Samples samples = {0.1f, -0.4f, 0.2f};
    Engine::Synth::Normalise(samples, 0.8f);
    // The peak is taken by magnitude: -0.4 is the loudest, so the factor is 2 and signs are kept.
    EXPECT_FLOAT_EQ(samples[1], -0.8f);
    EXPECT_FLOAT_EQ(samples[0], 0.2f);
    Engine::Synth::Samples silence(4, 0.0f);
    // Silence has a peak of 0, from which no scaling factor can be derived.
    Engine::Synth::Normalise(silence, 1.0f);
    EXPECT_EQ(Peak(silence), 0.0f);
}

}  // namespace
