/*
 * Makes, hands out and takes back template instances through the pool of the scene that the object
 * is in. The cloning methods all end in the two-argument Clone, which takes an instance at the
 * origin; the special ones then copy more state from the template onto it. Destroy is the way
 * back, and works from the instance alone.
 */
#include "core/template_helper.h"

#include "engine/display/sprite_renderer.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/template/template_pool.h"
#include "engine/ui/rect_transform.h"

namespace Varnel {

namespace {

Engine::TemplatePool& PoolOf(const Engine::GameObject& object) {
    return object.GetScene().Templates();
}

// The w component comes first, so this is the identity rotation.
constexpr glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

void TemplateHelper::SetUpTemplate(Engine::GameObject* templateObject) {
    SetUpTemplate(templateObject, 0);
}

void TemplateHelper::SetUpTemplate(Engine::GameObject* templateObject, int initNumber) {
    if (!templateObject) {
        Engine::Debug::LogError("TemplateHelper.SetUpTemplate: the template is missing");
        return;
    }
    PoolOf(*templateObject).Create(*templateObject, initNumber);
}

Engine::GameObject* TemplateHelper::Clone(Engine::GameObject* templateObject) {
    return Clone(templateObject, nullptr);
}

Engine::GameObject* TemplateHelper::Clone(Engine::GameObject* templateObject,
                                          Engine::GameObject* parent) {
    // A null template is passed on quietly as null, and the other cloning methods rely on that for
    // their own null checks.
    if (!templateObject) return nullptr;
    return &PoolOf(*templateObject).Take(*templateObject, parent, glm::vec3(0.0f), kNoRotation);
}

Engine::GameObject* TemplateHelper::CloneTransform(Engine::GameObject* templateObject) {
    Engine::GameObject* instance = Clone(templateObject);
    if (!instance) return nullptr;
    const Engine::Transform& from = templateObject->GetTransform();
    // Take has placed the instance at the origin, so the template's world placement is set
    // afterwards. Scale is not copied here.
    instance->GetTransform().SetPosition(from.Position());
    instance->GetTransform().SetRotation(from.Rotation());
    return instance;
}

Engine::GameObject* TemplateHelper::CloneUiRect(Engine::GameObject* templateObject) {
    Engine::GameObject* instance =
        Clone(templateObject, templateObject ? templateObject->Parent() : nullptr);
    if (!instance) return nullptr;
    const Engine::Transform& from = templateObject->GetTransform();
    Engine::Transform& to = instance->GetTransform();
    to.SetPosition(from.Position());
    to.SetRotation(from.Rotation());
    to.SetLocalScale(from.LocalScale());
    const auto* fromRect = templateObject->GetComponent<Engine::RectTransform>();
    auto* toRect = instance->GetComponent<Engine::RectTransform>();
    // Without a RectTransform on both objects, only the position, rotation and scale above are
    // copied.
    if (fromRect && toRect) {
        toRect->anchoredPosition3D = fromRect->anchoredPosition3D;
        toRect->SetRectSize(fromRect->RectSize());
    }
    return instance;
}

Engine::GameObject* TemplateHelper::CloneRenderer(Engine::GameObject* templateObject) {
    Engine::GameObject* instance = Clone(templateObject);
    if (!instance) return nullptr;
    const auto* from = templateObject->GetComponent<Engine::SpriteRenderer>();
    auto* to = instance->GetComponent<Engine::SpriteRenderer>();
    // A recycled instance may still show the sprite of its last use.
    if (from && to) to->sprite = from->sprite;
    return instance;
}

void TemplateHelper::Destroy(Engine::GameObject* obj) {
    if (!obj) return;
    // Return reports whether a pool took the object; only a refused one goes on to the warning and
    // real destruction.
    if (PoolOf(*obj).Return(*obj)) return;
    Engine::Debug::LogWarning("TemplateHelper.Destroy: '" + obj->Name() +
                              "' is not an instance of a template; destroyed instead");
    obj->GetScene().Destroy(*obj);
}

}  // namespace Varnel
