/*
 * Turns what happens in the game into sounds by two routes. Attach subscribes to the event bus,
 * and CueOf picks a sound, if there is one, as each event is raised. AfterFrame finds the rest by
 * comparing clicks, gold, hit points and open popups with what its previous call saw. Attach comes
 * first for a new session, since it drops the old subscription and the remembered values.
 */
#include "app/frontend/sound_cues.h"

#include <algorithm>

#include "app/game_session.h"
#include "base/ally_barrack.h"
#include "battle/base_enemy_buildding.h"
#include "battle/base_unit.h"
#include "battle/enemy_gate.h"
#include "core/event_controller.h"
#include "core/event_list.h"
#include "core/pool.h"
#include "data/player_secret.h"
#include "engine/audio_listener.h"
#include "ui/base_popup.h"
#include "ui/base_popup_ui.h"

namespace Frontend {
namespace {

using Events = Varnel::EventList::GamePlay;

std::optional<GameSound> FallOf(const Varnel::EventParam& param) {
    // A true first parameter marks a fall raised while loading data, which stays silent.
    const bool isLoadData = param.p0.Is<bool>() && param.p0.As<bool>();
    if (isLoadData) return std::nullopt;
    // The gate is tested first so that it keeps its own sound even if it also counts as a
    // building.
    if (dynamic_cast<const Varnel::EnemyGate*>(param.sender)) return GameSound::GateFall;
    if (dynamic_cast<const Varnel::BaseEnemyBuildding*>(param.sender))
        return GameSound::StructureDestroyed;
    return std::nullopt;
}

}  // namespace

std::optional<GameSound> CueOf(std::string_view gameEvent, const Varnel::EventParam& param) {
    if (gameEvent == Events::BUILD_BARRACK || gameEvent == Events::UPGRADE_BARRACK ||
        gameEvent == Events::UPGRADE_IDLE_GOLD || gameEvent == Events::UNIT_UPGRADE)
        return GameSound::BuildDone;
    // Spawns from other senders get no sound.
    if (gameEvent == Events::SPAWN_UNIT && dynamic_cast<const Varnel::AllyBarrack*>(param.sender))
        return GameSound::SquadTrained;
    if (gameEvent == Events::RANGER_UNIT_SHOOT) return GameSound::Bow;
    if (gameEvent == Events::CANNON_HIT_POSITION) return GameSound::Cannon;
    if (gameEvent == Events::UNIT_DEAD) return FallOf(param);
    if (gameEvent == Events::COLLECT_COIN) return GameSound::Coins;
    if (gameEvent == Events::UNIT_UNLOCK) return GameSound::Unlock;
    if (gameEvent == Events::LEVEL_WIN) return GameSound::Win;
    return std::nullopt;
}

void SoundCues::Attach(GameSession& game) {
    events_.Disconnect();
    // Starting from the session's current count keeps earlier clicks from sounding as a new tap.
    clicks_ = game.GetPicking().ClickCount();
    // Empty until AfterFrame first finds a record, so the opening balance is not taken for
    // spending.
    gold_.reset();
    hitPoints_.clear();
    shownPopups_.clear();
    Varnel::EventController* bus = Varnel::EventController::Instance();
    if (!bus) return;
    events_ = bus->OnRaised([this](std::string_view gameEvent, const Varnel::EventParam& param) {
        if (const auto sound = CueOf(gameEvent, param)) Play(*sound);
    });
}

void SoundCues::AfterFrame(GameSession& game, bool muted) {
    const Varnel::PlayerSecret* player = Varnel::Pool::Get<Varnel::PlayerSecret>();
    Engine::AudioListener::SetVolume(player && player->isSoundOn && !muted ? 1.0f : 0.0f);
    mixer_.SetMasterVolume(Engine::AudioListener::Volume());

    const uint64_t clicks = game.GetPicking().ClickCount();
    // Several clicks between two calls make a single tap.
    if (clicks != clicks_) Play(GameSound::Tap);
    clicks_ = clicks;
    if (player) {
        if (gold_ && player->gold < *gold_) Play(GameSound::GoldSpent);
        gold_ = player->gold;
    }
    // The scene is looked over only while it can be heard: a silent game pays nothing for it.
    if (mixer_.MasterVolume() <= 0.0f) {
        // Without this, damage taken during silence would sound as one late hit when the volume
        // returns.
        hitPoints_.clear();
        shownPopups_.clear();
        return;
    }
    HearHits(game);
    HearPopups(game);
}

// Popups open by many ways (events, buttons, keys); what shows is what the player hears.
void SoundCues::HearPopups(GameSession& game) {
    std::unordered_set<const Engine::Component*> shown;
    const Engine::Scene& scene = game.GetScene();
    for (const Engine::Component* popup : scene.FindObjectsOfType<Varnel::BasePopupUI>())
        shown.insert(popup);
    for (const Engine::Component* popup : scene.FindObjectsOfType<Varnel::BasePopup>())
        shown.insert(popup);
    // One sound is played however many popups open in the same frame.
    const bool opened = std::ranges::any_of(
        shown, [this](const Engine::Component* popup) { return !shownPopups_.contains(popup); });
    if (opened) Play(GameSound::PopupOpen);
    shownPopups_ = std::move(shown);
}

// A soldier that lost hit points since the last frame was struck by a blade or an arrow; a
// structure, by anything.
void SoundCues::HearHits(GameSession& game) {
    for (const Varnel::BaseDamageable* target :
         game.GetScene().FindObjectsOfType<Varnel::BaseDamageable>()) {
        // A target seen for the first time is stored with its present hit points and makes no
        // sound. After that a fall from 100 to 80 does, and healing does not.
        const auto [at, isNew] = hitPoints_.try_emplace(target, target->hitPoint);
        if (!isNew && target->hitPoint < at->second) {
            const bool isStructure = dynamic_cast<const Varnel::BaseEnemyBuildding*>(target);
            Play(isStructure ? GameSound::StructureHit : GameSound::SwordHit);
        }
        at->second = target->hitPoint;
    }
}

}  // namespace Frontend
