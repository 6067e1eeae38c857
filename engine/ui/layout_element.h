#pragma once
// What a layout group should make of one child: its preferred size (negative: keep the child's
// own size), or no place at all.

#include <glm/vec2.hpp>

#include "engine/component.h"

namespace Engine {

class LayoutElement : public Component {
public:
    glm::vec2 preferredSize{-1.0f, -1.0f};  // canvas units; negative: the rectangle's own size
    bool ignoreLayout = false;
};

}  // namespace Engine
