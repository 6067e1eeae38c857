#pragma once
// Small sound generators: oscillators with a pitch glide and FM, seeded noise through a one-pole
// low-pass, and an attack-decay-sustain-release envelope. A sound is a few layers rendered into
// mono samples; the same layers always give the same samples.

#include <cstdint>
#include <span>
#include <vector>

namespace Engine::Synth {

inline constexpr int kSampleRate = 44100;

using Samples = std::vector<float>;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Seconds and levels (0..1); the sustain holds for `hold` seconds.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.0f;
    float hold = 0.0f;
    float release = 0.05f;

    float Length() const { return attack + decay + hold + release; }
    float At(float t) const;  // 0 before the start and after the end
};

struct Layer {
    Wave wave = Wave::Sine;
    float startHz = 440.0f;
    float endHz = 440.0f;    // glided to exponentially over the envelope's length
    float fmRatio = 0.0f;    // modulator frequency as a multiple of the carrier; 0: none
    float fmIndex = 0.0f;    // modulation depth, in radians
    float lowpassHz = 0.0f;  // 0: unfiltered
    float gain = 1.0f;
    float delay = 0.0f;  // seconds from the sound's start
    uint32_t seed = 1;   // of the noise
    Envelope envelope;
};

// Every layer summed, as long as the longest one.
Samples Render(std::span<const Layer> layers);
// The layers over a loop of `seconds`: a tail past the end comes round to the start, so the loop
// joins without a click.
Samples RenderLoop(std::span<const Layer> layers, float seconds);
// Scales the samples so that their largest magnitude is `peak`; silence stays silence.
void Normalise(Samples& samples, float peak);

}  // namespace Engine::Synth
