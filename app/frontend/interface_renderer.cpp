/*
 * Walks the scene's interface and turns images, labels and sprites into draw-list calls. Both
 * entry points give each canvas root a projection from root-local units to ImGui pixels, and one
 * recursive walk draws either kind with it, handing opacity, interactability and the clip area
 * down to the children. World content is sorted far to near and stamped with a depth after each
 * piece is drawn. Screen positions arrive with y upwards and are flipped against the display
 * height, since ImGui counts y downwards.
 */
#include "app/frontend/interface_renderer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/frontend/depth_draw_list.h"
#include "app/frontend/fonts.h"
#include "app/frontend/rich_text_drawer.h"
#include "app/frontend/sprite_art.h"
#include "engine/camera.h"
#include "engine/display/sprite_renderer.h"
#include "engine/picking.h"
#include "engine/scene.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_layout.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"

namespace Frontend {
namespace {

// In ImGui pixels, with min the upper left corner and max the lower right.
struct ScreenBox {
    ImVec2 min, max;
};

// Sorts out the corners after projection: the y flip swaps top and bottom, and a turned canvas can
// mix them further. The start values are inverted, so the first point replaces them; the list must
// not be empty.
ScreenBox Bounds(std::initializer_list<ImVec2> points) {
    ScreenBox box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const ImVec2& p : points) {
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    return box;
}

// The pictures are drawn square: a kept aspect is the largest centred square.
ScreenBox Square(const ScreenBox& box) {
    // A box from (0, 0) to (100, 60) has a side of 60 and becomes (20, 0) to (80, 60).
    const float side = std::min(box.max.x - box.min.x, box.max.y - box.min.y);
    const ImVec2 centre{(box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f};
    return {{centre.x - side * 0.5f, centre.y - side * 0.5f},
            {centre.x + side * 0.5f, centre.y + side * 0.5f}};
}

// Hover lightens, a press darkens and shrinks a little, a switched-off button greys out.
glm::vec4 ButtonTint(glm::vec4 tint, bool usable, bool hovered, bool pressed) {
    // The order sets the priority: a switched-off button shows neither press nor hover, and a
    // press wins over hover. Alpha is kept in each case, so fading still works.
    if (!usable) return {tint.x * 0.55f, tint.y * 0.55f, tint.z * 0.55f, tint.w};
    if (pressed) return {tint.x * 0.78f, tint.y * 0.78f, tint.z * 0.78f, tint.w};
    if (hovered) return glm::mix(tint, glm::vec4(1.0f, 1.0f, 1.0f, tint.w), 0.12f);
    return tint;
}

}  // namespace

void InterfaceRenderer::DrawOverlay(ImDrawList& list, const Engine::Scene& scene,
                                    const Engine::Picking& picking, ImVec2 displaySize) {
    // Looked up once for the whole frame; DrawTree compares these pointers with each button it
    // meets.
    const Feedback feedback{picking.HoveredButton(scene), picking.PressedButton(scene)};
    for (const Engine::RectTransform* root : Engine::OverlayRoots(scene)) {
        Projection projection;
        projection.toScreen = [root, displaySize](glm::vec2 local) {
            const glm::vec2 screen = Engine::RootToScreen(*root, local);
            return ImVec2{screen.x, displaySize.y - screen.y};
        };
        projection.pixelsPerUnit = Engine::ScreenPixelsPerUnit(*root);
        DrawTree(list, *root, projection, 1.0f, true, std::nullopt, feedback);
    }
}

void InterfaceRenderer::DrawWorld(DepthDrawList& list, const Engine::Scene& scene,
                                  const Engine::Camera& camera, ImVec2 displaySize) {
    // Sprites go into the list before the canvases, so the two groups are not sorted against each
    // other here.
    DrawSprites(list, scene, camera, displaySize);
    std::vector<Engine::RectTransform*> roots = Engine::WorldRoots(scene);
    // far ones first, so nearer bars and numbers blend over them
    std::stable_sort(roots.begin(), roots.end(), [&](auto* a, auto* b) {
        return ViewDepth(camera, a->GetTransform().Position()) >
               ViewDepth(camera, b->GetTransform().Position());
    });
    for (const Engine::RectTransform* root : roots) {
        // DrawTree would skip an inactive root too, but checking here also avoids the projection
        // work and the depth stamp.
        if (!root->GetGameObject().ActiveInHierarchy()) continue;
        const Engine::Transform& place = root->GetTransform();
        Projection projection;
        projection.toScreen = [&camera, &place, displaySize](glm::vec2 local) {
            const glm::vec3 screen = camera.WorldToScreenPoint(place.TransformPoint({local, 0.0f}));
            return ImVec2{screen.x, displaySize.y - screen.y};
        };
        // Measures the scale by projecting one unit along the root's x axis, which takes in the
        // canvas scale and the camera together. If the two points land 3 pixels apart across and 4
        // down, a unit is 5 pixels.
        const ImVec2 a = projection.toScreen({0, 0}), b = projection.toScreen({1, 0});
        projection.pixelsPerUnit = std::hypot(b.x - a.x, b.y - a.y);
        // The empty feedback means that buttons on world canvases never show hover or press.
        DrawTree(list.List(), *root, projection, 1.0f, true, std::nullopt, {});
        // lifted towards the eye, so a structure's own towers never hide its bar or numbers
        list.Stamp(ViewDepth(camera, place.Position() - camera.GetTransform().Forward() * 12.0f));
    }
}

// Draws one object and then its children, so children lie over their parent and later siblings
// over earlier ones. Alpha, interactable and clip are passed by value: a change made here reaches
// the subtree but not the siblings.
void InterfaceRenderer::DrawTree(ImDrawList& list, const Engine::RectTransform& rect,
                                 const Projection& projection, float alpha, bool interactable,
                                 std::optional<ImVec4> clip, const Feedback& feedback) {
    const Engine::GameObject& object = rect.GetGameObject();
    if (!object.ActiveInHierarchy()) return;
    // Nested groups multiply: 0.5 inside 0.5 leaves 0.25. One group that is not interactable
    // switches off the buttons in its whole subtree.
    for (const Engine::CanvasGroup* group : object.GetComponents<Engine::CanvasGroup>()) {
        alpha *= group->alpha;
        interactable = interactable && group->interactable;
    }
    // Leaves out the subtree as well, since its opacity would be multiplied by this value.
    if (alpha <= 0.001f) return;

    const Engine::Rect2 local = Engine::RectInRoot(rect);
    const ScreenBox box = Bounds({projection.toScreen(local.min), projection.toScreen(local.max),
                                  projection.toScreen({local.min.x, local.max.y}),
                                  projection.toScreen({local.max.x, local.min.y})});
    // Adds the rectangle's own scale within the root, so text grows with it. The absolute value
    // keeps font sizes positive when a rectangle is mirrored.
    const float pixelsPerUnit =
        projection.pixelsPerUnit * std::abs(Engine::PlaceInRoot(rect).scale.x);

    if (const auto* image = object.GetComponent<Engine::Image>(); image && image->Enabled()) {
        glm::vec4 tint = image->color;
        tint.w *= alpha;
        if (const auto* button = object.GetComponent<Engine::Button>()) {
            const bool pressed = feedback.pressed == button;
            tint = ButtonTint(tint, interactable && button->interactable,
                              feedback.hovered == button, pressed);
            // The inset works on a copy, so only the button's picture shrinks while its label and
            // children stay in place. A 200x100 box loses 3 pixels on each side and becomes
            // 194x94.
            ScreenBox shown = box;
            if (pressed) {
                const float inset =
                    std::min(shown.max.x - shown.min.x, shown.max.y - shown.min.y) * 0.03f;
                shown = {{shown.min.x + inset, shown.min.y + inset},
                         {shown.max.x - inset, shown.max.y - inset}};
            }
            art_.Draw(list, image->sprite, shown.min, shown.max, tint);
        } else {
            // Lives until the end of this branch, long enough for the Draw call that takes its
            // address; null there means an unfilled picture.
            const ImageFill fill{image->fillMethod, image->fillAmount};
            const ScreenBox shown = image->preserveAspect ? Square(box) : box;
            art_.Draw(list, image->sprite, shown.min, shown.max, tint,
                      image->filled ? &fill : nullptr);
        }
    }
    if (const auto* label = object.GetComponent<Engine::Label>(); label && label->Enabled()) {
        TextBlock block;
        block.min = box.min;
        block.max = box.max;
        // A font size of 24 units at 1.5 pixels per unit becomes 36 pixels.
        block.fontSize = label->fontSize * pixelsPerUnit;
        block.pixelsPerUnit = pixelsPerUnit;
        block.color = label->color;
        block.color.w *= alpha;
        block.bold = label->bold;
        block.alignment = label->alignment;
        block.verticalAlignment = label->verticalAlignment;
        block.wrap = label->wrap;
        block.outline = label->outline;
        DrawRichText(list, fonts_, art_, label->text, block);
    }

    // Decided after the object's own image and label are drawn, so a scroll view's background is
    // not cut by its own area, only by those around it.
    const bool clips = object.GetComponent<Engine::ScrollRect>() != nullptr;
    if (clips) {
        ImVec4 area{box.min.x, box.min.y, box.max.x, box.max.y};
        // A scroll view inside another shows only where both overlap: x from 0 to 100 and from 50
        // to 150 leaves 50 to 100.
        if (clip) {
            area = {std::max(area.x, clip->x), std::max(area.y, clip->y), std::min(area.z, clip->z),
                    std::min(area.w, clip->w)};
        }
        clip = area;
        list.PushClipRect({area.x, area.y}, {area.z, area.w}, true);
    }
    for (const Engine::GameObject* child : object.Children()) {
        // A child without a RectTransform is passed over together with everything below it. The
        // root's projection serves at each level, because RectInRoot already gives root
        // coordinates.
        if (const auto* childRect = child->GetComponent<Engine::RectTransform>()) {
            DrawTree(list, *childRect, projection, alpha, interactable, clip, feedback);
        }
    }
    // Must match the push above; a return added between the two would leave the clip in force for
    // whatever is drawn next.
    if (clips) list.PopClipRect();
}

void InterfaceRenderer::DrawSprites(DepthDrawList& list, const Engine::Scene& scene,
                                    const Engine::Camera& camera, ImVec2 displaySize) {
    std::vector<const Engine::SpriteRenderer*> sprites;
    for (const Engine::SpriteRenderer* sprite : scene.FindObjectsOfType<Engine::SpriteRenderer>()) {
        if (sprite->IsVisible()) sprites.push_back(sprite);
    }
    std::stable_sort(sprites.begin(), sprites.end(), [&](auto* a, auto* b) {
        const float da = ViewDepth(camera, a->GetTransform().Position());
        const float db = ViewDepth(camera, b->GetTransform().Position());
        // Compared exactly, not with a tolerance, because std::stable_sort needs a consistent
        // ordering. At equal depth a higher sortingOrder is drawn later and so ends up on top.
        if (da != db) return da > db;
        return a->sortingOrder < b->sortingOrder;
    });
    // orthographicSize is half the height of the view, hence the factor 2: 960 pixels at size 10
    // give 48 pixels per unit. The lower limit prevents a division by zero.
    const float pixelsPerWorldUnit = static_cast<float>(camera.PixelHeight()) /
                                     (2.0f * std::max(camera.orthographicSize, 1e-3f));
    auto toScreen = [&](glm::vec3 world) {
        const glm::vec3 s = camera.WorldToScreenPoint(world);
        return ImVec2{s.x, displaySize.y - s.y};
    };
    for (const Engine::SpriteRenderer* sprite : sprites) {
        const Engine::Transform& place = sprite->GetTransform();
        const glm::vec2 half = sprite->size * 0.5f;
        ScreenBox box;
        // A billboard ignores its rotation: only the centre is projected, and the extent comes
        // from size and scale. At 48 pixels per unit, a width of 2 scaled by 1.5 reaches 72 pixels
        // to either side.
        if (sprite->billboard) {
            const glm::vec3 scale = place.LossyScale();
            const ImVec2 centre = toScreen(place.Position());
            const ImVec2 extent{std::abs(half.x * scale.x) * pixelsPerWorldUnit,
                                std::abs(half.y * scale.y) * pixelsPerWorldUnit};
            box = {{centre.x - extent.x, centre.y - extent.y},
                   {centre.x + extent.x, centre.y + extent.y}};
        } else {
            // The corners follow the object's rotation, but the picture is drawn upright in the
            // box that encloses them, so a turned sprite covers a larger area and does not appear
            // tilted.
            box = Bounds({toScreen(place.TransformPoint({-half.x, -half.y, 0})),
                          toScreen(place.TransformPoint({half.x, -half.y, 0})),
                          toScreen(place.TransformPoint({half.x, half.y, 0})),
                          toScreen(place.TransformPoint({-half.x, half.y, 0}))});
        }
        art_.Draw(list.List(), sprite->sprite, box.min, box.max, sprite->color);
        // Stamped once per sprite, straight after its drawing, so that each carries its own depth.
        list.Stamp(ViewDepth(camera, place.Position()));
    }
}

}  // namespace Frontend
