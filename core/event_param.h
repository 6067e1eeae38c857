#pragma once
// The argument of every event: the sender and five boxed slots. Each event fixes the type of its
// slots; reading a slot as another type is a programming error and stops the game.

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/check.h"

namespace Engine {
class Component;
}

namespace Varnel {

// One boxed slot. Values up to kInlineBytes (numbers, vectors, the spawn records) live inside
// the slot, so raising an event with them allocates nothing; larger ones go to the heap.
class EventValue {
public:
    static constexpr std::size_t kInlineBytes = 80;

    EventValue() = default;
    EventValue(const char* text) : EventValue(std::string(text)) {}
    template <class T>
    requires(!std::is_same_v<std::decay_t<T>, EventValue>) EventValue(T&& value) {
        Emplace<std::decay_t<T>>(std::forward<T>(value));
    }
    EventValue(const EventValue& other) { CopyFrom(other); }
    EventValue(EventValue&& other) noexcept { MoveFrom(other); }
    EventValue& operator=(const EventValue& other) {
        if (this != &other) {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }
    EventValue& operator=(EventValue&& other) noexcept {
        if (this != &other) {
            Clear();
            MoveFrom(other);
        }
        return *this;
    }
    ~EventValue() { Clear(); }

    bool IsNull() const { return ops_ == nullptr; }
    template <class T>
    bool Is() const {
        return ops_ && *ops_->type == typeid(T);
    }
    template <class T>
    const T& As() const {
        if (!Is<T>()) FailWrongType(typeid(T));
        return *static_cast<const T*>(ops_->get(storage_));
    }

private:
    struct Ops {
        const std::type_info* type;
        const void* (*get)(const void* storage);
        void (*copy)(const void* from, void* to);
        void (*move)(void* from, void* to);  // from stays to be destroyed
        void (*destroy)(void* storage);
    };

    template <class T>
    static constexpr bool kFitsInline =
        sizeof(T) <= kInlineBytes &&
        alignof(T) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<T>;

    // What a slot keeps for T: the value itself, or a box holding it on the heap.
    template <class T>
    using Stored = std::conditional_t<kFitsInline<T>, T, std::unique_ptr<T>>;

    template <class T>
    static const T* Unbox(const void* storage) {
        const Stored<T>* stored = static_cast<const Stored<T>*>(storage);
        if constexpr (kFitsInline<T>) {
            return stored;
        } else {
            return stored->get();
        }
    }

    template <class T>
    static const Ops* OpsFor() {
        static constexpr Ops ops{
            &typeid(T), [](const void* storage) -> const void* { return Unbox<T>(storage); },
            [](const void* from, void* to) {
                if constexpr (kFitsInline<T>) {
                    new (to) T(*Unbox<T>(from));
                } else {
                    new (to) Stored<T>(std::make_unique<T>(*Unbox<T>(from)));
                }
            },
            [](void* from, void* to) {
                new (to) Stored<T>(std::move(*static_cast<Stored<T>*>(from)));
            },
            [](void* storage) { static_cast<Stored<T>*>(storage)->~Stored<T>(); }};
        return &ops;
    }

    template <class T, class U>
    void Emplace(U&& value) {
        if constexpr (kFitsInline<T>) {
            new (storage_) T(std::forward<U>(value));
        } else {
            new (storage_) Stored<T>(std::make_unique<T>(std::forward<U>(value)));
        }
        ops_ = OpsFor<T>();
    }
    void CopyFrom(const EventValue& other) {
        if (!other.ops_) return;
        other.ops_->copy(other.storage_, storage_);
        ops_ = other.ops_;
    }
    void MoveFrom(EventValue& other) noexcept {
        if (!other.ops_) return;
        other.ops_->move(other.storage_, storage_);
        ops_ = other.ops_;
        other.Clear();
    }
    void Clear() noexcept {
        if (!ops_) return;
        ops_->destroy(storage_);
        ops_ = nullptr;
    }

    [[noreturn]] void FailWrongType(const std::type_info& wanted) const;

    const Ops* ops_ = nullptr;
    alignas(std::max_align_t) unsigned char storage_[kInlineBytes];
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
