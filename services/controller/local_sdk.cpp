/*
 * Fixes an SDK start's outcome from the definition's readiness and hands it over later, by a
 * real-time routine when Delayed and otherwise through the main-thread queue.
 */
#include "services/controller/local_sdk.h"

#include "engine/component.h"
#include "engine/main_thread_dispatcher.h"

namespace Varnel {

namespace {

Engine::Routine AnswerLater(float seconds, std::function<void()> answer) {
    co_await Engine::WaitForSecondsRealtime(seconds);
    answer();
}

}  // namespace

void LocalSdk::Start(Engine::Behaviour& host, std::function<void(bool)> onDone) {
    const bool isReady = def_.readiness != LocalSdkDef::Readiness::Failing;
    auto answer = [this, isReady, onDone = std::move(onDone)] {
        // Set before the callback, so onDone already sees the new state through IsInitialized.
        isInitialized_ = isReady;
        if (onDone) onDone(isReady);
    };
    if (def_.readiness == LocalSdkDef::Readiness::Delayed) {
        host.StartRoutine(AnswerLater(def_.delaySeconds, std::move(answer)));
    } else {
        PostToMainThread(std::move(answer));
    }
}

void LocalSdk::PostToMainThread(std::function<void()> action) {
    // The queued action holds a weak reference, so it is dropped if this object is destroyed
    // first.
    Engine::MainThreadDispatcher::Main().Post(
        [alive = std::weak_ptr<int>(alive_), action = std::move(action)] {
            if (alive.lock()) action();
        });
}

}  // namespace Varnel
