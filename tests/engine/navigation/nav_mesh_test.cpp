/*
 * Checks how ground shapes become navigation meshes, from raw polygon cutting up to agents walking
 * on a loaded stage. BuildNavMesh returns either a mesh or a text that says why there is none, and
 * the first two tests take one side of that variant each. NavMeshCache sits on top and remembers
 * both outcomes per key, which the cache test reads through its build counter and the captured
 * log. The last test goes through the whole path: JSON fields, template instances, one shared mesh
 * and an agent that walks across it.
 */
#include "engine/navigation/nav_mesh.h"

#include <algorithm>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/navigation/nav_mesh_cache.h"
#include "engine/navigation/polygon_triangulation.h"
#include "engine/template/instantiate.h"
#include "tests/engine/navigation/nav_fixture.h"
#include "tests/support/template_fixture.h"

namespace {

using ::testing::HasSubstr;

// Returns a reference into the variant, so the caller must keep the build result in a named
// variable for as long as it uses the mesh. The streamed std::get runs only when the expectation
// fails; evaluated on a successful build it would throw, since the variant then holds no string.
const Engine::NavMesh& Built(const std::variant<std::unique_ptr<Engine::NavMesh>, std::string>& r) {
    const auto* mesh = std::get_if<std::unique_ptr<Engine::NavMesh>>(&r);
    EXPECT_NE(mesh, nullptr) << std::get<std::string>(r);
    return **mesh;
}

TEST(NavMeshBuild, TheSameShapeGivesTheSameMeshByteForByte) {
    Engine::GroundShape shape = Testing::BlockedSquare();
    shape.polygons = {{{10, -10}, {16, -10}, {16, 10}, {10, 10}, {13, 0}}};  // concave, joined
    shape.blockedPolygons = {{{-8, -8}, {-6, -8}, {-7, -6}}};
    const auto first = Engine::BuildNavMesh(shape);
    const auto second = Engine::BuildNavMesh(shape);
    const Engine::NavMesh& a = Built(first);
    const Engine::NavMesh& b = Built(second);
    EXPECT_GT(a.PolygonCount(), 4);
    // Stops at a length mismatch, which prints both sizes, before the bytes are compared.
    ASSERT_EQ(a.Data().size(), b.Data().size());
    EXPECT_TRUE(std::ranges::equal(a.Data(), b.Data()));
    EXPECT_LE(a.BoundsMin().x, -10.0f);
    // The added polygon reaches x = 16, so this bound fails if that polygon is dropped from the
    // build.
    EXPECT_GE(a.BoundsMax().x, 16.0f);
}

TEST(NavMeshBuild, ShapesThatGiveNoMeshSayWhy) {
    struct Case {
        Engine::GroundShape shape;
        const char* why;
    };
    Engine::GroundShape empty;
    Engine::GroundShape allBlocked;
    allBlocked.boxes = {{0, 0, 4, 4}};
    // Has the same first two numbers as the walkable box but a larger size, 6 by 6 over 4 by 4, so
    // the blocked area covers all of it.
    allBlocked.blockedBoxes = {{0, 0, 6, 6}};
    Engine::GroundShape narrow;
    narrow.boxes = {{0, 0, 0.4f, 30}};  // narrower than two agent radii
    Engine::GroundShape crossed;
    crossed.boxes = {{0, 0, 4, 4}};
    // The first triangle is valid, so the message has to carry index 1 and not merely the first
    // entry. The bow tie crosses itself, and its two lobes cancel: the shoelace terms are 0, -4, 4
    // and 0.
    crossed.blockedPolygons = {{{0, 0}, {1, 1}, {1, 0}},
                               {{0, 0}, {2, 2}, {2, 0}, {0, 2}}};  // then a bow tie
    Engine::GroundShape badCell;
    badCell.boxes = {{0, 0, 4, 4}};
    badCell.cellSize = 0;
    const Case cases[] = {
        {empty, "no walkable box or polygon"},
        {allBlocked, "no walkable area is left"},
        {narrow, "no walkable area is left"},
        {crossed, "blockedPolygons[1] has fewer than 3 corners, no area, or crosses itself"},
        {badCell, "cellSize must be above 0"}};
    for (const Case& c : cases) {
        const auto result = Engine::BuildNavMesh(c.shape);
        // A mesh that was built after all ends the test here; std::get in the next line would
        // throw on it.
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.why;
        EXPECT_THAT(std::get<std::string>(result), HasSubstr(c.why));
    }
}

TEST(NavMeshCacheTest, BuildsOncePerKeyAndLogsAFailureOnce) {
    Testing::LogCapture log;
    Engine::NavMeshCache cache;
    const Engine::GroundShape shape = Testing::BlockedSquare();
    const Engine::NavMesh* mesh = cache.Get(7, "Stage", shape);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(cache.Get(7, "Stage", shape), mesh);
    // The shape is the same as under key 7, yet another mesh comes back: entries are told apart by
    // key, not by comparing shapes.
    EXPECT_NE(cache.Get(8, "Other", shape), mesh);
    EXPECT_EQ(cache.BuildCount(), 2);
    EXPECT_EQ(cache.Get(9, "Broken", {}), nullptr);
    // A failed build is remembered as well. The second request for key 9 returns null again
    // without a new attempt, so the counter goes from 2 to 3 only once and the log holds a single
    // message.
    EXPECT_EQ(cache.Get(9, "Broken", {}), nullptr);
    EXPECT_EQ(cache.BuildCount(), 3);
    EXPECT_EQ(log.Count("WalkableGround 'Broken': no walkable box or polygon"), 1u);
}

TEST(PolygonTriangulation, CutsSimplePolygonsOfEitherWindingIntoTheirArea) {
    const std::vector<glm::vec2> ell = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
    const std::vector<glm::vec2> reversed(ell.rbegin(), ell.rend());
    for (const auto* polygon : {&ell, &reversed}) {
        const auto triangles = Engine::TriangulatePolygon(*polygon);
        // Cutting a simple polygon with n corners gives n - 2 triangles, here 4 for the 6 corners.
        ASSERT_EQ(triangles.size(), polygon->size() - 2);
        double area = 0;
        for (const auto& t : triangles) {
            // Triangles hold indices into the polygon that was passed in, so the reversed copy has
            // to be looked up in its own corner list.
            const glm::vec2 corners[] = {(*polygon)[t[0]], (*polygon)[t[1]], (*polygon)[t[2]]};
            const double part = Engine::PolygonArea(corners);
            // Checked per triangle because a degenerate one would add nothing and leave the total
            // unchanged.
            EXPECT_GT(part, 0.0);
            area += part;
        }
        // The L is a 4 by 1 foot plus a 1 by 2 upright: 4 + 2 = 6. Overlapping triangles would
        // push the sum above that.
        EXPECT_DOUBLE_EQ(area, 6.0);
    }
    const std::vector<glm::vec2> bowTie = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    EXPECT_TRUE(Engine::TriangulatePolygon(bowTie).empty());
    const std::vector<glm::vec2> flat = {{0, 0}, {1, 0}, {2, 0}};
    EXPECT_TRUE(Engine::TriangulatePolygon(flat).empty());
}

class WalkableGroundTemplateTest : public Testing::TemplateTest {};

TEST_F(WalkableGroundTemplateTest, InstancesOfOneStageShareOneMeshAndAgentsReadTheirFields) {
    Engine::GameObject& stage = LoadClean("stages/test", R"({
      "children": [
        { "name": "Walkable", "components": [ { "type": "WalkableGround",
            "boxes": [[0, 0, 20, 20]], "polygons": [[[10, -2], [14, -2], [14, 2], [10, 2]]],
            "blockedBoxes": [[0, 0, 4, 8]], "blockedPolygons": [[[-8, -8], [-6, -8], [-7, -6]]],
            "cellSize": 0.25, "agentRadius": 0.5 } ] },
        { "name": "Soldier", "transform": { "position": [-6, 0, 0] }, "components": [
            { "type": "NavAgent", "speed": 2.5, "stoppingDistance": 0.2, "radius": 0.4,
              "turnRate": 360, "enabled": false } ] }
      ] })");
    Engine::GameObject& one = Engine::Instantiate(stage);
    Engine::GameObject& two = Engine::Instantiate(stage);
    // Two instances with a WalkableGround each, but a single build: both resolve to the same cache
    // entry.
    EXPECT_EQ(scene.Navigation().Meshes().BuildCount(), 1);
    const auto* ground = one.Children()[0]->GetComponent<Engine::WalkableGround>();
    EXPECT_EQ(ground->shape.cellSize, 0.25f);
    EXPECT_EQ(ground->shape.polygons.at(0).size(), 4u);
    EXPECT_EQ(ground->shape.blockedPolygons.at(0).at(2), glm::vec2(-7, -6));
    auto* agent = two.Children()[1]->GetComponent<Engine::NavAgent>();
    EXPECT_EQ(agent->speed, 2.5f);
    EXPECT_EQ(agent->stoppingDistance, 0.2f);
    EXPECT_EQ(agent->radius, 0.4f);
    EXPECT_EQ(agent->turnRate, 360.0f);
    EXPECT_FALSE(agent->Enabled());
    // Given while the agent is still disabled, so the destination has to survive until SetEnabled.
    // The goal lies inside the extra polygon, x from 10 to 14, and the blocked box stands between
    // it and the start at x = -6.
    agent->SetDestination({12, 0, 0});
    agent->SetEnabled(true);
    // Runs until no path is pending or being followed; the cap of 600 frames keeps an agent that
    // never arrives from hanging the test.
    for (int i = 0; i < 600 && (agent->PathPending() || agent->HasPath()); ++i) RunFrames(1);
    // The agent halts at its stoppingDistance, so it ends 0.2 short of the goal and not on it.
    EXPECT_NEAR(glm::distance(agent->GetTransform().Position(), glm::vec3(12, 0, 0)), 0.2f, 1e-3f);
}

}  // namespace
