#pragma once
// What a layout group should make of one child: its preferred size (negative: keep the child's
// own size), or no place at all. A flexible child of a row or column takes the room the others
// leave, shared with the other flexible ones.

#include <glm/vec2.hpp>

#include "engine/component.h"

namespace Engine {

class LayoutElement : public Component {
public:
    glm::vec2 preferredSize{-1.0f, -1.0f};  // canvas units; negative: the rectangle's own size
    bool ignoreLayout = false;
    bool flexible = false;
};

}  // namespace Engine
