/*
 * Keeps started coroutines in a table of reusable slots and resumes them when their waits are
 * over. Start takes the coroutine out of its Routine and runs it at once to its first wait;
 * BeginWait records that wait in the promise, and ResumeFrame and ResumeEndOfFrame read the record
 * to pick whom to resume. A RoutineHandle pairs a slot with a generation, which Free raises so
 * that old handles stop matching. Stop and StopAll only flag a routine that is inside its own
 * body, and Resume frees it once control returns.
 */
#include "engine/routine.h"

#include <exception>

#include "engine/check.h"
#include "engine/free_list.h"
#include "engine/log.h"
#include "engine/time.h"

namespace Engine {

// Swallowing the exception lets the coroutine reach its final suspension, so done() is true and
// Resume frees the slot as after a normal end.
void Routine::promise_type::unhandled_exception() noexcept {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Debug::LogException(e.what());
    } catch (...) {
        Debug::LogException("routine ended by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace detail {
// A wait of 0.5 game seconds begun at game time 10 stores until = 10.5; kinds without a clock
// leave it at 0.
void BeginWait(Routine::Handle handle, WaitKind kind, double seconds,
               std::function<bool()> condition) {
    auto& promise = handle.promise();
    ENGINE_CHECK(promise.time, "a routine waited without being started: use StartRoutine");
    const Time& time = *promise.time;
    double until = 0.0;
    if (kind == WaitKind::GameSeconds) until = time.GameTime() + seconds;
    if (kind == WaitKind::RealSeconds) until = time.RealtimeSinceStartup() + seconds;
    promise.wait = RoutineWait{kind, time.FrameCount(), until, std::move(condition)};
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Clear() {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].handle) Free(i);
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Behaviour* host) {
    Routine::Handle handle = routine.Release();
    ENGINE_CHECK(handle, "StartRoutine was given an empty routine");
    handle.promise().time = &time_;
    const uint32_t index = AcquireSlot(slots_, freeSlots_);
    Slot& slot = slots_[index];
    slot.handle = handle;
    slot.host = host;
    slot.running = false;
    slot.stopRequested = false;
    // Taken before Resume, which may free the slot and raise its generation: a routine that ends
    // without waiting gives back a handle that is already over.
    const RoutineHandle result{index + 1, slot.generation};
    Resume(index);
    return result;
}

void RoutineScheduler::Stop(RoutineHandle routine) {
    if (!IsRunning(routine)) return;
    const uint32_t index = routine.index - 1;
    // Destroying a coroutine that is not suspended is undefined behaviour, so one in its own body
    // is only flagged.
    if (slots_[index].running) {
        slots_[index].stopRequested = true;
    } else {
        Free(index);
    }
}

void RoutineScheduler::StopAll(const Behaviour* host) {
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].handle || slots_[i].host != host) continue;
        if (slots_[i].running) {
            slots_[i].stopRequested = true;
        } else {
            Free(i);
        }
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle routine) const {
    if (!routine || routine.index > slots_.size()) return false;
    const Slot& slot = slots_[routine.index - 1];
    return slot.handle && slot.generation == routine.generation && !slot.stopRequested;
}

size_t RoutineScheduler::RunningCount() const {
    size_t count = 0;
    for (const auto& slot : slots_) count += slot.handle && !slot.stopRequested ? 1 : 0;
    return count;
}

bool RoutineScheduler::IsOver(const RoutineWait& wait) const {
    // A wait begun in frame 7 is refused until frame 8, so even a wait of 0 seconds lasts into the
    // next frame.
    if (time_.FrameCount() <= wait.frame) return false;
    switch (wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameSeconds:
            return time_.GameTime() >= wait.until;
        case WaitKind::RealSeconds:
            return time_.RealtimeSinceStartup() >= wait.until;
        case WaitKind::Until:
            return !wait.condition || wait.condition();
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeFrame() {
    const size_t count = slots_.size();  // routines started during the pass wait for the next
    for (uint32_t i = 0; i < count; ++i) {
        Slot& slot = slots_[i];
        if (!slot.handle || slot.stopRequested) continue;
        const RoutineWait& wait = slot.handle.promise().wait;
        // A routine started in this pass may reuse a slot below count, but its wait began in this
        // frame, so IsOver turns it down.
        if (wait.kind != WaitKind::EndOfFrame && IsOver(wait)) Resume(i);
    }
}

void RoutineScheduler::ResumeEndOfFrame() {
    const size_t count = slots_.size();
    for (uint32_t i = 0; i < count; ++i) {
        Slot& slot = slots_[i];
        // IsOver is not asked, so a wait begun earlier in this same frame ends now.
        if (slot.handle && !slot.stopRequested &&
            slot.handle.promise().wait.kind == WaitKind::EndOfFrame) {
            Resume(i);
        }
    }
}

void RoutineScheduler::Resume(uint32_t slotIndex) {
    Routine::Handle handle = slots_[slotIndex].handle;
    handle.promise().wait = {};
    slots_[slotIndex].running = true;
    handle.resume();  // may start routines, so slots_ may grow: index again afterwards
    Slot& slot = slots_[slotIndex];
    slot.running = false;
    if (handle.done() || slot.stopRequested) Free(slotIndex);
}

void RoutineScheduler::Free(uint32_t slotIndex) {
    Slot& slot = slots_[slotIndex];
    // The slot is emptied before the coroutine dies, so a Stop through the old handle from a
    // destructor returns early.
    Routine::Handle handle = std::exchange(slot.handle, {});
    slot.host = nullptr;
    slot.stopRequested = false;
    ++slot.generation;
    freeSlots_.push_back(slotIndex);
    handle.destroy();  // last: destructors of its locals may stop or start routines
}

}  // namespace Engine
