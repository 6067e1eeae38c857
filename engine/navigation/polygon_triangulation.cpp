/*
 * Cuts corners off a shrinking ring of point indices until three are left. The sign of the area
 * decides which way the ring is walked, IsEar decides which corner may go, and each cut emits one
 * triangle of indices into the caller's points. Coordinates are widened from float to double
 * before they are multiplied, so the sign tests lose less to rounding.
 */
#include "engine/navigation/polygon_triangulation.h"

#include <algorithm>
#include <numeric>

namespace Engine {

namespace {

// Twice the signed area of the triangle oab: o (0,0), a (1,0), b (0,1) gives 1, and swapping a and
// b gives -1.
double Cross(glm::dvec2 o, glm::dvec2 a, glm::dvec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Inside or on an edge of the triangle abc of positive area.
bool InTriangle(glm::dvec2 p, glm::dvec2 a, glm::dvec2 b, glm::dvec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool IsEar(std::span<const glm::vec2> points, const std::vector<int>& ring, size_t i) {
    const size_t n = ring.size();
    const glm::dvec2 a = points[ring[(i + n - 1) % n]];
    const glm::dvec2 b = points[ring[i]];
    const glm::dvec2 c = points[ring[(i + 1) % n]];
    if (Cross(a, b, c) <= 0) return false;  // reflex or flat corner
    for (size_t j = 0; j < n; ++j) {
        if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
        const glm::dvec2 p = points[ring[j]];
        // Corners are compared by position as well as by index, because a ring may visit one place
        // twice and InTriangle counts the border as inside.
        if (p != a && p != b && p != c && InTriangle(p, a, b, c)) return false;
    }
    return true;
}

}  // namespace

double PolygonArea(std::span<const glm::vec2> points) {
    double twice = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::dvec2 a = points[i];
        const glm::dvec2 b = points[(i + 1) % points.size()];
        // Shoelace sum: the unit square from (0,0) by (1,0) adds 0 + 1 + 1 + 0 = 2, halved below
        // to 1.
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

std::vector<std::array<int, 3>> TriangulatePolygon(std::span<const glm::vec2> points) {
    std::vector<std::array<int, 3>> triangles;
    if (points.size() < 3) return triangles;
    const double area = PolygonArea(points);
    if (area == 0) return triangles;
    // Negative input is walked backwards, so every ear has positive area.
    std::vector<int> ring(points.size());
    std::iota(ring.begin(), ring.end(), 0);
    if (area < 0) std::reverse(ring.begin(), ring.end());
    triangles.reserve(points.size() - 2);
    while (ring.size() > 3) {
        size_t ear = ring.size();
        for (size_t i = 0; i < ring.size(); ++i) {
            if (IsEar(points, ring, i)) {
                ear = i;
                break;
            }
        }
        // The triangles cut so far are dropped too, so a caller never gets part of a polygon.
        if (ear == ring.size()) return {};  // crosses itself
        const size_t n = ring.size();
        triangles.push_back({ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]});
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    // The last three corners may lie on one line; they then add no triangle.
    if (Cross(points[ring[0]], points[ring[1]], points[ring[2]]) > 0) {
        triangles.push_back({ring[0], ring[1], ring[2]});
    }
    return triangles;
}

}  // namespace Engine
