#pragma once
// What the player hears of a running game: the game's events, its button taps, popups showing,
// gold going down and hits on soldiers and structures become sounds of the mixer, and the
// mixer's volume follows the settings' sound switch and the window's mute key.

#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "app/frontend/game_sounds.h"
#include "core/event_param.h"
#include "engine/signal.h"

class GameSession;

namespace Engine {
class Component;
}

namespace Varnel {
class BaseDamageable;
}

namespace Frontend {

// The sound an event of the game makes; none for most.
std::optional<GameSound> CueOf(std::string_view gameEvent, const Varnel::EventParam& param);

class SoundCues {
public:
    explicit SoundCues(Engine::Mixer& mixer) : mixer_(mixer) {}

    // Listens to the session's events from now on; again for a new session.
    void Attach(GameSession& game);
    // After each frame of the game: its taps, spending and hits, and the volume.
    void AfterFrame(GameSession& game, bool muted);

private:
    void Play(GameSound sound) { mixer_.Play(static_cast<Engine::SoundId>(sound)); }
    void HearHits(GameSession& game);
    void HearPopups(GameSession& game);

    Engine::Mixer& mixer_;
    Engine::Subscription events_;
    uint64_t clicks_ = 0;
    std::optional<int> gold_;
    std::unordered_map<const Varnel::BaseDamageable*, int> hitPoints_;
    std::unordered_set<const Engine::Component*> shownPopups_;
};

}  // namespace Frontend
