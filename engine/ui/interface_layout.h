#pragma once
// The interface's layout pass, run before input is routed and before drawing: overlay canvases
// are fitted to the screen, then layout groups are rebuilt from the innermost out, so a fitted
// content rectangle is final before its parent lines it up.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/fwd.h"

namespace Engine {

class RectTransform;

void UpdateInterfaceLayout(Scene& scene, glm::vec2 screenPixels);

// The roots of the overlay interface trees, in drawing order: by canvas sorting order, then in
// scene order. Later ones are drawn on top and take the pointer first.
std::vector<RectTransform*> OverlayRoots(const Scene& scene);
// The same into roots, reusing its storage: the pointer is routed every frame.
void OverlayRoots(const Scene& scene, std::vector<RectTransform*>& roots);
std::vector<RectTransform*> WorldRoots(const Scene& scene);  // world canvases, in scene order

}  // namespace Engine
