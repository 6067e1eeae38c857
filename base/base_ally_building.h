#pragma once
// A building of the player's base: the headquarters, the gold mine or a barrack slot. A tap
// zooms the camera onto it; the kinds add what the tap opens.

#include <glm/gtc/quaternion.hpp>

#include "battle/base_component.h"
#include "core/game_types.h"

namespace Varnel {

// A building faces left when the y of its rotation, taken with w >= 0, is at most 0: q and -q
// are the same rotation, so the sign of y alone would not tell.
bool IsLeftRotation(glm::quat rotation);

class BaseAllyBuilding : public BaseComponent {
public:
    static constexpr glm::vec3 ZOOM_POINT_LEFT{10.0f, 0.0f, 2.0f};
    static constexpr glm::vec3 ZOOM_POINT_RIGHT{-10.0f, 0.0f, -2.0f};

    Engine::GameObject* m_ZoomPoint = nullptr;
    AllyBuildingType buildingType = AllyBuildingType::None;

    glm::vec3 ZoomPos() const override;  // the zoom point's world position
    // The battlefield's click rule, and no camera zoom running.
    bool m_IsAllowTouch() const override;
    // OnResetAll, then the zoom point on the side the building faces.
    void OnInit() override;
    void HandleMouseUp() override;  // the camera zooms onto ZoomPos

protected:
    BaseAllyBuilding() = default;
    BaseAllyBuilding(const BaseAllyBuilding&) = default;
};

}  // namespace Varnel
