/*
 * Adds the barrack's values to the level's parameters; they are read at the moment of the call, so
 * the barrack must still exist then.
 */
#include "base/barrack_events.h"

#include "base/ally_barrack.h"
#include "engine/check.h"

namespace Varnel::TrackingEvent {

AnalyticParams PlayerBarrack::GetParams() const {
    ENGINE_CHECK(data, "PlayerBarrack pushed without its barrack");
    AnalyticParams params = Level::GetParams();
    params["barrack_index"] = data->buildingIndex;
    params["barrack_level"] = data->level;
    params["barrack_unit_type"] = unitType;
    return params;
}

}  // namespace Varnel::TrackingEvent
