#pragma once
// The gold mine: a tap zooms onto it and opens its popup. Its zoom point stays where the
// template puts it.

#include "base/base_ally_building.h"

namespace Varnel {

class AllyGoldMine : public BaseAllyBuilding {
public:
    void OnInit() override {}       // neither resets nor moves its zoom point
    void HandleMouseUp() override;  // the zoom, then "GamePlay.POPUP_GOLD_MINE"
};

}  // namespace Varnel
