/*
 * Collects callbacks under a mutex and runs them outside it, with the pending list as the only
 * state the threads share.
 */
#include "engine/main_thread_dispatcher.h"

namespace Engine {

MainThreadDispatcher& MainThreadDispatcher::Main() {
    static MainThreadDispatcher dispatcher;
    return dispatcher;
}

void MainThreadDispatcher::Post(std::function<void()> action) {
    // Calling an empty std::function in Drain would throw.
    if (!action) return;
    const std::lock_guard lock(mutex_);
    pending_.push_back(std::move(action));
}

size_t MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> running;  // local, so an action may drain again
    {
        const std::lock_guard lock(mutex_);
        if (pending_.empty()) return 0;
        running.swap(pending_);
    }
    // The lock is already released, so an action may call Post without deadlocking; what it posts
    // lands in the emptied pending_.
    for (auto& action : running) action();
    return running.size();
}

size_t MainThreadDispatcher::PendingCount() const {
    const std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace Engine
