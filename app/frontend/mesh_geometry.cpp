/*
 * Builds triangle lists for the basic shapes, with no index buffer: corners are repeated, each
 * copy with its own normal. BuildShape picks a builder by enum value, while BuildCone is called on
 * its own. Flat faces of the box and quad go through AddQuad; round shapes take their directions
 * from Ring, and Sphere and Capsule hand Revolve a profile to spin about Y. Each call fills a
 * fresh vector.
 */
#include "app/frontend/mesh_geometry.h"

#include <cmath>
#include <functional>

#include <glm/geometric.hpp>

namespace Frontend {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSegments = 24;

// Splits the quad along a-c into triangles a-b-c and a-c-d, so the corners must follow its outline
// in order. The normal is taken as given, not worked out from the corners.
void AddQuad(std::vector<MeshVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
             glm::vec3 normal) {
    for (const glm::vec3& p : {a, b, c, a, c, d}) out.push_back({p, normal});
}

std::vector<MeshVertex> Box() {
    std::vector<MeshVertex> out;
    const float h = 0.5f;
    AddQuad(out, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    AddQuad(out, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    AddQuad(out, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
    AddQuad(out, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    AddQuad(out, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
    AddQuad(out, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    return out;
}

std::vector<MeshVertex> Quad() {
    std::vector<MeshVertex> out;
    AddQuad(out, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0},
            {0, 0, -1});
    return out;
}

// A unit vector in the XZ plane, so it serves as a radial normal and, times a radius, as a
// position. Angle 0 is +X, a quarter turn +Z.
glm::vec3 Ring(float angle) {
    return {std::cos(angle), 0.0f, std::sin(angle)};
}

std::vector<MeshVertex> Cylinder() {
    std::vector<MeshVertex> out;
    const float r = 0.5f;
    const float h = 1.0f;
    for (int i = 0; i < kSegments; ++i) {
        const glm::vec3 a = Ring(2 * kPi * static_cast<float>(i) / kSegments);
        const glm::vec3 b = Ring(2 * kPi * static_cast<float>(i + 1) / kSegments);
        const glm::vec3 a0 = a * r + glm::vec3(0, -h, 0), b0 = b * r + glm::vec3(0, -h, 0);
        const glm::vec3 a1 = a * r + glm::vec3(0, h, 0), b1 = b * r + glm::vec3(0, h, 0);
        for (const auto& [p, n] : {std::pair{a0, a}, {b1, b}, {b0, b}, {a0, a}, {a1, a}, {b1, b}}) {
            out.push_back({p, n});
        }
        // The caps repeat the rim points with vertical normals; with the wall's radial ones the
        // edge would shade as if rounded.
        for (const glm::vec3& p : {glm::vec3(0, h, 0), b1, a1}) out.push_back({p, {0, 1, 0}});
        for (const glm::vec3& p : {glm::vec3(0, -h, 0), a0, b0}) out.push_back({p, {0, -1, 0}});
    }
    return out;
}

// A surface of revolution about Y: profile(t) gives (radius, height) for t in [0, 1] from the
// bottom pole to the top one, and its outward normal in the XY plane.
std::vector<MeshVertex> Revolve(int rings,
                                const std::function<void(float, glm::vec2&, glm::vec2&)>& profile) {
    std::vector<MeshVertex> out;
    auto vertex = [&](int ring, int segment) {
        glm::vec2 point, normal;
        profile(static_cast<float>(ring) / rings, point, normal);
        // Segment kSegments is a full turn and meets segment 0 up to rounding, which closes the
        // seam.
        const glm::vec3 around = Ring(2 * kPi * static_cast<float>(segment) / kSegments);
        return MeshVertex{
            {around.x * point.x, point.y, around.z * point.x},
            glm::normalize(glm::vec3(around.x * normal.x, normal.y, around.z * normal.x))};
    };
    for (int ring = 0; ring < rings; ++ring) {
        for (int s = 0; s < kSegments; ++s) {
            const MeshVertex a = vertex(ring, s), b = vertex(ring, s + 1);
            const MeshVertex c = vertex(ring + 1, s + 1), d = vertex(ring + 1, s);
            // At a pole the radius is about 0, so a and b (bottom) or c and d (top) coincide and
            // one of the two triangles has no area.
            for (const MeshVertex& v : {a, c, b, a, d, c}) out.push_back(v);
        }
    }
    return out;
}

std::vector<MeshVertex> Sphere() {
    return Revolve(16, [](float t, glm::vec2& point, glm::vec2& normal) {
        // t = 0 gives -90 degrees, the pole at y = -0.5; t = 0.5 gives 0, the equator at radius
        // 0.5.
        const float phi = kPi * (t - 0.5f);
        normal = {std::cos(phi), std::sin(phi)};
        point = normal * 0.5f;
    });
}

std::vector<MeshVertex> Capsule() {
    // The lower cap, wall and upper cap meet at y = -0.5 and 0.5. Of the 18 steps, rings 0 to 8
    // fall in the lower cap, ring 9 (t = 0.5) alone on the wall at y = 0, and 10 to 18 in the
    // upper cap; another ring count shifts these samples.
    return Revolve(18, [](float t, glm::vec2& point, glm::vec2& normal) {
        const float half = 0.5f;
        if (t < 0.45f) {
            const float phi = kPi * (t / 0.45f - 1.0f) * 0.5f;
            normal = {std::cos(phi), std::sin(phi)};
            point = normal * half + glm::vec2(0, -half);
        } else if (t > 0.55f) {
            const float phi = kPi * ((t - 0.55f) / 0.45f) * 0.5f;
            normal = {std::cos(phi), std::sin(phi)};
            point = normal * half + glm::vec2(0, half);
        } else {
            normal = {1, 0};
            point = {half, (t - 0.5f) / 0.05f * half};
        }
    });
}

}  // namespace

std::vector<MeshVertex> BuildCone() {
    std::vector<MeshVertex> out;
    const glm::vec3 tip{0, 0.5f, 0}, base{0, -0.5f, 0};
    for (int i = 0; i < kSegments; ++i) {
        const glm::vec3 a = Ring(2 * kPi * static_cast<float>(i) / kSegments);
        const glm::vec3 b = Ring(2 * kPi * static_cast<float>(i + 1) / kSegments);
        // the slope rises one unit over half a unit of radius
        const glm::vec3 na = glm::normalize(a + glm::vec3(0, 0.5f, 0));
        const glm::vec3 nb = glm::normalize(b + glm::vec3(0, 0.5f, 0));
        out.push_back({a * 0.5f + base, na});
        // The tip has no single normal, so each side uses the mean direction of its two edges.
        out.push_back({tip, glm::normalize(na + nb)});
        out.push_back({b * 0.5f + base, nb});
        for (const glm::vec3& p : {base, b * 0.5f + base, a * 0.5f + base}) {
            out.push_back({p, {0, -1, 0}});
        }
    }
    return out;
}

std::vector<MeshVertex> BuildShape(Engine::MeshShape shape) {
    switch (shape) {
        case Engine::MeshShape::Box:
            return Box();
        case Engine::MeshShape::Cylinder:
            return Cylinder();
        case Engine::MeshShape::Sphere:
            return Sphere();
        case Engine::MeshShape::Capsule:
            return Capsule();
        case Engine::MeshShape::Quad:
            return Quad();
    }
    // Reached only by a value outside the cases above, which shows as a box.
    return Box();
}

}  // namespace Frontend
