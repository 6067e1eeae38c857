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

}  // namespace

void UpdateInterfaceLayout(Scene& scene, glm::vec2 screenPixels) {
    for (Canvas* canvas : scene.FindObjectsOfType<Canvas>()) canvas->FitToScreen(screenPixels);
    for (GameObject* root : scene.Roots()) {
        if (root->ActiveInHierarchy() && !root->IsTemplateAsset()) RebuildInnermostFirst(*root);
    }
}

std::vector<RectTransform*> OverlayRoots(const Scene& scene) {
    std::vector<RectTransform*> roots;
    for (GameObject* object : scene.Roots()) {
        if (!object->ActiveInHierarchy() || object->IsTemplateAsset()) continue;
        auto* rect = object->GetComponent<RectTransform>();
        if (rect && IsOverlay(*rect)) roots.push_back(rect);
        if (rect) continue;
        // an interface tree may hang below a plain object
        std::vector<Canvas*> canvases;
        object->GetComponentsInChildren(canvases);
        for (Canvas* canvas : canvases) {
            auto* canvasRect = canvas->GetComponent<RectTransform>();
            if (canvasRect && !canvasRect->ParentRect() &&
                canvas->renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
                roots.push_back(canvasRect);
            }
        }
    }
    std::stable_sort(roots.begin(), roots.end(), [](RectTransform* a, RectTransform* b) {
        const Canvas* ca = a->GetComponent<Canvas>();
        const Canvas* cb = b->GetComponent<Canvas>();
        return (ca ? ca->sortingOrder : 0) < (cb ? cb->sortingOrder : 0);
    });
    return roots;
}

std::vector<RectTransform*> WorldRoots(const Scene& scene) {
    std::vector<RectTransform*> roots;
    for (Canvas* canvas : scene.FindObjectsOfType<Canvas>()) {
        auto* rect = canvas->GetComponent<RectTransform>();
        if (rect && !rect->ParentRect() && canvas->renderMode == CanvasRenderMode::WorldSpace) {
            roots.push_back(rect);
        }
    }
    return roots;
}

}  // namespace Engine
