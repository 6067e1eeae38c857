/*
 * Decides from the player's level when the reminders module is started. The start of the game and
 * a won level both initialise the module found through the module host and set the same flag, so a
 * win initialises it only if nothing here has done so yet.
 */
#include "services/notifications/notification_controller.h"

#include "core/controllers.h"
#include "core/event_list.h"
#include "data/player_secret.h"
#include "engine/game_object.h"
#include "services/notifications/notification_behaviour.h"
#include "services/support/module_controller.h"

namespace Varnel {

VarnelModules::NotificationBehaviour* NotificationController::GetNotificationBehaviour() {
    return VarnelModules::ModuleController::notificationBehaviour;
}

void NotificationController::LocateController() {
    Controllers::Add(this);
}

bool NotificationController::IsActive() {
    return GetGameObject().ActiveSelf();
}

void NotificationController::BehaviourStart() {
    VarnelModules::NotificationBehaviour* notification = GetNotificationBehaviour();
    if (!notification || PlayerData()->level < m_LevelNoti) return;
    notification->Init();
    m_IsInitNoti = true;
}

void NotificationController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
    if (gameEvent == EventList::GamePlay::LEVEL_WIN) RequestNotification();
}

void NotificationController::RequestNotification() {
    VarnelModules::NotificationBehaviour* notification = GetNotificationBehaviour();
    // Strictly above the threshold, unlike the start: with 4, a win seen at level 4 does nothing,
    // while one at 5 asks for authorization.
    if (!notification || PlayerData()->level <= m_LevelNoti) return;
    if (!m_IsInitNoti) notification->Init();
    notification->Notification().RequestAuthorization();
    m_IsInitNoti = true;
}

}  // namespace Varnel
