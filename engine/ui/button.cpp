/*
 * Holds each added listener's subscription under an id, so erasing that entry disconnects it; a
 * click emits the one signal behind them all.
 */
#include "engine/ui/button.h"

#include <algorithm>

namespace Engine {

ClickEvent::ListenerId ClickEvent::AddListener(std::function<void()> listener) {
    // Ids count up from 1 without reuse, so a stale id removes nothing.
    const ListenerId id = nextId_++;
    kept_.emplace_back(id, clicked_.Connect(std::move(listener)));
    return id;
}

void ClickEvent::RemoveListener(ListenerId id) {
    std::erase_if(kept_, [id](const auto& entry) { return entry.first == id; });
}

void ClickEvent::RemoveAllListeners() {
    clicked_.DisconnectAll();  // also those connected with a subscription held elsewhere
    kept_.clear();
}

bool Button::Click() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace Engine
