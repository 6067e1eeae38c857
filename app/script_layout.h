#pragma once
// `layout` in scripts: does the interface fit the window? Every button, text and picture the
// player can see now (inside an active tree, not faded out, not scrolled inside a scroll view,
// whose viewport is checked instead; a backdrop stretched over the screen is not counted), with
// its rectangle in screen pixels from the lower left, and the ones that leave the screen or
// reach down into the banner strip.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/fwd.h"
#include "engine/ui/rect_layout.h"

struct LayoutElement {
    std::string kind;  // "button", "text", "picture" or "scroll view"
    std::string path;  // names from below the canvas down to the element
    Engine::Rect2 rect;
    std::string fault;  // empty when it fits; "off screen" or "meets the banner"
};

struct LayoutReport {
    glm::vec2 screen{0.0f};
    float bannerHeight = 0.0f;  // pixels at the bottom; 0 without a banner
    std::vector<LayoutElement> elements;

    int Faults() const;
    // A heading line, then one line per element: kind, path, rectangle, and its fault.
    std::string Text() const;
};

// Lays the interface out for the screen first, so the rectangles are this frame's.
LayoutReport CheckInterfaceLayout(Engine::Scene& scene, glm::vec2 screen, float bannerHeight);
