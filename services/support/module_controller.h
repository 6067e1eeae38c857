#pragma once
// The one host of the maker's tool modules (here the reminders) for the whole process: a second
// copy destroys itself. At its creation it fixes the frame rate and the log level: everything
// with the stored log switch at 1 or off a device (sim, tests), else warnings and worse.

#include "data/stored_keys.h"
#include "engine/component.h"
#include "engine/log.h"

namespace VarnelModules {

class CheatCode;
class NotificationBehaviour;

class ModuleController : public Engine::Behaviour {
public:
    static constexpr std::string_view LOG_SWITCH_KEY = Varnel::StoredKeys::LOG_SWITCH_KEY;
    static constexpr int kTargetFrameRate = 60;

    static inline ModuleController* instance = nullptr;
    static inline NotificationBehaviour* notificationBehaviour = nullptr;
    // The developer panel registers itself here, from the tools above the services.
    static inline CheatCode* cheatCode = nullptr;

    ModuleController() = default;
    ModuleController(const ModuleController& other) : Engine::Behaviour(other) {}
    ~ModuleController() override;  // the first copy clears the statics and the log level it set

    void Awake() override;

    // The developer panel's switch: writes it and sets the level at once.
    static void SetFullLog(bool isFull);

private:
    static void ApplyLogLevel();

    bool isHost_ = false;
    Engine::LogType previousFilter_ = Engine::LogType::Exception;
};

}  // namespace VarnelModules
