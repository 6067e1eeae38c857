/*
 * Builds a walkable mesh in one run of stages, each fed by the result of the one before. The shape
 * is checked and laid out as triangles, sampled into cells, cleared of blocked cells, shrunk by
 * the agents' radius, and traced back into polygons that Detour packs as a single tile.
 * BuildNavMesh drives the order, and a stage that fails ends the build with a line of text instead
 * of a mesh. The allocations of Recast sit in owning pointers, so an early return frees them.
 */
#include "engine/navigation/nav_mesh.h"

#include <cmath>
#include <cstring>
#include <optional>

#include <fmt/format.h>
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include "engine/navigation/polygon_triangulation.h"

namespace Engine {

namespace {

// Heights are counted in these steps: 2.0 m of clearance is 20 cells and 0.4 m of climb is 4.
constexpr float kCellHeight = 0.1f;   // metres
constexpr float kAgentHeight = 2.0f;  // metres of clearance; the ground is open
constexpr float kMaxClimb = 0.4f;     // metres
// The ground lies at height 0, so the range must hold 0; MarkBlocked uses the same two limits to
// cover the whole height of a column.
constexpr float kFloor = -1.0f;       // the heightfield's vertical range around the plane
constexpr float kCeiling = 3.0f;
constexpr int kVertsPerPolygon = 6;
constexpr unsigned short kWalkableFlag = 1;

// One deleter with an overload for each Recast type, since each has its own free function.
struct RecastDelete {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDelete>;

// Keeps Recast's first error for the message; timers stay off.
class BuildContext : public rcContext {
public:
    // Passing false turns off logging as well as timers, so logging is switched on again; without
    // that doLog would not be called.
    BuildContext() : rcContext(false) { enableLog(true); }
    std::string error;

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR && error.empty()) error.assign(message, length);
    }
};

// The walkable areas as one triangle soup at height 0.
struct Soup {
    std::vector<float> verts;
    std::vector<int> tris;
    // Triangle indices count from the shape's own first corner and are shifted by the vertices
    // already stored. For a second box base is 4, so {0, 2, 3} becomes {4, 6, 7}. The second
    // coordinate of a corner goes into z.
    void Add(std::span<const glm::vec2> corners, std::span<const std::array<int, 3>> triangles) {
        const int base = static_cast<int>(verts.size() / 3);
        for (glm::vec2 c : corners) verts.insert(verts.end(), {c.x, 0.0f, c.y});
        for (const auto& t : triangles)
            tris.insert(tris.end(), {base + t[0], base + t[1], base + t[2]});
    }
};

// Corner 0 is the lowest in both axes and corner 2 the highest, which MarkBlocked relies on; abs
// keeps this true for negative sizes. The box [10, 5, 4, -2] gives (8, 4), (12, 4), (12, 6), (8,
// 6).
std::array<glm::vec2, 4> BoxCorners(glm::vec4 box) {
    const glm::vec2 c{box.x, box.y};
    const glm::vec2 h{std::abs(box.z) / 2, std::abs(box.w) / 2};
    return {c + glm::vec2{-h.x, -h.y}, c + glm::vec2{h.x, -h.y}, c + glm::vec2{h.x, h.y},
            c + glm::vec2{-h.x, h.y}};
}

// Works on cells, so it needs the compact heightfield already built. Polygons are marked triangle
// by triangle because Recast's marking call takes convex outlines only, while a blocked polygon
// may be concave.
void MarkBlocked(BuildContext& context, const GroundShape& shape, rcCompactHeightfield& chf) {
    for (glm::vec4 box : shape.blockedBoxes) {
        const auto corners = BoxCorners(box);
        const float low[3] = {corners[0].x, kFloor, corners[0].y};
        const float high[3] = {corners[2].x, kCeiling, corners[2].y};
        rcMarkBoxArea(&context, low, high, RC_NULL_AREA, chf);
    }
    for (const auto& polygon : shape.blockedPolygons) {
        for (const auto& t : TriangulatePolygon(polygon)) {
            float verts[9];
            for (int k = 0; k < 3; ++k) {
                verts[k * 3] = polygon[t[k]].x;
                verts[k * 3 + 1] = 0.0f;
                verts[k * 3 + 2] = polygon[t[k]].y;
            }
            rcMarkConvexPolyArea(&context, verts, 3, kFloor, kCeiling, RC_NULL_AREA, chf);
        }
    }
}

// The first polygon of the list that cannot be cut into triangles, named as in the template.
std::optional<std::string> BadPolygon(const std::vector<std::vector<glm::vec2>>& polygons,
                                      std::string_view field) {
    for (size_t i = 0; i < polygons.size(); ++i) {
        // An empty triangulation is the sign of a bad polygon; the index in the message counts
        // from 0.
        if (TriangulatePolygon(polygons[i]).empty()) {
            return fmt::format("{}[{}] has fewer than 3 corners, no area, or crosses itself", field,
                               i);
        }
    }
    return std::nullopt;
}

// Gives "(regions: ...)" when Recast logged an error and plain "(regions)" when it did not, as
// after a failed allocation.
std::string Failed(const BuildContext& context, std::string_view step) {
    return fmt::format("the walkable mesh could not be built ({}{}{})", step,
                       context.error.empty() ? "" : ": ", context.error);
}

}  // namespace

// Defined here because the header only declares dtNavMesh, without its full type.
void NavMesh::DetourDelete::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

NavMesh::NavMesh(std::unique_ptr<dtNavMesh, DetourDelete> mesh, std::vector<unsigned char> data,
                 int polygonCount, glm::vec3 boundsMin, glm::vec3 boundsMax)
    : mesh_(std::move(mesh)),
      data_(std::move(data)),
      polygonCount_(polygonCount),
      boundsMin_(boundsMin),
      boundsMax_(boundsMax) {}

std::variant<std::unique_ptr<NavMesh>, std::string> BuildNavMesh(const GroundShape& shape) {
    // Written as a negated comparison so that NaN is refused too; the radius check below does the
    // same.
    if (!(shape.cellSize > 0.0f)) return std::string("cellSize must be above 0");
    if (!(shape.agentRadius >= 0.0f)) return std::string("agentRadius must not be below 0");
    if (auto bad = BadPolygon(shape.polygons, "polygons")) return *bad;
    if (auto bad = BadPolygon(shape.blockedPolygons, "blockedPolygons")) return *bad;
    Soup soup;
    for (glm::vec4 box : shape.boxes) {
        static constexpr std::array<std::array<int, 3>, 2> kTwo{{{0, 1, 2}, {0, 2, 3}}};
        soup.Add(BoxCorners(box), kTwo);
    }
    for (const auto& polygon : shape.polygons) soup.Add(polygon, TriangulatePolygon(polygon));
    // Past this point the soup holds at least one vertex, which the bounds below start from.
    if (soup.tris.empty()) return std::string("no walkable box or polygon with an area");

    const float cs = shape.cellSize;
    // Two empty cells are left on each side. A box from 0 to 10 m with cells of 0.2 m gets bounds
    // from -0.4 to 10.4, which is 54 cells.
    const float margin = 2 * cs;
    float bmin[3] = {soup.verts[0], kFloor, soup.verts[2]};
    float bmax[3] = {soup.verts[0], kCeiling, soup.verts[2]};
    for (size_t i = 0; i < soup.verts.size(); i += 3) {
        bmin[0] = std::min(bmin[0], soup.verts[i] - margin);
        bmin[2] = std::min(bmin[2], soup.verts[i + 2] - margin);
        bmax[0] = std::max(bmax[0], soup.verts[i] + margin);
        bmax[2] = std::max(bmax[2], soup.verts[i + 2] + margin);
    }
    int width = 0, height = 0;
    rcCalcGridSize(bmin, bmax, cs, &width, &height);
    // Recast's polygon mesh stores vertices as 16-bit cell coordinates, so neither side may
    // outgrow them.
    if (width > 0xfff0 || height > 0xfff0) {
        return fmt::format("the ground is {} x {} cells; make cellSize larger", width, height);
    }
    // Height and radius round up and climb rounds down, so rounding never lets an agent through
    // where the exact value would not. A radius of 0.3 m on cells of 0.2 m is 1.5, taken as 2
    // cells.
    const int walkableHeight = static_cast<int>(std::ceil(kAgentHeight / kCellHeight));
    const int walkableClimb = static_cast<int>(std::floor(kMaxClimb / kCellHeight));
    const int walkableRadius = static_cast<int>(std::ceil(shape.agentRadius / cs));
    if (walkableRadius >= 255) return std::string("agentRadius is too large for the cell size");

    BuildContext context;
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&context, *solid, width, height, bmin, bmax, cs, kCellHeight)) {
        return Failed(context, "heightfield");
    }
    const int triangleCount = static_cast<int>(soup.tris.size() / 3);
    // Each triangle is declared walkable outright, with no slope test, so the winding of the
    // corners does not matter.
    const std::vector<unsigned char> areas(triangleCount, RC_WALKABLE_AREA);
    if (!rcRasterizeTriangles(&context, soup.verts.data(), static_cast<int>(soup.verts.size() / 3),
                              soup.tris.data(), areas.data(), triangleCount, *solid,
                              walkableClimb)) {
        return Failed(context, "rasterize");
    }
    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&context, walkableHeight, walkableClimb, *solid, *chf)) {
        return Failed(context, "compact heightfield");
    }
    // The compact heightfield holds its own data, so the solid one can go before the later stages
    // allocate.
    solid.reset();
    // Blocked cells become edges before erosion, so agents keep their radius from them too.
    MarkBlocked(context, shape, *chf);
    // With a radius of 0 nothing is eroded and the mesh reaches the edges.
    if (walkableRadius > 0 && !rcErodeWalkableArea(&context, walkableRadius, *chf)) {
        return Failed(context, "erode");
    }
    // Monotone regions: the grounds are boxes and polygons on a plane, where watershed regions
    // (and the distance field they need) would cost more than the rest of the build together.
    if (!rcBuildRegionsMonotone(&context, *chf, 0, 8, 20)) {
        return Failed(context, "regions");
    }
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    // Wall edges longer than 12 m are split; Recast wants the limit in cells, 60 for cells of 0.2
    // m. The 1.3 passed below is in cells too: how far a simplified outline may stray from the
    // sampled one.
    const int maxEdge = static_cast<int>(12.0f / cs);
    if (!contours ||
        !rcBuildContours(&context, *chf, 1.3f, maxEdge, *contours, RC_CONTOUR_TESS_WALL_EDGES)) {
        return Failed(context, "contours");
    }
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&context, *contours, kVertsPerPolygon, *polys)) {
        return Failed(context, "polygons");
    }
    // Recast does not treat an empty result as an error, so it is caught here. A strip 0.6 m wide
    // is 3 cells of 0.2 m; taking 2 from each side leaves nothing.
    if (polys->npolys == 0) {
        return std::string(
            "no walkable area is left once blocked areas and the agents' radius "
            "are taken off");
    }
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context, *polys, *chf, cs * 6, kCellHeight, *detail)) {
        return Failed(context, "detail");
    }
    // Detour's default query filter passes only polygons with a flag set, so without this loop
    // path searches would find no polygon.
    for (int i = 0; i < polys->npolys; ++i) {
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }

    dtNavMeshCreateParams params;
    // Fields not set below must read as zero, among them the count of off-mesh connections and the
    // tile's place in the grid.
    std::memset(&params, 0, sizeof(params));
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in metres, unlike the cell counts given to Recast above, and the radius is
    // the one asked for, not the rounded one.
    params.walkableHeight = kAgentHeight;
    params.walkableRadius = shape.agentRadius;
    params.walkableClimb = kMaxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cs;
    params.ch = kCellHeight;
    params.buildBvTree = true;
    unsigned char* tile = nullptr;
    int tileSize = 0;
    if (!dtCreateNavMeshData(&params, &tile, &tileSize)) {
        return std::string("the walkable mesh could not be built (Detour tile)");
    }
    // Copied before init, because Detour writes its links into the tile it is given; the copy
    // keeps the bytes as they were created.
    std::vector<unsigned char> data(tile, tile + tileSize);
    std::unique_ptr<dtNavMesh, NavMesh::DetourDelete> mesh(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh frees the tile itself, but only once init has succeeded; on
    // failure it is still ours to free.
    if (!mesh || dtStatusFailed(mesh->init(tile, tileSize, DT_TILE_FREE_DATA))) {
        dtFree(tile);
        return std::string("the walkable mesh could not be built (Detour mesh)");
    }
    // The bounds include the margin of two cells, so they reach past the walkable area; their
    // height is flattened to the ground plane.
    return std::make_unique<NavMesh>(std::move(mesh), std::move(data), polys->npolys,
                                     glm::vec3(bmin[0], 0.0f, bmin[2]),
                                     glm::vec3(bmax[0], 0.0f, bmax[2]));
}

}  // namespace Engine
