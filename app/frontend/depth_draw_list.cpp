/*
 * Collects ImGui shapes together with one depth per vertex, then draws them against the depth
 * buffer already filled by the scene. A frame runs Begin, then drawing into List with a Stamp
 * after each item, then Render. The depths live in their own array beside ImGui's vertices, and
 * the two must have equal length when uploaded.
 */
#include "app/frontend/depth_draw_list.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/camera.h"

namespace Frontend {
namespace {

// Maps pixels to the -1..1 range and flips y, as ImGui counts it downwards. With w at 1 the
// stamped depth passes the perspective divide unchanged.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aDepth;
uniform vec2 uDisplay;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uDisplay.x * 2.0 - 1.0, 1.0 - aPos.y / uDisplay.y * 2.0, aDepth, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main() { outColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace

float ViewDepth(const Engine::Camera& camera, glm::vec3 world) {
    // Dividing by w gives the same depth scale as the meshes drawn with this camera, which makes
    // the two comparable.
    const glm::vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * glm::vec4(world, 1.0f);
    return clip.z / clip.w;
}

// Needs a current GL context and an ImGui context, as the members use both while being built.
DepthDrawList::DepthDrawList()
    : list_(ImGui::GetDrawListSharedData()),
      program_(kVertex, kFragment),
      vao_(MakeVertexArray()),
      vertices_(MakeBuffer()),
      depthBuffer_(MakeBuffer()),
      indices_(MakeBuffer()) {
    glBindVertexArray(vao_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    // An attribute remembers the buffer bound when its pointer is set, so the depth buffer has to
    // be bound before attribute 3 is described.
    glBindBuffer(GL_ARRAY_BUFFER, depthBuffer_.Get());
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(float), nullptr);
    glBindVertexArray(0);
}

void DepthDrawList::Begin(ImVec2 displaySize, ImTextureID fontTexture) {
    list_._ResetForNewFrame();
    // Set after the reset, which puts back the shared initial flags. AllowVtxOffset relies on
    // Render adding each command's vertex offset.
    list_.Flags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedLinesUseTex |
                  ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;
    list_.PushClipRect({0, 0}, displaySize);
    list_.PushTextureID(fontTexture);
    depths_.clear();
}

void DepthDrawList::Stamp(float ndcDepth) {
    // Resize fills only the new tail, so earlier stamps stay. After 4 vertices stamped 0.2, adding
    // 8 and stamping 0.5 gives 0.5 to those 8 alone.
    depths_.resize(static_cast<size_t>(list_.VtxBuffer.Size), ndcDepth);
}

void DepthDrawList::Render(ImVec2 displaySize) {
    // This also brings the depths to the vertex count, so the draw cannot read past the depth
    // buffer.
    Stamp(0.0f);  // anything unstamped sits mid-range
    if (list_.VtxBuffer.Size == 0 || !program_.Valid()) return;
    program_.Use();
    glUniform2f(program_.Uniform("uDisplay"), displaySize.x, displaySize.y);
    program_.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
    glBufferData(GL_ARRAY_BUFFER,
                 list_.VtxBuffer.Size * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                 list_.VtxBuffer.Data, GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, depthBuffer_.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(depths_.size() * sizeof(float)),
                 depths_.data(), GL_STREAM_DRAW);
    // The index buffer binding belongs to the vertex array, which therefore has to be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 list_.IdxBuffer.Size * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                 list_.IdxBuffer.Data, GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    // Alpha is blended apart from colour: half-transparent paint over an opaque pixel leaves alpha
    // at 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Meshes in front hide these shapes, but the shapes do not hide each other: they overlap in
    // the order they were added.
    glDepthMask(GL_FALSE);
    glEnable(GL_SCISSOR_TEST);
    const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    for (const ImDrawCmd& command : list_.CmdBuffer) {
        if (command.ElemCount == 0) continue;
        const ImVec4 clip = command.ClipRect;
        // GL measures the scissor box from the bottom. On a height of 1920, a clip from y 100 to
        // 300 starts at 1620 and is 200 high.
        glScissor(static_cast<GLint>(clip.x), static_cast<GLint>(displaySize.y - clip.w),
                  static_cast<GLsizei>(clip.z - clip.x), static_cast<GLsizei>(clip.w - clip.y));
        glBindTexture(GL_TEXTURE_2D,
                      static_cast<GLuint>(reinterpret_cast<intptr_t>(command.GetTexID())));
        // The base vertex is added to every index, which lets 16-bit indices reach beyond 65535
        // vertices.
        glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount), indexType,
                                 reinterpret_cast<void*>(command.IdxOffset * sizeof(ImDrawIdx)),
                                 static_cast<GLint>(command.VtxOffset));
    }
    glDisable(GL_SCISSOR_TEST);
    // Clearing the depth buffer obeys this mask, so leaving it off would keep old depths in the
    // next frame.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace Frontend
