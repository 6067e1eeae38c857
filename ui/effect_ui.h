#pragma once
// How a panel appears and goes: at once, by fading its canvas group, or by sliding in from the
// right and out to the left. Placed next to the panel, one for showing and one for hiding.

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/tween/ease.h"

namespace Varnel {

class EffectUI : public Engine::Behaviour {
public:
    enum class ActionType { SHOW = 0, HIDE = 1 };
    enum class EffectType { INSTANTLY = 0, GROUP_CANVAS_FADE = 1, SLIDE_RIGHT_LEFT = 2 };

    ActionType action = ActionType::SHOW;
    EffectType effect = EffectType::INSTANTLY;
    Engine::Ease ease = Engine::Ease::InQuad;
    float time = 0.3f;  // seconds
    std::function<void(bool)> onDone;

    // The last effect of obj for showing or hiding runs, then onDone; without one obj is
    // switched at once and onDone called.
    static void DoShowHide(Engine::GameObject& obj, bool isShow, std::function<void(bool)> onDone);
    void DoShowHide(bool isShow);
    void TestEffect();  // this effect's own action
    void OnDestroy() override;

private:
    std::string TweenName() const;  // "EffectUI_" + action + instance id
    void Finish(bool isShow);
};

}  // namespace Varnel
