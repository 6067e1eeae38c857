/*
 * Fills the process-wide component registry with the engine's own classes, so that JSON templates
 * can name them and clones can copy them. Each chain registers one class under its template name,
 * then binds JSON keys to its members; the value type of each key is deduced from the member or
 * getter. Enum tables go in first, because binding an enum field checks that its enum is already
 * known. The quoted names are what template files spell, so changing one breaks the templates that
 * use it, while a C++ member can be renamed freely. Classes and members not listed here cannot be
 * set from a template through these bindings.
 */
#include "engine/template/engine_components.h"

#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/display/light.h"
#include "engine/display/mesh_renderer.h"
#include "engine/display/particle_effect.h"
#include "engine/display/sprite_renderer.h"
#include "engine/display/trail_renderer.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/walkable_ground.h"
#include "engine/template/component_registry.h"
#include "engine/tween/ease.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace Engine {

namespace {

// Gives each enum a table from exact name to value, stored as int64_t and cast back when a field
// is read: "Vertical" in a fill method's table yields FillMethod::Vertical. An enumerator left out
// of its list has no name a template can use, so extend the list along with the enum.
void RegisterEnums(ComponentRegistry& registry) {
    registry.RegisterEnum<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                                       {"Vertical", FillMethod::Vertical},
                                       {"Radial360", FillMethod::Radial360}});
    registry.RegisterEnum<CanvasRenderMode>(
        {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
         {"WorldSpace", CanvasRenderMode::WorldSpace}});
    registry.RegisterEnum<MeshShape>({{"Box", MeshShape::Box},
                                      {"Cylinder", MeshShape::Cylinder},
                                      {"Sphere", MeshShape::Sphere},
                                      {"Capsule", MeshShape::Capsule},
                                      {"Quad", MeshShape::Quad}});
    registry.RegisterEnum<TextAlignment>({{"Left", TextAlignment::Left},
                                          {"Center", TextAlignment::Center},
                                          {"Right", TextAlignment::Right}});
    registry.RegisterEnum<TextVerticalAlignment>({{"Top", TextVerticalAlignment::Top},
                                                  {"Middle", TextVerticalAlignment::Middle},
                                                  {"Bottom", TextVerticalAlignment::Bottom}});
    // "Horizontal" and "Vertical" also appear under FillMethod; the tables are kept per enum type,
    // so the two sets of names do not clash.
    registry.RegisterEnum<LayoutAxis>({{"Horizontal", LayoutAxis::Horizontal},
                                       {"Vertical", LayoutAxis::Vertical},
                                       {"Grid", LayoutAxis::Grid}});
    // Holds views rather than strings; RegisterEnum copies each name, so the views need to stay
    // valid only until that call.
    std::vector<std::pair<std::string_view, Ease>> eases;
    // Counts on the values running without gaps from 0 and on InOutBounce being the last. An
    // easing added after InOutBounce would be left out unless this bound moves with it.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        eases.emplace_back(EaseName(static_cast<Ease>(i)), static_cast<Ease>(i));
    }
    registry.RegisterEnum<Ease>(eases);
}

// Field binds a public member directly: the JSON value is read into a local first and assigned
// only on success, so a value that cannot be read leaves the member as it was.
void RegisterWorld(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera")
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("isMain", &Camera::isMain);
    // Register adds an "enabled" property only to classes derived from Behaviour; here the key is
    // bound explicitly to the public member.
    registry.Register<BoxCollider>("BoxCollider")
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size)
        .Field("enabled", &BoxCollider::enabled);
    // The controller goes through SetController, so whatever the setter does also happens when a
    // template is read. The value type is the one Controller returns, stripped of reference and
    // const, and SetController must accept it.
    registry.Register<Animator>("Animator")
        .Property("controller", &Animator::SetController, &Animator::Controller)
        .Field("speed", &Animator::speed);
}

void RegisterNavigation(ComponentRegistry& registry) {
    // Outer half of a two-step binding: each Field below pairs it with a member of GroundShape, so
    // templates write flat keys such as "cellSize" on the component while the value lands in
    // shape.cellSize.
    const auto shape = &WalkableGround::shape;
    registry.Register<WalkableGround>("WalkableGround")
        .Field("boxes", shape, &GroundShape::boxes)
        .Field("polygons", shape, &GroundShape::polygons)
        .Field("blockedBoxes", shape, &GroundShape::blockedBoxes)
        .Field("blockedPolygons", shape, &GroundShape::blockedPolygons)
        .Field("cellSize", shape, &GroundShape::cellSize)
        .Field("agentRadius", shape, &GroundShape::agentRadius);
    registry.Register<NavAgent>("NavAgent")
        .Field("speed", &NavAgent::speed)
        .Field("stoppingDistance", &NavAgent::stoppingDistance)
        .Field("radius", &NavAgent::radius)
        .Field("turnRate", &NavAgent::turnRate);
}

void RegisterDisplay(ComponentRegistry& registry) {
    registry.Register<SpriteRenderer>("SpriteRenderer")
        .Field("enabled", &SpriteRenderer::enabled)
        .Field("color", &SpriteRenderer::color)
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("size", &SpriteRenderer::size)
        .Field("billboard", &SpriteRenderer::billboard)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder);
    registry.Register<MeshRenderer>("MeshRenderer")
        .Field("enabled", &MeshRenderer::enabled)
        .Field("color", &MeshRenderer::color)
        .Field("shape", &MeshRenderer::shape)
        .Field("castShadows", &MeshRenderer::castShadows);
    // A clone is copy-constructed and so starts with the original's recorded trail, which the
    // AfterCopy hook clears. A class holds a single hook: a second AfterCopy call would replace
    // this one, so further fix-ups belong in the same lambda.
    registry.Register<TrailRenderer>("TrailRenderer")
        .Field("enabled", &TrailRenderer::enabled)
        .Field("color", &TrailRenderer::color)
        .Field("time", &TrailRenderer::time)
        .Field("startWidth", &TrailRenderer::startWidth)
        .Field("endWidth", &TrailRenderer::endWidth)
        .Field("endColor", &TrailRenderer::endColor)
        .Field("emitting", &TrailRenderer::emitting)
        .AfterCopy([](TrailRenderer& copy) { copy.Clear(); });  // no ribbon from the original
    registry.Register<Light>("Light")
        .Field("enabled", &Light::enabled)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity);
    using P = ParticleSettings;
    // Same two-step binding as for the walkable ground: "duration": 2 in a template ends up as
    // settings.duration = 2, and the other settings keep their values. The keys are bound
    // independently, so nothing here checks minSpeed against maxSpeed.
    const auto s = &ParticleEffect::settings;
    registry.Register<ParticleEffect>("ParticleEffect")
        .Field("duration", s, &P::duration)
        .Field("looping", s, &P::looping)
        .Field("burstCount", s, &P::burstCount)
        .Field("lifetime", s, &P::lifetime)
        .Field("minSpeed", s, &P::minSpeed)
        .Field("maxSpeed", s, &P::maxSpeed)
        .Field("spread", s, &P::spread)
        .Field("gravity", s, &P::gravity)
        .Field("startSize", s, &P::startSize)
        .Field("endSize", s, &P::endSize)
        .Field("startColor", s, &P::startColor)
        .Field("endColor", s, &P::endColor);
}

void RegisterInterface(ComponentRegistry& registry) {
    // anchoredPosition is read and written through its accessor pair, whereas anchoredPosition3D
    // is assigned straight to its member without running a setter.
    registry.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Property("anchoredPosition", &RectTransform::SetAnchoredPosition,
                  &RectTransform::AnchoredPosition)
        .Field("anchoredPosition3D", &RectTransform::anchoredPosition3D)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    registry.Register<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder);
    registry.Register<CanvasScaler>("CanvasScaler")
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    registry.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("interactable", &CanvasGroup::interactable);
    registry.Register<Image>("Image")
        .Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("filled", &Image::filled)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("preserveAspect", &Image::preserveAspect);
    registry.Register<Label>("Label")
        .Field("text", &Label::text)
        .Field("fontSize", &Label::fontSize)
        .Field("color", &Label::color)
        .Field("bold", &Label::bold)
        .Field("alignment", &Label::alignment)
        .Field("verticalAlignment", &Label::verticalAlignment)
        .Field("wrap", &Label::wrap)
        .Field("outline", &Label::outline)
        .Field("raycastTarget", &Label::raycastTarget);
    registry.Register<Button>("Button").Field("interactable", &Button::interactable);
    // Where content and viewport are object or component pointers, their bindings also get a remap
    // step, which points a clone's references at the copied objects instead of the original's, and
    // a count of references left unset.
    registry.Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    // Padding is split into four keys, one per edge, each writing only its own member:
    // "paddingLeft": 8 sets padding.left to 8 and leaves the other three edges alone.
    registry.Register<LayoutGroup>("LayoutGroup")
        .Field("axis", &LayoutGroup::axis)
        .Field("paddingLeft", &LayoutGroup::padding, &LayoutPadding::left)
        .Field("paddingRight", &LayoutGroup::padding, &LayoutPadding::right)
        .Field("paddingTop", &LayoutGroup::padding, &LayoutPadding::top)
        .Field("paddingBottom", &LayoutGroup::padding, &LayoutPadding::bottom)
        .Field("spacing", &LayoutGroup::spacing)
        .Field("cellSize", &LayoutGroup::cellSize)
        .Field("columns", &LayoutGroup::columns)
        .Field("centerChildren", &LayoutGroup::centerChildren)
        .Field("fitContent", &LayoutGroup::fitContent)
        .Field("stretchAcross", &LayoutGroup::stretchAcross);
    registry.Register<LayoutElement>("LayoutElement")
        .Field("preferredSize", &LayoutElement::preferredSize)
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("flexible", &LayoutElement::flexible);
}

}  // namespace

void RegisterEngineComponents() {
    ComponentRegistry& registry = ComponentRegistry::Instance();
    // Must stay ahead of the component groups: binding a field of an enum type, or a vector of
    // one, fails an ENGINE_CHECK if that enum has no table yet. The groups after it have no such
    // dependency on each other, since pointers to other components are resolved only when a value
    // is read.
    RegisterEnums(registry);
    RegisterWorld(registry);
    RegisterNavigation(registry);
    RegisterDisplay(registry);
    RegisterInterface(registry);
}

}  // namespace Engine
