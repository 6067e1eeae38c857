#include "engine/ui/interface_layout.h"

#include <algorithm>

#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

void RebuildInnermostFirst(GameObject& object) {
    for (GameObject* child : object.Children()) {
        if (child->ActiveInHierarchy()) RebuildInnermostFirst(*child);
    }
    for (LayoutGroup* group : object.GetComponents<LayoutGroup>()) group->Rebuild();
}

size_t IndexIn(std::span<GameObject* const> siblings, const GameObject* object) {
    return static_cast<size_t>(std::ranges::find(siblings, object) - siblings.begin());
}

// Where an object stands in the scene's order: the sibling indexes from its root down.
std::vector<size_t> ScenePosition(const Scene& scene, const GameObject& object) {
    std::vector<size_t> position;
    const GameObject* at = &object;
    for (; at->Parent(); at = at->Parent())
        position.push_back(IndexIn(at->Parent()->Children(), at));
    position.push_back(IndexIn(scene.Roots(), at));
    std::ranges::reverse(position);
    return position;
}

void SortInSceneOrder(const Scene& scene, std::vector<RectTransform*>& rects) {
    std::vector<std::pair<std::vector<size_t>, RectTransform*>> keyed;
    for (RectTransform* rect : rects) {
        keyed.emplace_back(ScenePosition(scene, rect->GetGameObject()), rect);
    }
    std::ranges::sort(keyed, {}, &std::pair<std::vector<size_t>, RectTransform*>::first);
    for (size_t i = 0; i < rects.size(); ++i) rects[i] = keyed[i].second;
}

// The top of an interface tree on a canvas: its rectangle has no rectangle above it.
RectTransform* TreeTop(Canvas& canvas) {
    auto* rect = canvas.GetComponent<RectTransform>();
    return rect && !rect->ParentRect() ? rect : nullptr;
}

// The scene's roots that are rectangles without a canvas: they are drawn as overlays too.
template <class Visit>
void ForEachBareRootRect(const Scene& scene, Visit visit) {
    for (GameObject* root : scene.Roots()) {
        if (!root->ActiveInHierarchy() || root->IsTemplateAsset()) continue;
        if (root->GetComponent<Canvas>()) continue;
        if (auto* rect = root->GetComponent<RectTransform>()) visit(*rect);
    }
}

}  // namespace

// Layout groups are found only in interface trees, so the pass starts from the canvases the
// scene keeps and never walks the battlefield's objects.
void UpdateInterfaceLayout(Scene& scene, glm::vec2 screenPixels) {
    for (Canvas* canvas : scene.Canvases()) canvas->FitToScreen(screenPixels);
    for (Canvas* canvas : scene.Canvases()) {
        if (!canvas->GetGameObject().IsTemplateAsset() && TreeTop(*canvas)) {
            RebuildInnermostFirst(canvas->GetGameObject());
        }
    }
    ForEachBareRootRect(scene,
                        [](RectTransform& rect) { RebuildInnermostFirst(rect.GetGameObject()); });
}

std::vector<RectTransform*> OverlayRoots(const Scene& scene) {
    std::vector<RectTransform*> roots;
    OverlayRoots(scene, roots);
    return roots;
}

void OverlayRoots(const Scene& scene, std::vector<RectTransform*>& roots) {
    roots.clear();
    ForEachBareRootRect(scene, [&](RectTransform& rect) { roots.push_back(&rect); });
    for (Canvas* canvas : scene.Canvases()) {
        RectTransform* top = TreeTop(*canvas);
        if (top && canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay &&
            !canvas->GetGameObject().IsTemplateAsset()) {
            roots.push_back(top);
        }
    }
    if (roots.size() < 2) return;  // stable_sort takes a buffer from the heap even for one
    SortInSceneOrder(scene, roots);
    std::stable_sort(roots.begin(), roots.end(), [](RectTransform* a, RectTransform* b) {
        const Canvas* ca = a->GetComponent<Canvas>();
        const Canvas* cb = b->GetComponent<Canvas>();
        return (ca ? ca->sortingOrder : 0) < (cb ? cb->sortingOrder : 0);
    });
}

std::vector<RectTransform*> WorldRoots(const Scene& scene) {
    std::vector<RectTransform*> roots;
    for (Canvas* canvas : scene.Canvases()) {
        RectTransform* top = TreeTop(*canvas);
        if (top && canvas->renderMode == CanvasRenderMode::WorldSpace) roots.push_back(top);
    }
    SortInSceneOrder(scene, roots);
    return roots;
}

}  // namespace Engine
