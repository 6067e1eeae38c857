#pragma once
// Alpha and pointer rules for a whole interface subtree: the alphas of the groups above an
// element multiply; any group above it that does not block raycasts lets the pointer through,
// and any that is not interactable switches its buttons off.

#include "engine/component.h"

namespace Engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
};

struct GroupState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
};

GroupState EffectiveGroupState(const GameObject& object);  // from the object up to its root

}  // namespace Engine
