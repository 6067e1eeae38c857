#pragma once
// A pressable interface element. Its click listeners can be added and removed; a click reaches
// them only while the button is interactable and its object is active.

#include <functional>
#include <vector>

#include "engine/component.h"

namespace Engine {

class ClickEvent {
public:
    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }
    void Invoke() const;  // each listener once, in the order added

private:
    std::vector<std::function<void()>> listeners_;
};

class Button : public Behaviour {
public:
    bool interactable = true;
    ClickEvent onClick;

    bool Click();  // as a tap: false (and nothing called) when the button can't be pressed
};

}  // namespace Engine
