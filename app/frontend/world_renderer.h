#pragma once
// Draws the scene's display data through its main camera: the sky and a ground backdrop, lit
// meshes, trails and particle bursts; then the world's 2D layer (sprites, world canvases) with
// depth. The lights' colours tint everything, so day and night show.

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "app/frontend/gl_objects.h"
#include "app/frontend/world_models.h"
#include "engine/display/mesh_renderer.h"
#include "engine/display/particle_effect.h"
#include "engine/fwd.h"

namespace Frontend {

struct SceneLighting {
    static constexpr int kMaxLights = 4;
    int count = 0;
    std::array<glm::vec3, kMaxLights> directions{};  // the way the light travels
    std::array<glm::vec3, kMaxLights> colors{};
    glm::vec3 ambientSky{0.0f};
    glm::vec3 ambientGround{0.0f};
    glm::vec3 average{1.0f};  // the lights' mean colour, for the sky and the 2D layer
};

// From the scene's shining lights; a soft white sun when there are none.
SceneLighting GatherLighting(const Engine::Scene& scene);

class WorldRenderer {
public:
    WorldRenderer();
    bool Valid() const;

    // Records trail points for this frame; the only state drawing touches.
    void RecordTrails(Engine::Scene& scene);
    void Draw(const Engine::Scene& scene, const Engine::Camera& camera, int width, int height);

private:
    struct ShapeMesh {
        GlVertexArray vao;
        GlBuffer buffer;
        GLsizei count = 0;
    };
    struct ColorVertex {
        glm::vec3 position;
        glm::vec4 color;
        glm::vec2 uv;  // -1..1 across a particle; (0, 0) elsewhere
    };

    void DrawSky(const SceneLighting& lighting, const Engine::Camera& camera);
    void DrawGround(const glm::mat4& viewProjection, const SceneLighting& lighting,
                    const Engine::Camera& camera);
    void DrawMeshes(const Engine::Scene& scene);
    void DrawModels();
    void DrawShape(Engine::MeshShape shape, const glm::mat4& model, glm::vec4 color);
    void DrawMesh(const ShapeMesh& mesh, const glm::mat4& model, glm::vec4 color);
    void BuildTrails(const Engine::Scene& scene, const Engine::Camera& camera);
    void BuildParticles(const Engine::Scene& scene, const Engine::Camera& camera,
                        const SceneLighting& lighting);
    void FlushColorVertices(const glm::mat4& viewProjection, bool soft);

    ShaderProgram lit_;
    ShaderProgram color_;
    ShaderProgram sky_;
    std::array<ShapeMesh, 5> shapes_;
    ShapeMesh cone_;
    WorldModels models_;
    GlVertexArray colorVao_;
    GlBuffer colorBuffer_;
    GlVertexArray emptyVao_;
    std::vector<ColorVertex> colorVertices_;
    std::vector<Engine::Particle> particles_;
};

}  // namespace Frontend
