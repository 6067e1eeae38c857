#pragma once
// The engine's sound player: clips by id, each with a limit of voices at once, mixed into mono
// samples under a master volume with headroom and a soft limiter, so a crowd of the same sound
// stays a sound. Play is called on the main thread, Mix on the audio device's; both lock.
// Nothing plays while the master volume is 0: a Play then starts nothing.

#include <cstdint>
#include <mutex>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/audio/synth.h"

namespace Engine {

using SoundId = int;

struct SoundCounters {
    uint64_t started = 0;
    uint64_t refusedByLimit = 0;  // asked for while its voices were all playing
    int playing = 0;
    int mostPlaying = 0;  // the most voices of it at once
};

class Mixer {
public:
    // The clip, its voice limit (at least 1) and its gain; a second Add of an id replaces it.
    void Add(SoundId id, Synth::Samples clip, int voiceLimit, float gain);
    // A clip that plays round and round while the volume is up; empty: none.
    void SetLoop(Synth::Samples clip, float gain);
    // False when the id is unknown, the volume is 0 or all its voices are playing.
    bool Play(SoundId id);
    void SetMasterVolume(float volume);  // 0..1
    float MasterVolume() const;

    // The next samples of everything playing; voices that end are freed.
    void Mix(std::span<float> out);

    SoundCounters Counters(SoundId id) const;

    // Full scale is 1: small signals pass as they are, louder ones bend towards 1 and never
    // pass it.
    static float SoftLimit(float sample);

private:
    struct Sound {
        Synth::Samples clip;
        int voiceLimit = 1;
        float gain = 1.0f;
        SoundCounters counters;
    };
    struct Voice {
        SoundId id = 0;
        size_t at = 0;
    };

    mutable std::mutex mutex_;
    std::unordered_map<SoundId, Sound> sounds_;
    std::vector<Voice> voices_;
    Synth::Samples loop_;
    float loopGain_ = 0.0f;
    size_t loopAt_ = 0;
    float volume_ = 0.0f;
    float appliedVolume_ = 0.0f;  // follows volume_ over a buffer, so a mute does not click
};

}  // namespace Engine
