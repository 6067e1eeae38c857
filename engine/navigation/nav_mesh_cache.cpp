/*
 * Looks a mesh up by key, builds it on a miss, and logs its polygon count or the reason it failed.
 */
#include "engine/navigation/nav_mesh_cache.h"

#include <fmt/format.h>

#include "engine/log.h"

namespace Engine {

const NavMesh* NavMeshCache::Get(int key, std::string_view label, const GroundShape& shape) {
    // Only the key is compared: on a hit shape is not read, so different shapes need different
    // keys.
    if (const auto it = meshes_.find(key); it != meshes_.end()) return it->second.get();
    ++builds_;
    auto built = BuildNavMesh(shape);
    std::unique_ptr<NavMesh> mesh;
    if (auto* error = std::get_if<std::string>(&built)) {
        Debug::LogError(fmt::format("WalkableGround '{}': {}", label, *error));
    } else {
        mesh = std::move(std::get<std::unique_ptr<NavMesh>>(built));
        Debug::Log(fmt::format("WalkableGround '{}': walkable mesh of {} polygons", label,
                               mesh->PolygonCount()));
    }
    return meshes_.emplace(key, std::move(mesh)).first->second.get();
}

}  // namespace Engine
