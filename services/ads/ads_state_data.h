#pragma once
// The per-kind state of the mediation module: the pending load and show answers and the flags of
// the unit's cycle (idle -> loading -> loaded -> showing).

#include <functional>
#include <memory>
#include <string_view>

#include "services/ads/ads_service.h"

namespace Varnel {

class AdsStateData {
public:
    AdsCallback onLoad;  // the pending load answer
    AdsCallback onShow;  // the pending show answer
    std::function<void()> onClick;
    bool isLoading = false;
    bool isLoaded = false;
    bool isWaitToShow = false;

    // Queue the call on the main-thread dispatcher; an empty callback queues nothing. The call is
    // dropped when the module that owns this state is gone by the time the queue drains.
    void SafeInvoke(AdsCallback callback, const AdsEventArgs& args) const;
    void SafeInvoke(std::function<void()> action) const;
    static void DebugLog(std::string_view text);

    // Ties the queued calls to owner's lifetime: they run only while it is alive.
    void SetOwnerToken(std::weak_ptr<int> token) { owner_ = std::move(token); }

private:
    std::weak_ptr<int> owner_;
};

}  // namespace Varnel
