#pragma once
// The analytics events of the player's barrack slots.

#include <string>

#include "data/tracking_events.h"

namespace Varnel::TrackingEvent {

class OpenPopupBuildBarrack : public Level {  // an empty slot was tapped
public:
    std::string Name() const override { return "open_pu_build_barrack"; }
};

}  // namespace Varnel::TrackingEvent
