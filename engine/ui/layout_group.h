#pragma once
// Lines up the active children of its rectangle, in order: in a row, a column or a grid of
// fixed cells, with padding and spacing. In a row or column a scaled child takes its scaled
// room, so its neighbours move aside as it grows. With `fitContent` the rectangle itself grows
// or shrinks along the layout's direction to hold them (a scroll view's content), keeping its
// pivot. With `stretchAcross` the children of a row or column take its whole inner breadth.

#include <glm/vec2.hpp>

#include "engine/component.h"

namespace Engine {

enum class LayoutAxis { Horizontal, Vertical, Grid };

struct LayoutPadding {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

class LayoutGroup : public Component {
public:
    LayoutAxis axis = LayoutAxis::Vertical;
    LayoutPadding padding;
    float spacing = 0.0f;                // between children; rows and columns of a grid alike
    glm::vec2 cellSize{100.0f, 100.0f};  // grid only
    int columns = 0;             // grid only: cells per row; 0 fits as many as the width takes
    bool centerChildren = true;  // across the layout's direction, and rows of a grid
    bool fitContent = false;
    bool stretchAcross = false;  // row or column only

    void Rebuild();  // places the children now; the front-end and the headless runner call it
};

}  // namespace Engine
