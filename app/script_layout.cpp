/*
 * Measures the interface for scripts and lists what the player can see, with the fault of each
 * element. CheckInterfaceLayout lays the scene out, then sends a Walker down from each overlay
 * root; the walker carries the alpha gathered on the way, picks the elements that count and
 * appends them to the report. The report's screen size and banner height must be set before the
 * walk, as an element is judged against them at the moment it is added.
 */
#include "app/script_layout.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_layout.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "services/ads/banner_ads_ui.h"

namespace {

constexpr float kTolerance = 0.5f;  // pixels: rounding of the layout

// Stops below root, so an object Ok inside Panel gives "Panel/Ok". If root is not among the
// parents, the path starts at the top of the tree.
std::string PathBelow(const Engine::GameObject& root, const Engine::GameObject& object) {
    std::string path = object.Name();
    for (const Engine::GameObject* at = object.Parent(); at && at != &root; at = at->Parent()) {
        path = at->Name() + "/" + path;
    }
    return path;
}

// The banner fills the heights from 0 to bannerHeight. With a banner of 100 pixels a lower edge at
// 99.6 still passes and one at 99.4 meets it. Only the first fault is given: an element off the
// screen is not tested against the banner as well.
std::string FaultOf(const Engine::Rect2& rect, glm::vec2 screen, float bannerHeight) {
    if (rect.min.x < -kTolerance || rect.min.y < -kTolerance ||
        rect.max.x > screen.x + kTolerance || rect.max.y > screen.y + kTolerance) {
        return "off screen";
    }
    if (bannerHeight > 0.0f && rect.min.y < bannerHeight - kTolerance) return "meets the banner";
    return {};
}

// Judged by the anchors alone, whatever the offsets are.
bool IsStretched(const Engine::RectTransform& rect) {
    return rect.anchorMin == glm::vec2(0.0f) && rect.anchorMax == glm::vec2(1.0f);
}

// Holds references to the report and the root, so it must not outlive them.
class Walker {
public:
    Walker(LayoutReport& report, const Engine::GameObject& root) : report_(report), root_(root) {}

    void Visit(const Engine::GameObject& object, float alpha) {
        if (!object.ActiveInHierarchy()) return;
        // Alphas multiply down the tree: a group of 0.5 inside another of 0.5 leaves 0.25. As
        // alpha is passed by value, a faded branch does not dim its siblings.
        for (const Engine::CanvasGroup* group : object.GetComponents<Engine::CanvasGroup>()) {
            alpha *= group->alpha;
        }
        if (alpha <= 0.001f) return;
        const auto* rect = object.GetComponent<Engine::RectTransform>();
        // The root is the canvas itself and not an element, but its children are still visited.
        if (rect && &object != &root_) Check(object, *rect);
        const auto* scroll = object.GetComponent<Engine::ScrollRect>();
        for (const Engine::GameObject* child : object.Children()) {
            // What scrolls may lie outside on purpose; its viewport is what must fit.
            if (scroll && scroll->content && child == &scroll->content->GetGameObject()) continue;
            Visit(*child, alpha);
        }
    }

private:
    void Check(const Engine::GameObject& object, const Engine::RectTransform& rect) {
        // The first match names the kind, so a button that also carries an image is listed once,
        // as a button. Its children are visited on their own, so a caption below it gets a second
        // entry.
        const char* kind = nullptr;
        if (object.GetComponent<Engine::Button>()) {
            kind = "button";
        } else if (const auto* scroll = object.GetComponent<Engine::ScrollRect>()) {
            kind = "scroll view";
            // Listed under the scroll view's own path but with the viewport's rectangle; without a
            // viewport its own rectangle is used.
            if (scroll->viewport) {
                Add(kind, object, Engine::ScreenRect(*scroll->viewport));
                return;
            }
        } else if (const auto* label = object.GetComponent<Engine::Label>();
                   label && label->Enabled() && !label->text.empty()) {
            kind = "text";
        } else if (const auto* image = object.GetComponent<Engine::Image>();
                   image && image->Enabled() && !IsStretched(rect) &&
                   !object.GetComponent<Varnel::BannerAdsUI>()) {  // the banner's own backdrop
            kind = "picture";  // a panel or an icon; a stretched backdrop covers the screen
        }
        if (kind) Add(kind, object, Engine::ScreenRect(rect));
    }
    void Add(const char* kind, const Engine::GameObject& object, const Engine::Rect2& rect) {
        report_.elements.push_back({kind, PathBelow(root_, object), rect,
                                    FaultOf(rect, report_.screen, report_.bannerHeight)});
    }

    LayoutReport& report_;
    const Engine::GameObject& root_;
};

}  // namespace

int LayoutReport::Faults() const {
    return static_cast<int>(
        std::ranges::count_if(elements, [](const LayoutElement& e) { return !e.fault.empty(); }));
}

std::string LayoutReport::Text() const {
    std::string text = fmt::format("layout {}x{}, banner {:.0f} px: {} elements, {} faults\n",
                                   screen.x, screen.y, bannerHeight, elements.size(), Faults());
    for (const LayoutElement& e : elements) {
        text += fmt::format("  {} {} [{:.0f} {:.0f} {:.0f} {:.0f}]{}\n", e.kind, e.path,
                            e.rect.min.x, e.rect.min.y, e.rect.max.x, e.rect.max.y,
                            e.fault.empty() ? "" : " " + e.fault);
    }
    return text;
}

LayoutReport CheckInterfaceLayout(Engine::Scene& scene, glm::vec2 screen, float bannerHeight) {
    Engine::UpdateInterfaceLayout(scene, screen);
    LayoutReport report;
    report.screen = screen;
    report.bannerHeight = bannerHeight;
    for (const Engine::RectTransform* root : Engine::OverlayRoots(scene)) {
        const Engine::GameObject& object = root->GetGameObject();
        Walker(report, object).Visit(object, 1.0f);
    }
    return report;
}
