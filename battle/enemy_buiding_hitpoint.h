#pragma once
// The hit-point display of an enemy structure: the hit points as text over a filled bar, and a
// floating damage number that rises and fades.

#include <string_view>

#include <glm/vec4.hpp>

#include "core/game_behaviour.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace Varnel {

class EnemyBuidingHitpoint : public GameBehaviour {
public:
    static constexpr float EFFECT_RISE = 50.0f;  // anchored y the damage number rises to
    static constexpr float EFFECT_FADE_SECONDS = 0.3f;

    Engine::Label* m_TxtHP = nullptr;      // the hit points
    Engine::Label* m_TxtEffect = nullptr;  // the floating damage number
    Engine::Image* m_ImgFillHp = nullptr;  // the bar
    Engine::Ease ease = Engine::Ease::InQuad;
    float TIME = 0.5f;  // seconds of the rise

    // The hit-point label shown exactly when isActive; the damage number hidden.
    void SetActiveHPText(bool isActive);
    // The text and the bar's fill; the bar stays white whatever color is given.
    void SetHP(std::string_view hp, float ratio, glm::vec4 color);
    // The damage number at (0, 0), opaque, rising to y 50 in TIME with ease, then fading out in
    // 0.3 s. A number still on its way is dropped for the new one.
    void ShowEffectHP(std::string_view hp);

private:
    Engine::Sequence effect_;
};

}  // namespace Varnel
