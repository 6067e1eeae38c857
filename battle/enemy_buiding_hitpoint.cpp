/*
 * Shows a structure's hit points as text and bar, and plays a rising, fading number for damage.
 * The label and bar are set at once, while the number runs as a tween sequence kept in effect_, so
 * that a new hit can replace it.
 */
#include "battle/enemy_buiding_hitpoint.h"

#include <string>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace Varnel {

void EnemyBuidingHitpoint::SetActiveHPText(bool isActive) {
    if (m_TxtHP) SetObjectActive(&m_TxtHP->GetGameObject(), isActive);
    if (m_TxtEffect) SetObjectActive(&m_TxtEffect->GetGameObject(), false);
}

void EnemyBuidingHitpoint::SetHP(std::string_view hp, float ratio, glm::vec4) {
    if (m_TxtHP) m_TxtHP->SetText(std::string(hp));
    if (m_ImgFillHp) {
        m_ImgFillHp->fillAmount = ratio;
        m_ImgFillHp->color = glm::vec4(1.0f);
    }
}

void EnemyBuidingHitpoint::ShowEffectHP(std::string_view hp) {
    if (!m_TxtEffect) return;
    // A sequence still running would go on moving and fading the new number.
    effect_.Kill(false);
    m_TxtEffect->SetText(std::string(hp));
    // The previous fade left the alpha at 0.
    m_TxtEffect->color.w = 1.0f;
    Engine::GameObject& object = m_TxtEffect->GetGameObject();
    SetObjectActive(&object, true);
    auto* rect = object.GetComponent<Engine::RectTransform>();
    if (!rect) return;
    rect->SetAnchoredPosition({0.0f, 0.0f});
    Engine::TweenSystem& tweens = GetScene().Tweens();
    effect_ = tweens.CreateSequence();
    effect_.Append(tweens.AnchorPos(*rect, {0.0f, EFFECT_RISE}, TIME).SetEase(ease))
        .Append(tweens.Fade(*m_TxtEffect, 0.0f, EFFECT_FADE_SECONDS));
    // Ties the sequence to the label's object, so it does not outlive it.
    effect_.SetLink(object);
}

}  // namespace Varnel
