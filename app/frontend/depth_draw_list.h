#pragma once
// 2D drawing that lives in the world: sprites, world canvases, floating numbers. Shapes are
// built with an ImGui draw list in screen pixels; each item also gets the depth of its place in
// the world, so the GL pass tests them against the meshes.

#include <vector>

#include <imgui.h>
#include <glm/vec3.hpp>

#include "app/frontend/gl_objects.h"
#include "engine/fwd.h"

namespace Frontend {

// A world point's normalised device depth through the camera, for Stamp.
float ViewDepth(const Engine::Camera& camera, glm::vec3 world);

class DepthDrawList {
public:
    DepthDrawList();

    ImDrawList& List() { return list_; }
    // Once a frame, after ImGui::NewFrame (the list uses ImGui's shared drawing data).
    void Begin(ImVec2 displaySize, ImTextureID fontTexture);
    // Everything drawn since the last Stamp gets this depth (normalised device z, -1..1).
    void Stamp(float ndcDepth);
    // Draws with depth test, no depth writes, alpha blending. The viewport must be set.
    void Render(ImVec2 displaySize);

private:
    ImDrawList list_;
    std::vector<float> depths_;
    ShaderProgram program_;
    GlVertexArray vao_;
    GlBuffer vertices_, depthBuffer_, indices_;
};

}  // namespace Frontend
