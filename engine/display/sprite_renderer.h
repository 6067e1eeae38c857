#pragma once
// A picture named by a sprite name, drawn as a flat card centred on its object. Billboards face
// the camera; the others lie in the object's local XY plane.

#include <string>

#include <glm/vec2.hpp>

#include "engine/display/renderer.h"

namespace Engine {

class SpriteRenderer : public Renderer {
public:
    std::string sprite;
    glm::vec2 size{1.0f, 1.0f};  // world units before the object's scale
    bool billboard = true;
    int sortingOrder = 0;  // higher draws later among sprites at the same depth
};

}  // namespace Engine
