/*
 * Plays the turn from a card's locked face to its unlocked one. OnSetActive puts the card in a
 * resting state; TweenUnlock then starts Flip at once or through a delayed routine. Flip builds
 * one timed sequence, and OnVirtualUpdate carries its scale steps to the card and the strip.
 */
#include "ui/unit_unlock.h"

#include <utility>

#include "config/unit_image_config.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "ui/widget_helpers.h"

namespace Varnel {

namespace {

// Both parameters are taken by value so that they live in the coroutine's frame; a reference to
// the caller's function could dangle after the wait.
Engine::Routine FlipAfter(float delay, std::function<void()> flip) {
    co_await Engine::WaitForSecondsRealtime(delay);
    flip();
}

}  // namespace

void UnitUnlock::OnSetActive(bool isUnlocked) {
    GetGameObject().GetTransform().SetLocalScale(glm::vec3(1.0f));
    if (m_RectMain) m_RectMain->GetTransform().SetLocalScale(glm::vec3(1.0f));
    SetShown(m_DisableObj, !isUnlocked);
    SetShown(m_UnlockedObj, isUnlocked);
}

void UnitUnlock::TweenUnlock(std::function<void()> callback, Engine::LayoutGroup* layout,
                             float delay) {
    if (delay <= 0.0f) {
        Flip(std::move(callback), layout);
        return;
    }
    // The lambda is mutable because it moves the stored callback out, which suits its single call.
    StartRoutine(FlipAfter(delay, [this, callback = std::move(callback), layout]() mutable {
        Flip(std::move(callback), layout);
    }));
}

void UnitUnlock::Flip(std::function<void()> callback, Engine::LayoutGroup* layout) {
    if (const UnitImageConfig* image = UnitImage(*this, unitType)) {
        SetSprite(m_ImageView, image->GetFrameImage(0));
        SetText(m_UnitName, image->unitName);
    }
    m_Layout = layout;
    const float e = effectTime;
    Engine::TweenSystem& tweens = GetScene().Tweens();
    Engine::Sequence flip = tweens.CreateSequence();
    // With effectTime 0.25 the card grows from 0 to 0.25 s, turns edge-on from 0.35 to 0.60, turns
    // back from 0.85 to 1.10 and shrinks from 1.10 to 1.35.
    flip.Insert(0.0f, tweens.Value(1.0f, GROWN_SCALE, e, [this](float s) { OnVirtualUpdate(s); }));
    if (m_RectRot) {
        Engine::GameObject& rot = m_RectRot->GetGameObject();
        flip.Insert(e + FLIP_PAUSE, tweens.LocalRotate(rot, {0.0f, 90.0f, 0.0f}, e));
        flip.Insert(3.0f * e + FLIP_PAUSE, tweens.LocalRotate(rot, {0.0f, 0.0f, 0.0f}, e));
    }
    // The faces swap as the card reaches 90 degrees, when neither can be seen. Without m_RectRot
    // they still swap, just with no turn.
    flip.InsertCallback(2.0f * e + FLIP_PAUSE, [this] {
        SetShown(m_DisableObj, false);
        SetShown(m_UnlockedObj, true);
    });
    flip.Insert(4.0f * e + FLIP_PAUSE,
                tweens.Value(GROWN_SCALE, 1.0f, e, [this](float s) { OnVirtualUpdate(s); }));
    flip.SetLink(GetGameObject());
    flip.OnComplete(std::move(callback));
}

void UnitUnlock::OnVirtualUpdate(float scale) {
    if (m_RectMain) m_RectMain->GetTransform().SetLocalScale(glm::vec3(scale));
    if (m_Layout) m_Layout->Rebuild();
}

}  // namespace Varnel
