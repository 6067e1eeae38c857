#include "engine/ui/canvas_group.h"

#include "engine/game_object.h"

namespace Engine {

GroupState EffectiveGroupState(const GameObject& object) {
    GroupState state;
    for (const GameObject* at = &object; at; at = at->Parent()) {
        for (const CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
            state.alpha *= group->alpha;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            state.interactable = state.interactable && group->interactable;
        }
    }
    return state;
}

}  // namespace Engine
