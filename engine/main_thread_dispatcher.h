#pragma once
// A queue of callbacks that any thread may post to and the main thread runs, in posting order,
// when it drains the queue (once a frame, from the frame loop).

#include <functional>
#include <mutex>
#include <vector>

namespace Engine {

class MainThreadDispatcher {
public:
    static MainThreadDispatcher& Main();  // the one the frame loop drains

    void Post(std::function<void()> action);  // any thread
    // Runs what was posted before the call; posts made meanwhile wait for the next drain.
    // Returns how many ran. Main thread only.
    size_t Drain();
    size_t PendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace Engine
