#pragma once
// The analytics events of the player's barrack slots and unit kinds: the PlayerBarrack group
// (the barrack and the name of its unit kind) and the events of the purchases built on it.

#include <string>

#include "data/tracking_events.h"

namespace Varnel {
class AllyBarrack;
}

namespace Varnel::TrackingEvent {

class OpenPopupBuildBarrack : public Level {  // an empty slot was tapped
public:
    std::string Name() const override { return "open_pu_build_barrack"; }
};

class PlayerBarrack : public Level {
public:
    const AllyBarrack* data = nullptr;  // must be set before the push
    std::string unitType;               // name of the barrack's unit configuration

    std::string Name() const override { return "PLAYER_BARRACK"; }
    // + "barrack_index", "barrack_level", "barrack_unit_type"
    AnalyticParams GetParams() const override;
};

class ClickBuildBarrack : public PlayerBarrack {
public:
    std::string Name() const override { return "build_barrack"; }
};

class UpgradeBarrack : public PlayerBarrack {
public:
    std::string Name() const override { return "upgrade_barrack"; }
};

class UpgradeUnit : public PlayerUnit {  // unitLevel: the level before the upgrade
public:
    std::string Name() const override { return "upgrade_unit"; }
};

class ChangeUnit : public Level {
public:
    std::string Name() const override { return "change_unit"; }
};

}  // namespace Varnel::TrackingEvent
