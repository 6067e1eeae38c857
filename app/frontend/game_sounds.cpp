/*
 * Describes each sound effect as a stack of synthesiser layers and renders the stacks to samples.
 * Small helpers build the layers, a single table holds the recipes, and lookups by GameSound read
 * that table. LoadGameSounds renders all of it into the mixer up front, under the enum values as
 * ids, and adds a music loop composed from chord and melody tables.
 */
#include "app/frontend/game_sounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Frontend {
namespace {

using Engine::Synth::Envelope;
using Engine::Synth::Layer;
using Engine::Synth::Wave;

// Layer gains set the balance inside one sound. The gain here is given to the mixer and sets the
// loudness against other sounds, and voiceLimit goes with it.
struct Recipe {
    GameSound sound;
    std::string_view name;
    int voiceLimit;
    float gain;
    std::vector<Layer> layers;
};

// The base of the other layer helpers. Pitch goes from startHz to endHz, so equal values hold a
// steady note; delay places the layer later within the sound.
Layer Tone(Wave wave, float startHz, float endHz, Envelope envelope, float gain = 1.0f,
           float delay = 0.0f) {
    Layer layer;
    layer.wave = wave;
    layer.startHz = startHz;
    layer.endHz = endHz;
    layer.envelope = envelope;
    layer.gain = gain;
    layer.delay = delay;
    return layer;
}

// A sine with frequency modulation. Whole ratios such as 2 keep the overtones in tune, as for the
// coins; uneven ones such as 1.41 or 3.7 sound metallic, as for the sword hit.
Layer Bell(float hz, float ratio, float index, Envelope envelope, float gain = 1.0f,
           float delay = 0.0f) {
    Layer layer = Tone(Wave::Sine, hz, hz, envelope, gain, delay);
    layer.fmRatio = ratio;
    layer.fmIndex = index;
    return layer;
}

// Noise has no pitch, hence the zero frequencies; the low-pass limit sets how dull or bright it
// is. Different seeds keep stacked hisses from repeating the same noise.
Layer Hiss(float lowpassHz, Envelope envelope, float gain = 1.0f, float delay = 0.0f,
           uint32_t seed = 1) {
    Layer layer = Tone(Wave::Noise, 0.0f, 0.0f, envelope, gain, delay);
    layer.lowpassHz = lowpassHz;
    layer.seed = seed;
    return layer;
}

// Works on its own copy of the layer, so it can wrap a Tone call right inside a recipe.
Layer Filtered(Layer layer, float lowpassHz) {
    layer.lowpassHz = lowpassHz;
    return layer;
}

// Plucks differ only in their decay, which sets how long the sound rings.
constexpr Envelope Pluck(float decay) {
    return {0.002f, decay, 0.0f, 0.0f, 0.01f};
}

// Equal temperament: 12 semitones double the frequency. Note(3) is about 523 Hz, the C above A4,
// and Note(-9) is the C an octave lower.
float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// Built on the first call and kept until the program ends, so references into it stay valid. The
// last argument of a tone is its delay, and tunes are written through it: the win fanfare steps
// through notes 3, 7, 10 and 15 at 0, 0.18, 0.36 and 0.54 seconds, with a low note under the last.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {GameSound::Tap,
         "tap",
         2,
         0.5f,
         {Tone(Wave::Sine, 1300.0f, 900.0f, Pluck(0.04f)), Hiss(5000.0f, Pluck(0.008f), 0.3f)}},
        {GameSound::PopupOpen,
         "popup",
         1,
         0.45f,
         {Tone(Wave::Triangle, Note(7), Note(7), Pluck(0.09f)),
          Tone(Wave::Triangle, Note(14), Note(14), Pluck(0.12f), 0.8f, 0.06f)}},
        {GameSound::GoldSpent,
         "gold_spent",
         2,
         0.4f,
         {Bell(1760.0f, 1.41f, 2.0f, Pluck(0.22f)),
          Bell(1320.0f, 1.41f, 1.5f, Pluck(0.18f), 0.6f, 0.05f)}},
        {GameSound::BuildDone,
         "build_done",
         1,
         0.5f,
         {Hiss(1400.0f, Pluck(0.06f), 0.8f), Tone(Wave::Square, 196.0f, 150.0f, Pluck(0.06f), 0.3f),
          Tone(Wave::Triangle, Note(3), Note(3), Pluck(0.25f), 0.7f, 0.08f),
          Tone(Wave::Triangle, Note(7), Note(7), Pluck(0.25f), 0.7f, 0.14f),
          Tone(Wave::Triangle, Note(10), Note(10), Pluck(0.4f), 0.7f, 0.2f)}},
        {GameSound::SquadTrained,
         "squad_trained",
         2,
         0.4f,
         {Filtered(Tone(Wave::Saw, 220.0f, 233.0f, {0.03f, 0.05f, 0.7f, 0.12f, 0.1f}), 1200.0f),
          Filtered(Tone(Wave::Saw, 330.0f, 349.0f, {0.03f, 0.05f, 0.6f, 0.12f, 0.1f}, 0.6f),
                   1200.0f)}},
        {GameSound::SwordHit,
         "sword_hit",
         3,
         0.3f,
         {Bell(2400.0f, 3.7f, 4.0f, Pluck(0.12f)), Hiss(7000.0f, Pluck(0.03f), 0.6f, 0.0f, 7)}},
        {GameSound::Bow,
         "bow",
         3,
         0.3f,
         {Tone(Wave::Triangle, 330.0f, 180.0f, Pluck(0.14f)),
          Hiss(3000.0f, {0.02f, 0.12f, 0.0f, 0.0f, 0.02f}, 0.5f, 0.02f, 11)}},
        {GameSound::Cannon,
         "cannon",
         2,
         0.6f,
         {Tone(Wave::Sine, 110.0f, 38.0f, Pluck(0.5f)), Hiss(420.0f, Pluck(0.45f), 1.4f, 0.0f, 5)}},
        {GameSound::StructureHit,
         "structure_hit",
         3,
         0.35f,
         {Tone(Wave::Sine, 180.0f, 90.0f, Pluck(0.12f)), Hiss(1200.0f, Pluck(0.08f), 0.8f)}},
        {GameSound::StructureDestroyed,
         "structure_destroyed",
         2,
         0.6f,
         {Hiss(800.0f, {0.01f, 0.9f, 0.0f, 0.0f, 0.1f}, 1.2f, 0.0f, 3),
          Tone(Wave::Sine, 70.0f, 40.0f, Pluck(0.6f)), Hiss(2500.0f, Pluck(0.2f), 0.5f, 0.25f, 9),
          Hiss(2500.0f, Pluck(0.2f), 0.4f, 0.5f, 13)}},
        {GameSound::GateFall,
         "gate_fall",
         1,
         0.7f,
         {Hiss(500.0f, {0.01f, 1.4f, 0.0f, 0.0f, 0.1f}, 1.4f, 0.0f, 17),
          Tone(Wave::Sine, 60.0f, 30.0f, Pluck(1.0f)),
          Tone(Wave::Sine, 90.0f, 45.0f, Pluck(0.3f), 0.8f, 0.45f),
          Hiss(1500.0f, Pluck(0.3f), 0.6f, 0.45f, 19)}},
        {GameSound::Coins,
         "coins",
         2,
         0.35f,
         {Bell(2093.0f, 2.0f, 1.0f, Pluck(0.15f)),
          Bell(2637.0f, 2.0f, 1.0f, Pluck(0.2f), 0.8f, 0.06f)}},
        {GameSound::Unlock,
         "unlock",
         1,
         0.45f,
         {Tone(Wave::Triangle, Note(3), Note(3), Pluck(0.2f)),
          Tone(Wave::Triangle, Note(7), Note(7), Pluck(0.2f), 1.0f, 0.08f),
          Tone(Wave::Triangle, Note(10), Note(10), Pluck(0.2f), 1.0f, 0.16f),
          Tone(Wave::Triangle, Note(15), Note(15), Pluck(0.5f), 1.0f, 0.24f),
          Bell(Note(27), 2.0f, 0.8f, Pluck(0.4f), 0.3f, 0.24f)}},
        {GameSound::Win,
         "win",
         1,
         0.5f,
         {Filtered(Tone(Wave::Square, Note(3), Note(3), {0.01f, 0.1f, 0.6f, 0.05f, 0.05f}, 0.5f),
                   2500.0f),
          Filtered(
              Tone(Wave::Square, Note(7), Note(7), {0.01f, 0.1f, 0.6f, 0.05f, 0.05f}, 0.5f, 0.18f),
              2500.0f),
          Filtered(Tone(Wave::Square, Note(10), Note(10), {0.01f, 0.1f, 0.6f, 0.05f, 0.05f}, 0.5f,
                        0.36f),
                   2500.0f),
          Filtered(
              Tone(Wave::Square, Note(15), Note(15), {0.01f, 0.2f, 0.6f, 0.5f, 0.4f}, 0.6f, 0.54f),
              2500.0f),
          Tone(Wave::Triangle, Note(-9), Note(-9), {0.01f, 0.2f, 0.6f, 0.5f, 0.4f}, 0.6f, 0.54f)}},
    };
    return recipes;
}

// Each GameSound needs an entry in the table: the search result is used without a check, so a new
// sound must get its recipe along with its enum value.
const Recipe& RecipeOf(GameSound sound) {
    const std::vector<Recipe>& recipes = Recipes();
    return *std::find_if(recipes.begin(), recipes.end(),
                         [sound](const Recipe& recipe) { return recipe.sound == sound; });
}

// Four bars of two seconds, A minor, F, C, G: a soft pad, a bass note and a few plucks.
std::vector<Layer> MusicLayers() {
    constexpr float kBar = 2.0f;
    // Semitones from A4, one row a bar, with the chord's root first because the bass reads that
    // column: {0, 3, 7} is A, C, E.
    constexpr int kChords[4][3] = {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}};
    constexpr int kMelody[8] = {12, 15, 12, 10, 15, 19, 17, 14};
    std::vector<Layer> layers;
    for (int bar = 0; bar < 4; ++bar) {
        const float start = kBar * static_cast<float>(bar);
        for (const int note : kChords[bar]) {
            // The pad sounds an octave below the table, so A4 becomes 220 Hz, filtered at 900 Hz
            // to stay soft.
            layers.push_back(Filtered(Tone(Wave::Triangle, Note(note - 12), Note(note - 12),
                                           {0.4f, 0.3f, 0.7f, 0.9f, 0.7f}, 0.35f, start),
                                      900.0f));
        }
        // Two octaves below the root: 110 Hz in the first bar.
        layers.push_back(Tone(Wave::Sine, Note(kChords[bar][0] - 24), Note(kChords[bar][0] - 24),
                              {0.05f, 0.4f, 0.6f, 1.0f, 0.5f}, 0.6f, start));
        for (int beat = 0; beat < 2; ++beat) {
            // Two melody notes a bar, half a second after each full second. In the last bar the
            // second beat reads index 7 and starts at 6 + 0.5 + 1 = 7.5 seconds.
            const int note = kMelody[bar * 2 + beat];
            layers.push_back(Bell(Note(note), 1.0f, 0.6f, Pluck(0.6f), 0.18f,
                                  start + 0.5f + static_cast<float>(beat)));
        }
    }
    return layers;
}

}  // namespace

// The names are string literals, so the returned view stays valid for the whole run.
std::string_view SoundName(GameSound sound) {
    return RecipeOf(sound).name;
}

int VoiceLimit(GameSound sound) {
    return RecipeOf(sound).voiceLimit;
}

Engine::Synth::Samples RenderGameSound(GameSound sound) {
    Engine::Synth::Samples samples = Engine::Synth::Render(RecipeOf(sound).layers);
    // Adding layers changes the level from sound to sound; bringing each one to 1 makes the
    // recipe's gain alone decide how loud it plays.
    Engine::Synth::Normalise(samples, 1.0f);
    return samples;
}

Engine::Synth::Samples RenderMusicLoop() {
    // The 8 seconds are the four bars of two seconds in MusicLayers; change the bar count or
    // length and this has to follow.
    Engine::Synth::Samples samples = Engine::Synth::RenderLoop(MusicLayers(), 8.0f);
    Engine::Synth::Normalise(samples, 1.0f);
    return samples;
}

// Goes by kGameSounds, so a sound left out of that array is not loaded even if it has a recipe.
// The rendering happens within this call.
void LoadGameSounds(Engine::Mixer& mixer) {
    for (const GameSound sound : kGameSounds) {
        const Recipe& recipe = RecipeOf(sound);
        mixer.Add(static_cast<Engine::SoundId>(sound), RenderGameSound(sound), recipe.voiceLimit,
                  recipe.gain);
    }
    // Below the lowest effect gain in the table, 0.3, so the music stays behind the effects.
    constexpr float kMusicGain = 0.18f;
    mixer.SetLoop(RenderMusicLoop(), kMusicGain);
}

}  // namespace Frontend
