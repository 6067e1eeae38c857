#pragma once
// The stage's two lights and the day and night cycle, and the parent under which the decorative
// soldiers walk. Registered in Pool, reached as Decorate.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec4.hpp>

#include "core/event_interfaces.h"
#include "core/game_behaviour.h"

namespace Engine {
class Light;
}

namespace Varnel {

class DecorateGroup : public GameBehaviour, public IGroup {
public:
    static constexpr float COLOR_TOLERANCE = 1e-4f;  // colour distance counted as reached

    Engine::Light* m_MainLight = nullptr;
    Engine::Light* m_FillingLight = nullptr;
    Engine::GameObject* m_TransFillingLight = nullptr;
    glm::quat m_FillingLightDefaultRot{1.0f, 0.0f, 0.0f, 0.0f};  // authored, read by nothing
    glm::quat m_FillingLightNightRot{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::GameObject* transArmyDecorate = nullptr;  // parent of the decorative soldiers
    glm::vec4 m_MainLightColor{1.0f};                 // applied now
    glm::vec4 m_FillingLightColor{1.0f};
    glm::vec4 m_MainLerpColor{1.0f};  // being approached
    glm::vec4 m_FillingLerpColor{1.0f};
    bool m_IsNight = false;
    double m_TimeCouter = 0.0;  // seconds since the last flip; double, so hours add up exactly
    float m_SmoothTime = 0.5f;  // approach factor per second

    void LocateGroup() override;  // registers the group in Pool
    // Every frame, in every game state, with the night theme on: day and night flip every
    // changeThemeTime seconds, the stage's torches follow, and the light colours approach
    // the new ones (by m_SmoothTime x deltaTime, at most 1) until they are reached.
    void OnUpdate(float deltaTime);
    void SetDefaultTheme();  // day colours at once, the counter at 0
    // After a stage is built: at night (night theme on) its torches burn; otherwise they are
    // out and the day theme is set.
    void CheckThemeStatus();

private:
    void ApplyColors();
    void SetStageFire(bool isActive);
};

}  // namespace Varnel
