/*
 * Gives battlefield objects their position shortcuts, empty default hooks and a filter for taps. A
 * tap enters through OnPointerDown or OnPointerUp, passes the virtual m_IsAllowTouch and only then
 * reaches a handler, so a derived class can narrow the filter and leave the handlers alone, or the
 * reverse.
 */
#include "battle/base_component.h"

#include <glm/geometric.hpp>

#include "base/game_touch.h"
#include "battle/game_play_group.h"
#include "core/template_helper.h"
#include "engine/game_object.h"
#include "engine/transform.h"

namespace Varnel {

glm::vec3 BaseComponent::CurrentLocalPos() const {
    return GetTransform().LocalPosition();
}

glm::vec3 BaseComponent::CurrentWorldPos() const {
    return GetTransform().Position();
}

glm::quat BaseComponent::CurrentQuaternion() const {
    return GetTransform().Rotation();
}

glm::vec3 BaseComponent::ForwardPos() const {
    return CurrentWorldPos() + GetTransform().Forward();
}

bool BaseComponent::IsActive() const {
    return GetGameObject().ActiveSelf();
}

glm::vec3 BaseComponent::ZoomPos() const {
    return CurrentWorldPos();
}

bool BaseComponent::m_IsAllowTouch() const {
    const GamePlayGroup* gamePlay = GamePlay();
    // Without a battle group no tap counts.
    return gamePlay && gamePlay->IsAllowClick();
}

void BaseComponent::OnInit() {
    OnResetAll();
}

void BaseComponent::OnUpdate(float) {}

void BaseComponent::HandleMouseDown() {}

void BaseComponent::HandleMouseUp() {}

void BaseComponent::OnResetAll() {}

void BaseComponent::OnDestroyMe() {
    OnResetAll();
    // Leaves the update list before going back to the pool, so that the battle does not keep
    // updating a pooled object.
    if (GamePlayGroup* gamePlay = GamePlay()) gamePlay->RemoveFromUpdate(this);
    TemplateHelper::Destroy(&GetGameObject());
}

float BaseComponent::GetDistance(glm::vec3 checkPos) const {
    return glm::distance(CurrentWorldPos(), checkPos);
}

void BaseComponent::OnPointerDown() {
    if (m_IsAllowTouch()) HandleMouseDown();
}

void BaseComponent::OnPointerUp() {
    // Asked again on release: a press that was allowed is dropped if taps stopped counting in
    // between.
    if (!m_IsAllowTouch()) return;
    const Varnel::GameTouch* touch = GameTouch();
    if (touch && touch->isMultiZoom) return;
    HandleMouseUp();
}

}  // namespace Varnel
