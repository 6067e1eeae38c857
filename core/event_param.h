#pragma once
// The argument of every event: the sender and five boxed slots. Each event fixes the type of its
// slots; reading a slot as another type is a programming error and stops the game.

#include <any>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/check.h"

namespace Engine {
class Component;
}

namespace Varnel {

class EventValue {
public:
    EventValue() = default;
    EventValue(const char* text) : value_(std::string(text)) {}
    template <class T>
    requires(!std::is_same_v<std::decay_t<T>, EventValue> &&
             !std::is_same_v<std::decay_t<T>, std::any>) EventValue(T&& value)
        : value_(std::forward<T>(value)) {}

    bool IsNull() const { return !value_.has_value(); }
    template <class T>
    bool Is() const {
        return value_.type() == typeid(T);
    }
    template <class T>
    const T& As() const {
        const T* value = std::any_cast<T>(&value_);
        if (!value) FailWrongType(typeid(T));
        return *value;
    }

private:
    [[noreturn]] void FailWrongType(const std::type_info& wanted) const;
    std::any value_;
};

struct EventParam {
    EventParam() = default;
    explicit EventParam(Engine::Component* sender) : sender(sender) {}
    EventParam(Engine::Component* sender, EventValue p0) : sender(sender), p0(std::move(p0)) {}
    EventParam(Engine::Component* sender, EventValue p0, EventValue p1)
        : sender(sender), p0(std::move(p0)), p1(std::move(p1)) {}
    EventParam(Engine::Component* sender, EventValue p0, EventValue p1, EventValue p2)
        : sender(sender), p0(std::move(p0)), p1(std::move(p1)), p2(std::move(p2)) {}
    EventParam(Engine::Component* sender, EventValue p0, EventValue p1, EventValue p2,
               EventValue p3)
        : sender(sender),
          p0(std::move(p0)),
          p1(std::move(p1)),
          p2(std::move(p2)),
          p3(std::move(p3)) {}
    EventParam(Engine::Component* sender, EventValue p0, EventValue p1, EventValue p2,
               EventValue p3, EventValue p4)
        : sender(sender),
          p0(std::move(p0)),
          p1(std::move(p1)),
          p2(std::move(p2)),
          p3(std::move(p3)),
          p4(std::move(p4)) {}

    // The sender as the class the event fixes for it: null when there is none, a stop when it
    // is of another class.
    template <class T>
    T* SenderAs() const {
        if (!sender) return nullptr;
        T* typed = dynamic_cast<T*>(sender);
        ENGINE_CHECK(typed, "EventParam sender read as a class it is not");
        return typed;
    }

    Engine::Component* sender = nullptr;
    EventValue p0;
    EventValue p1;
    EventValue p2;
    EventValue p3;
    EventValue p4;
};

}  // namespace Varnel
