#pragma once
// Everything on the battlefield that the battle updates or the player can tap: soldiers,
// structures, buildings, projectiles, coins, the stage. Taps arrive through the collider of its
// object; derived classes put their tap behaviour into HandleMouseDown and HandleMouseUp.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/game_behaviour.h"

namespace Varnel {

class BaseComponent : public GameBehaviour {
public:
    int ID() const { return GetInstanceID(); }  // stable for the component's life
    Engine::Transform& Transform() const { return GetTransform(); }
    glm::vec3 CurrentLocalPos() const;
    glm::vec3 CurrentWorldPos() const;
    glm::quat CurrentQuaternion() const;  // world rotation
    glm::vec3 ForwardPos() const;         // one unit ahead of the world position
    bool IsActive() const;                // the own flag of its object

    virtual glm::vec3 ZoomPos() const;  // where the camera zooms to: the world position
    // Taps count while the level is played, no popup is open and the camera is not dragged.
    virtual bool m_IsAllowTouch() const;
    virtual void OnInit();  // OnResetAll
    virtual void OnUpdate(float deltaTime);
    virtual void HandleMouseDown();
    virtual void HandleMouseUp();
    virtual void OnResetAll();
    // OnResetAll, out of the update list, then back to its template's pool.
    virtual void OnDestroyMe();

    float GetDistance(glm::vec3 checkPos) const;  // straight-line, in three dimensions

    void OnPointerDown() override;  // HandleMouseDown when taps count
    // HandleMouseUp when taps count and no two-finger zoom is under way.
    void OnPointerUp() override;

protected:
    BaseComponent() = default;
    BaseComponent(const BaseComponent&) = default;
};

}  // namespace Varnel
