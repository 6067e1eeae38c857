/*
 * Hands callbacks to the main-thread dispatcher's queue, each with a weak token that is checked
 * again when its turn comes. A state whose owner token was never set therefore drops all its
 * calls.
 */
#include "services/ads/ads_state_data.h"

#include <string>

#include "engine/log.h"
#include "engine/main_thread_dispatcher.h"

namespace Varnel {

void AdsStateData::SafeInvoke(AdsCallback callback, const AdsEventArgs& args) const {
    if (!callback) return;
    // The lambda owns copies of the token and args and does not capture this, so it stays valid
    // after this object is destroyed.
    Engine::MainThreadDispatcher::Main().Post(
        [owner = owner_, callback = std::move(callback), args] {
            if (owner.lock()) callback(args);
        });
}

void AdsStateData::SafeInvoke(std::function<void()> action) const {
    if (!action) return;
    Engine::MainThreadDispatcher::Main().Post([owner = owner_, action = std::move(action)] {
        if (owner.lock()) action();
    });
}

void AdsStateData::DebugLog(std::string_view text) {
    Engine::Debug::Log(std::string(text));
}

}  // namespace Varnel
