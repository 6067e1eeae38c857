/*
 * Shows or hides a panel through the effect component that matches the wanted action, or by
 * switching it directly when there is none. The static DoShowHide picks the component and hands it
 * onDone; the member one runs the effect and ends in Finish. A hidden panel goes inactive only
 * once its tween is over.
 */
#include "ui/effect_ui.h"

#include <utility>
#include <vector>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace Varnel {

namespace {

const char* ActionName(EffectUI::ActionType action) {
    return action == EffectUI::ActionType::SHOW ? "SHOW" : "HIDE";
}

}  // namespace

std::string EffectUI::TweenName() const {
    // The instance id keeps one component from killing another's tween.
    return std::string("EffectUI_") + ActionName(action) + std::to_string(GetInstanceID());
}

void EffectUI::DoShowHide(Engine::GameObject& obj, bool isShow, std::function<void(bool)> onDone) {
    const ActionType wanted = isShow ? ActionType::SHOW : ActionType::HIDE;
    EffectUI* chosen = nullptr;
    for (EffectUI* candidate : obj.GetComponents<EffectUI>()) {
        if (candidate->action == wanted) chosen = candidate;
    }
    if (chosen) {
        // Stored on the component and not cleared by Finish, so a later direct call to the member
        // function reports to it again.
        chosen->onDone = std::move(onDone);
        chosen->DoShowHide(isShow);
        return;
    }
    obj.SetActive(isShow);
    if (onDone) onDone(isShow);
}

void EffectUI::Finish(bool isShow) {
    if (onDone) onDone(isShow);
}

void EffectUI::DoShowHide(bool isShow) {
    Engine::GameObject& object = GetGameObject();
    if (effect == EffectType::INSTANTLY) {
        object.SetActive(isShow);
        Finish(isShow);
        return;
    }
    Engine::TweenSystem& tweens = GetScene().Tweens();
    const std::string id = TweenName();
    tweens.Kill(id);
    // The panel must be active to be seen moving, for hiding as well as showing.
    object.SetActive(true);
    Engine::Sequence sequence = tweens.CreateSequence();
    sequence.SetId(id);
    if (effect == EffectType::GROUP_CANVAS_FADE) {
        if (auto* group = object.GetComponent<Engine::CanvasGroup>()) {
            group->alpha = isShow ? 0.0f : 1.0f;
            sequence.Join(tweens.Fade(*group, isShow ? 1.0f : 0.0f, time).SetEase(ease));
        }
    } else if (auto* rect = object.GetComponent<Engine::RectTransform>()) {
        // Read before the anchors change, because a stretched panel's size depends on them. With
        // both anchors at the centre, sizeDelta alone gives the size, so the panel keeps its
        // dimensions.
        const glm::vec2 size = rect->RectSize();
        rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
        rect->sizeDelta = size;
        const float y = rect->AnchoredPosition().y;
        // With centred anchors, x = 0 is the resting place. A panel 1000 wide enters from 1000 to
        // 0 and leaves from 0 to -1000.
        rect->SetAnchoredPosition({isShow ? size.x : 0.0f, y});
        sequence.Join(tweens.AnchorPos(*rect, {isShow ? 0.0f : -size.x, y}, time).SetEase(ease));
    }
    sequence.OnComplete([this, isShow] {
        if (!isShow) GetGameObject().SetActive(false);
        Finish(isShow);
    });
}

void EffectUI::TestEffect() {
    // Goes through the static lookup, so if several effects share this action, the last one runs.
    DoShowHide(GetGameObject(), action == ActionType::SHOW, onDone);
}

void EffectUI::OnDestroy() {
    // The completion callback holds this, so the sequence must not outlive the component.
    GetScene().Tweens().Kill(TweenName());
}

}  // namespace Varnel
