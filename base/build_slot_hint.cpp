/*
 * Decides each frame whether the build pointer is shown, and moves it. Update gathers the
 * battlefield, game and interface state, asks SlotToMark for a slot, and either hides the marker
 * or places it on a sine wave above that slot.
 */
#include "base/build_slot_hint.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/ally_barrack.h"
#include "battle/game_play_group.h"
#include "core/game_ui.h"
#include "core/pool.h"
#include "data/game.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace Varnel {

// A level above 0 counts as built, and one such barrack ends the hint even if its object is
// switched off. Null entries are skipped, and so are slots not active in the hierarchy.
AllyBarrack* BuildSlotHint::SlotToMark(const GamePlayGroup& gamePlay) {
    const auto& barracks = gamePlay.listAllyBarrack;
    const auto built = [](const AllyBarrack* barrack) { return barrack && barrack->level > 0; };
    if (std::ranges::any_of(barracks, built)) return nullptr;
    const auto usable = [](const AllyBarrack* barrack) {
        return barrack && barrack->GetGameObject().ActiveInHierarchy();
    };
    const auto first = std::ranges::find_if(barracks, usable);
    return first == barracks.end() ? nullptr : *first;
}

void BuildSlotHint::Update() {
    if (!marker) return;
    const GamePlayGroup* gamePlay = Pool::Get<GamePlayGroup>();
    const Game* game = Pool::Get<Game>();
    const IGameUI* ui = gamePlay ? gamePlay->UI() : nullptr;
    const bool playing = game && game->gameState == GameState::Playing;
    // Outside the Playing state or under a popup the slot stays null, which hides the marker
    // below.
    AllyBarrack* slot =
        gamePlay && playing && !(ui && ui->IsShowPopup()) ? SlotToMark(*gamePlay) : nullptr;
    marker->SetActive(slot != nullptr);
    if (!slot) return;
    // The floor of 0.05 seconds keeps a zero or negative pulseSeconds from dividing by zero or
    // running backwards.
    const double phase = GetScene().GetTime().GameTime() / std::max(pulseSeconds, 0.05f);
    const auto wave = static_cast<float>(std::sin(phase * 2.0 * std::numbers::pi));
    Engine::Transform& place = marker->GetTransform();
    // With the defaults, a quarter of a second into a pulse the wave is 1, giving height 7.8 and
    // scale 1.15; at three quarters it is -1, giving 6.2 and 0.85.
    place.SetPosition(slot->GetTransform().Position() + glm::vec3(0.0f, height + bob * wave, 0.0f));
    place.SetLocalScale(glm::vec3(1.0f + 0.15f * wave));
}

}  // namespace Varnel
