/*
 * Gives the base's buildings their shared tap behaviour: OnInit places the zoom point,
 * m_IsAllowTouch filters taps, and HandleMouseUp sends the camera to ZoomPos.
 */
#include "base/base_ally_building.h"

#include "base/game_touch.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace Varnel {

bool IsLeftRotation(glm::quat rotation) {
    // Negating y when w is negative compares the equivalent rotation with positive w.
    const float y = rotation.w < 0.0f ? -rotation.y : rotation.y;
    return y <= 0.0f;
}

glm::vec3 BaseAllyBuilding::ZoomPos() const {
    // Without a zoom point the camera aims at the building itself.
    return m_ZoomPoint ? m_ZoomPoint->GetTransform().Position() : CurrentWorldPos();
}

bool BaseAllyBuilding::m_IsAllowTouch() const {
    const Varnel::GameTouch* touch = GameTouch();
    return BaseComponent::m_IsAllowTouch() && !(touch && touch->isZooming);
}

void BaseAllyBuilding::OnInit() {
    OnResetAll();
    if (!m_ZoomPoint) return;
    const bool isLeft = IsLeftRotation(Transform().LocalRotation());
    m_ZoomPoint->GetTransform().SetLocalPosition(isLeft ? ZOOM_POINT_LEFT : ZOOM_POINT_RIGHT);
}

void BaseAllyBuilding::HandleMouseUp() {
    if (Varnel::GameTouch* touch = GameTouch()) touch->CameraZoomIn(ZoomPos());
}

}  // namespace Varnel
