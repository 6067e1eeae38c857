#pragma once
// The analytics events of the player's barrack slots and unit kinds.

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
    const AllyBarrack* data = nullptr;  // the barrack reported; required
    std::string unitType;               // name of the barrack's unit configuration

    std::string Name() const override { return "PLAYER_BARRACK"; }
    // + "barrack_index", "barrack_level", "barrack_unit_type"
    AnalyticParams GetParams() const override;
};

class ClickBuildBarrack : public PlayerBarrack {  // a barrack was built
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

class ChangeUnit : public Level {  // a barrack's unit kind was changed
public:
    std::string Name() const override { return "change_unit"; }
};

}  // namespace Varnel::TrackingEvent
