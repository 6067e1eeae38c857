#pragma once
// The analytics events of the level flow: a level started (first time or again) and won.
// Each reads its records when pushed; an unset one comes from Pool.

#include <string>

#include "data/tracking_events.h"

namespace Varnel::TrackingEvent {

class PlayLevel : public Level {
public:
    std::string Name() const override { return "play_level"; }
};

class PlayLevelFirstTime : public Player {
public:
    std::string Name() const override { return "play_level_first_time"; }
};

class Win : public Gold {
public:
    std::string Name() const override { return "win_level"; }
};

class GameOver : public LevelResult {
public:
    std::string Name() const override { return "game_over"; }
    AnalyticParams GetParams() const override;  // + "giftbox_level", "time_player"
};

}  // namespace Varnel::TrackingEvent
