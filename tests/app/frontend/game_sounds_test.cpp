/*
 * Checks the synthesised effects, the music loop and the choice of effect for a game event. The
 * first two tests look only at rendered samples: their length, their peak and the step where the
 * loop closes. The last one asks CueOf directly, row by row, so no event has to travel through the
 * game first.
 */
#include "app/frontend/game_sounds.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/frontend/sound_cues.h"
#include "base/ally_barrack.h"
#include "battle/enemy_barrack.h"
#include "battle/enemy_gate.h"
#include "battle/enemy_tower.h"
#include "core/event_list.h"
#include "tests/support/scene_fixture.h"

namespace {

using Frontend::GameSound;
using Events = Varnel::EventList::GamePlay;

TEST(GameSounds, EachIsMadeWithinFullScaleUnderItsOwnNameAndLimit) {
    std::set<std::string> names;
    for (const GameSound sound : Frontend::kGameSounds) {
        const std::string name(Frontend::SoundName(sound));
        // The second value from insert is false when the name is already in the set, which is how
        // two sounds sharing one name are caught.
        EXPECT_TRUE(names.insert(name).second) << name << " twice";
        EXPECT_GE(Frontend::VoiceLimit(sound), 1) << name;
        const Engine::Synth::Samples samples = Frontend::RenderGameSound(sound);
        EXPECT_GT(samples.size(), 0u) << name;
        EXPECT_LT(samples.size(), static_cast<size_t>(2 * Engine::Synth::kSampleRate))
            << name << ": an effect, not a tune";
        float peak = 0.0f;
        for (const float sample : samples) peak = std::max(peak, std::abs(sample));
        // Peak is the largest distance from zero on either side. A sound normalised too low fails
        // here just as one that goes beyond full scale does, for example 0.99 or 1.01.
        EXPECT_NEAR(peak, 1.0f, 1e-4f) << name;
    }
}

TEST(GameSounds, TheMusicLoopsQuietlyRoundWithoutAJump) {
    const Engine::Synth::Samples music = Frontend::RenderMusicLoop();
    // A fatal check, because back and front below may not be called on an empty buffer.
    ASSERT_EQ(music.size(), static_cast<size_t>(8 * Engine::Synth::kSampleRate));
    // When the loop starts again, the last sample is followed by the first, so a large step
    // between these two would be heard as a click.
    EXPECT_LT(std::abs(music.back() - music.front()), 0.05f);
}

class SoundCuesTest : public Testing::SceneTest {};

TEST_F(SoundCuesTest, EventsOfTheGameMakeTheirSounds) {
    auto& allyBarrack = MakeInactive("ally").AddComponent<Varnel::AllyBarrack>();
    auto& enemyBarrack = MakeInactive("enemy").AddComponent<Varnel::EnemyBarrack>();
    auto& gate = MakeInactive("gate").AddComponent<Varnel::EnemyGate>();
    auto& tower = MakeInactive("tower").AddComponent<Varnel::EnemyTower>();
    struct Case {
        std::string_view event;
        Varnel::EventParam param;
        std::optional<GameSound> sound;
    };
    // For SPAWN_UNIT and UNIT_DEAD the event alone does not decide: the component in the parameter
    // does, and for a death its flag too. The same tower gives StructureDestroyed with false and
    // no sound with true.
    const Case cases[] = {
        {Events::POPUP_SETTING, {}, std::nullopt},  // heard when it shows
        {Events::BUILD_BARRACK, {}, GameSound::BuildDone},
        {Events::UNIT_UPGRADE, {}, GameSound::BuildDone},
        {Events::SPAWN_UNIT, Varnel::EventParam(&allyBarrack), GameSound::SquadTrained},
        {Events::SPAWN_UNIT, Varnel::EventParam(&enemyBarrack), std::nullopt},
        {Events::RANGER_UNIT_SHOOT, {}, GameSound::Bow},
        {Events::CANNON_HIT_POSITION, {}, GameSound::Cannon},
        {Events::UNIT_DEAD, Varnel::EventParam(&gate, false), GameSound::GateFall},
        {Events::UNIT_DEAD, Varnel::EventParam(&tower, false), GameSound::StructureDestroyed},
        {Events::UNIT_DEAD, Varnel::EventParam(&tower, true), std::nullopt},  // loaded so
        {Events::UNIT_DEAD, Varnel::EventParam(&enemyBarrack, false),
         GameSound::StructureDestroyed},
        {Events::UNIT_DEAD, Varnel::EventParam(&allyBarrack, false), std::nullopt},
        {Events::COLLECT_COIN, {}, GameSound::Coins},
        {Events::UNIT_UNLOCK, {}, GameSound::Unlock},
        {Events::LEVEL_WIN, {}, GameSound::Win},
        {Events::UPDATE_GOLD, {}, std::nullopt},
        {Events::LEVEL_WIN_UI, {}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Frontend::CueOf(c.event, c.param), c.sound) << c.event;
}

}  // namespace
