/*
 * Implements the two helpers, both of which accept a null object or button and then do nothing.
 */
#include "core/game_behaviour.h"

#include "engine/ui/button.h"

namespace Varnel {

void GameBehaviour::SetObjectActive(Engine::GameObject* obj, bool isActive) {
    if (obj && obj->ActiveSelf() != isActive) obj->SetActive(isActive);
}

void GameBehaviour::SetEvent(Engine::Button* button, std::function<void()> action) {
    if (!button) return;
    // Without this, a second SetEvent would add to the first and one click would run both actions.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([action = std::move(action)] {
        if (action) action();
    });
}

}  // namespace Varnel
