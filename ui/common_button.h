#pragma once
// A button that raises one named game event when clicked; the name is bound in the editor.

#include <string>
#include <string_view>

#include "engine/component.h"

namespace Engine {
class Button;
}

namespace Varnel {

class CommonButton : public Engine::Behaviour {
public:
    std::string m_EventName;

    Engine::Button* Button();  // the button on this object, found on first use
    // Its click listeners replaced by one that raises eventName with an empty EventParam.
    void SetEvent(std::string_view eventName);

private:
    Engine::Button* m_Button = nullptr;
};

}  // namespace Varnel
