#pragma once
// The visual stages of one unit kind inside a barrack, smallest first.

#include <vector>

#include "core/game_behaviour.h"
#include "core/game_types.h"

namespace Varnel {

class UnitBarrackStages : public GameBehaviour {
public:
    UnitType unitType = UnitType::None;
    std::vector<Engine::GameObject*> ListStage;

    void OnInit(bool isFlip) { static_cast<void>(isFlip); }  // the stages need no mirroring
    void HideAll();                                          // every stage off
};

}  // namespace Varnel
