#include "engine/ui/canvas_group.h"

#include "engine/game_object.h"

namespace Engine {

GroupState EffectiveGroupState(const GameObject& object) {
    GroupState state;
    for (const GameObject* at = &object; at; at = at->Parent()) {
        // Walked in place: the pointer asks this of every element under it, every frame.
        for (const auto& component : at->Components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (!group) continue;
            state.alpha *= group->alpha;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            state.interactable = state.interactable && group->interactable;
        }
    }
    return state;
}

}  // namespace Engine
