/*
 * Keeps one component alive across scenes as the process-wide host and ties the logger's filter to
 * its lifetime. Awake claims the static instance, finds the notification component and sets the
 * level; the destructor undoes this, but only for the copy that became host.
 */
#include "services/support/module_controller.h"

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/stored_settings.h"
#include "engine/time.h"
#include "services/notifications/notification_behaviour.h"

namespace VarnelModules {

ModuleController::~ModuleController() {
    // A duplicate destroyed by Awake never set isHost_, so its end leaves the real host's statics
    // and filter alone.
    if (!isHost_) return;
    instance = nullptr;
    notificationBehaviour = nullptr;
    cheatCode = nullptr;
    Engine::Logger::Instance().SetFilter(previousFilter_);
}

void ModuleController::Awake() {
    if (instance && instance != this) {
        GetScene().Destroy(GetGameObject());
        return;
    }
    instance = this;
    isHost_ = true;
    GetGameObject().MarkDontDestroyOnLoad();
    notificationBehaviour = GetGameObject().GetComponentInChildren<NotificationBehaviour>(true);
    GetTime().SetTargetFrameRate(kTargetFrameRate);
    // The old filter must be read before ApplyLogLevel replaces it, or the destructor would
    // restore the new one.
    previousFilter_ = Engine::Logger::Instance().Filter();
    ApplyLogLevel();
}

void ModuleController::ApplyLogLevel() {
    const Engine::StoredSettings* store = Engine::Application::Store();
    // Without a store the switch counts as off, which leaves the device test to decide.
    const bool isSwitchOn = store && store->GetInt(LOG_SWITCH_KEY, 0) == 1;
    const bool isEditor = !Engine::Application::Info().isDevice;
    Engine::Logger::Instance().SetFilter(isSwitchOn || isEditor ? Engine::LogType::Log
                                                                : Engine::LogType::Warning);
}

void ModuleController::SetFullLog(bool isFull) {
    if (Engine::StoredSettings* store = Engine::Application::Store()) {
        store->SetInt(LOG_SWITCH_KEY, isFull ? 1 : 0);
        store->Save();
    }
    ApplyLogLevel();
}

}  // namespace VarnelModules
