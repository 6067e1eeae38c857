/*
 * Each layer is rendered alone from its own start, then added into the output at its delay. Render
 * sizes the output to fit the layers, while RenderLoop fixes the length and wraps what runs over.
 * Phases are counted in turns rather than radians, and the sums are not clamped, so Normalise is a
 * separate step for the caller.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Synth {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A 32-bit xorshift: cheap, and the same on every machine.
class Noise {
public:
    // Zero is a state xorshift never leaves, so seed 0 is replaced by 1 and sounds the same as it.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Dividing by 2^31 maps the 32-bit state to about -1..1; a state of 2^31 gives 0.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

float Shape(Wave wave, float phase) {  // phase in turns, 0..1
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            // Starts at 1, falls to -1 at half a turn and climbs back.
            return 4.0f * std::abs(phase - 0.5f) - 1.0f;
        case Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw:
            return 2.0f * phase - 1.0f;
        case Wave::Noise:
            return 0.0f;
    }
    return 0.0f;
}

int SampleCount(float seconds) {
    // Rounds up so that a part of a sample still gets a slot; negative times count as 0.
    return static_cast<int>(std::ceil(std::max(seconds, 0.0f) * kSampleRate));
}

// The layer's samples from its own start, without its delay.
Samples RenderLayer(const Layer& layer) {
    const float length = layer.envelope.Length();
    Samples out(static_cast<size_t>(SampleCount(length)));
    const float dt = 1.0f / kSampleRate;
    const bool glides = length > 0.0f && layer.startHz > 0.0f && layer.endHz > 0.0f;
    // A constant factor per sample, which compounds to endHz / startHz over the envelope's length:
    // 440 to 880 Hz in one second multiplies by 2^(1/44100) each time. The logarithm and the
    // division need the positive values checked above; otherwise the pitch stays at startHz.
    const float glide =
        glides ? std::exp(std::log(layer.endHz / layer.startHz) / length * dt) : 1.0f;
    // The filter's share of each new sample; 1 makes the output equal the input, which is how an
    // unfiltered layer passes through.
    const float smoothing =
        layer.lowpassHz > 0.0f ? 1.0f - std::exp(-kTwoPi * layer.lowpassHz * dt) : 1.0f;
    Noise noise(layer.seed);
    float phase = 0.0f;
    float modPhase = 0.0f;
    float filtered = 0.0f;
    float hz = layer.startHz;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) * dt;
        float raw = 0.0f;
        if (layer.wave == Wave::Noise) {
            raw = noise.Next();
        } else {
            const float mod =
                layer.fmRatio > 0.0f ? layer.fmIndex * std::sin(kTwoPi * modPhase) : 0.0f;
            float at = phase + mod / kTwoPi;
            // Modulation can push the phase below 0 or past 1; floor brings both back, so -0.25
            // becomes 0.75.
            at -= std::floor(at);
            raw = Shape(layer.wave, at);
            modPhase += hz * layer.fmRatio * dt;
            modPhase -= std::floor(modPhase);
        }
        phase += hz * dt;
        phase -= std::floor(phase);
        hz *= glide;
        filtered += smoothing * (raw - filtered);
        out[i] = filtered * layer.gain * layer.envelope.At(t);
    }
    return out;
}

}  // namespace

// Each stage subtracts its length from t, so the next one counts from its own start. A stage of
// length 0 fails its strict comparison and is skipped, which also avoids dividing by 0. With the
// defaults, t = 0.055 is 0.05 into the decay and gives 0.5.
float Envelope::At(float t) const {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    t -= attack;
    if (t < decay) return 1.0f - (1.0f - sustain) * (t / decay);
    t -= decay;
    if (t < hold) return sustain;
    t -= hold;
    if (t < release) return sustain * (1.0f - t / release);
    return 0.0f;
}

Samples Render(std::span<const Layer> layers) {
    float seconds = 0.0f;
    for (const Layer& layer : layers)
        seconds = std::max(seconds, layer.delay + layer.envelope.Length());
    Samples out(static_cast<size_t>(SampleCount(seconds)), 0.0f);
    for (const Layer& layer : layers) {
        const Samples part = RenderLayer(layer);
        const size_t offset = static_cast<size_t>(SampleCount(layer.delay));
        // Offset and part are rounded up separately and can together reach one sample past the
        // output, hence the second bound.
        for (size_t i = 0; i < part.size() && offset + i < out.size(); ++i)
            out[offset + i] += part[i];
    }
    return out;
}

Samples RenderLoop(std::span<const Layer> layers, float seconds) {
    Samples out(static_cast<size_t>(SampleCount(seconds)), 0.0f);
    if (out.empty()) return out;
    for (const Layer& layer : layers) {
        const Samples part = RenderLayer(layer);
        const size_t offset = static_cast<size_t>(SampleCount(layer.delay));
        // With a loop of 100 samples, a 20-sample part at offset 90 fills 90 to 99 and then 0 to
        // 9. The early return above keeps the modulo from dividing by 0.
        for (size_t i = 0; i < part.size(); ++i) out[(offset + i) % out.size()] += part[i];
    }
    return out;
}

void Normalise(Samples& samples, float peak) {
    float largest = 0.0f;
    for (const float sample : samples) largest = std::max(largest, std::abs(sample));
    // Silence has no peak to scale from, and dividing by it would spoil the samples.
    if (largest <= 0.0f) return;
    const float scale = peak / largest;
    for (float& sample : samples) sample *= scale;
}

}  // namespace Engine::Synth
