/*
 * Plays the engine's mixer through an SDL audio device. Open hands SDL the mixer as callback data,
 * starts a thread that loads the sounds into it, then lets the device run, after which SDL calls
 * Feed for each buffer. Callback, loader and cues thus share one mixer.
 */
#include "app/frontend/window_sound.h"

#include <span>

#include <nlohmann/json.hpp>

namespace Frontend {

std::unique_ptr<WindowSound> WindowSound::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    auto sound = std::make_unique<WindowSound>(Key{});
    SDL_AudioSpec wanted{};
    wanted.freq = Engine::Synth::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 1024;
    wanted.callback = &WindowSound::Feed;
    // SDL keeps this address while the device is open, so the mixer must not move; it lives in a
    // heap object that cannot be copied.
    wanted.userdata = &sound->mixer_;
    // No changes to the format are allowed, so SDL converts for the hardware and Feed can rely on
    // mono floats.
    sound->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (sound->device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    sound->loader_ = std::jthread([&mixer = sound->mixer_] { LoadGameSounds(mixer); });
    // A device opens paused; Feed is first called after this.
    SDL_PauseAudioDevice(sound->device_, 0);
    return sound;
}

WindowSound::~WindowSound() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void WindowSound::Feed(void* mixer, Uint8* stream, int length) {
    // The length is in bytes: 1024 mono samples arrive as 4096.
    const std::span<float> out(reinterpret_cast<float*>(stream),
                               static_cast<size_t>(length) / sizeof(float));
    static_cast<Engine::Mixer*>(mixer)->Mix(out);
}

std::string WindowSound::CountersJson() const {
    nlohmann::ordered_json counters = nlohmann::ordered_json::object();
    for (const GameSound sound : kGameSounds) {
        const Engine::SoundCounters counted = mixer_.Counters(static_cast<Engine::SoundId>(sound));
        counters[std::string(SoundName(sound))] = {{"started", counted.started},
                                                   {"refused", counted.refusedByLimit},
                                                   {"most", counted.mostPlaying},
                                                   {"limit", VoiceLimit(sound)}};
    }
    return counters.dump();
}

}  // namespace Frontend
