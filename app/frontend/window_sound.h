#pragma once
// The window's sound: SDL's audio output fed by the engine's mixer, the game's sounds rendered
// on a worker thread so the window does not wait for them, and the cues that play them.
// Only the window opens it; without an output device the game runs silent.

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/frontend/sound_cues.h"
#include "engine/audio/mixer.h"

class GameSession;

namespace Frontend {

class WindowSound {
public:
    // The error says why there is no sound (no audio device, for one).
    static std::unique_ptr<WindowSound> Open(std::string& error);
    struct Key {};  // only Open makes one
    explicit WindowSound(Key) {}
    ~WindowSound();
    WindowSound(const WindowSound&) = delete;
    WindowSound& operator=(const WindowSound&) = delete;

    // Until every sound is made: a scripted run hears its first events too.
    void AwaitSounds() {
        if (loader_.joinable()) loader_.join();
    }
    void Attach(GameSession& game) { cues_.Attach(game); }
    void AfterFrame(GameSession& game, bool muted) { cues_.AfterFrame(game, muted); }

    // Each sound's counters as one JSON object, in the sounds' order.
    std::string CountersJson() const;

private:
    static void Feed(void* self, Uint8* stream, int length);

    Engine::Mixer mixer_;
    SoundCues cues_{mixer_};
    SDL_AudioDeviceID device_ = 0;
    std::jthread loader_;  // joined before the mixer goes
};

}  // namespace Frontend
