#pragma once
// The desktop stand-in of an outside SDK's start: whether it becomes ready is a setting of the
// run (at once by default; after a delay or never, to exercise the game's start-up paths).

#include <functional>
#include <memory>
#include <string>

namespace Engine {
class Behaviour;
}

namespace Varnel {

struct LocalSdkDef {
    enum class Readiness { Ready, Delayed, Failing };
    Readiness readiness = Readiness::Ready;
    float delaySeconds = 0.0f;  // real seconds, when Delayed
    std::string appId;
    std::string version = "local";
};

class LocalSdk {
public:
    explicit LocalSdk(LocalSdkDef def) : def_(std::move(def)) {}

    // Answers on the main thread: through the main-thread dispatcher, or after the delay on a
    // routine of host. A Failing SDK answers false.
    void Start(Engine::Behaviour& host, std::function<void(bool)> onDone);
    // Runs action at the next drain of the main-thread dispatcher, unless this SDK is gone.
    void PostToMainThread(std::function<void()> action);
    bool IsInitialized() const { return isInitialized_; }
    const LocalSdkDef& Def() const { return def_; }

private:
    LocalSdkDef def_;
    bool isInitialized_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // answers check it before running
};

}  // namespace Varnel
