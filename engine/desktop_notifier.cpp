/*
 * Offers a notification to the installed callback and writes a log line instead when there is none
 * or it returns false.
 */
#include "engine/desktop_notifier.h"

#include <string>

#include "engine/log.h"

namespace Engine {

bool DesktopNotifier::Notify(std::string_view title, std::string_view body) {
    if (show_ && show_(title, body)) return true;
    Debug::Log("Notification not shown, no notification service answered: " + std::string(title) +
               ": " + std::string(body));
    return false;
}

}  // namespace Engine
