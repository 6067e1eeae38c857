#include "engine/ui/button.h"

namespace Engine {

void ClickEvent::Invoke() const {
    // a listener may replace the listeners (a popup rebinding its buttons): call a copy
    const auto listeners = listeners_;
    for (const auto& listener : listeners) {
        if (listener) listener();
    }
}

bool Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace Engine
