#pragma once
// Starts the reminders once the player has reached level 4 (at a start) or won level 5 or
// higher; the reminders module of the module host does the rest.

#include <string_view>

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"

namespace VarnelModules {
class NotificationBehaviour;
}

namespace Varnel {

class NotificationController : public GameBehaviour,
                               public IController,
                               public IEventListener,
                               public IEventStart {
public:
    int m_LevelNoti = 4;

    void LocateController() override;  // into Controllers
    bool IsActive() override;          // its own object's flag
    void BehaviourStart() override;
    void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
    void RequestNotification();
    bool IsInitNoti() const { return m_IsInitNoti; }

    // The module host's reminders module; null without a host.
    static VarnelModules::NotificationBehaviour* GetNotificationBehaviour();

private:
    bool m_IsInitNoti = false;
};

}  // namespace Varnel
