#pragma once
// Signal: a list of callbacks that its owner raises; listeners hold a Subscription that
// disconnects them when it dies. Connecting or disconnecting during a raise is safe: a callback
// connected during a raise is first called on the next raise, one disconnected is not called again.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    Subscription(Subscription&& other) noexcept
        : disconnect_(std::exchange(other.disconnect_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Disconnect();
            disconnect_ = std::exchange(other.disconnect_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Disconnect(); }

    void Disconnect() {  // idempotent
        if (disconnect_) std::exchange(disconnect_, {})();
    }
    bool Connected() const { return static_cast<bool>(disconnect_); }

private:
    std::function<void()> disconnect_;
};

template <class... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // The subscription must not outlive the signal unless disconnected first: the signal's state
    // is shared, so a late Disconnect is harmless.
    [[nodiscard]] Subscription Connect(Callback callback) {
        const uint64_t id = state_->nextId++;
        state_->slots.push_back({id, std::move(callback)});
        return Subscription([weak = std::weak_ptr<State>(state_), id] {
            if (auto state = weak.lock()) state->Remove(id);
        });
    }

    void Emit(Args... args) const {
        auto state = state_;  // keeps the slots alive if a callback destroys the owner
        ++state->emitting;
        const size_t count = state->slots.size();
        for (size_t i = 0; i < count; ++i) {
            const Slot& slot = state->slots[i];
            if (slot.connected && slot.callback) slot.callback(args...);
        }
        if (--state->emitting == 0) state->Compact();
    }

    void DisconnectAll() {
        for (auto& slot : state_->slots) slot.connected = false;
        if (state_->emitting == 0) state_->Compact();
    }
    size_t Count() const {
        size_t n = 0;
        for (const auto& slot : state_->slots) n += slot.connected ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        uint64_t id;
        Callback callback;
        bool connected = true;
    };
    // A callback may connect or disconnect while it runs: a deque keeps it in place as the list
    // grows, and a disconnected one is only flagged until the raise ends.
    struct State {
        std::deque<Slot> slots;
        uint64_t nextId = 1;
        int emitting = 0;
        void Remove(uint64_t id) {
            for (auto& slot : slots) {
                if (slot.id == id) slot.connected = false;
            }
            if (emitting == 0) Compact();
        }
        void Compact() {
            std::erase_if(slots, [](const Slot& slot) { return !slot.connected; });
        }
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace Engine
