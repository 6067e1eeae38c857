#pragma once
// Draws the retained interface: overlay canvases over everything (into an ImGui draw list), and
// world canvases and sprite renderers into the world's 2D layer, with their depth. Buttons show
// hover and press; scroll views clip their content.

#include <functional>
#include <optional>

#include <imgui.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/fwd.h"

namespace Engine {
class Picking;
class RectTransform;
}  // namespace Engine

namespace Frontend {

class DepthDrawList;
class Fonts;
class SpriteArt;

class InterfaceRenderer {
public:
    InterfaceRenderer(const Fonts& fonts, SpriteArt& art) : fonts_(fonts), art_(art) {}

    void DrawOverlay(ImDrawList& list, const Engine::Scene& scene, const Engine::Picking& picking,
                     ImVec2 displaySize);
    void DrawWorld(DepthDrawList& list, const Engine::Scene& scene, const Engine::Camera& camera,
                   ImVec2 displaySize);

private:
    // Root-local point to ImGui pixels, and the pixels per root unit at the root.
    struct Projection {
        std::function<ImVec2(glm::vec2)> toScreen;
        float pixelsPerUnit = 1.0f;
    };
    struct Feedback {
        const void* hovered = nullptr;
        const void* pressed = nullptr;
    };

    void DrawTree(ImDrawList& list, const Engine::RectTransform& rect, const Projection& projection,
                  float alpha, bool interactable, std::optional<ImVec4> clip,
                  const Feedback& feedback);
    void DrawSprites(DepthDrawList& list, const Engine::Scene& scene, const Engine::Camera& camera,
                     ImVec2 displaySize);

    const Fonts& fonts_;
    SpriteArt& art_;
};

}  // namespace Frontend
