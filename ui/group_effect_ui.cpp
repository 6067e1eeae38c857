/*
 * Floats a "+amount" gold label up from a world position and fades it out. Each call clones the
 * template label under this object, places it on the canvas, then leaves a sequence to reveal,
 * raise, fade and destroy it. Nothing is pooled, and the clone's life ends with its sequence.
 */
#include "ui/group_effect_ui.h"

#include <fmt/format.h>

#include "config/template_config.h"
#include "core/game_extension.h"
#include "core/template_helper.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "ui/canvas_position.h"

namespace Varnel {

void GroupEffectUI::StartGoldEffect(int amount, glm::vec3 position, float delayTime,
                                    float fontSize) {
    const TemplateConfig* templates = Template();
    Engine::Label* source = templates ? templates->textGoldEffect : nullptr;
    // With no template the effect is skipped silently.
    if (!source) return;
    Engine::GameObject* object = TemplateHelper::Clone(&source->GetGameObject(), &GetGameObject());
    auto* label = object ? object->GetComponent<Engine::Label>() : nullptr;
    auto* rect = object ? object->GetComponent<Engine::RectTransform>() : nullptr;
    if (!label || !rect) return;
    // The template floats in the world; here it is part of the interface.
    if (auto* canvas = object->GetComponent<Engine::Canvas>()) canvas->SetEnabled(false);
    object->GetTransform().SetLocalScale(glm::vec3(1.0f));
    // Full opacity is set here because the fade below only brings alpha down to 0.
    label->color.w = 1.0f;
    label->text = fmt::format("+{0}{1}", amount, "<sprite=\"coin\" index=0>");
    label->fontSize = fontSize;
    if (const Engine::Camera* camera = Engine::FindMainCamera(GetScene())) {
        const Engine::RectTransform& root = Engine::RootRect(*rect);
        // The world point is projected once, so the label doesn't follow later camera movement.
        // Without a main camera it keeps the position it was cloned with.
        SetRootPosition(*rect, GameExtension::WorldToCanvasPosition(root, *camera, position));
    }
    // Hidden until delayTime has passed; the callback in the sequence switches it on.
    object->SetActive(false);

    Engine::TweenSystem& tweens = GetScene().Tweens();
    Engine::Sequence sequence = tweens.CreateSequence();
    // Ties the sequence to the clone, whose raw pointers the callbacks and tweens use.
    sequence.SetLink(*object);
    sequence.AppendInterval(delayTime);
    sequence.AppendCallback([object] { object->SetActive(true); });
    // The rise's target is computed now, so the label must already be in place.
    sequence.Append(
        tweens.AnchorPos(*rect, rect->AnchoredPosition() + glm::vec2(0.0f, RISE), RISE_SECONDS));
    // Insert counts from the sequence's start, so delayTime is added to keep the fade in step with
    // the rise.
    sequence.Insert(delayTime + FADE_AFTER, tweens.Fade(*label, 0.0f, FADE_SECONDS));
    sequence.OnComplete([object] { TemplateHelper::Destroy(object); });
}

}  // namespace Varnel
