/*
 * Draws one frame of the world with OpenGL, from back to front in kind: sky, ground, models built
 * from parts, solid meshes, see-through meshes, then trails and particles. Draw fixes that order,
 * and the passes lean on GL state and uniforms left by earlier ones, so moving one means checking
 * depth, blending and the program in use. Solid geometry goes through DrawMesh from static buffers
 * filled once in the constructor. Trails and particles are rebuilt on the CPU each frame in the
 * shared colorVertices_, then streamed by FlushColorVertices. RecordTrails stands apart from Draw
 * because it changes the trails, while Draw takes a const scene.
 */
#include "app/frontend/world_renderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/frontend/mesh_geometry.h"
#include "engine/camera.h"
#include "engine/display/light.h"
#include "engine/display/trail_renderer.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace Frontend {
namespace {

// The world position is passed on for the ground's noise, and the normal may arrive at any length
// because the fragment stage normalizes it.
constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    gl_Position = uViewProj * world;
}
)";

// Light directions point the way the light travels, hence the minus in the dot product. The arrays
// hold four entries, so uLightCount must stay within 4. The ambient term blends by the normal's
// height: straight up takes the sky colour, straight down the ground colour, sideways half of
// each. The noise weights 0.55, 0.3 and 0.15 add up to 1, so the ground's brightness varies
// between 0.86 and 1.10 of its base colour.
constexpr const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
uniform vec4 uColor;
uniform int uLightCount;
uniform vec3 uLightDir[4];
uniform vec3 uLightColor[4];
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uViewDir;
uniform int uGround;
out vec4 outColor;
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1, 0)), f.x), mix(Hash(i + vec2(0, 1)), Hash(i + vec2(1, 1)), f.x), f.y);
}
void main() {
    vec3 n = normalize(vNormal);
    if (dot(n, uViewDir) > 0.0) n = -n;  // a quad seen from behind
    vec3 base = uColor.rgb;
    if (uGround == 1) {
        float patches = Noise(vWorld.xz * 0.11) * 0.55 + Noise(vWorld.xz * 0.37 + 7.0) * 0.3 +
                        Noise(vWorld.xz * 1.9) * 0.15;
        base *= 0.86 + 0.24 * patches;
    }
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    for (int i = 0; i < uLightCount; ++i) light += uLightColor[i] * max(dot(n, -uLightDir[i]), 0.0);
    float rim = pow(1.0 - max(dot(n, -uViewDir), 0.0), 3.0) * 0.15;
    outColor = vec4(base * light + rim * light, uColor.a);
}
)";

// Positions are already in world space, since the trail and particle builders work there, so there
// is no model matrix.
constexpr const char* kColorVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

constexpr const char* kColorFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform int uSoft;
out vec4 outColor;
void main() {
    float alpha = vColor.a;
    if (uSoft == 1) alpha *= smoothstep(1.0, 0.45, length(vUv));
    outColor = vec4(vColor.rgb, alpha);
}
)";

// Makes one triangle from the vertex number alone: ids 0, 1 and 2 give corners (0,0), (2,0) and
// (0,2), placed at (-1,-1), (3,-1) and (-1,3), which covers the whole screen.
constexpr const char* kSkyVertex = R"(#version 330 core
out float vHeight;
void main() {
    vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vHeight = corner.y * 0.5;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.9999, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(#version 330 core
in float vHeight;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 outColor;
void main() { outColor = vec4(mix(uHorizon, uTop, smoothstep(0.0, 1.0, vHeight)), 1.0); }
)";

const glm::vec4 kGroundColor{0.42f, 0.62f, 0.29f, 1.0f};

// The program must be in use before this call, because glUniform3fv writes to the current program.
// The arrays are sent from their first element on, just as many entries as there are lights.
void SetLighting(const ShaderProgram& program, const SceneLighting& lighting, glm::vec3 viewDir) {
    program.Set("uLightCount", lighting.count);
    glUniform3fv(program.Uniform("uLightDir"), lighting.count,
                 glm::value_ptr(lighting.directions[0]));
    glUniform3fv(program.Uniform("uLightColor"), lighting.count,
                 glm::value_ptr(lighting.colors[0]));
    program.Set("uAmbientSky", lighting.ambientSky);
    program.Set("uAmbientGround", lighting.ambientGround);
    program.Set("uViewDir", viewDir);
}

// Fills a static vertex buffer and records its layout in the mesh's vertex array; locations 0 and
// 1 must match aPos and aNormal in kLitVertex. The buffer has to be bound before the attribute
// pointers are set, as each pointer remembers the buffer bound at that moment. Drawing later needs
// just the vertex array.
template <class Mesh>
void Upload(Mesh& mesh, const std::vector<MeshVertex>& vertices) {
    mesh.vao = MakeVertexArray();
    mesh.buffer = MakeBuffer();
    mesh.count = static_cast<GLsizei>(vertices.size());
    glBindVertexArray(mesh.vao.Get());
    glBindBuffer(GL_ARRAY_BUFFER, mesh.buffer.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
}

glm::mat4 ViewProjection(const Engine::Camera& camera) {
    return camera.ProjectionMatrix() * camera.ViewMatrix();
}

}  // namespace

SceneLighting GatherLighting(const Engine::Scene& scene) {
    SceneLighting lighting;
    glm::vec3 sum{0.0f};
    for (const Engine::Light* light : scene.FindObjectsOfType<Engine::Light>()) {
        // Lights beyond kMaxLights are dropped, so in a scene with too many, the order in which
        // the scene returns them decides which count.
        if (!light->IsShining() || lighting.count == SceneLighting::kMaxLights) continue;
        const auto i = static_cast<size_t>(lighting.count++);
        lighting.directions[i] = light->GetTransform().Forward();
        lighting.colors[i] = glm::vec3(light->color) * light->intensity;
        sum += lighting.colors[i];
    }
    // With no shining light, a warm key light and a cool fill stand in so that the world isn't
    // left dark. Their colours sum to 1.2 in each channel, exactly the cap below.
    if (lighting.count == 0) {
        lighting.count = 2;
        lighting.directions[0] = glm::normalize(glm::vec3(-0.4f, -1.0f, 0.55f));
        lighting.colors[0] = {0.95f, 0.9f, 0.8f};
        lighting.directions[1] = glm::normalize(glm::vec3(0.6f, -0.5f, -0.6f));
        lighting.colors[1] = {0.25f, 0.3f, 0.4f};
        sum = lighting.colors[0] + lighting.colors[1];
    }
    // A capped sum rather than a mean. At the cap, the sky ambient is 0.36 plus its bluish floor,
    // giving (0.39, 0.40, 0.43), and the ground ambient is 0.216. With the sum near zero, the
    // floor still leaves a faint light from above.
    lighting.average = glm::min(sum, glm::vec3(1.2f));
    lighting.ambientSky = lighting.average * 0.3f + glm::vec3(0.03f, 0.04f, 0.07f);
    lighting.ambientGround = lighting.average * 0.18f;
    return lighting;
}

// Needs a current GL context, since shaders, buffers and vertex arrays are created here.
WorldRenderer::WorldRenderer()
    : lit_(kLitVertex, kLitFragment),
      color_(kColorVertex, kColorFragment),
      sky_(kSkyVertex, kSkyFragment),
      colorVao_(MakeVertexArray()),
      colorBuffer_(MakeBuffer()),
      emptyVao_(MakeVertexArray()) {
    constexpr std::array kShapes{Engine::MeshShape::Box, Engine::MeshShape::Cylinder,
                                 Engine::MeshShape::Sphere, Engine::MeshShape::Capsule,
                                 Engine::MeshShape::Quad};
    // Each mesh sits at its enum value, the index DrawShape uses, so a new MeshShape has to be
    // added to kShapes before it can be drawn.
    for (Engine::MeshShape shape : kShapes) {
        Upload(shapes_[static_cast<size_t>(shape)], BuildShape(shape));
    }
    Upload(cone_, BuildCone());
    // Just the layout is set here; FlushColorVertices supplies the data later in the same buffer
    // object, so these pointers stay valid. The locations must match kColorVertex.
    glBindVertexArray(colorVao_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, colorBuffer_.Get());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<void*>(offsetof(ColorVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<void*>(offsetof(ColorVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<void*>(offsetof(ColorVertex, uv)));
    glBindVertexArray(0);
}

bool WorldRenderer::Valid() const {
    return lit_.Valid() && color_.Valid() && sky_.Valid();
}

void WorldRenderer::RecordTrails(Engine::Scene& scene) {
    const double now = scene.GetTime().GameTime();
    for (Engine::TrailRenderer* trail : scene.FindObjectsOfType<Engine::TrailRenderer>()) {
        // Stamped with the game clock that BuildTrails measures age against. A hidden trail gains
        // no points here.
        if (trail->IsVisible()) trail->Record(trail->GetTransform().Position(), now);
    }
}

void WorldRenderer::Draw(const Engine::Scene& scene, const Engine::Camera& camera, int width,
                         int height) {
    glViewport(0, 0, width, height);
    // glClear obeys the depth mask, so with writes off the old depth would survive the clear.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // If a shader failed to build, the frame stays black instead of being drawn with a broken
    // program.
    if (!Valid()) return;
    const SceneLighting lighting = GatherLighting(scene);
    const glm::mat4 viewProjection = ViewProjection(camera);
    // Drawn before the depth test is enabled. Sky and ground output an alpha of 1, so blending
    // left on from the previous frame doesn't alter them.
    DrawSky(lighting, camera);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Flat quads must show from both sides; the lit shader turns the normal of a back side towards
    // the viewer.
    glDisable(GL_CULL_FACE);
    DrawGround(viewProjection, lighting, camera);
    DrawMeshes(scene);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that the target stays opaque: a source alpha of 0.5 over 1
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Trails and particles are still hidden by solid things but don't write depth, so they can't
    // cut holes in one another.
    glDepthMask(GL_FALSE);
    // Both builders clear and refill colorVertices_, so each must be flushed before the next one
    // runs.
    BuildTrails(scene, camera);
    FlushColorVertices(viewProjection, false);
    BuildParticles(scene, camera, lighting);
    FlushColorVertices(viewProjection, true);
    glDepthMask(GL_TRUE);
}

void WorldRenderer::DrawSky(const SceneLighting& lighting, const Engine::Camera& camera) {
    // Ranges from 0.5 with no light to 1 once the average reaches 1, so the sky dims with the
    // scene but keeps half its colour.
    const glm::vec3 tint = glm::vec3(0.5f) + 0.5f * glm::min(lighting.average, glm::vec3(1.0f));
    const glm::vec3 top = glm::vec3(camera.backgroundColor) * tint;
    const glm::vec3 horizon = glm::mix(top, glm::vec3(0.95f, 0.92f, 0.85f) * tint, 0.55f);
    sky_.Use();
    sky_.Set("uTop", top);
    sky_.Set("uHorizon", horizon);
    // Turning the test off also stops depth writes, so the sky leaves the cleared depth untouched.
    // Draw turns it on again for the ground.
    glDisable(GL_DEPTH_TEST);
    // The core profile needs a vertex array bound even though the sky shader reads no attributes.
    glBindVertexArray(emptyVao_.Get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void WorldRenderer::DrawGround(const glm::mat4& viewProjection, const SceneLighting& lighting,
                               const Engine::Camera& camera) {
    const Engine::Transform& eye = camera.GetTransform();
    glm::vec3 centre = eye.Position();
    const glm::vec3 forward = eye.Forward();
    // Slides the centre along the view ray to height 0, so the quad lies under what the camera
    // looks at: from height 20 with forward.y = -0.5 it moves 40 units. A level or upward view
    // would divide by almost zero or go backwards, so it stays below the eye.
    if (forward.y < -1e-3f) centre += forward * (-centre.y / forward.y);
    // Slightly below zero, so flat things lying at height 0 don't flicker against the ground.
    centre.y = -0.02f;
    // Grows with the view: an orthographic size of 10 and an aspect of 1.5 give 380 units. A
    // portrait window counts as aspect 1, since its height is then the larger extent.
    const float size = camera.orthographicSize * std::max(camera.Aspect(), 1.0f) * 12.0f + 200.0f;
    // Lays the upright quad flat. The quad follows the camera, but the noise is sampled at world
    // positions, so the pattern stays put.
    const glm::mat4 model = glm::translate(glm::mat4(1.0f), centre) *
                            glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {1, 0, 0}) *
                            glm::scale(glm::mat4(1.0f), {size, size, 1.0f});
    lit_.Use();
    lit_.Set("uViewProj", viewProjection);
    SetLighting(lit_, lighting, forward);
    lit_.Set("uGround", 1);
    DrawShape(Engine::MeshShape::Quad, model, kGroundColor);
    lit_.Set("uGround", 0);
}

// Lighting uniforms stay set from the ground's pass.
void WorldRenderer::DrawMeshes(const Engine::Scene& scene) {
    lit_.Use();
    lit_.Set("uGround", 0);
    const std::vector<Engine::MeshRenderer*> meshes =
        scene.FindObjectsOfType<Engine::MeshRenderer>();
    // Must come before DrawModels and Replaces, which both read what this collects.
    models_.Collect(scene);
    glDisable(GL_BLEND);
    DrawModels();
    for (const Engine::MeshRenderer* mesh : meshes) {
        // An alpha of 0.999 or more counts as solid, which absorbs rounding; the second pass takes
        // the rest above 0, so a mesh is drawn at most once.
        if (mesh->IsVisible() && mesh->color.w >= 0.999f &&
            !models_.Replaces(mesh->GetGameObject())) {
            DrawShape(mesh->shape, mesh->GetTransform().LocalToWorld(), mesh->color);
        }
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through meshes come after the solid ones so that they blend over them, and write no
    // depth so that they don't hide each other.
    glDepthMask(GL_FALSE);
    for (const Engine::MeshRenderer* mesh : meshes) {
        if (mesh->IsVisible() && mesh->color.w < 0.999f && mesh->color.w > 0.0f &&
            !models_.Replaces(mesh->GetGameObject())) {
            DrawShape(mesh->shape, mesh->GetTransform().LocalToWorld(), mesh->color);
        }
    }
    glDepthMask(GL_TRUE);
}

void WorldRenderer::DrawModels() {
    for (const ModelPlacement& placement : models_.Placements()) {
        // Stage 2 gives bit 4, so a part with stages 0b0110 shows at stages 1 and 2. The stage
        // must lie in 0 to 7: at 8 the cast leaves zero and no part is drawn.
        const uint8_t bit = static_cast<uint8_t>(1u << placement.stage);
        for (const ModelPart& part : placement.parts) {
            if ((part.stages & bit) == 0) continue;
            // The part's own matrix applies first, then the owner's placement.
            const glm::mat4 model = placement.model * PartMatrix(part);
            const glm::vec4 color = PaintColor(part.paint, placement);
            switch (part.shape) {
                case PartShape::Box:
                    DrawShape(Engine::MeshShape::Box, model, color);
                    break;
                case PartShape::Cylinder:
                    DrawShape(Engine::MeshShape::Cylinder, model, color);
                    break;
                case PartShape::Sphere:
                    DrawShape(Engine::MeshShape::Sphere, model, color);
                    break;
                case PartShape::Cone:
                    // The cone has its own mesh beside shapes_, so it bypasses DrawShape.
                    DrawMesh(cone_, model, color);
                    break;
            }
        }
    }
}

void WorldRenderer::DrawShape(Engine::MeshShape shape, const glm::mat4& model, glm::vec4 color) {
    DrawMesh(shapes_[static_cast<size_t>(shape)], model, color);
}

// Expects lit_ in use with its view and lighting uniforms already set.
void WorldRenderer::DrawMesh(const ShapeMesh& mesh, const glm::mat4& model, glm::vec4 color) {
    lit_.Set("uModel", model);
    // The inverse transpose keeps normals at right angles to surfaces under uneven scaling, which
    // models stretched from unit shapes rely on. The model matrix must be invertible, so no axis
    // may have zero scale.
    lit_.Set("uNormalMatrix", glm::transpose(glm::inverse(model)));
    lit_.Set("uColor", color);
    glBindVertexArray(mesh.vao.Get());
    glDrawArrays(GL_TRIANGLES, 0, mesh.count);
}

void WorldRenderer::BuildTrails(const Engine::Scene& scene, const Engine::Camera& camera) {
    colorVertices_.clear();
    const glm::vec3 forward = camera.GetTransform().Forward();
    const double now = scene.GetTime().GameTime();
    for (const Engine::TrailRenderer* trail : scene.FindObjectsOfType<Engine::TrailRenderer>()) {
        const auto points = trail->Points();
        if (!trail->IsVisible() || points.size() < 2) continue;
        // Half-width offset at point i. The direction runs from the previous point to the next,
        // with the ends using themselves as the missing neighbour; its cross product with the view
        // direction turns the ribbon to face the camera.
        auto side = [&](size_t i) {
            const glm::vec3 along = points[std::min(i + 1, points.size() - 1)].position -
                                    points[i == 0 ? 0 : i - 1].position;
            const glm::vec3 across = glm::cross(along, forward);
            const float length = glm::length(across);
            // Age runs from 0 when recorded to 1 after trail->time: with a time of 2, a point half
            // a second old is at 0.25. The lower bound avoids dividing by zero.
            const float age =
                static_cast<float>((now - points[i].time) / std::max(trail->time, 1e-3f));
            const float width =
                glm::mix(trail->startWidth, trail->endWidth, std::clamp(age, 0.0f, 1.0f));
            // Where neighbouring points coincide or the trail runs along the view, there is no
            // sideways direction, so the ribbon narrows to nothing instead of yielding NaN.
            return length > 1e-6f ? across / length * width * 0.5f : glm::vec3(0.0f);
        };
        auto colorAt = [&](size_t i) {
            const float age =
                static_cast<float>((now - points[i].time) / std::max(trail->time, 1e-3f));
            return glm::mix(trail->color, trail->endColor, std::clamp(age, 0.0f, 1.0f));
        };
        // Neighbouring segments use the same offset and colour at their shared point, so they join
        // without a gap. Six vertices are added per segment, so 4 points give 18.
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const glm::vec3 a = points[i].position, b = points[i + 1].position;
            const glm::vec3 sa = side(i), sb = side(i + 1);
            const glm::vec4 ca = colorAt(i), cb = colorAt(i + 1);
            const ColorVertex quad[6] = {{a - sa, ca, {}}, {a + sa, ca, {}}, {b + sb, cb, {}},
                                         {a - sa, ca, {}}, {b + sb, cb, {}}, {b - sb, cb, {}}};
            colorVertices_.insert(colorVertices_.end(), std::begin(quad), std::end(quad));
        }
    }
}

void WorldRenderer::BuildParticles(const Engine::Scene& scene, const Engine::Camera& camera,
                                   const SceneLighting& lighting) {
    colorVertices_.clear();
    const glm::vec3 right = camera.GetTransform().Right();
    const glm::vec3 up = camera.GetTransform().Up();
    // Particles take 30 percent of the scene's light: an average of 0.5 gives 0.85, and full
    // darkness still leaves 0.7.
    const glm::vec3 light =
        glm::mix(glm::vec3(1.0f), glm::min(lighting.average, glm::vec3(1.0f)), 0.3f);
    for (const Engine::ParticleEffect* effect : scene.FindObjectsOfType<Engine::ParticleEffect>()) {
        particles_.clear();
        effect->Sample(particles_);
        for (const Engine::Particle& p : particles_) {
            // confetti is drawn over the interface (confetti_drawer.cpp)
            if (p.shape == Engine::ParticleShape::Flake) continue;
            const glm::vec4 c{glm::vec3(p.color) * light, p.color.w};
            // Built from the camera's right and up, so the square faces the viewer; size is the
            // full width, hence the half.
            const glm::vec3 r = right * p.size * 0.5f, u = up * p.size * 0.5f;
            const ColorVertex quad[6] = {
                {p.position - r - u, c, {-1, -1}}, {p.position + r - u, c, {1, -1}},
                {p.position + r + u, c, {1, 1}},   {p.position - r - u, c, {-1, -1}},
                {p.position + r + u, c, {1, 1}},   {p.position - r + u, c, {-1, 1}}};
            colorVertices_.insert(colorVertices_.end(), std::begin(quad), std::end(quad));
        }
    }
}

void WorldRenderer::FlushColorVertices(const glm::mat4& viewProjection, bool soft) {
    // Nothing was built, so the upload and draw are skipped.
    if (colorVertices_.empty()) return;
    color_.Use();
    color_.Set("uViewProj", viewProjection);
    color_.Set("uSoft", soft ? 1 : 0);
    glBindVertexArray(colorVao_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, colorBuffer_.Get());
    // Replaces the whole store on each flush, so the buffer fits any vertex count and the trails'
    // data needn't be kept for the particles.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(colorVertices_.size() * sizeof(ColorVertex)),
                 colorVertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(colorVertices_.size()));
}

}  // namespace Frontend
