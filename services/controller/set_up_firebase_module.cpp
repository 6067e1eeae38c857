/*
 * Runs the analytics SDK's start at most once. Only NotInit goes on to the SDK; the other states
 * log an error and return, so a failed start stays failed for the life of the module.
 */
#include "services/controller/set_up_firebase_module.h"

#include <fmt/format.h>

#include "engine/log.h"

namespace Varnel {

void SetUpFirebaseModule::Init(std::function<void(bool)> callback) {
    m_CallBack = std::move(callback);
    switch (m_State) {
        case SdkState::FailInit:
            Engine::Debug::LogError("Call Init Firebase but already fail initialized");
            return;
        case SdkState::Initialized:
            Engine::Debug::LogError("Call Init Firebase but initialized");
            return;
        case SdkState::Initializing:
            Engine::Debug::LogError("Call Init Firebase while initializing");
            return;
        case SdkState::NotInit:
            break;
    }
    // Set before Start, so that an answer given during the call would not be overwritten with
    // Initializing.
    m_State = SdkState::Initializing;
    sdk_.Start(host_, [this](bool isAvailable) {
        if (isAvailable) {
            m_State = SdkState::Initialized;
            Engine::Debug::LogWarning("Firebase App ID:" + sdk_.Def().appId);
        } else {
            m_State = SdkState::FailInit;
            Engine::Debug::LogError(
                fmt::format("Could not resolve all Firebase dependencies: {0}", "Unavailable"));
        }
        if (m_CallBack) m_CallBack(isAvailable);
    });
}

}  // namespace Varnel
