#pragma once
// The headquarters: a tap zooms onto it and opens its popup.

#include "base/base_ally_building.h"

namespace Varnel {

class AllyMainBuilding : public BaseAllyBuilding {
public:
    void HandleMouseUp() override;  // the zoom, then "GamePlay.MAIN_BUILDING_SELECTED"
};

}  // namespace Varnel
