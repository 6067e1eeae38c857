// The sound output's share of the audio thread: one device buffer (1024 samples) of a busy
// battle, every sound at its voice limit over the music loop; and one second of an FM layer
// rendered, the unit of the sounds' making at start-up.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/mixer.h"

namespace {

void BM_MixBusyBuffer(benchmark::State& state) {
    Engine::Mixer mixer;
    mixer.SetMasterVolume(1.0f);
    mixer.SetLoop(Engine::Synth::Samples(8 * Engine::Synth::kSampleRate, 0.1f), 0.2f);
    constexpr int kSounds = 14;
    constexpr int kVoices = 3;
    for (Engine::SoundId id = 0; id < kSounds; ++id)
        mixer.Add(id, Engine::Synth::Samples(Engine::Synth::kSampleRate, 0.1f), kVoices, 0.5f);
    std::vector<float> out(1024);
    for (auto _ : state) {
        for (Engine::SoundId id = 0; id < kSounds; ++id) {
            for (int voice = 0; voice < kVoices; ++voice) mixer.Play(id);
        }
        mixer.Mix(out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixBusyBuffer);

void BM_RenderOneSecondOfFm(benchmark::State& state) {
    Engine::Synth::Layer layer;
    layer.fmRatio = 1.4f;
    layer.fmIndex = 2.0f;
    layer.lowpassHz = 2000.0f;
    layer.envelope = {0.01f, 0.2f, 0.5f, 0.69f, 0.1f};
    const std::vector<Engine::Synth::Layer> layers = {layer};
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Synth::Render(layers));
}
BENCHMARK(BM_RenderOneSecondOfFm);

}  // namespace
