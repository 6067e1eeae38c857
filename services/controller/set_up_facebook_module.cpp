/*
 * Runs the start of the app-events SDK as a small state machine: Init moves the state to
 * Initializing, and the SDK's answer moves it to Initialized or FailInit before the callback hears
 * it. FailInit is not refused, so Init may be called again after a failed start. Purchases are
 * counted and logged whatever the state.
 */
#include "services/controller/set_up_facebook_module.h"

#include <fmt/format.h>

#include "engine/log.h"

namespace Varnel {

void SetUpFacebookModule::LogPurchase(float valueToSum, std::string_view currency) {
    ++purchaseCount_;
    Engine::Debug::Log(fmt::format("Facebook LogPurchase: {} {}", valueToSum, currency));
}

void SetUpFacebookModule::Init(std::function<void(bool)> callback) {
    if (m_State == SdkState::Initialized) {
        Engine::Debug::LogError("Call Init Facebook but initialized");
        return;
    }
    if (m_State == SdkState::Initializing) {
        Engine::Debug::LogError("Call Init Facebook while initializing");
        return;
    }
    if (sdk_.IsInitialized()) {
        Engine::Debug::Log("Facebook init done");
        sdk_.PostToMainThread([callback = std::move(callback)] {
            if (callback) callback(true);
        });
        return;
    }
    m_State = SdkState::Initializing;
    // The answer uses this, so the module must still be alive when it comes; a callback that asks
    // GetState() already sees the outcome.
    sdk_.Start(host_, [this, callback = std::move(callback)](bool isInitialized) {
        if (isInitialized) {
            m_State = SdkState::Initialized;
            Engine::Debug::Log("Facebook init done");
        } else {
            m_State = SdkState::FailInit;
            Engine::Debug::LogError("Facebook init fail");
        }
        Engine::Debug::LogWarning("Facebook SDK Version: " + sdk_.Def().version);
        const std::string& appId = sdk_.Def().appId;
        Engine::Debug::LogWarning("Facebook AppID: " + (appId.empty() ? "null" : appId));
        if (callback) callback(isInitialized);
    });
}

}  // namespace Varnel
