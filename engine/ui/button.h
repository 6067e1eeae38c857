#pragma once
// A pressable interface element. Its click listeners can be added and removed, also while a
// click runs (the Signal's rules: one removed is not called again, one added waits for the next
// click); a click reaches them only while the button is interactable and its object is active.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/signal.h"

namespace Engine {

class ClickEvent {
public:
    using ListenerId = uint64_t;  // zero is none

    ClickEvent() = default;
    // A copy starts without listeners: they belong to the original's owner.
    ClickEvent(const ClickEvent&) {}
    ClickEvent& operator=(const ClickEvent&) {
        RemoveAllListeners();
        return *this;
    }

    // Kept while the button lives, unless removed by the returned id.
    ListenerId AddListener(std::function<void()> listener);
    // For a listener that can die first: it is removed when the subscription ends.
    [[nodiscard]] Subscription Connect(std::function<void()> listener) {
        return clicked_.Connect(std::move(listener));
    }
    void RemoveListener(ListenerId id);  // unknown or removed ids are ignored
    void RemoveAllListeners();
    size_t ListenerCount() const { return clicked_.Count(); }
    void Invoke() const { clicked_.Emit(); }  // each listener once, in the order added

private:
    Signal<> clicked_;
    std::vector<std::pair<ListenerId, Subscription>> kept_;
    ListenerId nextId_ = 1;
};

class Button : public Behaviour {
public:
    bool interactable = true;
    ClickEvent onClick;

    bool Click();  // as a tap: false (and nothing called) when the button can't be pressed
};

}  // namespace Engine
