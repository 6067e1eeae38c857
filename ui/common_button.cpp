/*
 * Makes a click raise a named event, caching the button after the first successful lookup.
 */
#include "ui/common_button.h"

#include "core/event_controller.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"

namespace Varnel {

Engine::Button* CommonButton::Button() {
    if (!m_Button) m_Button = GetGameObject().GetComponent<Engine::Button>();
    return m_Button;
}

void CommonButton::SetEvent(std::string_view eventName) {
    m_EventName = std::string(eventName);
    Engine::Button* button = Button();
    if (!button) return;
    button->onClick.RemoveAllListeners();
    // The name is read at click time, so a later change to m_EventName takes effect without
    // binding again.
    button->onClick.AddListener([this] { EventController::RaiseEvent(m_EventName); });
}

}  // namespace Varnel
