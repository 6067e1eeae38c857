#pragma once
// A walkable mesh for the navigation agents, built with Recast from flat areas on the ground
// plane (x, z; y up) and turned into a Detour navigation mesh. The same shape gives the same
// mesh, byte for byte, on every run.

#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

class dtNavMesh;

namespace Engine {

// Coordinates are local to the ground: x and z, at its height.
struct GroundShape {
    std::vector<glm::vec4> boxes;                  // walkable: [centre x, centre z, size x, size z]
    std::vector<std::vector<glm::vec2>> polygons;  // walkable: corners [x, z], simple, any winding
    std::vector<glm::vec4> blockedBoxes;           // cut out of the walkable areas
    std::vector<std::vector<glm::vec2>> blockedPolygons;
    float cellSize = 0.2f;     // metres: the grid the areas are sampled on
    float agentRadius = 0.3f;  // metres kept clear of every edge and blocked area
};

class NavMesh {
public:
    struct DetourDelete {
        void operator()(dtNavMesh* mesh) const;
    };

    NavMesh(std::unique_ptr<dtNavMesh, DetourDelete> mesh, std::vector<unsigned char> data,
            int polygonCount, glm::vec3 boundsMin, glm::vec3 boundsMax);

    const dtNavMesh& Detour() const { return *mesh_; }
    int PolygonCount() const { return polygonCount_; }
    glm::vec3 BoundsMin() const { return boundsMin_; }  // local to the ground
    glm::vec3 BoundsMax() const { return boundsMax_; }
    std::span<const unsigned char> Data() const { return data_; }  // the tile as built

private:
    std::unique_ptr<dtNavMesh, DetourDelete> mesh_;
    std::vector<unsigned char> data_;
    int polygonCount_;
    glm::vec3 boundsMin_;
    glm::vec3 boundsMax_;
};

// The mesh, or one line saying why the shape gives none.
std::variant<std::unique_ptr<NavMesh>, std::string> BuildNavMesh(const GroundShape& shape);

}  // namespace Engine
