#pragma once
// The "position" of an interface element: where its pivot lies in its canvas root's space,
// whatever rectangles and scales lie between.

#include <glm/vec2.hpp>

namespace Engine {
class RectTransform;
}

namespace Varnel {

glm::vec2 RootPosition(const Engine::RectTransform& rect);
// The anchored position that puts the pivot at rootPoint, the parents as they are now.
glm::vec2 AnchoredForRootPosition(const Engine::RectTransform& rect, glm::vec2 rootPoint);
void SetRootPosition(Engine::RectTransform& rect, glm::vec2 rootPoint);

}  // namespace Varnel
