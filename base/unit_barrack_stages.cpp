/*
 * Switches a barrack's listed stage objects off, keeping the list.
 */
#include "base/unit_barrack_stages.h"

namespace Varnel {

void UnitBarrackStages::HideAll() {
    for (Engine::GameObject* stage : ListStage) SetObjectActive(stage, false);
}

}  // namespace Varnel
