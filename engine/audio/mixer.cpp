/*
 * Clips registered with Add become voices through Play, and Mix sums those voices and the loop
 * into the caller's buffer, then scales and limits the result. A voice holds only an id and a read
 * position, so it depends on its sound staying in the table. One mutex guards all of this state. A
 * new master volume is only a target, which the next Mix ramps to.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr float kHeadroom = 0.5f;  // the mix's gain before the limiter
constexpr float kKnee = 0.5f;

}  // namespace

void Mixer::Add(SoundId id, Synth::Samples clip, int voiceLimit, float gain) {
    const std::scoped_lock lock(mutex_);
    // Old voices go before the clip changes, since a position in a longer clip could lie past the
    // end of the new one. Only the playing count restarts; the other counters carry over.
    std::erase_if(voices_, [id](const Voice& voice) { return voice.id == id; });
    Sound& sound = sounds_[id];
    sound.clip = std::move(clip);
    sound.voiceLimit = std::max(voiceLimit, 1);
    sound.gain = gain;
    sound.counters.playing = 0;
}

void Mixer::SetLoop(Synth::Samples clip, float gain) {
    const std::scoped_lock lock(mutex_);
    loop_ = std::move(clip);
    loopGain_ = gain;
    loopAt_ = 0;
}

bool Mixer::Play(SoundId id) {
    const std::scoped_lock lock(mutex_);
    const auto found = sounds_.find(id);
    if (found == sounds_.end() || volume_ <= 0.0f || found->second.clip.empty()) return false;
    SoundCounters& counters = found->second.counters;
    if (counters.playing >= found->second.voiceLimit) {
        ++counters.refusedByLimit;
        return false;
    }
    voices_.push_back({id, 0});
    ++counters.started;
    ++counters.playing;
    counters.mostPlaying = std::max(counters.mostPlaying, counters.playing);
    return true;
}

void Mixer::SetMasterVolume(float volume) {
    const std::scoped_lock lock(mutex_);
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

float Mixer::MasterVolume() const {
    const std::scoped_lock lock(mutex_);
    return volume_;
}

void Mixer::Mix(std::span<float> out) {
    const std::scoped_lock lock(mutex_);
    std::fill(out.begin(), out.end(), 0.0f);
    for (Voice& voice : voices_) {
        const Sound& sound = sounds_.at(voice.id);
        // A position never passes its clip's end, so this unsigned subtraction cannot wrap. A
        // 1000-sample clip fills 512 samples of one 512-sample buffer and 488 of the next.
        const size_t count = std::min(out.size(), sound.clip.size() - voice.at);
        for (size_t i = 0; i < count; ++i) out[i] += sound.clip[voice.at + i] * sound.gain;
        voice.at += count;
    }
    std::erase_if(voices_, [this](const Voice& voice) {
        Sound& sound = sounds_.at(voice.id);
        if (voice.at < sound.clip.size()) return false;
        --sound.counters.playing;
        return true;
    });
    // The loop still sounds in the buffer that fades to 0; after that its position stands still
    // until the volume rises.
    const bool looping = !loop_.empty() && (volume_ > 0.0f || appliedVolume_ > 0.0f);
    const float from = appliedVolume_;
    const float step = out.empty() ? 0.0f : (volume_ - from) / static_cast<float>(out.size());
    for (size_t i = 0; i < out.size(); ++i) {
        if (looping) {
            out[i] += loop_[loopAt_] * loopGain_;
            loopAt_ = (loopAt_ + 1) % loop_.size();
        }
        // Counting from i + 1 lands the last sample on the target: 0 to 1 over four samples gives
        // 0.25, 0.5, 0.75, 1.
        const float gain = from + step * static_cast<float>(i + 1);
        out[i] = SoftLimit(out[i] * kHeadroom * gain);
    }
    appliedVolume_ = volume_;
}

SoundCounters Mixer::Counters(SoundId id) const {
    const std::scoped_lock lock(mutex_);
    const auto found = sounds_.find(id);
    return found == sounds_.end() ? SoundCounters{} : found->second.counters;
}

float Mixer::SoftLimit(float sample) {
    const float magnitude = std::abs(sample);
    if (magnitude <= kKnee) return sample;
    // The tanh has slope 1 at the knee, so the curve leaves the straight part without a corner; an
    // input of 1 gives about 0.88.
    const float bent = kKnee + (1.0f - kKnee) * std::tanh((magnitude - kKnee) / (1.0f - kKnee));
    return std::copysign(bent, sample);
}

}  // namespace Engine
