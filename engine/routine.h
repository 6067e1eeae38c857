#pragma once
// Routines: C++20 coroutines hosted by a behaviour, resumed by the frame loop after Update.
//
//   Engine::Routine Blink(Engine::Behaviour& self) {
//       for (;;) { Toggle(); co_await Engine::WaitForSeconds{0.5f}; }
//   }
//   behaviour.StartRoutine(Blink(behaviour));
//
// Every wait lasts at least until the next frame, except WaitForEndOfFrame, which resumes at
// the end of the current one. Game-time waits follow the time scale; real-time waits do not.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/fwd.h"
#include "engine/object_handle.h"

namespace Engine {

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until, EndOfFrame };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    int64_t frame = 0;   // frame in which the wait began
    double until = 0.0;  // game or real time at which it ends
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        const Time* time = nullptr;  // set when the routine is started

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;  // logged; the routine ends
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
void BeginWait(Routine::Handle handle, WaitKind kind, double seconds,
               std::function<bool()> condition);
}  // namespace detail

struct NextFrame : detail::WaitAwaiter {
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h, WaitKind::NextFrame, 0, {});
    }
};
struct WaitForSeconds : detail::WaitAwaiter {
    explicit WaitForSeconds(float gameSeconds) : seconds(gameSeconds) {}
    float seconds;
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h, WaitKind::GameSeconds, seconds, {});
    }
};
struct WaitForSecondsRealtime : detail::WaitAwaiter {
    explicit WaitForSecondsRealtime(float realSeconds) : seconds(realSeconds) {}
    float seconds;
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h, WaitKind::RealSeconds, seconds, {});
    }
};
struct WaitUntil : detail::WaitAwaiter {
    explicit WaitUntil(std::function<bool()> until) : condition(std::move(until)) {}
    std::function<bool()> condition;  // checked once a frame
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h, WaitKind::Until, 0, condition);
    }
};
struct WaitForEndOfFrame : detail::WaitAwaiter {
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h, WaitKind::EndOfFrame, 0, {});
    }
};

// The running routines of a scene, each with its host behaviour.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Routine routine, const Behaviour* host);
    void Stop(RoutineHandle routine);
    void StopAll(const Behaviour* host);
    bool IsRunning(RoutineHandle routine) const;
    size_t RunningCount() const;
    void Clear();  // ends every routine at once

    void ResumeFrame();       // after Update: every wait but end-of-frame that is over
    void ResumeEndOfFrame();  // at the end of the frame

private:
    struct Slot {
        Routine::Handle handle;
        const Behaviour* host = nullptr;
        uint32_t generation = 1;
        bool running = false;        // inside its body right now
        bool stopRequested = false;  // stopped from inside its own body
    };
    void Resume(uint32_t slotIndex);
    void Free(uint32_t slotIndex);
    bool IsOver(const RoutineWait& wait) const;

    const Time& time_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
};

}  // namespace Engine
