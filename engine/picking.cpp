/*
 * Turns one pointer per call into hover, button clicks, scrolling and pointer calls on behaviours.
 * Process tests the interface once and uses that hit for hover, wheel, Press and Release in turn;
 * the collider ray is cast only for a press that met no interface element. Press stores handles to
 * what it caught, later calls resolve them afresh, and Release clears them.
 */
#include "engine/picking.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_layout.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace Engine {
namespace {

// An enabled button counts even without an image or label that takes raycasts. Its interactable
// flag plays no part, so a button that cannot be used still covers what lies behind it.
bool IsRaycastTarget(const GameObject& object) {
    if (const auto* image = object.GetComponent<Image>()) {
        if (image->Enabled() && image->raycastTarget) return true;
    }
    if (const auto* label = object.GetComponent<Label>()) {
        if (label->Enabled() && label->raycastTarget) return true;
    }
    const auto* button = object.GetComponent<Button>();
    return button && button->Enabled();
}

// Walks depth first and overwrites topmost at each match, so children win over parents and later
// siblings over earlier ones. An inactive object ends the walk of its subtree; one that merely
// fails the hit test still has its children visited.
void FindTopmost(const RectTransform& rect, glm::vec2 screen, std::optional<Rect2> clip,
                 RectTransform*& topmost) {
    const GameObject& object = rect.GetGameObject();
    if (!object.ActiveInHierarchy()) return;
    const Rect2 area = ScreenRect(rect);
    if (IsRaycastTarget(object) && area.Contains(screen) && (!clip || clip->Contains(screen)) &&
        EffectiveGroupState(object).blocksRaycasts) {
        topmost = const_cast<RectTransform*>(&rect);
    }
    if (object.GetComponent<ScrollRect>()) {
        // The narrowed clip holds for the children only; the scroll view itself was tested against
        // the outer one. Nested views intersect: a clip from 0 to 100 and a view from 60 to 150
        // leave 60 to 100.
        const Rect2 view =
            clip ? Rect2{glm::max(clip->min, area.min), glm::min(clip->max, area.max)} : area;
        clip = view;
    }
    for (const GameObject* child : object.Children()) {
        if (const auto* childRect = child->GetComponent<RectTransform>()) {
            FindTopmost(*childRect, screen, clip, topmost);
        }
    }
}

bool IsUsable(const Button& button) {
    return button.interactable && button.IsActiveAndEnabled() &&
           EffectiveGroupState(button.GetGameObject()).interactable;
}

// Starts at the object itself. A component that fails the test is passed over, so an unusable
// button inside a usable one yields the outer one.
template <class T>
T* ComponentTowardsRoot(const GameObject* object, bool (*usable)(const T&)) {
    for (; object; object = object->Parent()) {
        if (T* found = object->GetComponent<T>(); found && usable(*found)) return found;
    }
    return nullptr;
}

bool IsScrollable(const ScrollRect& scroll) {
    return scroll.IsActiveAndEnabled();
}

// The object may have been freed since its handle was stored, so callers must expect null.
template <class T>
T* ResolveComponent(const Scene& scene, ObjectHandle handle) {
    GameObject* object = handle ? scene.Resolve(handle) : nullptr;
    return object ? object->GetComponent<T>() : nullptr;
}

ObjectHandle HandleOf(const Component* component) {
    return component ? component->GetGameObject().Handle() : ObjectHandle{};
}

template <class Call>
void CallBehaviours(GameObject& object, Call call) {
    std::vector<Behaviour*> behaviours = object.GetComponents<Behaviour>();
    for (Behaviour* behaviour : behaviours) {
        if (behaviour->IsActiveAndEnabled()) call(*behaviour);
    }
}

}  // namespace

InterfaceHit HitInterface(const Scene& scene, glm::vec2 screen) {
    std::vector<RectTransform*> roots;
    return HitInterface(scene, screen, roots);
}

InterfaceHit HitInterface(const Scene& scene, glm::vec2 screen,
                          std::vector<RectTransform*>& roots) {
    InterfaceHit hit;
    OverlayRoots(scene, roots);
    // The element carries over between roots, so a match in a later root replaces an earlier one.
    for (RectTransform* root : roots) FindTopmost(*root, screen, {}, hit.element);
    if (!hit.element) return hit;
    const GameObject* object = &hit.element->GetGameObject();
    hit.button = ComponentTowardsRoot<Button>(object, IsUsable);
    hit.scroll = ComponentTowardsRoot<ScrollRect>(object, IsScrollable);
    return hit;
}

GameObject* HitCollider(const Scene& scene, glm::vec2 screen) {
    const Camera* camera = FindMainCamera(scene);
    if (!camera) return nullptr;
    const Ray ray = camera->ScreenPointToRay(screen);
    GameObject* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (BoxCollider* collider : scene.FindObjectsOfType<BoxCollider>()) {
        if (!collider->enabled) continue;
        const std::optional<float> distance = collider->Raycast(ray, camera->farClipPlane);
        // Strictly less: at equal distances the first collider in hierarchy order stays.
        if (distance && *distance < nearestDistance) {
            nearestDistance = *distance;
            nearest = &collider->GetGameObject();
        }
    }
    return nearest;
}

void Picking::Process(Scene& scene) {
    const Input& input = scene.GetInput();
    const bool touching = input.TouchCount() > 0;
    const Touch touch = touching ? input.GetTouch(0) : Touch{};
    // With pointer events off, the empty hit given to Release has no button to match the pressed
    // one, yet a pressed collider can still get its OnPointerUp.
    if (!input.PointerEventsEnabled()) {
        // A press held from before lets go without a click.
        if (held_) Release(scene, InterfaceHit{});
        overInterface_ = true;
        hoveredButton_ = {};
        if (touching && touch.phase == TouchPhase::Began)
            scene.GetInput().SetPressOnInterface(true);
        return;
    }
    const glm::vec2 at = touching ? touch.position : input.MousePosition();
    const InterfaceHit hit = HitInterface(scene, at, roots_);
    overInterface_ = hit.element != nullptr;
    hoveredButton_ = HandleOf(hit.button);

    if (input.MouseScrollDelta() != 0.0f && hit.scroll)
        hit.scroll->Scroll(input.MouseScrollDelta());

    // A further Began during a hold is ignored. Press sets lastAt_ to the current point, so the
    // drag step below does nothing in the same call.
    if (touching && touch.phase == TouchPhase::Began && !held_) Press(scene, at, hit);

    if (held_ && at != lastAt_) {
        if (auto* scroll = ResolveComponent<ScrollRect>(scene, dragScroll_)) {
            // The threshold is measured from the press, the step from the previous call. With the
            // pointer at 0, 6, then 12 pixels, the drag begins at 12 and scrolls by 6; at 2 pixels
            // per unit that is 3 units.
            if (!dragging_ && glm::distance(at, pressAt_) > kDragThreshold) dragging_ = true;
            if (dragging_) {
                const float perUnit =
                    ScreenPixelsPerUnit(RootRect(*scroll->GetComponent<RectTransform>()));
                scroll->Drag((at - lastAt_) / (perUnit > 0.0f ? perUnit : 1.0f));
            }
        }
    }
    if (held_) {
        pressedStillOver_ = !dragging_ && pressedButton_ && HandleOf(hit.button) == pressedButton_;
        // Moves on only after the drag step has used the old point.
        lastAt_ = at;
    }

    const bool released =
        touching && (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled);
    // A touch that disappears without an Ended phase also ends the hold.
    if (held_ && (released || !touching)) Release(scene, hit);
}

void Picking::Press(Scene& scene, glm::vec2 at, const InterfaceHit& hit) {
    held_ = true;
    dragging_ = false;
    pressAt_ = lastAt_ = at;
    pressedButton_ = HandleOf(hit.button);
    pressedStillOver_ = static_cast<bool>(pressedButton_);
    dragScroll_ = HandleOf(hit.scroll);
    pressedCollider_ = {};
    scene.GetInput().SetPressOnInterface(hit.element != nullptr);
    if (hit.element) return;
    GameObject* object = HitCollider(scene, at);
    if (!object) return;
    pressedCollider_ = object->Handle();
    CallBehaviours(*object, [](Behaviour& behaviour) { behaviour.OnPointerDown(); });
}

void Picking::Release(Scene& scene, const InterfaceHit& hit) {
    held_ = false;
    // Decided before the handles are cleared. The press state is reset before Click and
    // OnPointerUp run, so code called from them already sees IsHeld() as false.
    const bool click = !dragging_ && pressedButton_ && HandleOf(hit.button) == pressedButton_;
    Button* button = ResolveComponent<Button>(scene, pressedButton_);
    GameObject* collider = pressedCollider_ ? scene.Resolve(pressedCollider_) : nullptr;
    pressedButton_ = dragScroll_ = pressedCollider_ = {};
    pressedStillOver_ = dragging_ = false;
    if (click && button && button->Click()) ++clicks_;
    if (collider && collider->ActiveInHierarchy()) {
        CallBehaviours(*collider, [](Behaviour& behaviour) { behaviour.OnPointerUp(); });
    }
}

const Button* Picking::HoveredButton(const Scene& scene) const {
    return ResolveComponent<Button>(scene, hoveredButton_);
}

const Button* Picking::PressedButton(const Scene& scene) const {
    return pressedStillOver_ ? ResolveComponent<Button>(scene, pressedButton_) : nullptr;
}

}  // namespace Engine
