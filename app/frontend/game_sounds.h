#pragma once
// The game's sounds, each made here from the engine's generators, with its voice limit and gain,
// and the quiet music loop.

#include <array>
#include <string_view>

#include "engine/audio/mixer.h"

namespace Frontend {

enum class GameSound : Engine::SoundId {
    Tap,
    PopupOpen,
    GoldSpent,
    BuildDone,
    SquadTrained,
    SwordHit,
    Bow,
    Cannon,
    StructureHit,
    StructureDestroyed,
    GateFall,
    Coins,
    Unlock,
    Win,
};

inline constexpr std::array kGameSounds = {
    GameSound::Tap,          GameSound::PopupOpen,
    GameSound::GoldSpent,    GameSound::BuildDone,
    GameSound::SquadTrained, GameSound::SwordHit,
    GameSound::Bow,          GameSound::Cannon,
    GameSound::StructureHit, GameSound::StructureDestroyed,
    GameSound::GateFall,     GameSound::Coins,
    GameSound::Unlock,       GameSound::Win,
};

std::string_view SoundName(GameSound sound);  // as the counters print it: "sword_hit"
int VoiceLimit(GameSound sound);

// Renders every sound and the music into the mixer.
void LoadGameSounds(Engine::Mixer& mixer);
Engine::Synth::Samples RenderGameSound(GameSound sound);
Engine::Synth::Samples RenderMusicLoop();

}  // namespace Frontend
